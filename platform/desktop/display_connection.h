// SPDX-License-Identifier: MIT
// A connection of this program's own to an X display, for looking at other programs'
// windows without ever waiting on the display: it is opened on a thread of its own, and
// its events and replies are handed on from the event loop as the display sends them.
#pragma once

#include <QByteArray>

#include <xcb/xcb.h>

#include <deque>
#include <functional>
#include <memory>
#include <utility>

class QSocketNotifier;

class CDisplayConnection
{
public:
    // displayName as DISPLAY names it.
    explicit CDisplayConnection(const QByteArray& displayName);
    ~CDisplayConnection();
    CDisplayConnection(const CDisplayConnection&) = delete;
    CDisplayConnection& operator=(const CDisplayConnection&) = delete;

    // Connected; never, when the display does not answer.
    bool IsUp() const { return m_pConnection != nullptr; }
    xcb_connection_t* Connection() const { return m_pConnection; }
    xcb_window_t Root() const { return m_root; }

    // Hands the reply to the request with this sequence number, or null when the request
    // failed, to onReply from the event loop; the reply is freed after the call.
    void OnReply(unsigned int nSequence, std::function<void(void*)> onReply);
    void Flush();

    // Called from the event loop once connected, and with every event that comes.
    std::function<void()> m_onUp;
    std::function<void(const xcb_generic_event_t&)> m_onEvent;

private:
    struct Opening;
    void TakeConnection();
    void Pump();

    std::shared_ptr<Opening> m_pOpening;
    std::unique_ptr<QSocketNotifier> m_pOpened;
    xcb_connection_t* m_pConnection = nullptr;
    xcb_window_t m_root = 0;
    std::unique_ptr<QSocketNotifier> m_pReadable;
    std::deque<std::pair<unsigned int, std::function<void(void*)>>> m_replies;
};
