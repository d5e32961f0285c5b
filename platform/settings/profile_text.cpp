// SPDX-License-Identifier: MIT
#include "platform/settings/profile_text.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

namespace {

// Reads and edits INI text in one forward pass, fed in pieces of any size. Feed hands the bytes to
// a state machine whose handlers recognise headers, keys and values; offsets count from the start
// of the whole text. A searching scan gathers raw values, while an editing scan queues events,
// which CProfileEdit turns into splices against the old text. Finish must follow the last piece,
// since a line without a line end is settled there and missing sections are appended then.
constexpr std::string_view kBlanks = " \t\r\v\f";

// Must agree with kBlanks: trimming uses that list, the scan this test. LF is in neither, since it
// ends lines.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

bool AllBlank(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), IsBlank);
}

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

// i may equal bytes.size() but not exceed it, or the length would wrap round. The result counts
// from the start of bytes, not from i.
std::size_t Find(std::string_view bytes, std::size_t i, char c)
{
    const void* p = std::memchr(bytes.data() + i, c, bytes.size() - i);
    return p == nullptr ? std::string_view::npos
                        : std::size_t(static_cast<const char*>(p) - bytes.data());
}

// The last c in bytes[i, j).
std::size_t FindLast(std::string_view bytes, std::size_t i, std::size_t j, char c)
{
    const void* p = ::memrchr(bytes.data() + i, c, j - i);
    return p == nullptr ? std::string_view::npos
                        : std::size_t(static_cast<const char*>(p) - bytes.data());
}

} // namespace

std::string_view TrimProfileText(std::string_view text)
{
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

bool SameProfileName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    }
    return true;
}

std::string_view ProfileValueOf(std::string_view raw)
{
    const std::string_view value = TrimProfileText(raw);
    // The size test keeps a lone quote, which is both front and back, from being taken as a pair.
    // Blanks inside the quotes stay.
    if (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

int ProfileIntOf(std::string_view value, int nDefault)
{
    // Tested before blanks are skipped: an empty value gives the default, but a value of one
    // blank, which quotes can preserve, reads as 0.
    if (value.empty())
        return nDefault;
    while (!value.empty() && IsBlank(value.front()))
        value.remove_prefix(1);
    bool bNegative = false;
    if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
        bNegative = value.front() == '-';
        value.remove_prefix(1);
    }
    // Accumulates no further than one past the 32-bit range, then clamps.
    constexpr std::int64_t kLimit = std::int64_t{INT_MAX} + 1;
    std::int64_t magnitude = 0;
    for (const char c : value) {
        if (c < '0' || c > '9')
            break;
        // kLimit is 2147483648, so the product stays far inside 64 bits however many digits
        // follow. It is one past INT_MAX so that "-2147483648" keeps its exact value; without the
        // sign, the clamp below makes it 2147483647.
        magnitude = std::min(kLimit, magnitude * 10 + (c - '0'));
    }
    const std::int64_t number = bNegative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<std::int64_t>(number, INT_MIN, INT_MAX));
}

bool CanHoldProfileEntry(std::string_view section, std::string_view key, std::string_view value)
{
    // Trimmed first, so a CR at the end of a section or key is dropped rather than refused; the
    // value is tested as given.
    section = TrimProfileText(section);
    key = TrimProfileText(key);
    const auto breaks = [](std::string_view text) {
        return text.find_first_of("\r\n") != std::string_view::npos;
    };
    if (breaks(section) || breaks(key) || breaks(value))
        return false;
    // The scan ends a header's name at the first "]", so a name holding one could not be found
    // again.
    if (section.find(']') != std::string_view::npos)
        return false;
    return !key.empty() && key.front() != '[' && key.front() != ';'
        && key.find('=') == std::string_view::npos;
}

