// SPDX-License-Identifier: MIT
#include "platform/dialogs/mnemonic_label.h"

#include "platform/dialogs/accessible.h"

#include <QPainter>
#include <QStyle>

MnemonicDisplay ApplyMnemonicRule(const QString& text)
{
    MnemonicDisplay display;
    display.text.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            // Steps past the "&", so the character after it, even another "&", is taken as plain
            // text; at the end there is none to read.
            if (++i == text.size())
                break;
            // Taken before the append, the size is the index the character is about to get:
            // "A&&B&C" shows as "A&BC" with 3 underlined.
            if (text[i] != u'&')
                display.underlined.append(display.text.size());
        }
        display.text.append(text[i]);
    }
    return display;
}

CMnemonicLabel::CMnemonicLabel(const QString& text, QWidget* pParent)
    : QLabel(text, pParent)
{
    InstallAccessibleFactories();
    setTextFormat(Qt::PlainText);
    // A static draws from its top edge: a second line falls below a one-line control.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

int CMnemonicLabel::DrawFlags() const
{
    // QLabel handles "&" as a mnemonic only when it has a buddy, so the flag is set here.
    int flags = int(alignment()) | Qt::TextShowMnemonic | Qt::TextExpandTabs;
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    return flags;
}

void CMnemonicLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, contentsRect(), DrawFlags(), palette(), isEnabled(),
                          text(), foregroundRole());
}
