// SPDX-License-Identifier: MIT
#include "platform/desktop/manager_stand_in.h"

#include "platform/desktop/window_manager_hints.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

namespace {

// The visible windows that window owns, those that hold up the program last.
QList<QWidget*> OwnedWindows(const QWidget& window)
{
    QList<QWidget*> owned;
    for (QWidget* pWindow : QApplication::topLevelWidgets()) {
        if (pWindow != &window && pWindow->isVisible() && pWindow->parentWidget()
            && pWindow->parentWidget()->window() == &window)
            owned << pWindow;
    }
    std::stable_partition(owned.begin(), owned.end(),
                          [](const QWidget* pWindow) { return !pWindow->isModal(); });
    return owned;
}

void RaiseWithOwnedWindows(QWidget& window)
{
    window.raise();
    for (QWidget* pOwned : OwnedWindows(window))
        RaiseWithOwnedWindows(*pOwned);
}

bool IsCloseKey(const QEvent& event)
{
    if (event.type() != QEvent::KeyPress)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    const Qt::KeyboardModifiers modifiers =
        key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return key.key() == Qt::Key_F4 && modifiers == Qt::AltModifier;
}

} // namespace

void BringUpActiveWindow(QWidget& window)
{
    if (window.isWindow() && !HasWindowManager())
        RaiseWithOwnedWindows(window);
}

bool CloseWindowOnCloseKey(const QWidget& target, const QEvent& event)
{
    // An open menu keeps its keys, as its grab of the keyboard keeps them from a manager.
    if (!IsCloseKey(event) || QApplication::activePopupWidget() || HasWindowManager())
        return false;
    target.window()->close();
    return true;
}
