// SPDX-License-Identifier: MIT
// The ways a user gives the main frame a command, driven as the user drives them: the
// menu bar's item, the accelerator key, the toolbar button and the context menu's item.
#pragma once

#include "frame/main_frame.h"
#include "platform/bars/floating_bar.h"
#include "platform/bars/tool_bar.h"
#include "testlib/helper_check.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMetaType>
#include <QStyle>
#include <QTest>
#include <QTimer>

// The floating ways give the key while the focus is in the toolbar's own window, after
// the user dragged the bar off the frame.
enum class WayIn
{
    MenuBar,
    Accelerator,
    ToolBar,
    ContextMenu,
    FloatingAccelerator,
    FloatingContextMenu,
};
Q_DECLARE_METATYPE(WayIn)

// The command item of a menu tree, searched through its pop-ups; null when none has nID.
inline QAction* FindAction(const QList<QAction*>& actions, UINT nID)
{
    for (QAction* action : actions) {
        if (action->menu()) {
            if (QAction* found = FindAction(action->menu()->actions(), nID))
                return found;
        } else if (!action->isSeparator() && action->data().toUInt() == nID) {
            return action;
        }
    }
    return nullptr;
}

inline QAction* ToolbarAction(CMainFrame& frame, UINT nID)
{
    for (QAction* action : frame.ToolBar()->actions())
        if (!action->isSeparator() && action->data().toUInt() == nID)
            return action;
    return nullptr;
}

// Answers the context menu that the next step opens: records where it opened and
// chooses an item by its mnemonic letters (a letter per menu level), or closes it when
// given none. Its timers go with it, so a menu that never opened leaves nothing behind.
class ContextMenuChooser
{
public:
    explicit ContextMenuChooser(QString keys = {}) : m_keys(std::move(keys)) {}

    void Arm()
    {
        QTimer::singleShot(0, &m_context, [this] { Choose(0); });
    }

    bool m_bOpened = false;
    QPoint m_openedAt{-1, -1};

private:
    void Choose(int level)
    {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        if (level == 0) {
            m_bOpened = true;
            m_openedAt = menu->pos();
        }
        if (m_keys.isEmpty()) {
            menu->close();
            return;
        }
        const QChar key = m_keys.at(level);
        const bool bLast = level + 1 == m_keys.size();
        QTest::keyClick(menu, key.toLatin1());
        if (!bLast)
            QTimer::singleShot(0, &m_context, [this, level] { Choose(level + 1); });
    }

    QString m_keys;
    QObject m_context;
};

// Drags the toolbar by its handle away from the frame and lets it go there, as a user
// does: it floats in a window of its own, which this gives (null when it does not float).
inline QWidget* FloatToolBar(CMainFrame& frame)
{
    CToolBar* bar = frame.ToolBar();
    // The handle is the grip at the left end of a bar docked at the top.
    const int grip = bar->style()->pixelMetric(QStyle::PM_ToolBarHandleExtent, nullptr, bar);
    const QPoint handle(bar->style()->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, bar)
                            + grip / 2, bar->height() / 2);
    QTest::mousePress(bar, Qt::LeftButton, {}, handle);
    // Once unplugged the bar moves under the pointer: each step is aimed in screen terms.
    const QPoint from = bar->mapToGlobal(handle);
    const QPoint to = frame.frameGeometry().bottomRight() + QPoint(40, 40);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(bar, bar->mapFromGlobal(from + (to - from) * step / 4));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->mapFromGlobal(to));
    // The new window's showing settles before the user's next key.
    QCoreApplication::processEvents();
    QWidget* window = bar->FloatingWindow();
    return window && window->isVisible() ? window : nullptr;
}

// Gives the frame command nID by one way in. keys: for the accelerator its key sequence
// ("Ctrl+R"), for the context menu the mnemonic letters that choose the item ("vt"). False,
// with the failure recorded, when that way in is not there.
[[nodiscard]] inline bool DeliverCommand(CMainFrame& frame, WayIn way, UINT nID,
                                         const QString& keys = {})
{
    switch (way) {
    case WayIn::MenuBar: {
        QAction* item = FindAction(frame.menuBar()->actions(), nID);
        HELPER_VERIFY(item);
        item->trigger();
        break;
    }
    case WayIn::Accelerator:
        QTest::keySequence(&frame, QKeySequence(keys));
        break;
    case WayIn::ToolBar: {
        QAction* action = ToolbarAction(frame, nID);
        HELPER_VERIFY(action);
        QWidget* button = frame.ToolBar()->widgetForAction(action);
        HELPER_VERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        break;
    }
    case WayIn::ContextMenu: {
        // A right click on the view.
        ContextMenuChooser chooser(keys);
        chooser.Arm();
        QWidget* view = frame.centralWidget();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                                view->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(view, &event);
        HELPER_VERIFY(chooser.m_bOpened);
        break;
    }
    case WayIn::FloatingAccelerator: {
        QWidget* floating = FloatToolBar(frame);
        HELPER_VERIFY(floating);
        QTest::keySequence(floating, QKeySequence(keys));
        break;
    }
    case WayIn::FloatingContextMenu: {
        QWidget* floating = FloatToolBar(frame);
        HELPER_VERIFY(floating);
        ContextMenuChooser chooser(keys);
        chooser.Arm();
        QTest::keyClick(floating, Qt::Key_F10, Qt::ShiftModifier);
        HELPER_VERIFY(chooser.m_bOpened);
        break;
    }
    }
    return true;
}
