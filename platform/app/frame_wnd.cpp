// SPDX-License-Identifier: MIT
#include "platform/app/frame_wnd.h"

#include "platform/bars/menu_bar.h"
#include "platform/bars/menu_builder.h"
#include "platform/bars/status_bar.h"
#include "platform/bars/tool_bar.h"
#include "platform/desktop/center_window.h"
#include "platform/desktop/key_state.h"
#include "platform/desktop/window_manager_hints.h"
#include "platform/help/help_engine.h"
#include "platform/kernel/display_text.h"
#include "platform/resources/accelerator_table.h"
#include "platform/resources/string_table.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QStatusTipEvent>
#include <QTimer>

namespace {

// The virtual-key code of a key as the accelerator table names it; 0 for other keys.
unsigned VirtualKeyOf(int key)
{
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + static_cast<unsigned>(key - Qt::Key_F1);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + static_cast<unsigned>(key - Qt::Key_A);
    return 0;
}

} // namespace

IMPLEMENT_MESSAGE_MAP(CFrameWnd, CCmdTarget,
    OnCommandRange<&CFrameWnd::OnBarCheck>(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR),
    OnUpdateCommandUIRange<&CFrameWnd::OnUpdateControlBarMenu>(ID_VIEW_TOOLBAR,
                                                               ID_VIEW_STATUS_BAR),
    OnUpdateCommandUIRange<&CFrameWnd::OnUpdateKeyIndicator>(ID_INDICATOR_CAPS,
                                                             ID_INDICATOR_SCRL))

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() = default;

bool CFrameWnd::LoadFrame(unsigned nIDResource, std::unique_ptr<CDocument> pDocument,
                          std::function<CView*()> createView)
{
    const std::vector<MenuItemDef>& menu = LoadMenuResource(nIDResource);
    if (menu.empty() || !FindResString(nIDResource))
        return false;
    m_pDocument = std::move(pDocument);
    m_createView = std::move(createView);
    // The first field of the document template string is the frame's title.
    const std::string strTemplate = LoadResString(nIDResource);
    m_strTitle = strTemplate.substr(0, strTemplate.find('\n'));
    m_nIDHelp = nIDResource;
    if (OnCreate() == -1)
        return false;
    // Built once creation is done: nobody sees the menus of the hidden frame, and the splash
    // that creation shows is painted without waiting for them.
    setMenuBar(new CMenuBar(this));
    BuildMenuBar(*menuBar(), menu, *this);
    for (QAction* title : menuBar()->actions()) {
        if (QMenu* popup = title->menu()) {
            // A menu opening, no item highlighted yet, leaves the message pane empty.
            connect(popup, &QMenu::aboutToShow, this, [this] {
                if (m_pStatusBar)
                    m_pStatusBar->SetMessageText(QString());
            });
            connect(popup, &QMenu::aboutToHide, this, &CFrameWnd::OnMenuClosed);
        }
    }
    TrackPrompts(*this);
    return true;
}

int CFrameWnd::OnCreate()
{
    m_pViewActive = m_createView();
    if (!m_pViewActive)
        return -1;
    setCentralWidget(m_pViewActive);
    return 0;
}

void CFrameWnd::InitialUpdateFrame()
{
    setWindowTitle(m_pDocument->GetTitle() + " - " + AnsiToQString(m_strTitle));

    // The system's default placement: a good part of the screen, never more than it, and
    // room left for a frame and a panel that the desktop does not declare.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize available = screen->availableGeometry().size() - UndeclaredRoom(*screen);
        resize(std::min(available.width(), std::max(720, available.width() * 3 / 5)),
               std::min(available.height(), std::max(540, available.height() * 3 / 5)));
    }
    if (CWinThread* thread = AfxGetThread(); thread && !thread->m_pMainWnd)
        thread->m_pMainWnd = this;
    // The size above leaves out the frame that a window manager adds.
    KeepInsideWorkAreaOnceShown(*this);
    show();
    // A new main window is the active one; without a window manager nothing else gives it
    // the keyboard.
    activateWindow();
}

void CFrameWnd::DestroyWindow()
{
    if (m_bDestroyed)
        return;
    m_bDestroyed = true;
    const bool bMainWindow = AfxGetThread() && AfxGetThread()->m_pMainWnd == this;
    if (bMainWindow) {
        AfxGetThread()->m_pMainWnd = nullptr;
        // The help engine's window goes with the program's main window.
        WinHelp(std::string(), HELP_QUIT, 0);
    }
    // Owned windows (dialogs parented to the frame) go with it.
    hide();
    deleteLater();
    if (bMainWindow)
        QCoreApplication::quit();
}

