// SPDX-License-Identifier: MIT
// A picture control: a label that shows a picture by the program's rule for pictures at
// every scale (picture_drawing.h), where a plain label would smooth it or repeat rows.
#pragma once

#include <QImage>
#include <QLabel>

class CPictureLabel final : public QLabel
{
    Q_OBJECT

public:
    CPictureLabel(const QImage& picture, QWidget* pParent);

    // The picture's size in the toolkit's pixels.
    QSize PictureSize() const { return m_picture.size(); }

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    QImage m_picture;
};
