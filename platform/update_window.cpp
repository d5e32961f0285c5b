// SPDX-License-Identifier: MIT
#include "update_window.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

void UpdateWindow(QWidget& widget)
{
    QPointer<QWidget> guard(&widget);
    if (!widget.isVisible())
        return;
    QWindow* handle = widget.window()->windowHandle();
    if (handle && !handle->isExposed()) {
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
    if (guard)
        guard->repaint();
}
