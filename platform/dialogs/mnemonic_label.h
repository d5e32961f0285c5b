// SPDX-License-Identifier: MIT
// Static text as the dialog manager draws it: "&" is hidden and underlines the character
// after it, "&&" shows as one "&"; nothing else is interpreted (no rich text), blanks are
// kept, and a line break starts a new line even when the control is one line high.
#pragma once

#include <QLabel>
#include <QList>
#include <QString>

// What a text shows under the rule: the characters on screen, and the positions in them
// that are underlined. A "&" at the very end shows nothing.
struct MnemonicDisplay
{
    QString text;
    QList<qsizetype> underlined;
};

MnemonicDisplay ApplyMnemonicRule(const QString& text);

// Keeps no buddy, so the Alt key stays with the menu bar.
class CMnemonicLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CMnemonicLabel(const QString& text, QWidget* pParent = nullptr);

    // The text as it shows on screen.
    MnemonicDisplay Display() const { return ApplyMnemonicRule(text()); }

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    int DrawFlags() const;
};
