// SPDX-License-Identifier: MIT
// The frame window: menu bar, accelerators, control bars, the view, and command routing.
#pragma once

#include "platform/app/doc_view.h"
#include "platform/bars/status_bar.h"
#include "platform/bars/tool_bar.h"
#include "platform/kernel/wnd.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>

class QMenu;

class CFrameWnd : public QMainWindow, public CWnd
{
    Q_OBJECT

public:
    CFrameWnd();
    ~CFrameWnd() override;

    QWidget* GetWidget() override { return this; }

    // Builds the frame from resource nIDResource (menu, title) with the view that
    // createView makes, and runs OnCreate; false when the creation failed.
    bool LoadFrame(unsigned nIDResource, std::unique_ptr<CDocument> pDocument,
                   std::function<CView*()> createView);
    // Sets the caption from the document's title and shows the frame.
    void InitialUpdateFrame();

    // Destroys the window with the windows it owns; the event loop ends when it was the
    // main window.
    void DestroyWindow();
    bool IsDestroyed() const { return m_bDestroyed; }

    bool OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr, bool bProbeOnly = false) override;
    bool PreTranslateMessage(MSG& msg) override;

    // Runs the update handlers of the toolbar buttons and status-bar panes.
    virtual void OnIdleUpdateCmdUI();

    CView* GetActiveView() const { return m_pViewActive; }
    CDocument* GetActiveDocument() const { return m_pDocument.get(); }
    // The bar with this child identifier (AFX_IDW_TOOLBAR, AFX_IDW_STATUS_BAR), or null.
    QWidget* GetControlBar(UINT nID) const;
    void ShowControlBar(QWidget* pBar, bool bShow);
    static bool IsControlBarShown(QWidget* pBar);

    // While the status bar shows a command's prompt, that command's help context;
    // otherwise the frame's own.
    DWORD OnCommandHelp() override;
    // Whether the status bar shows the prompt of a command.
    bool IsTracking() const;
    // Closes open menus and ends any mouse capture, before help takes over.
    void SendCancelMode();

    // The client area (the view) in screen coordinates.
    QRect ClientRectOnScreen() const;
    // A frame's client area begins under its menu bar; the bars lie inside it.
    QPoint ClientOriginOnScreen() override { return ClientRectOnScreen().topLeft(); }

    DECLARE_MESSAGE_MAP()

protected:
    // Creation: makes the view; 0 to go on, -1 to fail.
    virtual int OnCreate();
    // Every request to close the window comes here; the default destroys it.
    virtual void OnClose();
    // pWnd: the window that was clicked, or null for the keyboard.
    virtual void OnContextMenu(QWidget* pWnd, QPoint point);

    void OnBarCheck(UINT nID);
    void OnUpdateControlBarMenu(CCmdUI& cmdUI);
    void OnUpdateKeyIndicator(CCmdUI& cmdUI);
    void OnHelp();

    // Shows a pop-up menu at point and sends the chosen command to this frame.
    void TrackPopupMenu(QMenu& menu, QPoint point);
    // The prompt of each command element under root, once shown, names its command
    // for help.
    void TrackPrompts(QObject& root);

    // A prompt for the message pane, from a menu item or a toolbar button.
    void OnStatusTip(const QString& tip);
    // A menu is open, or a title of the menu bar is highlighted from the keyboard.
    bool IsBrowsingMenus() const;
    void OnMenuClosed();

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    QMenu* createPopupMenu() override;

    std::string m_strTitle;
    // Set by the frame that creates them; the bars belong to the frame's window.
    QPointer<CStatusBar> m_pStatusBar;
    QPointer<CToolBar> m_pToolBar;

private:
    void ActivateMenuBar();

    QPointer<CView> m_pViewActive;
    std::unique_ptr<CDocument> m_pDocument;
    std::function<CView*()> m_createView;
    bool m_bDestroyed = false;
    UINT m_nIDHelp = 0;         // the frame's resource: its help context
    UINT m_nIDTracking = 0;     // the command whose prompt was shown last
};
