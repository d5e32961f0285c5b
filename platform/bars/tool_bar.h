// SPDX-License-Identifier: MIT
// The dockable toolbar: one button per command of toolbar resource 128.
#pragma once

#include "platform/bars/floating_bar.h"

#include <QPointer>
#include <QToolBar>

#include <vector>

class CCmdTarget;
class CWnd;

class CToolBar : public QToolBar
{
    Q_OBJECT

public:
    explicit CToolBar(QWidget* pParent);

    // Adds the buttons of the toolbar table; each sends its command to pOwner.
    bool LoadToolBar(CWnd& owner);
    // Enables and checks each button from its command's update handler.
    void OnUpdateCmdUI(CCmdTarget& target);

    // Shown or hidden as the View command sees it: docked, or in its floating window.
    bool IsShown() const;
    void ShowBar(bool bShow);
    // The window the bar floats in once dragged off the frame; null while docked.
    CFloatingBar* FloatingWindow() const { return m_bFloating ? m_pFloating : nullptr; }
    // Back to the edge it was docked at.
    void Dock();

protected:
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct ButtonImage
    {
        QAction* pAction;
        const char* pszName;
    };

    void TearOff();

    std::vector<ButtonImage> m_images;
    QPointer<CFloatingBar> m_pFloating;  // a window of the frame's, made on first tear-off
    bool m_bFloating = false;
    Qt::ToolBarArea m_dockArea = Qt::TopToolBarArea;
};
