// SPDX-License-Identifier: MIT
#include "center_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

// Works out where a window goes and moves it there: CenterWindow picks the rectangle to centre
// over and the screen, and CenteredPosition does the arithmetic on plain rectangles.
QPoint CenteredPosition(QSize size, const QRect& over, const QRect& work)
{
    int x = over.x() + (over.width() - size.width()) / 2;
    int y = over.y() + (over.height() - size.height()) / 2;
    // The far edge first, so that a window larger than the work area keeps its near edge.
    x = std::max(work.left(), std::min(x, work.x() + work.width() - size.width()));
    y = std::max(work.top(), std::min(y, work.y() + work.height() - size.height()));
    return {x, y};
}

void CenterWindow(QWidget& window, const QWidget* pOwner)
{
    const bool bOverOwner = pOwner && pOwner->isVisible() && !pOwner->isMinimized();
    QScreen* pScreen = bOverOwner ? pOwner->screen() : QGuiApplication::primaryScreen();
    if (!pScreen)
        return;
    const QRect work = pScreen->availableGeometry();
    window.move(CenteredPosition(window.frameGeometry().size(),
                                 bOverOwner ? pOwner->frameGeometry() : work, work));
}
