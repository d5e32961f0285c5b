// SPDX-License-Identifier: MIT
#include "update_window.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

void UpdateWindow(QWidget& widget)
{
    if (!widget.isVisible())
        return;
    QWindow* handle = widget.window()->windowHandle();
    if (!handle || handle->isExposed()) {
        widget.repaint();
        return;
    }
    // The toolkit paints a window as the window system exposes it: waiting for that is
    // the painting, and a second one would only send the same pixels again.
    QPointer<QWidget> guard(&widget);
    bool bTimedOut = false;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [&bTimedOut] { bTimedOut = true; });
    limit.start(333);
    while (guard && !bTimedOut && handle->isVisible() && !handle->isExposed())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents
                                        | QEventLoop::ExcludeSocketNotifiers
                                        | QEventLoop::WaitForMoreEvents);
}
