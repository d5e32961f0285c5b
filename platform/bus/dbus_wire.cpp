// SPDX-License-Identifier: MIT
#include "platform/bus/dbus_wire.h"

#include <cstring>

namespace {

constexpr unsigned char kLittleEndian = 'l';
constexpr unsigned char kMethodCall = 1;
constexpr unsigned char kMethodReturn = 2;
constexpr unsigned char kError = 3;
// Asks the bus not to start the service for the sake of the call, so that asking doesn't change
// what is running.
constexpr unsigned char kNoAutoStart = 0x2;
constexpr unsigned char kProtocolVersion = 1;

// The codes are fixed by D-Bus. Fields with other codes, such as 4 (error name) and 7 (sender),
// are read over by ParseDbusReply.
enum HeaderField : unsigned char
{
    kPath = 1,
    kInterface = 2,
    kMember = 3,
    kReplySerial = 5,
    kDestination = 6,
    kSignature = 8,
};

// No answer to a question of ours is larger; a larger message is not read.
constexpr std::size_t kMaxMessage = 1 << 16;

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Undoes the %XX escapes of an address value: "%2f" gives 2 * 16 + 15 = 47, a slash. A cut-off or
// non-hex escape yields nothing at all rather than a partial text.
std::optional<std::string> Unescaped(std::string_view value)
{
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            text += value[i];
            continue;
        }
        // Two characters must follow the percent sign: in "a%2", i is 1 and 1 + 2 reaches the size
        // 3, so it is refused.
        if (i + 2 >= value.size())
            return std::nullopt;
        const int high = HexValue(value[i + 1]);
        const int low = HexValue(value[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        text += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return text;
}

// Builds D-Bus data in little-endian order. Alignment counts from the start of this writer's own
// bytes, so a separately written part fits only where it is appended at a multiple of 8.
class CWriter
{
public:
    void Align(std::size_t n)
    {
        while (m_bytes.size() % n)
            m_bytes.push_back(0);
    }
    void Byte(unsigned char b) { m_bytes.push_back(b); }
    void Uint32(std::uint32_t v)
    {
        Align(4);
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
    void String(std::string_view s)
    {
        // The length leaves out the closing zero: "Hello" takes 4 + 5 + 1 = 10 bytes after
        // alignment.
        Uint32(static_cast<std::uint32_t>(s.size()));
        m_bytes.insert(m_bytes.end(), s.begin(), s.end());
        m_bytes.push_back(0);
    }
    void Signature(std::string_view s)
    {
        // A signature has a one-byte length and no alignment, so it can hold at most 255
        // characters.
        Byte(static_cast<unsigned char>(s.size()));
        m_bytes.insert(m_bytes.end(), s.begin(), s.end());
        m_bytes.push_back(0);
    }
    // A header field whose value is a string of this type ('s', 'o' or 'g').
    void Field(HeaderField code, char type, std::string_view value)
    {
        // Every header field is a structure, which D-Bus starts at a multiple of 8. Its value is a
        // variant, hence the type signature ahead of it.
        Align(8);
        Byte(code);
        Signature(std::string_view(&type, 1));
        if (type == 'g')
            Signature(value);
        else
            String(value);
    }
    // Overwrites four bytes that are already there; it neither aligns nor grows the buffer.
    void SetUint32(std::size_t offset, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes[offset + i] = static_cast<unsigned char>(v >> (8 * i));
    }
    std::size_t Size() const { return m_bytes.size(); }
    std::vector<unsigned char> Take() { return std::move(m_bytes); }

private:
    std::vector<unsigned char> m_bytes;
};

// Reads a message's values in place; any read past the end fails the reader for good.
class CReader
{
public:
    explicit CReader(std::span<const unsigned char> data) : m_data(data) {}

    bool Ok() const { return m_bOk; }
    std::size_t Offset() const { return m_nOffset; }

    void Align(std::size_t n)
    {
        // Rounds up to the next multiple of n: offset 13 with n = 8 gives 20 / 8 * 8 = 16.
        const std::size_t aligned = (m_nOffset + n - 1) / n * n;
        if (aligned > m_data.size())
            m_bOk = false;
        else
            m_nOffset = aligned;
    }
    unsigned char Byte()
    {
        if (!m_bOk || m_nOffset >= m_data.size()) {
            m_bOk = false;
            return 0;
        }
        return m_data[m_nOffset++];
    }
    std::uint32_t Uint32()
    {
        Align(4);
        // The offset never passes the end of the data, so this subtraction can't wrap round.
        if (!m_bOk || m_data.size() - m_nOffset < 4) {
            m_bOk = false;
            return 0;
        }
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= std::uint32_t(m_data[m_nOffset + i]) << (8 * i);
        m_nOffset += 4;
        return v;
    }
    std::string Text(std::size_t size)
    {
        // Needs the text and its closing zero within the data; the length test comes first so that
        // the zero is looked for only inside it.
        if (!m_bOk || m_data.size() - m_nOffset < size + 1 || m_data[m_nOffset + size] != 0) {
            m_bOk = false;
            return {};
        }
        std::string text(reinterpret_cast<const char*>(m_data.data() + m_nOffset), size);
        m_nOffset += size + 1;
        return text;
    }
    std::string String() { return Text(Uint32()); }
    std::string Signature() { return Text(Byte()); }

    // A value of a single-character type; false for a type this reader does not take.
    bool Value(char type, std::string* pText, std::uint32_t* pNumber, std::optional<bool>* pBool)
    {
        // Writes only the target that belongs to the type; the others keep what they held.
        switch (type) {
        case 's':
        case 'o':
            *pText = String();
            return m_bOk;
        case 'g':
            *pText = Signature();
            return m_bOk;
        case 'u':
            *pNumber = Uint32();
            return m_bOk;
        case 'b': {
            const std::uint32_t v = Uint32();
            // D-Bus sends a boolean as a 32-bit number that may be only 0 or 1.
            if (v > 1)
                m_bOk = false;
            *pBool = v == 1;
            return m_bOk;
        }
        default:
            // The length of an unknown type isn't known either, so nothing behind it could be
            // read.
            m_bOk = false;
            return false;
        }
    }

private:
    std::span<const unsigned char> m_data;
    std::size_t m_nOffset = 0;
    bool m_bOk = true;
};

} // namespace

// Takes the first unix entry that has a path or abstract key. "tcp:host=a;unix:path=/x,guid=1"
// passes over the tcp entry and gives the path "/x"; keys such as guid are ignored.
std::optional<DbusAddress> ParseDbusAddress(std::string_view address)
{
    while (!address.empty()) {
        const std::size_t end = address.find(';');
        const std::string_view entry = address.substr(0, end);
        address = end == std::string_view::npos ? std::string_view() : address.substr(end + 1);
        if (entry.substr(0, 5) != "unix:")
            continue;
        std::string_view keys = entry.substr(5);
        while (!keys.empty()) {
            const std::size_t comma = keys.find(',');
            const std::string_view pair = keys.substr(0, comma);
            keys = comma == std::string_view::npos ? std::string_view() : keys.substr(comma + 1);
            const std::size_t equals = pair.find('=');
            if (equals == std::string_view::npos)
                continue;
            const std::string_view key = pair.substr(0, equals);
            if (key != "path" && key != "abstract")
                continue;
            std::optional<std::string> value = Unescaped(pair.substr(equals + 1));
            // A broken or empty value ends the search; later entries are not tried.
            if (!value || value->empty())
                return std::nullopt;
            return DbusAddress{std::move(*value), key == "abstract"};
        }
    }
    return std::nullopt;
}

std::string DbusAuthRequest(unsigned nUid)
{
    static constexpr char kHex[] = "0123456789abcdef";
    // The authentication exchange opens with a single zero byte, ahead of the first command.
    std::string request(1, '\0');
    request += "AUTH EXTERNAL ";
    // The user id goes as the hex codes of its decimal digits: 1000 becomes "31303030".
    for (const char digit : std::to_string(nUid)) {
        request += kHex[static_cast<unsigned char>(digit) >> 4];
        request += kHex[static_cast<unsigned char>(digit) & 0xF];
    }
    request += "\r\n";
    return request;
}

std::vector<unsigned char> MarshalDbusCall(const DbusCall& call, std::uint32_t nSerial)
{
    // The body is written first because the header states its length. Its alignment holds after
    // joining, as the header is padded to a multiple of 8.
    CWriter body;
    for (const std::string& argument : call.arguments)
        body.String(argument);
    const std::vector<unsigned char> bodyBytes = body.Take();

    CWriter message;
    message.Byte(kLittleEndian);
    message.Byte(kMethodCall);
    message.Byte(kNoAutoStart);
    message.Byte(kProtocolVersion);
    message.Uint32(static_cast<std::uint32_t>(bodyBytes.size()));
    message.Uint32(nSerial);
    // The length of the fields is known only after they are written, so a 0 holds its place at
    // offset 12 and the fields start at 16.
    const std::size_t fieldsLength = message.Size();
    message.Uint32(0);
    const std::size_t fieldsStart = message.Size();
    message.Field(kPath, 'o', call.strPath);
    if (!call.strInterface.empty())
        message.Field(kInterface, 's', call.strInterface);
    message.Field(kMember, 's', call.strMember);
    message.Field(kDestination, 's', call.strDestination);
    if (!call.arguments.empty())
        message.Field(kSignature, 'g', std::string(call.arguments.size(), 's'));
    // Filled in before the padding, which D-Bus doesn't count as part of the fields.
    message.SetUint32(fieldsLength, static_cast<std::uint32_t>(message.Size() - fieldsStart));
    message.Align(8);
    std::vector<unsigned char> bytes = message.Take();
    bytes.insert(bytes.end(), bodyBytes.begin(), bodyBytes.end());
    return bytes;
}

// Works out the whole size from the first 16 bytes. No size means either too few bytes yet or a
// header that isn't accepted; the caller tells them apart by the length of its data.
std::optional<std::size_t> DbusMessageSize(std::span<const unsigned char> data)
{
    if (data.size() < 16)
        return std::nullopt;
    if (data[0] != kLittleEndian || data[3] != kProtocolVersion)
        return std::nullopt;
    CReader reader(data.first(16));
    reader.Uint32();
    // Held in 64 bits so that the sums below can't overflow before the limit is checked.
    const std::uint64_t body = reader.Uint32();
    reader.Uint32();
    const std::uint64_t fields = reader.Uint32();
    // The header is padded to a multiple of 8: 53 bytes of fields give 76 / 8 * 8 = 72, and with a
    // body of 10 the message has 82 bytes.
    const std::uint64_t header = (16 + fields + 7) / 8 * 8;
    if (body > kMaxMessage || fields > kMaxMessage || header + body > kMaxMessage)
        return std::nullopt;
    return static_cast<std::size_t>(header + body);
}

std::optional<DbusReply> ParseDbusReply(std::span<const unsigned char> message)
{
    const std::optional<std::size_t> size = DbusMessageSize(message);
    if (!size || *size != message.size())
        return std::nullopt;
    DbusReply reply;
    reply.bError = message[1] == kError;
    // Signals and calls are parsed too, but take no reply serial from the message.
    const bool bAnswer = message[1] == kMethodReturn || reply.bError;

    CReader reader(message);
    reader.Uint32();
    reader.Uint32();
    reader.Uint32();
    const std::size_t fieldsEnd = 16 + reader.Uint32();
    std::string signature;
    // Fields of no interest are still read in full, since only that leads to the start of the next
    // one.
    while (reader.Ok() && reader.Offset() < fieldsEnd) {
        reader.Align(8);
        const unsigned char code = reader.Byte();
        const std::string type = reader.Signature();
        if (!reader.Ok() || type.size() != 1)
            return std::nullopt;
        std::string text;
        std::uint32_t number = 0;
        std::optional<bool> flag;
        if (!reader.Value(type[0], &text, &number, &flag))
            return std::nullopt;
        if (code == kReplySerial && type[0] == 'u' && bAnswer)
            reply.nReplySerial = number;
        else if (code == kSignature && type[0] == 'g')
            signature = text;
    }
    reader.Align(8);
    // Fails when the last field ran past the declared length and its padding into the body.
    if (!reader.Ok() || reader.Offset() != (fieldsEnd + 7) / 8 * 8)
        return std::nullopt;

    // The first argument, looked into when it is a variant.
    if (!signature.empty()) {
        char type = signature[0];
        if (type == 'v') {
            const std::string inner = reader.Signature();
            // The message still counts as an answer when its first value can't be taken; the reply
            // then goes back without it.
            if (!reader.Ok() || inner.size() != 1)
                return reply;
            type = inner[0];
        }
        std::string text;
        std::uint32_t number = 0;
        std::optional<bool> flag;
        if ((type == 's' || type == 'o' || type == 'b')
            && reader.Value(type, &text, &number, &flag)) {
            if (type == 'b')
                reply.bFirst = flag;
            else
                reply.strFirst = std::move(text);
        }
    }
    return reply;
}