std::string ProfileKeyLine(std::string_view key, std::string_view value)
{
    std::string line(key);
    line += '=';
    // A value that trimming or unquoting would change is quoted, so that it reads back as
    // written.
    const bool bQuote = !value.empty()
        && (IsBlank(value.front()) || IsBlank(value.back())
            || (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front()));
    // The value "a", its quotes included, is written as ""a"", and ProfileValueOf takes off just
    // the outer pair. A lone quote reads back unchanged and needs none.
    if (bQuote)
        line += '"';
    line += value;
    if (bQuote)
        line += '"';
    return line;
}

namespace {

// The key's place among the target's keys, added with an empty value when it is new; the
// latest spelling wins.
std::size_t AddTargetKey(CProfileScan::Target& target, std::string_view key)
{
    const auto found = std::find_if(target.keys.begin(), target.keys.end(),
                                    [&](const auto& k) { return SameProfileName(k, key); });
    if (found != target.keys.end()) {
        *found = key;
        return std::size_t(found - target.keys.begin());
    }
    // Keys and values grow together, so one index serves both.
    target.keys.emplace_back(key);
    target.values.emplace_back();
    return target.keys.size() - 1;
}

} // namespace

std::vector<CProfileScan::Target> ProfileTargetsOf(const std::vector<ProfileEntry>& entries)
{
    std::vector<CProfileScan::Target> targets;
    for (const ProfileEntry& entry : entries) {
        const std::string_view section = TrimProfileText(entry.strSection);
        auto target = std::find_if(targets.begin(), targets.end(), [&](const auto& t) {
            return SameProfileName(t.strSection, section);
        });
        if (target == targets.end())
            target = targets.insert(targets.end(), {std::string(section), {}, {}});
        // AddTargetKey may grow the values before the subscript is applied, which an index
        // survives. After x=1 and then X=2 in one section, the target holds the key X with the
        // value 2.
        target->values[AddTargetKey(*target, TrimProfileText(entry.strKey))] = entry.strValue;
    }
    return targets;
}

CProfileScan::Target ProfileTargetOf(std::string_view section,
                                     const std::vector<std::string_view>& keys)
{
    CProfileScan::Target target{std::string(TrimProfileText(section)), {}, {}};
    // Repeated keys share one place, so positions in the target need not be those in keys.
    for (const std::string_view key : keys)
        AddTargetKey(target, TrimProfileText(key));
    return target;
}

// Compares byte by byte, so a name split between pieces needs no buffer. Leading blanks are
// skipped; later ones count in nSeen but not in nSignificant, which leaves trailing blanks out.
// Against "ab", the text " AB  " ends with nSeen 4 and nSignificant 2 and matches; "ab c" sets
// bDiffers at the c.
void CProfileScan::Name::Add(std::string_view name, char c)
{
    const bool bBlank = IsBlank(c);
    if (!bStarted) {
        if (bBlank)
            return;
        bStarted = true;
    }
    if (nSeen < name.size()) {
        if (AsciiLower(c) != AsciiLower(name[nSeen]))
            bDiffers = true;
    } else if (!bBlank) {
        bDiffers = true;
    }
    ++nSeen;
    if (!bBlank)
        nSignificant = nSeen;
}

// The length test refuses text that stops early: "a" agrees with "ab" as far as it goes, but has
// one significant byte, not two. An empty name matches text that was blank throughout.
bool CProfileScan::Name::Matches(std::string_view name) const
{
    return !bDiffers && nSignificant == name.size();
}

// m_sections takes its size from m_targets, not from the moved-from parameter, which relies on
// m_targets being declared first.
CProfileScan::CProfileScan(std::vector<Target> targets, bool bKeepValues)
    : m_targets(std::move(targets)),
      m_sections(m_targets.size()),
      m_bKeepValues(bKeepValues)
{
    for (std::size_t t = 0; t < m_targets.size(); ++t) {
        m_sections[t].keysFound.assign(m_targets[t].keys.size(), false);
        m_sections[t].values.resize(bKeepValues ? m_targets[t].keys.size() : 0);
        m_sections[t].nMissing = m_targets[t].keys.size();
    }
    MarkHeaderBytes();
}

