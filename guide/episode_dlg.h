// SPDX-License-Identifier: MIT
// The episode window: the record of the current selection in eleven lines, modeless,
// owned by the main frame; OK, Enter, Escape and the close box close it.
#pragma once

#include "dialog.h"
#include "episode_selection.h"

class CEpisodeDlg : public CDialog
{
    Q_OBJECT

public:
    // rbOpenFlag is the owner's episode window open flag, cleared when this closes.
    CEpisodeDlg(const EpisodeSelection& selection, bool& rbOpenFlag);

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
    bool& m_rbOpenFlag;
};