bool CFrameWnd::OnCmdMsg(UINT nID, CCmdUI* pCmdUI, bool bProbeOnly)
{
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, pCmdUI, bProbeOnly))
        return true;
    if (m_pDocument && m_pDocument->OnCmdMsg(nID, pCmdUI, bProbeOnly))
        return true;
    if (DispatchInOwnMaps(nID, pCmdUI, bProbeOnly))
        return true;
    CWinThread* thread = AfxGetThread();
    return thread && thread->OnCmdMsg(nID, pCmdUI, bProbeOnly);
}

bool CFrameWnd::PreTranslateMessage(MSG& msg)
{
    if (msg.pEvent->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(msg.pEvent);
    const Qt::KeyboardModifiers modifiers =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key->key() == Qt::Key_F10 && modifiers == Qt::NoModifier) {
        ActivateMenuBar();
        return true;
    }
    // Accelerators match their modifiers exactly: Ctrl alone, or none.
    if (modifiers != Qt::NoModifier && modifiers != Qt::ControlModifier)
        return false;
    const unsigned nCommand =
        FindAccelerator(VirtualKeyOf(key->key()), modifiers == Qt::ControlModifier);
    if (nCommand == 0)
        return false;
    SendCommand(nCommand);
    return true;
}

void CFrameWnd::ActivateMenuBar()
{
    QMenuBar* pBar = menuBar();
    const QList<QAction*> titles = pBar->actions();
    if (titles.isEmpty() || !pBar->isVisible())
        return;
    // The menu bar's keyboard mode: the first title highlighted and no menu open; Down or
    // Enter opens it, Left and Right move, Escape leaves. The toolkit's menu bar enters it
    // (or leaves it) when Alt goes down and comes up alone, so it is given Alt's events.
    if (pBar->style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr, pBar)) {
        // The keyboard comes back to where it was when the mode ends: the frame itself
        // when none of its controls had it.
        if (!focusWidget())
            setFocus(Qt::OtherFocusReason);
        for (const QEvent::Type type :
             {QEvent::ShortcutOverride, QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent alt(type, Qt::Key_Alt, Qt::AltModifier);
            QCoreApplication::sendEvent(this, &alt);
        }
        return;
    }
    // A style whose menu bar has no keyboard mode: the first menu opens instead.
    pBar->setActiveAction(titles.first());
}

void CFrameWnd::OnIdleUpdateCmdUI()
{
    if (m_bDestroyed || !isVisible())
        return;
    if (m_pToolBar && m_pToolBar->IsShown())
        m_pToolBar->OnUpdateCmdUI(*this);
    if (m_pStatusBar && m_pStatusBar->isVisible()) {
        // The lock panes show what the keyboard's indicator events last said; a change
        // asks for the next pass.
        WatchKeyLockState([] {
            if (CWinThread* thread = AfxGetThread())
                thread->RequestIdleUpdate();
        });
        m_pStatusBar->OnUpdateCmdUI(*this);
    }
}

QWidget* CFrameWnd::GetControlBar(UINT nID) const
{
    if (nID == AFX_IDW_TOOLBAR)
        return m_pToolBar;
    if (nID == AFX_IDW_STATUS_BAR)
        return m_pStatusBar;
    return nullptr;
}

void CFrameWnd::ShowControlBar(QWidget* pBar, bool bShow)
{
    if (auto* pToolBar = qobject_cast<CToolBar*>(pBar))
        pToolBar->ShowBar(bShow);
    else
        pBar->setVisible(bShow);
}

bool CFrameWnd::IsControlBarShown(QWidget* pBar)
{
    // A floating toolbar shows in a window of its own.
    if (auto* pToolBar = qobject_cast<CToolBar*>(pBar))
        return pToolBar->IsShown();
    return !pBar->isHidden();
}

QRect CFrameWnd::ClientRectOnScreen() const
{
    const int top = menuWidget() && !menuWidget()->isHidden()
                        ? menuWidget()->geometry().bottom() + 1 : 0;
    const QRect client(QPoint(0, top), QPoint(width() - 1, height() - 1));
    return QRect(mapToGlobal(client.topLeft()), client.size());
}

void CFrameWnd::OnClose()
{
    DestroyWindow();
}

void CFrameWnd::OnContextMenu(QWidget*, QPoint)
{
}

void CFrameWnd::OnBarCheck(UINT nID)
{
    if (QWidget* bar = GetControlBar(nID))
        ShowControlBar(bar, !IsControlBarShown(bar));
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI& cmdUI)
{
    QWidget* bar = GetControlBar(cmdUI.m_nID);
    cmdUI.Enable(bar != nullptr);
    cmdUI.SetCheck(bar && IsControlBarShown(bar));
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI& cmdUI)
{
    cmdUI.Enable(IsKeyLockOn(cmdUI.m_nID));
}