// A section whose keys are all found no longer counts as open, though m_current still names it:
// nothing is left to read or insert there, so the scan can go over to the search for headers.
bool CProfileScan::InOpenSection() const
{
    return m_current && m_sections[*m_current].nMissing > 0;
}

// An edit gets the end event even when no key is missing. It must be queued before m_current is
// reset.
void CProfileScan::CloseSection()
{
    if (!m_current)
        return;
    if (!m_bKeepValues)
        m_events.push_back({false, *m_current, 0, m_sections[*m_current].nInsertAt, 0});
    m_current.reset();
}

// Closing first puts the old section's end ahead of events from the new one. m_header is cleared,
// or a header that matches nothing would inherit the last match.
void CProfileScan::StartHeader()
{
    CloseSection();
    m_state = EState::Header;
    m_header.reset();
    m_bHeaderFresh = true;
}

// A header line read whole, when its name ends within these bytes: most end there, and a
// name that is not wanted sends the rest of its line to the fast search for the next header.
std::size_t CProfileScan::MatchWholeHeader(std::string_view bytes, std::size_t i)
{
    m_bHeaderFresh = false;
    const std::size_t nLineFeed = Find(bytes, i, '\n');
    const std::size_t nClose = Find(bytes.substr(0, std::min(nLineFeed, bytes.size())), i, ']');
    // npos is the largest value, so min gives whichever end comes first, or npos when neither was
    // found.
    const std::size_t nEnd = std::min(nClose, nLineFeed);
    if (nEnd == std::string_view::npos) {
        m_names.assign(m_targets.size(), Name());
        return i; // read on byte by byte
    }
    const std::string_view name = TrimProfileText(bytes.substr(i, nEnd - i));
    for (std::size_t t = 0; t < m_targets.size() && !m_header; ++t) {
        // A section already found is passed over, which keeps a second header of the same name
        // from reopening it.
        if (!m_sections[t].bFound && SameProfileName(name, m_targets[t].strSection))
            m_header = t;
    }
    if (nEnd == nLineFeed) {
        // HeaderRest tells EndHeader that the name has been matched; in state Header it would
        // match again from m_names, which was not filled here.
        m_state = EState::HeaderRest;
        EndHeader(m_nOffset + nLineFeed + 1);
        return nLineFeed + 1;
    }
    m_state = m_header ? EState::HeaderRest : EState::Skip;
    return nClose + 1;
}

void CProfileScan::MatchHeader()
{
    for (std::size_t t = 0; t < m_targets.size(); ++t) {
        if (!m_sections[t].bFound && m_names[t].Matches(m_targets[t].strSection)) {
            m_header = t;
            return;
        }
    }
}

// The bytes that may open the name of a section still to be found; the end of a line or of the
// name may, for a section without a name.
void CProfileScan::MarkHeaderBytes()
{
    // Built anew when a section is found, so that a later header of its name can be rejected by
    // its first byte, unless another wanted name shares it.
    m_headerBytes.fill(false);
    for (std::size_t t = 0; t < m_targets.size(); ++t) {
        if (m_sections[t].bFound)
            continue;
        const std::string& section = m_targets[t].strSection;
        if (section.empty()) {
            m_headerBytes[static_cast<unsigned char>('\n')] = true;
            m_headerBytes[static_cast<unsigned char>(']')] = true;
            continue;
        }
        const char c = AsciiLower(section.front());
        m_headerBytes[static_cast<unsigned char>(c)] = true;
        // Both cases are marked because ScanForHeader looks up the raw byte: for "Main", m and M.
        m_headerBytes[static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c)] = true;
    }
}

