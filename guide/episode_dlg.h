// SPDX-License-Identifier: MIT
// The episode window: the record of the current selection in eleven lines, modeless,
// owned by the main frame; OK, Enter, Escape and the close box close it.
#pragma once

#include "guide/episode_record.h"
#include "guide/episode_selection.h"
#include "platform/dialogs/dialog.h"
#include "res/resource_ids.h"

// The text control of each record field, in field order.
inline constexpr UINT kEpisodeFieldControls[kEpisodeFieldCount] = {
    IDC_EPISODE_NUMBER, IDC_TITLE, IDC_AIRDATE, IDC_WRITER, IDC_DIRECTOR, IDC_CAST,
    IDC_STARDATE, IDC_PLOT1, IDC_PLOT2, IDC_PLOT3, IDC_PLOT4,
};

class CEpisodeDlg : public CDialog
{
    Q_OBJECT

public:
    // Shows the selection's record once, when its window is created.
    explicit CEpisodeDlg(const EpisodeSelection& selection);

protected:
    // Loads the selection's record into the controls, or reports why it cannot.
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // The object belongs to its window and goes with it.
    void PostNcDestroy() override;

private:
    void Close();

    const EpisodeSelection& m_selection;
};
