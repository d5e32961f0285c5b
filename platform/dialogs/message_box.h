// SPDX-License-Identifier: MIT
// Modal message boxes with the platform's type values and results.
#pragma once

#include "platform/commands/afx_types.h"

#include <QMessageBox>
#include <QPointer>
#include <QString>

#include <functional>

class QPushButton;
class QSpacerItem;
class QWidget;

struct MessageBoxRequest
{
    QWidget* pOwner;
    QString text;
    QString caption;
    UINT nType;
};

// The box on the screen, as its MB_ type makes it: OK, or Yes and No (then neither
// Escape nor the window's close answers it: there is no Cancel); no icons on the
// buttons; at least as wide as its caption needs in a window manager's title bar.
class CMessageBox final : public QMessageBox
{
    Q_OBJECT

public:
    explicit CMessageBox(const MessageBoxRequest& request);

    // The answer once the box has ended: IDOK, IDYES or IDNO.
    int Answer() const;
    // The width below which a title bar would cut the caption short.
    int CaptionWidth() const;

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
    void hideEvent(QHideEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    bool m_bYesNo;
    QPushButton* m_pYes = nullptr;
    QSpacerItem* m_pCaptionStrut = nullptr;
    QPointer<QWidget> m_pOwnerWindow;
    bool m_bFollowOwner = false;    // the owner is not on the screen yet
};

// Shows the box and waits for the answer: IDOK, IDYES or IDNO.
int AfxShowMessageBox(const MessageBoxRequest& request);
// Shows a box that holds up only its owner, as the system's boxes do: the program's other
// windows stay usable. onAnswer gets the answer once the box has been answered (at once
// when a test answers it); a box whose owner goes first goes with it, unanswered.
void AfxShowOwnerMessageBox(const MessageBoxRequest& request, std::function<void(int)> onAnswer);

// A box captioned with the application's title, owned by the main window.
int AfxMessageBox(const QString& text, UINT nType = MB_OK);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK);

// Where boxes go instead of the screen, for tests that answer them; an empty function
// restores the real boxes.
using MessageBoxHook = std::function<int(const MessageBoxRequest&)>;
void SetMessageBoxHook(MessageBoxHook hook);
