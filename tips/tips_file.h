// SPDX-License-Identifier: MIT
// The tips file and its three settings: where the next tip is, which tips file that place
// belongs to, and whether the Tip of the Day shows at start-up.
#pragma once

#include "afx_types.h"

#include <functional>
#include <memory>
#include <string>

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
    // Stores the place just past the last tip read, then closes the file.
    void CloseTipsFile();

private:
    CProfileFile& m_profile;
    std::function<void(UINT nIDPrompt)> m_showMessage;
    std::string m_strTipsPath;
    std::unique_ptr<CTextModeReader> m_pTipsFile;
};
