// SPDX-License-Identifier: MIT
#include "platform/desktop/owner_activation.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

void ReturnActivationToOwner(const QWidget& window, QWidget* pOwner)
{
    // The toolkit may have dropped the window's activation already as it hid it; a window
    // of the program that the user turned to in the meantime keeps it.
    QWidget* pActive = QApplication::activeWindow();
    if (!pOwner || (pActive && pActive != &window))
        return;
    QPointer<QWidget> owner = pOwner->window();
    QTimer::singleShot(0, owner, [owner] {
        if (owner && owner->isVisible() && !owner->isMinimized() && !QApplication::activeWindow())
            owner->activateWindow();
    });
}
