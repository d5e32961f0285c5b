// SPDX-License-Identifier: MIT
#include "frame/main_frame.h"

#include "frame/clock_text.h"
#include "guide/episode_dlg.h"
#include "guide/episode_navigation.h"
#include "info/splash_screen_wnd.h"
#include "platform/bars/menu_builder.h"
#include "platform/bars/status_bar.h"
#include "platform/bars/tool_bar.h"
#include "platform/dialogs/message_box.h"
#include "platform/kernel/display_text.h"
#include "platform/system/current_time.h"
#include "res/message_texts.h"
#include "res/resource_ids.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScopedValueRollback>

#include <memory>
#include <vector>

namespace {

// Builds the main window's bars and answers its commands. OnCreate makes the tool bar and the
// status bar, shows the splash screen and then adds two clock panes, whose texts and widths the
// update handlers renew. Episode commands from the menu and the previous, next and season steps
// meet in OnEpisodeCommand, which records the choice in m_selection and asks for the episode
// window. At most one such window is open or being made at a time; while it is, a command changes
// the selection alone.
constexpr UINT s_baseIndicators[] = {
    ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL,
};

// The keyboard's way to the context menu: Shift+F10, or the menu key.
bool AsksForContextMenu(const QEvent& event)
{
    if (event.type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(event);
        // Shift is tested as one bit, so the key still counts with further modifiers held.
        return key.key() == Qt::Key_F10 && (key.modifiers() & Qt::ShiftModifier);
    }
    // A context menu event caused by the mouse does not match and takes the base class's way.
    return event.type() == QEvent::ContextMenu
           && static_cast<const QContextMenuEvent&>(event).reason()
                  == QContextMenuEvent::Keyboard;
}

} // namespace

IMPLEMENT_MESSAGE_MAP(CMainFrame, CFrameWnd,
    OnUpdateCommandUI<&CMainFrame::OnUpdateClockDate>(ID_PANE_DATE),
    OnUpdateCommandUI<&CMainFrame::OnUpdateClockTime>(ID_PANE_TIME),
    OnCommand<&CMainFrame::OnHelp>(ID_HELP),
    OnCommandRange<&CMainFrame::OnEpisodeCommand>(kFirstEpisodeCommand, kLastEpisodeCommand),
    OnCommand<&CMainFrame::OnPreviousEpisode>(ID_PREVIOUS_EPISODE),
    OnCommand<&CMainFrame::OnNextEpisode>(ID_NEXT_EPISODE),
    OnCommandRange<&CMainFrame::OnSeasonCommand>(ID_PREVIOUS_SEASON, ID_NEXT_SEASON))

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

int CMainFrame::OnCreate()
{
    if (CFrameWnd::OnCreate() == -1)
        return -1;
    if (!CreateToolBar())
        return -1;
    if (!CreateStatusBar())
        return -1;
    CSplashScreenWnd::ShowSplash(this);

    // Four base indicators and room for two clock panes make six entries; AddClockPanes gets 4 as
    // the count and fills entries 4 and 5. It needs the status bar made above.
    std::vector<UINT> indicators(std::size(s_baseIndicators) + 2);
    std::copy(std::begin(s_baseIndicators), std::end(s_baseIndicators), indicators.begin());
    if (!AddClockPanes(indicators, static_cast<int>(std::size(s_baseIndicators))))
        return -1;
    return 0;
}

bool CMainFrame::CreateToolBar()
{
    m_pToolBar = new CToolBar(this);
    if (!m_pToolBar->LoadToolBar(*this))
        return false;
    addToolBar(Qt::TopToolBarArea, m_pToolBar);
    return true;
}

bool CMainFrame::CreateStatusBar()
{
    m_pStatusBar = new CStatusBar(this);
    setStatusBar(m_pStatusBar);
    return m_pStatusBar->SetIndicators(s_baseIndicators);
}

bool CMainFrame::AddClockPanes(std::span<UINT> indicators, int nCount)
{
    // The sign is tested before the cast: -1 would become the largest size_t, adding 2 would wrap
    // it to 1, and a list with one entry would pass.
    if (nCount < 0 || indicators.size() < static_cast<std::size_t>(nCount) + 2)
        return false;
    m_nDatePaneIndex = nCount;
    indicators[nCount] = ID_PANE_DATE;
    m_nTimePaneIndex = nCount + 1;
    indicators[nCount + 1] = ID_PANE_TIME;
    m_pStatusBar->SetTimer(1000);
    // Replaces the indicators set by CreateStatusBar. Entries past the time pane are left out,
    // however long the caller's list is.
    return m_pStatusBar->SetIndicators(indicators.first(nCount + 2));
}

void CMainFrame::OnUpdateClockDate(CCmdUI& cmdUI)
{
    UpdateClockPane(cmdUI, m_nDatePaneIndex, kClockDateFormat);
}

