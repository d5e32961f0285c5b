// SPDX-License-Identifier: MIT
#include "tips/tips_file.h"

#include "platform/resources/string_table.h"
#include "platform/settings/profile_file.h"
#include "res/resource_ids.h"
#include "tips/text_mode_reader.h"
#include "tips/time_stamp_text.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

namespace {

constexpr char kSection[] = "Tip";
constexpr char kStartUp[] = "StartUp";
constexpr char kFilePos[] = "FilePos";
constexpr char kTimeStamp[] = "TimeStamp";

// One read takes what a 1000-byte line buffer holds with its terminating zero byte.
constexpr std::size_t kLineBuffer = 1000;

// Indented, empty and comment lines are not tips.
bool IsSkipByte(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == ';';
}

} // namespace

CTipsFile::CTipsFile(CProfileFile& profile, std::function<void(UINT nIDPrompt)> showMessage,
                     std::string strTipsPath)
    : m_profile(profile),
      m_showMessage(std::move(showMessage)),
      m_strTipsPath(std::move(strTipsPath))
{
}

CTipsFile::CTipsFile(CTipsFile&& other) noexcept
    : m_profile(other.m_profile),
      m_settings(std::exchange(other.m_settings, std::nullopt)),
      m_changes(std::exchange(other.m_changes, {})),
      m_bClosed(other.m_bClosed),
      m_showMessage(std::move(other.m_showMessage)),
      m_strTipsPath(std::move(other.m_strTipsPath)),
      m_pTipsFile(std::move(other.m_pTipsFile))
{
}

CTipsFile::~CTipsFile()
{
    WriteChanges();
}

CTipsFile::CSettings& CTipsFile::Settings()
{
    if (!m_settings) {
        const auto values = m_profile.GetProfileStrings(kSection,
                                                        {kStartUp, kFilePos, kTimeStamp});
        m_settings = CSettings{};
        m_settings->nStartUp = values[0] ? ProfileIntOf(*values[0], 0) : 0;
        m_settings->nFilePos = values[1] ? ProfileIntOf(*values[1], 0) : 0;
        m_settings->strTimeStamp = values[2].value_or("");
    }
    return *m_settings;
}

void CTipsFile::Change(const char* pszKey, std::string strValue)
{
    m_changes.push_back({kSection, pszKey, std::move(strValue)});
    if (m_bClosed)
        WriteChanges();
}

void CTipsFile::WriteChanges()
{
    if (!m_changes.empty())
        m_profile.WriteProfileEntries(std::exchange(m_changes, {}));
}

bool CTipsFile::LoadShowAtStartup()
{
    return Settings().nStartUp == 0;
}

void CTipsFile::SaveShowAtStartup(bool bShow)
{
    Settings().nStartUp = bShow ? 0 : 1;
    Change(kStartUp, bShow ? "0" : "1");
}

void CTipsFile::OpenTipsFile(std::string& strTipText)
{
    std::int64_t nStart = Settings().nFilePos;

    auto pFile = std::make_unique<CTextModeReader>();
    if (!pFile->Open(m_strTipsPath)) {
        strTipText = LoadResString(IDS_TIPS_FILE_MISSING);
        return;
    }
    m_pTipsFile = std::move(pFile);

    // The stored place belongs to the file it was read from; a new file starts over.
    const std::string stamp = FileTimeStampText(m_pTipsFile->Descriptor());
    if (stamp != Settings().strTimeStamp) {
        nStart = 0;
        Settings().strTimeStamp = stamp;
        Change(kTimeStamp, stamp);
    }

    if (!m_pTipsFile->Seek(nStart)) {
        m_showMessage(IDS_TIPS_FILE_TROUBLE);
        return;
    }
    ReadNextTip(strTipText);
}

bool CTipsFile::HasTipsFile() const
{
    return m_pTipsFile != nullptr;
}

void CTipsFile::ReadNextTip(std::string& strTipText)
{
    if (!m_pTipsFile)
        return;

    char line[kLineBuffer];
    // Once the end has been met after reading from the start, the whole file has been seen.
    bool bFromStart = m_pTipsFile->Tell() == 0;
    for (;;) {
        const std::size_t nRead = m_pTipsFile->ReadLine(line, kLineBuffer - 1);
        if (nRead == 0) {
            if (!bFromStart && m_pTipsFile->Seek(0)) {
                bFromStart = true;
                continue;
            }
            // A failed return to the start would fail again: one message, not one a pass.
            if (!bFromStart)
                m_showMessage(IDS_TIPS_FILE_TROUBLE);
            m_pTipsFile->Seek(0);
            strTipText = LoadResString(IDS_TIPS_FILE_EMPTY);
            return;
        }
        if (IsSkipByte(line[0]))
            continue;
        // A zero byte ends the tip text; the rest of the piece is dropped.
        const void* pZero = std::memchr(line, '\0', nRead);
        const std::size_t nLength = pZero != nullptr
            ? std::size_t(static_cast<const char*>(pZero) - line)
            : nRead;
        strTipText.assign(line, nLength);
        return;
    }
}

void CTipsFile::CloseTipsFile()
{
    if (m_pTipsFile) {
        // Offsets past what a settings integer holds cannot be stored; such a file is absurd.
        const std::int64_t nPos = std::min<std::int64_t>(m_pTipsFile->Tell(), INT_MAX);
        Settings().nFilePos = static_cast<int>(nPos);
        Change(kFilePos, std::to_string(nPos));
        m_pTipsFile.reset();
    }
    m_bClosed = true;
    WriteChanges();
}
