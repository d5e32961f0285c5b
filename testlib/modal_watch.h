// SPDX-License-Identifier: MIT
// Acting on a modal window from within its own run: the test's step waits in the event
// loop that the window's modal run spins.
#pragma once

#include <QApplication>
#include <QTimer>

#include <functional>
#include <utility>

// Runs act on the next modal window of type T once it is up, looking every few milliseconds
// until then; nothing runs after context has gone.
template <typename T>
void WhenModalUp(QObject* pContext, std::function<void(T&)> act)
{
    QTimer::singleShot(5, pContext, [pContext, act = std::move(act)] {
        if (auto* pWindow = dynamic_cast<T*>(QApplication::activeModalWidget()))
            act(*pWindow);
        else
            WhenModalUp<T>(pContext, act);
    });
}
