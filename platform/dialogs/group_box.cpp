// SPDX-License-Identifier: MIT
#include "platform/dialogs/group_box.h"

#include "platform/dialogs/mnemonic_label.h"

#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

CGroupBox::CGroupBox(const QString& title, QWidget* pParent) : QGroupBox(title, pParent)
{
}

QRect CGroupBox::CaptionRect() const
{
    const QFontMetrics metrics = fontMetrics();
    const int width = metrics.horizontalAdvance(ApplyMnemonicRule(title()).text);
    return QRect(metrics.averageCharWidth(), 0, width, metrics.height());
}

void CGroupBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Drawn here rather than by the style: some styles move the frame below the caption.
    const QRect frame = rect().adjusted(0, fontMetrics().height() / 2, 0, 0);
    qDrawShadeRect(&painter, frame, palette(), true, 1, 0);

    if (title().isEmpty())
        return;
    // The caption interrupts the line.
    const QRect caption = CaptionRect();
    painter.fillRect(caption, palette().brush(backgroundRole()));
    style()->drawItemText(&painter, caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic,
                          palette(), isEnabled(), title(), QPalette::WindowText);
}
