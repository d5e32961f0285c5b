// SPDX-License-Identifier: MIT
#include "platform/bus/bus_probe.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A bus takes no other call from a connection before Hello, so Open sends this one itself.
const DbusCall s_hello{"org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                       "Hello", {}};

} // namespace

CBusProbe::~CBusProbe()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// The shared way out on failure: records the cause and closes the socket. The -1 makes later calls
// return at once and keeps the destructor from closing twice. The result is false throughout, so
// callers can return it directly.
bool CBusProbe::Fail(bool bTimedOut)
{
    m_bTimedOut = bTimedOut;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    return false;
}

bool CBusProbe::Wait(short events, Deadline deadline)
{
    for (;;) {
        // The time left is worked out anew each round, so an interrupted poll can't stretch the
        // deadline. Less than a millisecond rounds down to 0 and counts as timed out.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return Fail(true);
        pollfd fd{m_fd, events, 0};
        const int ready = ::poll(&fd, 1, static_cast<int>(left.count()));
        // A hang-up or error without the awaited event is a failure, not a timeout. When data and
        // a hang-up arrive together, the data is still read.
        if (ready > 0)
            return (fd.revents & events) != 0 || Fail(false);
        if (ready < 0 && errno != EINTR)
            return Fail(false);
    }
}

bool CBusProbe::Send(const void* data, std::size_t size, Deadline deadline)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (size > 0) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would
        // end the process. A partial send moves on by what was taken, and a full buffer waits for
        // room.
        const ssize_t sent = ::send(m_fd, bytes, size, MSG_NOSIGNAL);
        if (sent > 0) {
            bytes += sent;
            size -= static_cast<std::size_t>(sent);
        } else if (sent < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!Wait(POLLOUT, deadline))
                return false;
        } else {
            return Fail(false);
        }
    }
    return true;
}

// Appends what has arrived, once something has; a failure has closed the connection.
bool CBusProbe::Receive(Deadline deadline)
{
    if (!Wait(POLLIN, deadline))
        return false;
    unsigned char chunk[4096];
    const ssize_t got = ::recv(m_fd, chunk, sizeof chunk, 0);
    // Zero bytes mean the peer has closed. A read that found nothing after all returns true with
    // the buffer unchanged, and the caller's loop waits again.
    if (got <= 0)
        return got < 0 && (errno == EAGAIN || errno == EINTR) ? true : Fail(false);
    m_received.insert(m_received.end(), chunk, chunk + got);
    return true;
}

bool CBusProbe::Open(const DbusAddress& address, Deadline deadline)
{
    m_bTimedOut = false;
    sockaddr_un socketAddress{};
    socketAddress.sun_family = AF_UNIX;
    // An abstract name begins with a zero byte and is bounded by the length alone; a path ends
    // with a zero byte that the length counts. Both zeros come from the cleared structure. On
    // Linux, the path "/tmp/b" gives 2 + 0 + 6 + 1 = 9, the abstract name "b" 2 + 1 + 1 = 4.
    const std::size_t offset = address.bAbstract ? 1 : 0;
    if (address.strSocket.size() + offset >= sizeof socketAddress.sun_path)
        return Fail(false);
    std::memcpy(socketAddress.sun_path + offset, address.strSocket.data(),
                address.strSocket.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset
                                               + address.strSocket.size()
                                               + (address.bAbstract ? 0 : 1));
    m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_fd < 0)
        return Fail(false);
    if (::connect(m_fd, reinterpret_cast<const sockaddr*>(&socketAddress), length) != 0) {
        if (errno != EAGAIN && errno != EINPROGRESS)
            return Fail(false);
        if (!Wait(POLLOUT, deadline))
            return false;
        // A writable socket only says that the connection attempt is over; SO_ERROR says whether
        // it succeeded.
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
            return Fail(false);
    }

    const std::string request = DbusAuthRequest(::getuid());
    if (!Send(request.data(), request.size(), deadline))
        return false;
    // Searched afresh each time, since Receive may move the buffer and invalidate its iterators.
    const auto lineEnd = [this] {
        static constexpr std::string_view kCrLf = "\r\n";
        return std::search(m_received.begin(), m_received.end(), kCrLf.begin(), kCrLf.end());
    };
    while (lineEnd() == m_received.end()) {
        // Bounds the buffer when the peer sends on without ever ending its line.
        if (m_received.size() > 4096)
            return Fail(false);
        if (!Receive(deadline))
            return false;
    }
    const auto end = lineEnd();
    const bool bAccepted = std::string(m_received.begin(), end).rfind("OK ", 0) == 0;
    // The answer line goes together with its two-byte ending, so that the buffer begins with the
    // first binary message.
    m_received.erase(m_received.begin(), end + 2);
    static constexpr char kBegin[] = "BEGIN\r\n";
    if (!bAccepted)
        return Fail(false);
    if (!Send(kBegin, sizeof kBegin - 1, deadline))
        return false;
    const std::optional<DbusReply> hello = Call(s_hello, deadline);
    return hello && !hello->bError;
}

std::optional<DbusReply> CBusProbe::Call(const DbusCall& call, Deadline deadline)
{
    if (m_fd < 0)
        return std::nullopt;
    // Counted up before use, so the first serial is 1; D-Bus does not allow 0.
    const std::uint32_t nSerial = ++m_nSerial;
    const std::vector<unsigned char> message = MarshalDbusCall(call, nSerial);
    if (!Send(message.data(), message.size(), deadline))
        return std::nullopt;
    for (;;) {
        // Whole messages first; what answers another call (a signal) is passed over.
        while (const std::optional<std::size_t> size = DbusMessageSize(m_received)) {
            // The header already tells the size, but the rest of the message is still on its way.
            if (m_received.size() < *size)
                break;
            const std::optional<DbusReply> reply =
                ParseDbusReply(std::span(m_received).first(*size));
            m_received.erase(m_received.begin(), m_received.begin() + std::ptrdiff_t(*size));
            if (!reply) {
                Fail(false);
                return std::nullopt;
            }
            if (reply->nReplySerial == nSerial)
                return reply;
        }
        // With 16 bytes present, no size means a header that DbusMessageSize refuses. The next
        // message can't be found then, so the connection is given up.
        if (m_received.size() >= 16 && !DbusMessageSize(m_received)) {
            Fail(false);
            return std::nullopt;
        }
        if (!Receive(deadline))
            return std::nullopt;
    }
}
