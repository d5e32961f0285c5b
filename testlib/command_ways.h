// SPDX-License-Identifier: MIT
// The ways a user gives the main frame a command, driven as the user drives them: the
// menu bar's item, the accelerator key, the toolbar button and the context menu's item.
#pragma once

#include "main_frame.h"
#include "tool_bar.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMetaType>
#include <QTest>
#include <QTimer>

enum class WayIn { MenuBar, Accelerator, ToolBar, ContextMenu };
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

// Gives the frame command nID by one way in. keys: for the accelerator its key sequence
// ("Ctrl+R"), for the context menu the mnemonic letters that choose the item ("vt").
inline void DeliverCommand(CMainFrame& frame, WayIn way, UINT nID, const QString& keys = {})
{
    switch (way) {
    case WayIn::MenuBar: {
        QAction* item = FindAction(frame.menuBar()->actions(), nID);
        QVERIFY(item);
        item->trigger();
        break;
    }
    case WayIn::Accelerator:
        QTest::keySequence(&frame, QKeySequence(keys));
        break;
    case WayIn::ToolBar: {
        QAction* action = ToolbarAction(frame, nID);
        QVERIFY(action);
        QWidget* button = frame.ToolBar()->widgetForAction(action);
        QVERIFY(button);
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
        QVERIFY(chooser.m_bOpened);
        break;
    }
    }
}