void CMainFrame::OnUpdateClockTime(CCmdUI& cmdUI)
{
    UpdateClockPane(cmdUI, m_nTimePaneIndex, kClockTimeFormat);
}

void CMainFrame::UpdateClockPane(CCmdUI& cmdUI, int nPaneIndex, const char* pszFormat)
{
    const std::string text = FormatClockText(AfxCurrentTime(), pszFormat);
    const int width = m_pStatusBar->fontMetrics().horizontalAdvance(AnsiToQString(text));
    UINT nID = 0;
    UINT nStyle = 0;
    int oldWidth = 0;
    // Reads the pane's identifier and style so that SetPaneInfo can hand them back unchanged and
    // alter just the width, which follows the text in the bar's current font.
    m_pStatusBar->GetPaneInfo(nPaneIndex, nID, nStyle, oldWidth);
    m_pStatusBar->SetPaneInfo(nPaneIndex, nID, nStyle, width);
    cmdUI.SetText(text);
    cmdUI.Enable(true);
}

bool CMainFrame::PreTranslateMessage(MSG& msg)
{
    if (AsksForContextMenu(*msg.pEvent)) {
        // The keyboard gives no pointer position, so the menu opens 5 pixels in from the client
        // area's top left corner. Returning true keeps the event from the base class.
        OnContextMenu(nullptr, ClientRectOnScreen().topLeft() + QPoint(5, 5));
        return true;
    }
    return CFrameWnd::PreTranslateMessage(msg);
}

void CMainFrame::OnContextMenu(QWidget*, QPoint point)
{
    const std::vector<MenuItemDef>& menu = LoadMenuResource(IDR_CONTEXT_MENU);
    if (menu.empty())
        return;
    // Only the resource's first menu is shown. The popup is deleted on return from this method, so
    // it must not be needed once TrackPopupMenu has returned.
    const std::unique_ptr<QMenu> popup(BuildPopupMenu(menu.front(), *this, this));
    TrackPopupMenu(*popup, point);
}

void CMainFrame::OnClose()
{
    const int answer = AfxShowMessageBox({this, AnsiToQString(kExitQuestionText),
                                          AnsiToQString(kExitQuestionCaption),
                                          MB_YESNO | MB_ICONQUESTION});
    // Any answer but Yes leaves the window open.
    if (answer != IDYES)
        return;
    // No document asks to be saved: the frame goes at once.
    DestroyWindow();
}

void CMainFrame::OnEpisodeCommand(UINT nID)
{
    if (const EpisodeEntry* entry = FindEpisodeEntry(nID)) {
        // Selected first, because a new window is made from m_selection. An identifier without an
        // entry changes neither the selection nor the window.
        m_selection.Select(*entry);
        ShowEpisodeWindow();
    }
}

void CMainFrame::DispatchEpisodeCommand(int nID)
{
    if (FindEpisodeEntry(static_cast<unsigned>(nID)))
        OnEpisodeCommand(static_cast<UINT>(nID));
}

void CMainFrame::ShowEpisodeWindow()
{
    // While a window is being made (its record's error box may be up) a command only
    // moves the selection, as it does while the window is open.
    if (IsEpisodeWindowOpen() || m_bEpisodeWindowOpening)
        return;
    auto window = std::make_unique<CEpisodeDlg>(m_selection);
    {
        // The flag falls back to false on both ways out of this block. If Create fails, the
        // unique_ptr deletes the dialog and m_pEpisodeWindow stays as it was, so a later command
        // can try again.
        const QScopedValueRollback opening(m_bEpisodeWindowOpening, true);
        if (!window->Create(this))
            return;
    }
    // From here the window owns the object.
    m_pEpisodeWindow = window.release();
}

bool CMainFrame::IsEpisodeWindowOpen() const
{
    // Both tests are needed: the pointer turns null when the object is deleted, but an object may
    // still exist without its window.
    return m_pEpisodeWindow && m_pEpisodeWindow->HasWindow();
}

void CMainFrame::MoveSelectionTo(int nCommandId)
{
    // Set before the dispatch, so the position moves even when the identifier has no entry; the
    // next step then counts from it, though no window is opened.
    m_selection.nCommandId = nCommandId;
    DispatchEpisodeCommand(nCommandId);
}

void CMainFrame::OnPreviousEpisode()
{
    MoveSelectionTo(PreviousEpisodeCommand(m_selection.nCommandId));
}

void CMainFrame::OnNextEpisode()
{
    MoveSelectionTo(NextEpisodeCommand(m_selection.nCommandId));
}

// Previous and next season both go to the first episode of the other season.
void CMainFrame::OnSeasonCommand(UINT)
{
    MoveSelectionTo(OtherSeasonCommand(m_selection.nCommandId));
}
