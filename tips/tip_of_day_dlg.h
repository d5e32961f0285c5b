// SPDX-License-Identifier: MIT
// The Tip of the Day: one tip at a time under a picture and a heading, "&Next Tip" to step
// on, and the choice whether it shows at start-up, stored when "&Close" ends it.
#pragma once

#include "platform/dialogs/dialog.h"
#include "tips/tips_file.h"

#include <string>

class CPictureLabel;
class QLabel;

class CTipOfDayDlg : public CDialog
{
    Q_OBJECT

public:
    // Loads the start-up choice and reads the first tip; a null parent makes the main
    // window the owner.
    explicit CTipOfDayDlg(QWidget* pParent = nullptr);
    // With a tips file whose settings are read already: the start-up check's.
    explicit CTipOfDayDlg(CTipsFile&& tipsFile, QWidget* pParent = nullptr);
    // Stores the place in the tips file, shown or not.
    ~CTipOfDayDlg() override;

    int m_bShowAtStartup;
    std::string m_strTipText;      // 8-bit Windows-1252

    // How the tips file's trouble reaches the user, with or without the dialog.
    static void ShowTipsMessage(UINT nIDPrompt);

    DECLARE_MESSAGE_MAP()

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    void OnNextTipClicked();
    void PaintTipTextWhite();
    void PlacePanelContents();

    CTipsFile m_tipsFile;
    CPictureLabel* m_pPicture = nullptr;
    QLabel* m_pHeading = nullptr;
};
