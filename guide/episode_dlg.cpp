// SPDX-License-Identifier: MIT
#include "guide/episode_dlg.h"

#include "guide/episode_record.h"
#include "platform/dialogs/message_box.h"
#include "platform/kernel/display_text.h"
#include "res/dialog_templates.h"
#include "res/message_texts.h"

#include <QPointer>

#include <variant>

CEpisodeDlg::CEpisodeDlg(const EpisodeSelection& selection)
    : CDialog(SearchTemplate()), m_selection(selection)
{
}

bool CEpisodeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const EpisodeRecordLoad load = LoadEpisodeRecord(m_selection.nRecordFileNumber);
    if (const auto* record = std::get_if<EpisodeRecord>(&load)) {
        for (int field = 0; field < kEpisodeFieldCount; ++field)
            SetDlgItemText(kEpisodeFieldControls[field], record->fields[field]);
    } else {
        // The window keeps the template's hint and shows once the report has been
        // answered. The report holds up only this window: the main window goes on taking
        // commands meanwhile.
        const auto& failure = std::get<EpisodeRecordFailure>(load);
        HoldShow();
        AfxShowOwnerMessageBox({this, AnsiToQString(FileReadErrorText(failure)),
                                AnsiToQString(kFileReadErrorCaption), MB_OK},
                               [window = QPointer<CEpisodeDlg>(this)](int) {
                                   if (window)
                                       window->ShowHeldWindow();
                               });
    }
    return true;
}

void CEpisodeDlg::OnOK()
{
    Close();
}

void CEpisodeDlg::OnCancel()
{
    Close();
}

// The owner's open flag follows the window (CMainFrame::IsEpisodeWindowOpen).
void CEpisodeDlg::Close()
{
    DestroyWindow();
}

void CEpisodeDlg::PostNcDestroy()
{
    delete this;
}
