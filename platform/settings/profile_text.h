// SPDX-License-Identifier: MIT
// The text form of the private settings file, apart from any file: "[Section]" lines and
// "Key=Value" lines, found and edited while the bytes pass by in pieces of any size, so that
// no file is ever held whole.
//
// Sections and keys match without regard to ASCII case; only the first section of a name is
// used and, in it, the first line of a key. Values are bytes: no escapes, no encoding; blanks
// around them are trimmed and one pair of matching quotes is removed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One value to store.
struct ProfileEntry
{
    std::string strSection;
    std::string strKey;
    std::string strValue;
};

// Blanks are space, tab, CR, vertical tab and form feed.
std::string_view TrimProfileText(std::string_view text);
bool SameProfileName(std::string_view a, std::string_view b);

// A value as it stands after "=": trimmed, and one pair of matching quotes removed.
std::string_view ProfileValueOf(std::string_view raw);

// The value's leading digits with an optional sign: "12abc" is 12, "abc" is 0, and a number
// beyond 32 bits reads as the nearest value that fits. An empty value gives nDefault.
int ProfileIntOf(std::string_view value, int nDefault);

// Whether one line can hold the entry: no line break anywhere, no "]" in the section, and a
// key that is not empty, holds no "=" and opens neither a section nor a comment. Section and
// key are taken as trimmed.
bool CanHoldProfileEntry(std::string_view section, std::string_view key, std::string_view value);

// The line a key is written as, without its line end: "key=value", the value quoted when
// trimming or unquoting would change it.
std::string ProfileKeyLine(std::string_view key, std::string_view value);

// What one pass over the text needs to know, for finding and for editing alike.
class CProfileScan
{
public:
    // The keys of one section, each with the value an edit stores; taken as trimmed, and
    // neither sections nor keys of a section repeat (ProfileTargetsOf makes them so).
    struct Target
    {
        std::string strSection;
        std::vector<std::string> keys;
        std::vector<std::string> values;
    };

    // What the text showed, in its order: a key's line (from its start to its end without
    // the line end's CR and LF), or the end of a target's section (its insert place final).
    struct Event
    {
        bool bKeyLine = false;
        std::size_t nTarget = 0;
        std::size_t nKey = 0;
        std::uint64_t nBegin = 0;
        std::uint64_t nEnd = 0;
    };

    // A scan that keeps the values is a search, which has no use for events and takes none.
    CProfileScan(std::vector<Target> targets, bool bKeepValues);

    // The next bytes of the text, then its end.
    void Feed(std::string_view bytes);
    void Finish();

    const std::vector<Target>& Targets() const { return m_targets; }
    bool SectionFound(std::size_t nTarget) const { return m_sections[nTarget].bFound; }
    // Just past the section's last line that is not blank: where its missing keys go.
    std::uint64_t InsertAt(std::size_t nTarget) const { return m_sections[nTarget].nInsertAt; }
    bool KeyFound(std::size_t nTarget, std::size_t nKey) const
    {
        return m_sections[nTarget].keysFound[nKey];
    }
    // The value after "=", as it stands, once its line has ended (with bKeepValues).
    const std::string& RawValue(std::size_t nTarget, std::size_t nKey) const
    {
        return m_sections[nTarget].values[nKey];
    }

    // Events since the last call; none for a scan that keeps the values.
    std::vector<Event> TakeEvents();

    // Whether nothing later in the text can change what has been found.
    bool Settled() const;
    // No event handed out later lies before this offset: the bytes before it are final.
    std::uint64_t SettledUpTo() const;

    std::uint64_t Size() const { return m_nOffset; }
    bool EndsWithLineEnd() const { return m_cLast == '\n'; }
    // "\r\n" when the text's first line ends so, else "\n".
    std::string_view LineEnd() const { return m_crLf.value_or(false) ? "\r\n" : "\n"; }

private:
    enum class EState { Lead, Header, HeaderRest, Key, Value, Skip };
    // Whether the text fed so far, trimmed, equals a name without regard to case.
    struct Name
    {
        bool bStarted = false;
        bool bDiffers = false;
        std::size_t nSeen = 0;
        std::size_t nSignificant = 0;
        void Add(std::string_view name, char c);
        bool Matches(std::string_view name) const;
    };
    struct Section
    {
        bool bFound = false;
        std::uint64_t nInsertAt = 0;
        std::vector<bool> keysFound;
        std::vector<std::string> values;
        std::size_t nMissing = 0;
    };

