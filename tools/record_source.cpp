// SPDX-License-Identifier: MIT
#include "tools/record_source.h"

#include "res/episode_catalogue.h"
#include "tools/record_fields.h"
#include "tools/windows1252.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <map>
#include <optional>

namespace {

// Turns the readable source into records and a list of faults, in one pass over the lines. Parse
// sends each line that is not blank or a comment to OnHeader or OnField, which share a state, the
// count of fields read and the record last appended. A fault in a block's structure skips the
// lines up to the next header, while a bad value lets the block go on. CloseBlock must run before
// a new block starts and after the last line, and ReportMissingEpisodes needs the headers of the
// whole source.
std::string_view Trim(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r";
    const std::size_t nFirst = text.find_first_not_of(kBlanks);
    if (nFirst == std::string_view::npos)
        return {};
    return text.substr(nFirst, text.find_last_not_of(kBlanks) - nFirst + 1);
}

std::string Quoted(std::string_view text)
{
    std::string quoted(1, '"');
    quoted.append(text).push_back('"');
    return quoted;
}

std::string BlockName(int nRecordFileNumber)
{
    return "ep" + std::to_string(nRecordFileNumber);
}

const EpisodeEntry* FindEntryByRecordFile(int nRecordFileNumber)
{
    for (const EpisodeEntry& entry : EpisodeCatalogue()) {
        if (entry.nRecordFileNumber == nRecordFileNumber)
            return &entry;
    }
    return nullptr;
}

// "[ep101]" gives 101; only the form the record file's name takes is accepted.
std::optional<int> ParseHeader(std::string_view line)
{
    // The shortest header has five characters, as in "[ep1]", so the digits cut out next are not
    // empty.
    if (line.size() < 5 || !line.starts_with("[ep") || !line.ends_with(']'))
        return std::nullopt;
    const std::string_view digits = line.substr(3, line.size() - 4);
    int nNumber = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(),
                                              nNumber);
    // from_chars stops at the first character that is not a digit, so "10x" fails the end test.
    // Writing the number back rejects "0105", which reads as 105 but would come back as "ep105".
    if (error != std::errc() || end != digits.data() + digits.size()
        || BlockName(nNumber) != std::string("ep") + std::string(digits))
        return std::nullopt;
    return nNumber;
}

class CSourceParser
{
public:
    RecordSource Parse(std::string_view text);

private:
    enum class State { Outside, InBlock, Skipping };

    void OnHeader(std::string_view line);
    void OnField(std::string_view line);
    void CheckValue(std::size_t nField, std::string_view value);
    void CloseBlock();
    void ReportMissingEpisodes();
    void Fail(std::string strMessage) { Fail(m_nLine, std::move(strMessage)); }
    void Fail(int nLine, std::string strMessage)
    {
        m_result.errors.push_back({nLine, std::move(strMessage)});
    }

    RecordSource m_result;
    int m_nLine = 0;
    State m_state = State::Outside;
    // Counts the field lines taken in the open block, which makes it the index of the key expected
    // next.
    std::size_t m_nFields = 0;
    std::map<int, int> m_headerLines;  // record file number to the line of its block
};

RecordSource CSourceParser::Parse(std::string_view text)
{
    // A byte order mark left in place would hide the "#" or "[" that starts the first line.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    while (!text.empty()) {
        ++m_nLine;
        const std::size_t nEnd = text.find('\n');
        const std::string_view line = Trim(text.substr(0, nEnd));
        // For a last line without a line feed, nEnd + 1 would wrap to 0 and the loop would never
        // end.
        text.remove_prefix(nEnd == std::string_view::npos ? text.size() : nEnd + 1);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[')
            OnHeader(line);
        else
            OnField(line);
    }
    // No header follows the last block, so its missing fields are looked for here.
    CloseBlock();
    ReportMissingEpisodes();
    std::stable_sort(m_result.errors.begin(), m_result.errors.end(),
                     [](const SourceError& a, const SourceError& b) {
                         const auto order = [](int n) { return n == 0 ? INT_MAX : n; };
                         return order(a.nLine) < order(b.nLine);
                     });
    return std::move(m_result);
}

