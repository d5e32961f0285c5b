// SPDX-License-Identifier: MIT
#include "platform/bars/tool_bar.h"

#include "platform/bars/command_action.h"
#include "platform/bars/floating_bar.h"
#include "platform/kernel/display_text.h"
#include "platform/kernel/resource_images.h"
#include "platform/kernel/wnd.h"
#include "platform/resources/string_table.h"
#include "platform/resources/toolbar_table.h"

#include <QAction>
#include <QEvent>
#include <QMainWindow>
#include <QToolButton>

CToolBar::CToolBar(QWidget* pParent) : QToolBar(pParent)
{
    setObjectName(QStringLiteral("toolbar"));
    setIconSize(QSize(kToolbarImageWidth, kToolbarImageHeight));
    // Docks on any edge and floats, as the frame's docking allows.
    setMovable(true);
    setFloatable(true);
    setAllowedAreas(Qt::AllToolBarAreas);
    // The button that the toolkit adds when the bar is too short for its buttons.
    if (auto* pExtension = findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        pExtension->setAccessibleName(QStringLiteral("More Buttons"));
}

bool CToolBar::LoadToolBar(CWnd& owner)
{
    for (const ToolbarButtonDef& button : ToolbarButtons()) {
        if (button.nCommand == 0) {
            addSeparator();
            continue;
        }
        const QIcon icon = AfxGetResourceImages().ToolbarButtonIcon(button.pszImage, palette());
        if (icon.isNull())
            return false;
        QAction* action = NewCommandAction(
            button.nCommand, AnsiToQString(CommandTooltip(button.nCommand)), &owner, this);
        action->setIcon(icon);
        addAction(action);
        m_images.push_back({action, button.pszImage});
    }
    return true;
}

void CToolBar::OnUpdateCmdUI(CCmdTarget& target)
{
    UpdateCommandActions(actions(), target);
}

void CToolBar::changeEvent(QEvent* event)
{
    // The pictures take the desktop's colours, also when they change.
    if (event->type() == QEvent::PaletteChange) {
        for (const ButtonImage& image : m_images)
            image.pAction->setIcon(
                AfxGetResourceImages().ToolbarButtonIcon(image.pszName, palette()));
    }
    QToolBar::changeEvent(event);
}

bool CToolBar::event(QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && !isFloating()) {
        if (auto* frame = qobject_cast<QMainWindow*>(parentWidget()))
            m_dockArea = frame->toolBarArea(this);
    }
    const bool bHandled = QToolBar::event(event);
    // Let go away from the frame's edges: the bar goes on in a window of its own.
    if (event->type() == QEvent::MouseButtonRelease && isFloating())
        TearOff();
    return bHandled;
}

void CToolBar::TearOff()
{
    auto* frame = qobject_cast<QMainWindow*>(parentWidget());
    if (!frame)
        return;
    const QPoint place = mapToGlobal(QPoint(0, 0));
    if (!m_pFloating) {
        m_pFloating = new CFloatingBar(actions(), iconSize(), frame);
        connect(m_pFloating, &CFloatingBar::closeClicked, m_pFloating, &QWidget::hide);
        connect(m_pFloating, &CFloatingBar::dockRequested, this, &CToolBar::Dock);
    }
    // The docked bar waits hidden at its edge for the bar to come back.
    frame->addToolBar(m_dockArea, this);
    hide();
    m_bFloating = true;
    m_pFloating->move(place);
    m_pFloating->show();
}

void CToolBar::Dock()
{
    if (!m_bFloating)
        return;
    m_bFloating = false;
    m_pFloating->hide();
    show();
}

bool CToolBar::IsShown() const
{
    return m_bFloating ? m_pFloating->isVisible() : !isHidden();
}

void CToolBar::ShowBar(bool bShow)
{
    if (m_bFloating)
        m_pFloating->setVisible(bShow);
    else
        setVisible(bShow);
}
