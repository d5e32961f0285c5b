// SPDX-License-Identifier: MIT
#include "platform/desktop/update_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

void UpdateWindow(QWidget& widget)
{
    if (!widget.isVisible())
        return;
    QWindow* handle = widget.window()->windowHandle();
    // The toolkit paints a window as the window system exposes it; one on screen and
    // painted already is left as it is, so that its pixels are not sent a second time.
    if (!handle || handle->isExposed())
        QCoreApplication::sendPostedEvents(widget.window(), QEvent::UpdateRequest);
}
