// SPDX-License-Identifier: MIT
// Just enough of the message bus's wire form to ask a bus a question and read its answer:
// the address of a bus on a local socket, the client's greeting, a method call whose
// arguments are strings, and the first argument of a reply.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A bus on a local socket: a file's path, or a name in the abstract namespace.
struct DbusAddress
{
    std::string strSocket;
    bool bAbstract = false;
};

// The first local-socket address of a bus address ("unix:path=/run/user/1000/bus,guid=..."),
// its escapes undone; none for other transports and for what does not parse.
std::optional<DbusAddress> ParseDbusAddress(std::string_view address);

// What a client says first, before its first message: a NUL byte and the request to be
// known by its user id.
std::string DbusAuthRequest(unsigned nUid);

struct DbusCall
{
    std::string strDestination;
    std::string strPath;
    std::string strInterface;
    std::string strMember;
    std::vector<std::string> arguments;     // each a string
};

// The call as bytes, with this serial; it never starts a service that is not running.
std::vector<unsigned char> MarshalDbusCall(const DbusCall& call, std::uint32_t nSerial);

// The size of the message that data begins with, once its fixed part has arrived; none
// while it has not, or when the message is not one this reader takes.
std::optional<std::size_t> DbusMessageSize(std::span<const unsigned char> data);

struct DbusReply
{
    bool bError = false;
    std::uint32_t nReplySerial = 0;     // 0 for what answers no call (a signal)
    // The first argument, a string or a boolean, also inside a variant.
    std::optional<std::string> strFirst;
    std::optional<bool> bFirst;
};

// A whole message (DbusMessageSize bytes); none when it does not parse.
std::optional<DbusReply> ParseDbusReply(std::span<const unsigned char> message);
