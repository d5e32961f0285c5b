// SPDX-License-Identifier: MIT
#include "platform/desktop/center_window.h"

#include "platform/desktop/window_manager_hints.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

// Places windows in two stages. CenterWindow chooses a position from the frame size known at the
// call; KeepInsideWorkAreaOnceShown leaves a filter on the native window that corrects size and
// place at the first exposure. Both come down to CenteredPosition, the second by way of
// FitIntoWorkArea.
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

QRect FitIntoWorkArea(const QRect& frame, QSize minimum, const QRect& work)
{
    // The minimum is applied last and so wins: a frame 1200 wide with a work area of 1000 and a
    // minimum of 1100 becomes 1100 wide.
    const QSize size = frame.size().boundedTo(work.size()).expandedTo(minimum);
    // Centring a size over a rectangle of that same size leaves it in place, so only the limits of
    // the work area move it.
    return {CenteredPosition(size, QRect(frame.topLeft(), size), work), size};
}

namespace {

// Calls back once, at the window's first exposure, and goes.
class CFirstExposure final : public QObject
{
public:
    CFirstExposure(QWidget& widget) : QObject(&widget), m_pWidget(&widget) {}

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        auto* pWindow = qobject_cast<QWindow*>(pWatched);
        if (pEvent->type() == QEvent::Expose && pWindow && pWindow->isExposed()) {
            // Removed before the fit, so that exposures caused by the resize or move do not run it
            // again. Deletion is deferred because this object's own filter is still running.
            pWindow->removeEventFilter(this);
            deleteLater();
            if (m_pWidget)
                FitShownWindow(*m_pWidget);
        }
        return false;
    }

private:
    static void FitShownWindow(QWidget& window)
    {
        const QScreen* pScreen = window.screen();
        if (!pScreen || window.isMaximized() || window.isFullScreen())
            return;
        const QRect frame = FrameOnScreenNow(window).value_or(window.frameGeometry());
        // What the frame adds around the window. The work area limits the frame while resize() and
        // minimumSize() count the inside, so this is added to the minimum and taken off the
        // result.
        const QSize margins = frame.size() - window.size();
        QRect work = pScreen->availableGeometry();
        // At a scale that is not a whole number, sizes round to the nearest screen pixel,
        // which may be one past the edge.
        const qreal ratio = pScreen->devicePixelRatio();
        if (ratio != static_cast<int>(ratio))
            work.adjust(0, 0, -1, -1);
        const QRect fitted = FitIntoWorkArea(frame, window.minimumSize() + margins, work);
        if (fitted.size() != frame.size())
            window.resize(fitted.size() - margins);
        if (fitted.topLeft() != frame.topLeft())
            window.move(fitted.topLeft());
    }

    QPointer<QWidget> m_pWidget;
};

} // namespace

void KeepInsideWorkAreaOnceShown(QWidget& window)
{
    // Asking for the id makes the toolkit create the native window; before that windowHandle() may
    // be null and there would be nothing to filter.
    window.winId();
    if (QWindow* pWindow = window.windowHandle())
        pWindow->installEventFilter(new CFirstExposure(window));
}