void CSourceParser::OnHeader(std::string_view line)
{
    CloseBlock();
    // Set before the checks, so that each early return leaves the rejected block's fields to be
    // skipped.
    m_state = State::Skipping;
    const std::optional<int> number = ParseHeader(line);
    if (!number) {
        Fail("bad block header " + Quoted(line) + "; a block starts with one like \"[ep101]\"");
        return;
    }
    if (!FindEntryByRecordFile(*number)) {
        Fail(BlockName(*number) + " is not an episode of the catalogue");
        return;
    }
    // emplace leaves an existing entry as it is, so a third block of the same number still names
    // the first one's line.
    const auto [seen, bNew] = m_headerLines.emplace(*number, m_nLine);
    if (!bNew) {
        Fail(BlockName(*number) + " appears twice; the first is at line "
             + std::to_string(seen->second));
        return;
    }
    m_result.records.push_back({*number, m_nLine, {}});
    m_state = State::InBlock;
    m_nFields = 0;
}

void CSourceParser::OnField(std::string_view line)
{
    if (m_state == State::Skipping)
        return;
    if (m_state == State::Outside) {
        Fail("text before the first episode block");
        m_state = State::Skipping;
        return;
    }
    const std::size_t nColon = line.find(':');
    if (nColon == std::string_view::npos) {
        Fail("expected \"Key: value\", found " + Quoted(line));
        m_state = State::Skipping;
        return;
    }
    const SourceRecord& record = m_result.records.back();
    // Must come before the lookup in kFieldKeys, since eleven fields read make the index 11, one
    // past its end.
    if (m_nFields == kFieldKeys.size()) {
        Fail(BlockName(record.nRecordFileNumber) + " has more than eleven fields");
        m_state = State::Skipping;
        return;
    }
    const std::string_view key = Trim(line.substr(0, nColon));
    const std::string_view expected = kFieldKeys[m_nFields];
    if (key != expected) {
        const bool bKnown = std::find(kFieldKeys.begin(), kFieldKeys.end(), key)
            != kFieldKeys.end();
        Fail(bKnown ? "expected " + Quoted(expected) + ", found " + Quoted(key)
                    : "unknown field " + Quoted(key) + "; expected " + Quoted(expected));
        // The lines after a missing or misplaced one would all be out of step.
        m_state = State::Skipping;
        return;
    }
    CheckValue(m_nFields, Trim(line.substr(nColon + 1)));
    // Counts a value that CheckValue rejected too, so the keys after it stay in step.
    ++m_nFields;
}

void CSourceParser::CheckValue(std::size_t nField, std::string_view value)
{
    SourceRecord& record = m_result.records.back();
    const std::string_view key = kFieldKeys[nField];
    TextConversion conversion = Utf8ToWindows1252(value);
    if (!conversion.strError.empty()) {
        Fail(std::string(key) + ": " + conversion.strError);
        return;
    }
    for (const char byte : conversion.strText) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x20 || code == 0x7F) {
            char szCode[8];
            std::snprintf(szCode, sizeof szCode, "U+%04X", code);
            Fail(std::string(key) + ": control character " + szCode);
            return;
        }
    }
    if (conversion.strText.size() > kEpisodeFieldSize) {
        Fail(std::string(key) + " is " + std::to_string(conversion.strText.size())
             + " bytes in Windows-1252; a field holds " + std::to_string(kEpisodeFieldSize));
        return;
    }
    if (nField == kTitleField) {
        // Not null here, since OnHeader opens a block only for a number that the catalogue has.
        const std::string_view title = FindEntryByRecordFile(record.nRecordFileNumber)->pszTitle;
        if (value != title)
            Fail("title " + Quoted(value) + " differs from the catalogue's " + Quoted(title));
    }
    record.fields[nField] = std::move(conversion.strText);
}

void CSourceParser::CloseBlock()
{
    // A block in Skipping has had its fault reported, so it is not called short as well.
    if (m_state == State::InBlock && m_nFields < kFieldKeys.size()) {
        const SourceRecord& record = m_result.records.back();
        Fail(record.nLine, BlockName(record.nRecordFileNumber) + " ends before field "
                               + Quoted(kFieldKeys[m_nFields]));
    }
    m_state = State::Outside;
}

void CSourceParser::ReportMissingEpisodes()
{
    for (const EpisodeEntry& entry : EpisodeCatalogue()) {
        if (!m_headerLines.contains(entry.nRecordFileNumber))
            Fail(0, BlockName(entry.nRecordFileNumber) + " (" + Quoted(entry.pszTitle)
                        + ") is missing");
    }
}

} // namespace

RecordSource ParseRecordSource(std::string_view text)
{
    return CSourceParser().Parse(text);
}
