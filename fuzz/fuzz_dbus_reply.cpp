// SPDX-License-Identifier: MIT
// What a message bus sends back, and bus addresses: any bytes are read without reading
// past them, and a reply is only taken whole.
#include "fuzz/fuzz_check.h"
#include "platform/bus/dbus_wire.h"

#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const unsigned char> bytes(data, size);
    if (const std::optional<std::size_t> message = DbusMessageSize(bytes)) {
        FUZZ_CHECK(*message >= 16);
        if (*message <= size)
            (void)ParseDbusReply(bytes.first(*message));
    }
    if (ParseDbusReply(bytes))
        FUZZ_CHECK(DbusMessageSize(bytes) == size);
    if (const std::optional<DbusAddress> address = ParseDbusAddress(AsText(data, size)))
        FUZZ_CHECK(!address->strSocket.empty());
    return 0;
}
