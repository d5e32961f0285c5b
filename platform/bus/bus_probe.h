// SPDX-License-Identifier: MIT
// A private connection to a message bus that never waits past its deadline, to learn
// whether the bus, and a service on it, answer at all.
#pragma once

#include "platform/bus/dbus_wire.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CBusProbe
{
public:
    using Deadline = std::chrono::steady_clock::time_point;

    CBusProbe() = default;
    ~CBusProbe();
    CBusProbe(const CBusProbe&) = delete;
    CBusProbe& operator=(const CBusProbe&) = delete;

    // Connects, is known to the bus and greets it; false when the bus is not there, or
    // has not answered by the deadline (TimedOut).
    bool Open(const DbusAddress& address, Deadline deadline);
    // The answer to the call, or none: the call could not be made, or nothing answered
    // by the deadline (TimedOut).
    std::optional<DbusReply> Call(const DbusCall& call, Deadline deadline);
    // Whether the last failure was the deadline passing: something is there and silent.
    bool TimedOut() const { return m_bTimedOut; }

private:
    bool Fail(bool bTimedOut);
    bool Wait(short events, Deadline deadline);
    bool Send(const void* data, std::size_t size, Deadline deadline);
    bool Receive(Deadline deadline);

    int m_fd = -1;
    std::uint32_t m_nSerial = 0;
    std::vector<unsigned char> m_received;
    bool m_bTimedOut = false;
};
