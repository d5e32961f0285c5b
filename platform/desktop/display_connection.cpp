// SPDX-License-Identifier: MIT
#include "platform/desktop/display_connection.h"

#include <QSocketNotifier>

#include <xcb/xcbext.h>

#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <system_error>
#include <thread>
#include <unistd.h>

// What the connecting thread hands over. The thread may outlive the connection object (a
// display that never answers keeps it waiting); whichever side is last frees this.
struct CDisplayConnection::Opening
{
    // Guards the connection, the screen number and bAbandoned, so that exactly one side ends up
    // disconnecting what the thread opened.
    std::mutex mutex;
    xcb_connection_t* pConnection = nullptr;
    int nScreen = 0;
    bool bAbandoned = false;
    int done[2] = {-1, -1};    // the thread writes one byte here once it is done

    // Runs when the last shared pointer goes, so the pipe stays open for as long as the thread may
    // still write to it.
    ~Opening()
    {
        for (const int nEnd : done) {
            if (nEnd >= 0)
                ::close(nEnd);
        }
    }
};

CDisplayConnection::CDisplayConnection(const QByteArray& displayName)
    : m_pOpening(std::make_shared<Opening>())
{
    if (pipe2(m_pOpening->done, O_CLOEXEC) != 0)
        return;
    m_pOpened = std::make_unique<QSocketNotifier>(m_pOpening->done[0], QSocketNotifier::Read);
    QObject::connect(m_pOpened.get(), &QSocketNotifier::activated, m_pOpened.get(),
                     [this] { TakeConnection(); });
    try {
        // The thread holds the shared state and its own copy of the name, and not this object,
        // which may be destroyed while xcb_connect still waits.
        std::thread([pOpening = m_pOpening, displayName] {
            int nScreen = 0;
            xcb_connection_t* pConnection = xcb_connect(displayName.constData(), &nScreen);
            const std::lock_guard lock(pOpening->mutex);
            if (pOpening->bAbandoned) {
                xcb_disconnect(pConnection);
                return;
            }
            pOpening->pConnection = pConnection;
            pOpening->nScreen = nScreen;
            // Wakes the notifier on the other end, so that TakeConnection runs from the event loop
            // and not in this thread.
            [[maybe_unused]] const ssize_t written = ::write(pOpening->done[1], "", 1);
        }).detach();
    } catch (const std::system_error&) {
        // With no thread, no byte will ever come, so the notifier is dropped.
        m_pOpened.reset();
    }
}

CDisplayConnection::~CDisplayConnection()
{
    {
        const std::lock_guard lock(m_pOpening->mutex);
        m_pOpening->bAbandoned = true;
        // A connection that was opened but not yet taken by TakeConnection is still held here.
        if (m_pOpening->pConnection)
            xcb_disconnect(m_pOpening->pConnection);
        m_pOpening->pConnection = nullptr;
    }
    // The notifiers go before the disconnect, which closes the descriptor that m_pReadable
    // watches.
    m_pReadable.reset();
    m_pOpened.reset();
    if (m_pConnection)
        xcb_disconnect(m_pConnection);
}

void CDisplayConnection::TakeConnection()
{
    // The byte is left in the pipe, which therefore stays readable; without this the notifier
    // would fire again and again.
    m_pOpened->setEnabled(false);
    xcb_connection_t* pConnection = nullptr;
    int nScreen = 0;
    {
        const std::lock_guard lock(m_pOpening->mutex);
        // The swap leaves null behind, so the destructor does not disconnect the same connection a
        // second time.
        std::swap(pConnection, m_pOpening->pConnection);
        nScreen = m_pOpening->nScreen;
    }
    if (!pConnection)
        return;
    // xcb_connect returns an object even when it fails, and that object too has to be released
    // with xcb_disconnect.
    if (xcb_connection_has_error(pConnection)) {
        xcb_disconnect(pConnection);
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(pConnection));
    // Steps to the screen the display name chose: for number 1 of two screens, one step leaves rem
    // at 1; if there is only one screen, rem falls to 0 and the connection is given up.
    for (int i = 0; i < nScreen && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0) {
        xcb_disconnect(pConnection);
        return;
    }
    m_pConnection = pConnection;
    m_root = screens.data->root;
    m_pReadable = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_pConnection),
                                                    QSocketNotifier::Read);
    QObject::connect(m_pReadable.get(), &QSocketNotifier::activated, m_pReadable.get(),
                     [this] { Pump(); });
    if (m_onUp)
        m_onUp();
}

void CDisplayConnection::OnReply(unsigned int nSequence, std::function<void(void*)> onReply)
{
    // Pump polls only the front entry, so handlers have to be added in the order their requests
    // were sent, or a reply that is ready waits behind a later one.
    m_replies.emplace_back(nSequence, std::move(onReply));
}

void CDisplayConnection::Flush()
{
    if (m_pConnection)
        xcb_flush(m_pConnection);
}

void CDisplayConnection::Pump()
{
    // Until nothing more has come: what the library has read already, the socket no longer
    // tells of.
    for (bool bMore = true; bMore && m_pConnection;) {
        bMore = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_pConnection)) {
            bMore = true;
            if (m_onEvent)
                m_onEvent(*event);
            std::free(event);
        }
        while (!m_replies.empty()) {
            void* reply = nullptr;
            xcb_generic_error_t* error = nullptr;
            // Zero means the answer has not come yet. When the server answered with an error, the
            // call succeeds with a null reply, and the handler is given that null.
            if (!xcb_poll_for_reply(m_pConnection, m_replies.front().first, &reply, &error))
                break;
            bMore = true;
            const std::function<void(void*)> onReply = std::move(m_replies.front().second);
            m_replies.pop_front();
            std::free(error);
            onReply(reply);
            // The reply is freed as soon as the handler returns, so a handler has to copy what it
            // wants to keep.
            std::free(reply);
        }
    }
    // A display that has gone answers nothing more; its socket would wake the loop for
    // ever.
    if (m_pConnection && xcb_connection_has_error(m_pConnection)) {
        m_pReadable->setEnabled(false);
        // Handlers still waiting are each called once with null, so that none is left without an
        // answer.
        while (!m_replies.empty()) {
            const std::function<void(void*)> onReply = std::move(m_replies.front().second);
            m_replies.pop_front();
            onReply(nullptr);
        }
    }
}