DWORD CFrameWnd::OnCommandHelp()
{
    return IsTracking() ? HID_BASE_COMMAND + m_nIDTracking : HID_BASE_RESOURCE + m_nIDHelp;
}

bool CFrameWnd::IsTracking() const
{
    return m_nIDTracking != 0 && m_pStatusBar && !m_pStatusBar->IsIdle();
}

void CFrameWnd::TrackPrompts(QObject& root)
{
    for (QAction* action : root.findChildren<QAction*>()) {
        connect(action, &QAction::hovered, this,
                [this, action] { m_nIDTracking = action->data().toUInt(); });
    }
}

void CFrameWnd::SendCancelMode()
{
    // Every open menu, innermost first.
    for (int n = 0; n < 16; ++n) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            break;
        popup->close();
    }
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    if (menuBar()->activeAction())
        menuBar()->setActiveAction(nullptr);
}

namespace {

// The first window from pWidget up through its parents and owners that names a help
// context, or 0.
DWORD HelpContextFrom(QWidget* pWidget)
{
    for (; pWidget; pWidget = pWidget->parentWidget()) {
        if (auto* wnd = dynamic_cast<CWnd*>(pWidget)) {
            if (const DWORD dwContext = wnd->OnCommandHelp())
                return dwContext;
        }
    }
    return 0;
}

} // namespace

void CFrameWnd::OnHelp()
{
    CWinThread* thread = AfxGetThread();
    if (!thread)
        return;
    // A message box shown by its prompt string names that string; the box that says
    // help failed asks for nothing.
    if (thread->m_dwPromptContext != 0) {
        if (thread->m_dwPromptContext != HID_BASE_PROMPT + AFX_IDP_FAILED_TO_LAUNCH_HELP)
            thread->WinHelp(thread->m_dwPromptContext);
        return;
    }
    // While a modal window is up the keyboard is its own, even before the window system
    // has moved the focus there.
    QWidget* focus = QApplication::focusWidget();
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && (!focus || focus->window() != modal))
        focus = modal;
    DWORD dwContext = HelpContextFrom(QWidget::mouseGrabber());
    if (dwContext == 0)
        dwContext = HelpContextFrom(focus);
    if (dwContext == 0)
        dwContext = HelpContextFrom(QApplication::activeWindow());
    if (dwContext == 0)
        dwContext = OnCommandHelp();
    thread->WinHelp(dwContext);
}

void CFrameWnd::TrackPopupMenu(QMenu& menu, QPoint point)
{
    // A pop-up menu's prompts reach the status bar only when forwarded.
    connect(&menu, &QMenu::hovered, this,
            [this](QAction* action) { OnStatusTip(action->statusTip()); });
    TrackPrompts(menu);
    QAction* chosen = menu.exec(point);
    if (m_pStatusBar)
        m_pStatusBar->SetIdleMessage();
    if (chosen && !chosen->menu())
        SendCommand(chosen->data().toUInt());
}

void CFrameWnd::OnStatusTip(const QString& tip)
{
    if (!m_pStatusBar)
        return;
    // An item without a prompt (a pop-up such as "Season 1", a title of the menu bar)
    // leaves the pane empty while menus are browsed; outside them no prompt means the idle
    // text.
    if (!tip.isEmpty())
        m_pStatusBar->SetMessageText(tip);
    else if (IsBrowsingMenus())
        m_pStatusBar->SetMessageText(QString());
    else
        m_pStatusBar->SetIdleMessage();
}

bool CFrameWnd::IsBrowsingMenus() const
{
    // The menu bar has the keyboard in its keyboard mode only: F10, Alt, or Escape from
    // one of its menus.
    const QMenuBar* pBar = menuBar();
    return qobject_cast<QMenu*>(QApplication::activePopupWidget())
           || (pBar->hasFocus() && pBar->activeAction());
}

void CFrameWnd::OnMenuClosed()
{
    // Checked once the closing is over: moving from one menu of the bar to the next
    // closes one and opens the other.
    QTimer::singleShot(0, this, [this] {
        if (m_pStatusBar && !QApplication::activePopupWidget() && !IsBrowsingMenus())
            m_pStatusBar->SetIdleMessage();
    });
}

bool CFrameWnd::event(QEvent* event)
{
    // The prompts of the menu bar's items and the toolbar's buttons arrive here.
    if (event->type() == QEvent::StatusTip) {
        OnStatusTip(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void CFrameWnd::closeEvent(QCloseEvent* event)
{
    if (m_bDestroyed) {
        event->accept();
        return;
    }
    event->ignore();
    OnClose();
}

void CFrameWnd::contextMenuEvent(QContextMenuEvent* event)
{
    OnContextMenu(childAt(mapFromGlobal(event->globalPos())), event->globalPos());
    event->accept();
}

QMenu* CFrameWnd::createPopupMenu()
{
    return nullptr;
}
