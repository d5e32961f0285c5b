// SPDX-License-Identifier: MIT
#include "platform/bars/floating_bar.h"

#include <QAction>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

// Shows command buttons as a grid in a frameless tool window that paints its own caption and
// border, and lets the mouse move or reflow it. The column count drives the layout: Arrange
// derives the button positions and the window's fixed size from it. A press records the kind of
// drag, the pointer and the geometry; later moves are computed from that record, not from the
// previous move, so rounding to whole buttons does not add up.
CFloatingBar::CFloatingBar(const QList<QAction*>& actions, QSize iconSize, QWidget* pParent)
    : QWidget(pParent, Qt::Tool | Qt::FramelessWindowHint),
      m_pCloseBox(new QToolButton(this))
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Without tracking, moves arrive only while a button is held, and the resize cursor would not
    // appear on hovering.
    setMouseTracking(true);
    for (QAction* action : actions) {
        if (action->isSeparator())
            continue;
        auto* button = new QToolButton(this);
        button->setDefaultAction(action);
        button->setIconSize(iconSize);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        m_buttons << button;
    }
    m_nColumns = static_cast<int>(m_buttons.size());
    // The caption's close box: drawn by the style as a title bar's is.
    m_pCloseBox->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_pCloseBox->setAutoRaise(true);
    m_pCloseBox->setFocusPolicy(Qt::NoFocus);
    connect(m_pCloseBox, &QToolButton::clicked, this, &CFloatingBar::closeClicked);
    Arrange();
}

QSize CFloatingBar::ButtonSize() const
{
    QSize size;
    for (const QToolButton* button : m_buttons)
        size = size.expandedTo(button->sizeHint());
    return size;
}

int CFloatingBar::CaptionHeight() const
{
    return fontMetrics().height() + 4;
}

void CFloatingBar::SetColumns(int nColumns)
{
    // A drag can ask for zero or negative columns. The inner max keeps the upper bound at 1 for an
    // empty bar, as clamp requires.
    m_nColumns = std::clamp(nColumns, 1, std::max(1, static_cast<int>(m_buttons.size())));
    Arrange();
}

void CFloatingBar::Arrange()
{
    const QSize button = ButtonSize();
    const int count = static_cast<int>(m_buttons.size());
    // Rounds up: 7 buttons in 3 columns give (7 + 2) / 3 = 3 rows. An empty bar starts with
    // m_nColumns at 0, so it must skip the division.
    const int rows = count == 0 ? 1 : (count + m_nColumns - 1) / m_nColumns;
    const int top = Border() + CaptionHeight();
    for (int i = 0; i < count; ++i) {
        m_buttons[i]->setGeometry(Border() + (i % m_nColumns) * button.width(),
                                  top + (i / m_nColumns) * button.height(), button.width(),
                                  button.height());
    }
    const int width = std::max(2 * Border() + m_nColumns * button.width(), 3 * CaptionHeight());
    const int box = CaptionHeight() - 2;
    m_pCloseBox->setGeometry(width - Border() - box, Border() + 1, box, box);
    m_pCloseBox->setIconSize(QSize(box - 4, box - 4));
    setFixedSize(width, top + rows * button.height() + Border());
}

CFloatingBar::Drag CFloatingBar::DragAt(QPoint pos) const
{
    // The sides are tested before the caption, so the caption's two ends resize instead of moving.
    if (pos.x() >= width() - Border() - 1)
        return Drag::ResizeRight;
    if (pos.x() <= Border())
        return Drag::ResizeLeft;
    if (pos.y() < Border() + CaptionHeight())
        return Drag::Move;
    return Drag::None;
}

void CFloatingBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.fillRect(QRect(Border(), Border(), width() - 2 * Border(), CaptionHeight()),
                     palette().highlight());
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CFloatingBar::mousePressEvent(QMouseEvent* pEvent)
{
    m_drag = pEvent->button() == Qt::LeftButton ? DragAt(pEvent->position().toPoint())
                                                : Drag::None;
    m_pressGlobal = pEvent->globalPosition().toPoint();
    m_pressGeometry = geometry();
}

void CFloatingBar::mouseMoveEvent(QMouseEvent* pEvent)
{
    const QPoint offset = pEvent->globalPosition().toPoint() - m_pressGlobal;
    // With no buttons ButtonSize() is a default QSize of width -1; the divisor must stay positive.
    const int buttonWidth = std::max(1, ButtonSize().width());
    switch (m_drag) {
    case Drag::None: {
        const Drag at = DragAt(pEvent->position().toPoint());
        setCursor(at == Drag::ResizeLeft || at == Drag::ResizeRight ? Qt::SizeHorCursor
                                                                     : Qt::ArrowCursor);
        break;
    }
    case Drag::Move:
        move(m_pressGeometry.topLeft() + offset);
        break;
    case Drag::ResizeRight:
        // The width the pointer asks for, in whole buttons.
        SetColumns((m_pressGeometry.width() + offset.x() - 2 * Border() + buttonWidth / 2)
                   / buttonWidth);
        break;
    case Drag::ResizeLeft: {
        SetColumns((m_pressGeometry.width() - offset.x() - 2 * Border() + buttonWidth / 2)
                   / buttonWidth);
        // Keeps the right edge still, using the width SetColumns has just set. QRect::right() is
        // left + width - 1, hence the + 1: from x 100 and width 90, shrinking to 60 moves the
        // window to 190 - 60 = 130.
        move(m_pressGeometry.right() + 1 - width(), m_pressGeometry.top());
        break;
    }
    }
}

void CFloatingBar::mouseReleaseEvent(QMouseEvent*)
{
    m_drag = Drag::None;
}

// Does not call the base handler, which would treat the second press as a mousePressEvent and
// start a drag.
void CFloatingBar::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    if (DragAt(pEvent->position().toPoint()) == Drag::Move)
        emit dockRequested();
}

bool CFloatingBar::event(QEvent* pEvent)
{
    // Prompts stop at a window: the frame's message pane shows the buttons' prompts.
    if (pEvent->type() == QEvent::StatusTip && parentWidget())
        return QCoreApplication::sendEvent(parentWidget(), pEvent);
    return QWidget::event(pEvent);
}
