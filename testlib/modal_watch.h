// SPDX-License-Identifier: MIT
// Acting on a modal window from within its own run: the test's step waits in the event
// loop that the window's modal run spins. Every suite closes its modal windows through
// these, so none is closed by a timer that guesses how long a step takes.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTest>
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

// Runs act on the next modal window of type T, then makes sure the window goes: one that
// act left up (a step that failed half-way) is handed to leave once the events act caused
// have been handled, which closes it unless the caller ends it otherwise.
template <typename T>
void AnswerNextModal(QObject* pContext, std::function<void(T&)> act,
                     std::function<void(T&)> leave = [](T& window) { window.close(); })
{
    WhenModalUp<T>(pContext, [pContext, act = std::move(act),
                              leave = std::move(leave)](T& window) {
        act(window);
        QPointer<T> pWindow(&window);
        QTimer::singleShot(0, pContext, [pWindow, leave] {
            if (pWindow && pWindow->isVisible())
                leave(*pWindow);
        });
    });
}

// Closes every modal window (and with bMenus every pop-up menu) that comes up while it
// lives, and names what it closed: for steps whose windows the test does not answer.
class CModalCloser
{
public:
    explicit CModalCloser(bool bMenus = false) : m_bMenus(bMenus)
    {
        m_timer.callOnTimeout([this] { CloseOpen(); });
        m_timer.start(5);
    }

    // What was closed so far, after closing what is open now: "menu" for a pop-up menu,
    // the class name for a modal window.
    QStringList Closed()
    {
        CloseOpen();
        return m_closed;
    }

private:
    void CloseOpen()
    {
        if (QWidget* popup = m_bMenus ? QApplication::activePopupWidget() : nullptr) {
            m_closed << "menu";
            popup->close();
        } else if (QWidget* modal = QApplication::activeModalWidget()) {
            m_closed << modal->metaObject()->className();
            modal->close();
        }
    }

    bool m_bMenus;
    QTimer m_timer;
    QStringList m_closed;
};

// Fails the test on a modal window of type T that nobody answers, and ends it with leave,
// so that the test reports it instead of waiting for ever. The bound is far beyond any
// step's time on a loaded machine and within the suite's own time limit: it is reached
// only when a step is missing.
template <typename T>
class CModalWatchdog
{
public:
    explicit CModalWatchdog(std::function<void(T&)> leave = [](T& window) { window.close(); },
                            int nSeconds = 60)
    {
        m_timer.setSingleShot(true);
        m_timer.callOnTimeout([leave = std::move(leave)] {
            if (auto* pWindow = dynamic_cast<T*>(QApplication::activeModalWidget())) {
                QTest::qFail("a modal window that nobody answered", __FILE__, __LINE__);
                leave(*pWindow);
            }
        });
        m_timer.start(nSeconds * 1000);
    }

private:
    QTimer m_timer;
};
