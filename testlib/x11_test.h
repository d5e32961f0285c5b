// SPDX-License-Identifier: MIT
// What the suites that need a real X display share: the display they run on and the keys
// pressed there as a user presses them.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QProcess>
#include <QString>
#include <QTest>

// A key pressed on the X display through the window system, by its keysym name.
inline void PressOnDisplay(const QString& key)
{
    QProcess::execute("xdotool", {"key", key});
}

// In initTestCase: the suite skips when it is not on the test command's X display.
#define FABLOR_SKIP_WITHOUT_X11()                                                            \
    do {                                                                                     \
        if (QGuiApplication::platformName() != "xcb")                                        \
            QSKIP("needs the X display that the test command starts");                      \
    } while (false)

// The suite's main(): on the test command's X display when there is one; otherwise the
// suite skips in initTestCase.
#define FABLOR_X11_TEST_MAIN(TestClass)                                                      \
    int main(int argc, char** argv)                                                          \
    {                                                                                        \
        const QByteArray display = qgetenv("FABLOR_TEST_DISPLAY");                           \
        if (!display.isEmpty()) {                                                            \
            qputenv("QT_QPA_PLATFORM", "xcb");                                               \
            qputenv("DISPLAY", display);                                                     \
        }                                                                                    \
        QApplication application(argc, argv);                                                \
        TestClass test;                                                                      \
        return QTest::qExec(&test, argc, argv);                                              \
    }
