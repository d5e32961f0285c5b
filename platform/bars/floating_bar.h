// SPDX-License-Identifier: MIT
// A toolbar that floats: a small window of its own with a caption, a close box that hides
// it, and edges that reshape its buttons into as many rows as the width leaves room for.
// A double click on the caption docks the bar again.
#pragma once

#include <QWidget>

#include <vector>

class QAction;
class QToolButton;

class CFloatingBar : public QWidget
{
    Q_OBJECT

public:
    // The buttons show these actions, so their state follows the docked bar's. pParent:
    // the frame, whose keys stay in force while the focus is here.
    CFloatingBar(const QList<QAction*>& actions, QSize iconSize, QWidget* pParent);

    // Lays the buttons out in this many to a row and fits the window round them.
    void SetColumns(int nColumns);
    int Columns() const { return m_nColumns; }
    QToolButton* CloseBox() const { return m_pCloseBox; }
    QList<QToolButton*> Buttons() const { return m_buttons; }
    int CaptionHeight() const;

signals:
    void closeClicked();   // the close box
    void dockRequested();  // a double click on the caption

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    bool event(QEvent* pEvent) override;

private:
    enum class Drag
    {
        None,
        Move,
        ResizeRight,
        ResizeLeft,
    };

    QSize ButtonSize() const;
    int Border() const { return 3; }
    Drag DragAt(QPoint pos) const;
    void Arrange();

    QList<QToolButton*> m_buttons;
    QToolButton* m_pCloseBox;
    int m_nColumns;
    Drag m_drag = Drag::None;
    QPoint m_pressGlobal;
    QRect m_pressGeometry;
};
