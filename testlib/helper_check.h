// SPDX-License-Identifier: MIT
// Checks inside a test helper that returns whether its step worked. A failure is recorded
// where it happened, with its values, and the helper returns false; the caller's
// QVERIFY(Helper(...)) then ends the test, so no step runs after a failed one.
#pragma once

#include <QTest>

#define HELPER_VERIFY(statement)                                                           \
    do {                                                                                   \
        if (!QTest::qVerify(static_cast<bool>(statement), #statement, "", __FILE__,        \
                            __LINE__))                                                     \
            return false;                                                                  \
    } while (false)

#define HELPER_VERIFY2(statement, description)                                             \
    do {                                                                                   \
        if (!QTest::qVerify(static_cast<bool>(statement), #statement, (description),       \
                            __FILE__, __LINE__))                                           \
            return false;                                                                  \
    } while (false)

#define HELPER_COMPARE(actual, expected)                                                   \
    do {                                                                                   \
        if (!QTest::qCompare(actual, expected, #actual, #expected, __FILE__, __LINE__))    \
            return false;                                                                  \
    } while (false)
