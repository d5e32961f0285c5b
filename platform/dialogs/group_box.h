// SPDX-License-Identifier: MIT
// A group box as the dialog manager draws it: the frame's top line runs through the middle
// of the caption, which stands on the line near its left end, in every widget style; the
// templates' rectangles are laid out for that.
#pragma once

#include <QGroupBox>

class CGroupBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit CGroupBox(const QString& title, QWidget* pParent = nullptr);

    // Where the caption stands, in the box's coordinates.
    QRect CaptionRect() const;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
};
