// SPDX-License-Identifier: MIT
#include "platform/dialogs/picture_label.h"

#include "platform/kernel/picture_drawing.h"

#include <QPainter>

CPictureLabel::CPictureLabel(const QImage& picture, QWidget* pParent)
    : QLabel(pParent), m_picture(picture)
{
    // Held as the label's own too: its size hint and what a screen reader is told come
    // from it.
    setPixmap(QPixmap::fromImage(picture));
}

void CPictureLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawPicture(painter, QRect(QPoint(0, 0), m_picture.size()), m_picture);
}