void CProfileScan::EndHeader(std::uint64_t nNext)
{
    // Still Header here means that the line or the text ended before a "]", so "[Main" counts as a
    // header too.
    if (m_state == EState::Header) {
        // The mark is still set when the text ends right after "["; m_names may then hold a
        // previous section's keys and have the wrong size.
        if (std::exchange(m_bHeaderFresh, false))
            m_names.assign(m_targets.size(), Name());
        MatchHeader();
    }
    if (m_header) {
        m_current = m_header;
        m_sections[*m_current].bFound = true;
        // Missing keys go right after the header until a line of the section moves the place on.
        m_sections[*m_current].nInsertAt = nNext;
        MarkHeaderBytes();
    }
    m_state = EState::Lead;
    m_nLineBegin = nNext;
}

void CProfileScan::StartKey()
{
    m_state = EState::Key;
    m_names.assign(m_targets[*m_current].keys.size(), Name());
}

void CProfileScan::EndKeyName()
{
    const Target& target = m_targets[*m_current];
    const Section& section = m_sections[*m_current];
    m_key.reset();
    for (std::size_t k = 0; k < target.keys.size(); ++k) {
        // A key found before is not matched again, so a repeated line is skipped and stays as it
        // is.
        if (!section.keysFound[k] && m_names[k].Matches(target.keys[k])) {
            m_key = k;
            break;
        }
    }
    m_state = m_key ? EState::Value : EState::Skip;
}

// nContentEnd leaves out CR and LF, nNext is the start of the next line. Counting off the last
// missing key also makes InOpenSection false.
void CProfileScan::EndValue(std::uint64_t nContentEnd, std::uint64_t nNext)
{
    Section& section = m_sections[*m_current];
    section.keysFound[*m_key] = true;
    --section.nMissing;
    if (!m_bKeepValues)
        m_events.push_back({true, *m_current, *m_key, m_nLineBegin, nContentEnd});
    m_key.reset();
    // Comes last because it moves m_nLineBegin, which the event needs.
    EndOtherLine(nNext);
}

// Comment lines move the insert place on, blank lines do not come through here. In "[A]", "x=1", a
// blank line and "[B]", all ended by LF, the place is 8, ahead of the blank line, not 9.
void CProfileScan::EndOtherLine(std::uint64_t nNext)
{
    if (m_current)
        m_sections[*m_current].nInsertAt = nNext;
    m_state = EState::Lead;
    m_nLineBegin = nNext;
}

// Outside a section with keys still to find only header lines count: the bytes between two
// "[" are passed over at the speed of a memory search.
std::size_t CProfileScan::ScanForHeader(std::string_view bytes, std::size_t i)
{
    bool bBlank = m_state == EState::Lead; // the line holds blanks only up to i
    for (;;) {
        const std::size_t nBracket = Find(bytes, i, '[');
        if (nBracket == std::string_view::npos) {
            // No "[" is left in this piece, so the next one needs to know just whether the
            // unfinished last line is blank so far: a "[" there would still open a header.
            const std::size_t nLineFeed = FindLast(bytes, i, bytes.size(), '\n');
            if (nLineFeed != std::string_view::npos)
                bBlank = AllBlank(bytes.substr(nLineFeed + 1));
            else
                bBlank = bBlank && AllBlank(bytes.substr(i));
            m_state = bBlank ? EState::Lead : EState::Skip;
            return bytes.size();
        }
        std::size_t nFirst = nBracket;
        while (nFirst > i && IsBlank(bytes[nFirst - 1]))
            --nFirst;
        // A "[" opens a header when nothing but blanks stands before it on its line. If the blanks
        // reach back to i, bBlank answers for the bytes before i. The "[" in "x=[1]" is passed
        // over.
        if (nFirst > i ? bytes[nFirst - 1] == '\n' : bBlank) {
            // Most headers are told apart by their first byte, here, without leaving the
            // search.
            std::size_t nName = nBracket + 1;
            while (nName < bytes.size() && IsBlank(bytes[nName]))
                ++nName;
            // When the piece ends before the name begins, its first byte is not known yet, so the
            // header is read in full.
            if (nName == bytes.size() || m_headerBytes[static_cast<unsigned char>(bytes[nName])]) {
                StartHeader();
                return nBracket + 1;
            }
            // An unwanted header still ends the current section, here one whose keys have all been
            // found.
            CloseSection();
        }
        bBlank = false;
        i = nBracket + 1;
    }
}

