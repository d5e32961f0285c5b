// SPDX-License-Identifier: MIT
// The status bar: the message pane and the indicator panes, each named by an identifier
// whose string gives its initial text and width.
#pragma once

#include "platform/commands/afx_types.h"

#include <QBasicTimer>
#include <QStatusBar>

#include <span>
#include <vector>

class CCmdTarget;
class QLabel;

class CStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit CStatusBar(QWidget* pParent);

    // Replaces the panes; the first is the message pane when its identifier is
    // ID_SEPARATOR. False, with the old panes kept, when a pane has no string.
    bool SetIndicators(std::span<const UINT> ids);

    int GetCount() const { return static_cast<int>(m_panes.size()); }
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    // A new width lays the panes out again; the same width changes nothing.
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    void SetPaneText(int nIndex, const QString& text);
    QString GetPaneText(int nIndex) const;
    // Whether a pane shows its text: a disabled pane shows none.
    bool IsPaneEnabled(int nIndex) const;
    void EnablePane(int nIndex, bool bOn);
    QLabel* PaneLabel(int nIndex) const;

    // The message pane: a prompt, or nothing at all while a menu item without one is
    // highlighted; its idle text otherwise. Prompts and the idle text start at one place.
    void SetMessageText(const QString& text);
    void SetIdleMessage();
    QString MessageText() const;
    // Whether the message pane shows its idle text, not a prompt.
    bool IsIdle() const { return MessageText() == m_strIdleMessage; }

    // Runs the update handler of each pane after the message pane.
    void OnUpdateCmdUI(CCmdTarget& target);

    // A timer whose only effect is to wake the event loop, and so the idle pass.
    bool SetTimer(int nElapseMs);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    struct Pane
    {
        UINT nID;
        UINT nStyle;
        int cxWidth;
        QString text;
        bool bEnabled;
        QLabel* pLabel;
    };

    void ShowPane(const Pane& pane);

    std::vector<Pane> m_panes;
    QString m_strIdleMessage;
    QBasicTimer m_timer;
};