    bool InOpenSection() const;
    // Each state's part of Feed: reads from bytes[i] on and gives the first byte it left.
    std::size_t FeedLead(std::string_view bytes, std::size_t i);
    std::size_t FeedHeader(std::string_view bytes, std::size_t i);
    std::size_t FeedHeaderRest(std::string_view bytes, std::size_t i);
    std::size_t FeedKey(std::string_view bytes, std::size_t i);
    std::size_t FeedValue(std::string_view bytes, std::size_t i);
    std::size_t FeedSkip(std::string_view bytes, std::size_t i);
    std::size_t ScanForHeader(std::string_view bytes, std::size_t i);
    void MarkHeaderBytes();
    void StartHeader();
    std::size_t MatchWholeHeader(std::string_view bytes, std::size_t i);
    void MatchHeader();
    void EndHeader(std::uint64_t nNext);
    void StartKey();
    void EndKeyName();
    void EndValue(std::uint64_t nContentEnd, std::uint64_t nNext);
    void EndOtherLine(std::uint64_t nNext);
    void CloseSection();

    std::vector<Target> m_targets;
    std::vector<Section> m_sections;
    bool m_bKeepValues;
    std::vector<Event> m_events;

    EState m_state = EState::Lead;
    std::uint64_t m_nOffset = 0; // of the first byte not yet fed
    std::uint64_t m_nLineBegin = 0;
    char m_cLast = '\0';
    std::optional<bool> m_crLf;           // known once the first line end passed
    std::optional<std::size_t> m_current; // the target whose section the text is in
    std::optional<std::size_t> m_header;  // the target a header line names
    std::array<bool, 256> m_headerBytes{};
    bool m_bHeaderFresh = false;      // no byte of the header's name looked at yet
    std::vector<Name> m_names;        // of the targets, or of the current one's keys
    std::optional<std::size_t> m_key; // the key whose value is being read
    bool m_bFinished = false;
};

// The text with the entries stored: a key's first line in its section becomes "key=value" in
// the entry's spelling; a missing key goes just past its section's last line that is not
// blank; a missing section is added at the end after a blank line. New lines follow the
// text's first line end. Every other byte stays as it was. Entries are taken as fit to be
// held (CanHoldProfileEntry); of one key, the last entry's value and spelling count.
class CProfileEdit
{
public:
    // One piece of the new text: the old bytes from nBegin to nEnd give way to the bytes.
    struct Splice
    {
        std::uint64_t nBegin = 0;
        std::uint64_t nEnd = 0;
        std::string bytes;
    };

    explicit CProfileEdit(const std::vector<ProfileEntry>& entries);

    void Feed(std::string_view bytes);
    void Finish();

    // Splices whose place is final, in the order of the text, since the last call; the old
    // bytes before SettledUpTo() that no splice replaces may be copied out already.
    std::vector<Splice> TakeSplices();
    std::uint64_t SettledUpTo() const { return m_scan.SettledUpTo(); }

private:
    void Collect();
    std::string MissingKeyLines(std::size_t nTarget) const;

    CProfileScan m_scan;
    std::vector<Splice> m_splices;
};

// The whole text at once, for small texts.
std::optional<std::string> FindProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key);
std::string EditProfileText(std::string_view text, const std::vector<ProfileEntry>& entries);

// Entries of the same section and key made one, the last value and spelling winning, in the
// order of their first appearance; sections and keys trimmed.
std::vector<CProfileScan::Target> ProfileTargetsOf(const std::vector<ProfileEntry>& entries);
// The keys of one section to read, trimmed, each once.
CProfileScan::Target ProfileTargetOf(std::string_view section,
                                     const std::vector<std::string_view>& keys);
