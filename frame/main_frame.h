// SPDX-License-Identifier: MIT
// The main window: bars, clock panes, context menu, the exit question, and the episode
// and navigation commands.
#pragma once

#include "guide/episode_selection.h"
#include "platform/app/frame_wnd.h"

#include <QPointer>

#include <span>

class CEpisodeDlg;

class CMainFrame : public CFrameWnd
{
    Q_OBJECT

public:
    CMainFrame();
    ~CMainFrame() override;

    bool PreTranslateMessage(MSG& msg) override;

    // Fills entries nCount and nCount + 1 of the indicator list with the clock panes,
    // starts the clock and installs those nCount + 2; false when the list has no room.
    bool AddClockPanes(std::span<UINT> indicators, int nCount);
    void OnUpdateClockDate(CCmdUI& cmdUI);
    void OnUpdateClockTime(CCmdUI& cmdUI);

    void OnEpisodeCommand(UINT nID);
    // Runs an episode command as if chosen from the menu; other identifiers do nothing.
    void DispatchEpisodeCommand(int nID);
    void ShowEpisodeWindow();
    // The episode window open flag: set from the moment ShowEpisodeWindow has created the
    // window until that window is destroyed, whichever way it goes.
    bool IsEpisodeWindowOpen() const;

    void OnPreviousEpisode();
    void OnNextEpisode();
    // ID_PREVIOUS_SEASON and ID_NEXT_SEASON.
    void OnSeasonCommand(UINT nID);

    const EpisodeSelection& Selection() const { return m_selection; }
    CStatusBar* StatusBar() const { return m_pStatusBar; }
    CToolBar* ToolBar() const { return m_pToolBar; }

    int m_nDatePaneIndex = 0;
    int m_nTimePaneIndex = 0;
    // While ShowEpisodeWindow creates the window (its record's error box may be up).
    bool m_bEpisodeWindowOpening = false;

    DECLARE_MESSAGE_MAP()

protected:
    int OnCreate() override;
    void OnClose() override;
    void OnContextMenu(QWidget* pWnd, QPoint point) override;

private:
    bool CreateToolBar();
    bool CreateStatusBar();
    void UpdateClockPane(CCmdUI& cmdUI, int nPaneIndex, const char* pszFormat);
    void MoveSelectionTo(int nCommandId);

    EpisodeSelection m_selection;
    QPointer<CEpisodeDlg> m_pEpisodeWindow;  // null once the object has gone
};