// Blanks and line ends before the first byte of a line that tells what the line is.
std::size_t CProfileScan::FeedLead(std::string_view bytes, std::size_t i)
{
    if (!InOpenSection())
        return ScanForHeader(bytes, i);
    if (bytes[i] == '\n') {
        // The line's start is kept, not the key's, so blanks before a key are replaced along with
        // it.
        m_nLineBegin = m_nOffset + i + 1;
    } else if (bytes[i] == '[') {
        StartHeader();
    } else if (bytes[i] == ';') {
        m_state = EState::Skip;
    } else if (!IsBlank(bytes[i])) {
        // The key's first byte is read again as a key byte.
        StartKey();
        return i;
    }
    return i + 1;
}

// A header's name, up to its "]" or the end of its line.
std::size_t CProfileScan::FeedHeader(std::string_view bytes, std::size_t i)
{
    if (m_bHeaderFresh)
        return MatchWholeHeader(bytes, i);
    for (; i < bytes.size() && m_state == EState::Header; ++i) {
        const char c = bytes[i];
        if (c == '\n') {
            EndHeader(m_nOffset + i + 1);
        } else if (c == ']') {
            MatchHeader();
            m_state = EState::HeaderRest;
        } else {
            for (std::size_t t = 0; t < m_targets.size(); ++t)
                m_names[t].Add(m_targets[t].strSection, c);
        }
    }
    return i;
}

// What follows a header's "]" on its line.
std::size_t CProfileScan::FeedHeaderRest(std::string_view bytes, std::size_t i)
{
    const std::size_t nLineFeed = Find(bytes, i, '\n');
    if (nLineFeed == std::string_view::npos)
        return bytes.size();
    // The section opens here, not at the "]", so that its insert place lies past the header's
    // line.
    EndHeader(m_nOffset + nLineFeed + 1);
    return nLineFeed + 1;
}

// A key's name, up to its "=" or the end of its line.
std::size_t CProfileScan::FeedKey(std::string_view bytes, std::size_t i)
{
    for (; i < bytes.size() && m_state == EState::Key; ++i) {
        const char c = bytes[i];
        if (c == '\n') {
            // Without "=" this is no key line, even if its text equals a wanted key.
            EndOtherLine(m_nOffset + i + 1);
        } else if (c == '=') {
            EndKeyName();
        } else {
            const Target& target = m_targets[*m_current];
            for (std::size_t k = 0; k < target.keys.size(); ++k)
                m_names[k].Add(target.keys[k], c);
        }
    }
    return i;
}

// A value, up to the end of its line, kept by a search.
std::size_t CProfileScan::FeedValue(std::string_view bytes, std::size_t i)
{
    const std::size_t nLineFeed = Find(bytes, i, '\n');
    const std::size_t nEnd = nLineFeed == std::string_view::npos ? bytes.size() : nLineFeed;
    // Appended, as a value can arrive in several pieces. A CR before the line end is kept and
    // falls to the trimming in ProfileValueOf.
    if (m_bKeepValues)
        m_sections[*m_current].values[*m_key].append(bytes.substr(i, nEnd - i));
    if (nLineFeed == std::string_view::npos)
        return bytes.size();
    const std::uint64_t nAt = m_nOffset + nLineFeed;
    // When the LF is the first byte of this piece, the CR can be the last byte of the one before.
    const char cBefore = nLineFeed > 0 ? bytes[nLineFeed - 1] : m_cLast;
    EndValue(cBefore == '\r' ? nAt - 1 : nAt, nAt + 1);
    return nLineFeed + 1;
}

