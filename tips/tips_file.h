// SPDX-License-Identifier: MIT
// The tips file and its three settings: where the next tip is, which tips file that place
// belongs to, and whether the Tip of the Day shows at start-up. The settings are read once,
// in one pass, when first needed, and what changed is written once, in one replacement of
// the settings file, when the tips file is closed: the time stamp never reaches the file
// without the place that belongs to it.
#pragma once

#include "platform/commands/afx_types.h"
#include "platform/settings/profile_text.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CProfileFile;
class CTextModeReader;

class CTipsFile
{
public:
    // Messages by string id (112) go to showMessage; the dialog passes the real message box.
    CTipsFile(CProfileFile& profile, std::function<void(UINT nIDPrompt)> showMessage,
              std::string strTipsPath = "tips.txt");
    ~CTipsFile();
    CTipsFile(const CTipsFile&) = delete;
    CTipsFile& operator=(const CTipsFile&) = delete;
    // What was read and what is to be written go along; the moved-from unit writes nothing.
    CTipsFile(CTipsFile&& other) noexcept;
    CTipsFile& operator=(CTipsFile&&) = delete;

    bool LoadShowAtStartup();
    void SaveShowAtStartup(bool bShow);

    // Opens the tips file and reads the first tip into strTipText; a missing file gives the
    // missing-file text, a stored place that cannot be reached leaves the text as it was.
    void OpenTipsFile(std::string& strTipText);
    bool HasTipsFile() const;
    // The next tip line, wrapping to the start of the file. A file without any tip ends the
    // search after one pass from its start with the no-tips text, and the place goes back
    // to the start, so tips added later are found first.
    void ReadNextTip(std::string& strTipText);
    // Stores the place just past the last tip read, closes the file, and writes what changed.
    // A change made after this is written at once.
    void CloseTipsFile();

private:
    struct CSettings
    {
        int nStartUp = 0;
        int nFilePos = 0;
        std::string strTimeStamp;
    };
    CSettings& Settings();
    void Change(const char* pszKey, std::string strValue);
    void WriteChanges();

    CProfileFile& m_profile;
    std::optional<CSettings> m_settings;
    std::vector<ProfileEntry> m_changes;
    bool m_bClosed = false;
    std::function<void(UINT nIDPrompt)> m_showMessage;
    std::string m_strTipsPath;
    std::unique_ptr<CTextModeReader> m_pTipsFile;
};
