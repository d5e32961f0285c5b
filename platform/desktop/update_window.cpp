// SPDX-License-Identifier: MIT
#include "platform/desktop/update_window.h"

#include <QCoreApplication>
#include <QEvent>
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
        // What is still to be painted, now; a window on screen and painted already is left
        // as it is, so that its pixels are not sent to the window system a second time.
        QCoreApplication::sendPostedEvents(widget.window(), QEvent::UpdateRequest);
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