// A comment, or a line that is neither header nor key: passed over to its end.
std::size_t CProfileScan::FeedSkip(std::string_view bytes, std::size_t i)
{
    if (!InOpenSection())
        return ScanForHeader(bytes, i);
    const std::size_t nLineFeed = Find(bytes, i, '\n');
    if (nLineFeed == std::string_view::npos)
        return bytes.size();
    EndOtherLine(m_nOffset + nLineFeed + 1);
    return nLineFeed + 1;
}

void CProfileScan::Feed(std::string_view bytes)
{
    if (bytes.empty() || m_bFinished)
        return;
    // Decided once, by the first line end; a later mixture does not change it.
    if (!m_crLf) {
        const std::size_t nLineFeed = Find(bytes, 0, '\n');
        if (nLineFeed != std::string_view::npos)
            m_crLf = (nLineFeed > 0 ? bytes[nLineFeed - 1] : m_cLast) == '\r';
    }
    std::size_t i = 0;
    // A handler may return i unmoved, but it has then changed the state or the fresh mark, so the
    // loop still gets on.
    while (i < bytes.size()) {
        switch (m_state) {
        case EState::Lead: i = FeedLead(bytes, i); break;
        case EState::Header: i = FeedHeader(bytes, i); break;
        case EState::HeaderRest: i = FeedHeaderRest(bytes, i); break;
        case EState::Key: i = FeedKey(bytes, i); break;
        case EState::Value: i = FeedValue(bytes, i); break;
        case EState::Skip: i = FeedSkip(bytes, i); break;
        }
    }
    // Updated last: during the loop m_nOffset is the place of bytes[0] and m_cLast the byte before
    // it.
    m_nOffset += bytes.size();
    m_cLast = bytes.back();
}

void CProfileScan::Finish()
{
    if (m_bFinished)
        return;
    // A last line without a line end is closed as if one followed, so its header or value counts.
    // Trailing blanks, in state Lead, leave the insert place alone.
    switch (m_state) {
    case EState::Header:
    case EState::HeaderRest:
        EndHeader(m_nOffset);
        break;
    case EState::Value:
        EndValue(m_cLast == '\r' ? m_nOffset - 1 : m_nOffset, m_nOffset);
        break;
    case EState::Key:
    case EState::Skip:
        EndOtherLine(m_nOffset);
        break;
    case EState::Lead:
        break;
    }
    // After the switch, so that the end event carries the place past the last line.
    CloseSection();
    m_bFinished = true;
}

std::vector<CProfileScan::Event> CProfileScan::TakeEvents()
{
    return std::exchange(m_events, {});
}

// A found section that is no longer current cannot gain keys, since a second one of its name is
// ignored; keys missing there do not hold this up.
bool CProfileScan::Settled() const
{
    if (m_bFinished)
        return true;
    for (std::size_t t = 0; t < m_targets.size(); ++t) {
        const Section& section = m_sections[t];
        if (!section.bFound || (section.nMissing > 0 && m_current == t))
            return false;
    }
    return true;
}

// While keys are missing, new lines may yet go in at nInsertAt, and a key line being read starts
// there or later. Otherwise the bytes fed so far are settled.
std::uint64_t CProfileScan::SettledUpTo() const
{
    return InOpenSection() ? m_sections[*m_current].nInsertAt : m_nOffset;
}

CProfileEdit::CProfileEdit(const std::vector<ProfileEntry>& entries)
    : m_scan(ProfileTargetsOf(entries), false)
{
}

void CProfileEdit::Feed(std::string_view bytes)
{
    m_scan.Feed(bytes);
    Collect();
}

// To be used once the section is closed or the text has ended: until then a key not found may
// still turn up.
std::string CProfileEdit::MissingKeyLines(std::size_t nTarget) const
{
    const CProfileScan::Target& target = m_scan.Targets()[nTarget];
    std::string lines;
    for (std::size_t k = 0; k < target.keys.size(); ++k) {
        if (m_scan.KeyFound(nTarget, k))
            continue;
        lines += ProfileKeyLine(target.keys[k], target.values[k]);
        lines += m_scan.LineEnd();
    }
    return lines;
}

