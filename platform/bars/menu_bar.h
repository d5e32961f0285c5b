// SPDX-License-Identifier: MIT
// The frame's menu bar: in its keyboard mode (F10, Alt) the highlighted title shows as
// highlighted under every style, and the title highlighted from the keyboard counts as a
// menu item browsed, which has no prompt.
#pragma once

#include <QMenuBar>

class CMenuBar final : public QMenuBar
{
public:
    explicit CMenuBar(QWidget* pParent) : QMenuBar(pParent) {}

protected:
    void initStyleOption(QStyleOptionMenuItem* pOption, const QAction* pAction) const override;
    void focusInEvent(QFocusEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;
};
