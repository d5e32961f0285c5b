// SPDX-License-Identifier: MIT
#include "platform/help/help_failure.h"

#include <QCoreApplication>
#include <QTimer>

#include <utility>

namespace {

// Keeps one handler and runs it through a zero-delay timer, fetching it only as the timer fires,
// so the latest one set is called and an empty one is skipped.
std::function<void()>& FailureHandler()
{
    static std::function<void()> s_onFailure;
    return s_onFailure;
}

} // namespace

void SetHelpFailureHandler(std::function<void()> onFailure)
{
    FailureHandler() = std::move(onFailure);
}

void ReportHelpFailure()
{
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        if (const std::function<void()> onFailure = FailureHandler())
            onFailure();
    });
}
