// SPDX-License-Identifier: MIT
#include "platform/bars/menu_bar.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QStatusTipEvent>
#include <QStyle>
#include <QStyleOptionMenuItem>

namespace {

QImage Drawn(const QStyle& style, QStyleOptionMenuItem option, const QWidget* pWidget)
{
    // The bar places its titles after it has asked for their options.
    option.rect = QRect(QPoint(0, 0), option.fontMetrics.size(Qt::TextShowMnemonic, option.text)
                                          + QSize(16, 8));
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    style.drawControl(QStyle::CE_MenuBarItem, &option, &painter, pWidget);
    return image;
}

// Whether the style draws a title that is highlighted, with no menu open, other than a
// plain one. Some (the toolkit's default among them) highlight a title only while its
// menu is open or the pointer presses it.
bool ShowsHighlight(const QStyle& style, const QStyleOptionMenuItem& highlighted,
                    const QWidget* pWidget)
{
    QStyleOptionMenuItem plain = highlighted;
    plain.state.setFlag(QStyle::State_Selected, false);
    return Drawn(style, highlighted, pWidget) != Drawn(style, plain, pWidget);
}

void TellParentsOfNoPrompt(QWidget& widget)
{
    QStatusTipEvent tip{QString()};
    QCoreApplication::sendEvent(&widget, &tip);
}

} // namespace

void CMenuBar::initStyleOption(QStyleOptionMenuItem* pOption, const QAction* pAction) const
{
    QMenuBar::initStyleOption(pOption, pAction);
    // The bar has the keyboard only in its keyboard mode. A title highlighted there that
    // the style would draw as any other is drawn as an open one is.
    const bool bKeyboardHighlight = hasFocus() && pOption->state.testFlag(QStyle::State_Selected)
                                    && !pOption->state.testFlag(QStyle::State_Sunken);
    if (bKeyboardHighlight && !ShowsHighlight(*style(), *pOption, this))
        pOption->state |= QStyle::State_Sunken;
}

void CMenuBar::focusInEvent(QFocusEvent* pEvent)
{
    QMenuBar::focusInEvent(pEvent);
    // The keyboard mode begins: the frame's message pane follows it.
    TellParentsOfNoPrompt(*this);
}

void CMenuBar::focusOutEvent(QFocusEvent* pEvent)
{
    QMenuBar::focusOutEvent(pEvent);
    TellParentsOfNoPrompt(*this);
}