void CProfileEdit::Collect()
{
    for (const CProfileScan::Event& event : m_scan.TakeEvents()) {
        const CProfileScan::Target& target = m_scan.Targets()[event.nTarget];
        if (event.bKeyLine) {
            // The range stops before the line end, so the line keeps its own, whatever LineEnd()
            // gives.
            m_splices.push_back(
                {event.nBegin, event.nEnd,
                 ProfileKeyLine(target.keys[event.nKey], target.values[event.nKey])});
            continue;
        }
        std::string lines = MissingKeyLines(event.nTarget);
        if (lines.empty())
            continue;
        // A section that ends the text without a line end gets one before its new lines.
        if (event.nBegin == m_scan.Size() && m_scan.Size() > 0 && !m_scan.EndsWithLineEnd())
            lines.insert(0, m_scan.LineEnd());
        // An equal begin and end replace nothing and just insert.
        m_splices.push_back({event.nBegin, event.nBegin, std::move(lines)});
    }
}

void CProfileEdit::Finish()
{
    m_scan.Finish();
    // Collected before the new sections are added, as those go at the very end and splices must
    // keep the order of the text.
    Collect();
    const std::uint64_t nSize = m_scan.Size();
    bool bEmpty = nSize == 0;
    // Key lines added at the very end bring their own line end, so the old last byte no longer
    // tells.
    bool bEndsWithLineEnd = m_scan.EndsWithLineEnd()
        || (!m_splices.empty() && m_splices.back().nBegin == nSize);
    for (std::size_t t = 0; t < m_scan.Targets().size(); ++t) {
        if (m_scan.SectionFound(t))
            continue;
        std::string lines;
        // The first line end closes an unfinished last line, the second makes the blank line:
        // "x=1" with k=v stored in S becomes "x=1", a blank line, "[S]" and "k=v". An empty text
        // gets neither.
        if (!bEmpty) {
            if (!bEndsWithLineEnd)
                lines += m_scan.LineEnd();
            lines += m_scan.LineEnd();
        }
        lines += '[';
        lines += m_scan.Targets()[t].strSection;
        lines += ']';
        lines += m_scan.LineEnd();
        lines += MissingKeyLines(t);
        m_splices.push_back({nSize, nSize, std::move(lines)});
        bEmpty = false;
        bEndsWithLineEnd = true;
    }
}

std::vector<CProfileEdit::Splice> CProfileEdit::TakeSplices()
{
    return std::exchange(m_splices, {});
}

std::optional<std::string> FindProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key)
{
    CProfileScan scan(
        {{std::string(TrimProfileText(section)), {std::string(TrimProfileText(key))}, {}}}, true);
    scan.Feed(text);
    // Needed before KeyFound: a value on a last line without a line end is counted here.
    scan.Finish();
    if (!scan.KeyFound(0, 0))
        return std::nullopt;
    // A key with nothing after "=" gives an empty string, not nullopt.
    return std::string(ProfileValueOf(scan.RawValue(0, 0)));
}

std::string EditProfileText(std::string_view text, const std::vector<ProfileEntry>& entries)
{
    CProfileEdit edit(entries);
    edit.Feed(text);
    edit.Finish();
    std::string result;
    std::uint64_t nCopied = 0;
    // Splices come in order and do not overlap, so one walk is enough. Storing x=2 over the x=1
    // below a line "[A]" gives a splice from 4 to 7: bytes 0 to 3 are copied, "x=2" is added, and
    // the old line end at 7 follows with the tail.
    for (const CProfileEdit::Splice& splice : edit.TakeSplices()) {
        result.append(text.substr(nCopied, splice.nBegin - nCopied));
        result += splice.bytes;
        nCopied = splice.nEnd;
    }
    result.append(text.substr(nCopied));
    return result;
}
