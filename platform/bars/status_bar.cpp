// SPDX-License-Identifier: MIT
#include "platform/bars/status_bar.h"

#include "platform/commands/cmd_target.h"
#include "platform/kernel/display_text.h"
#include "platform/resources/string_table.h"

#include <QLabel>
#include <QTimerEvent>

namespace {

// Space between a pane's frame and its text, on each side.
constexpr int kPaneMargin = 3;

// Stands for one pane while a command's update handler runs: what the handler sets through the
// CCmdUI interface lands on the pane at m_nIndex. It is made afresh for each pane in OnUpdateCmdUI
// and lives for one update.
class CStatusCmdUI final : public CCmdUI
{
public:
    CStatusCmdUI(CStatusBar& bar, int nIndex, UINT nID)
        : CCmdUI(nID), m_bar(bar), m_nIndex(nIndex)
    {
    }

    void Enable(bool bOn) override { m_bar.EnablePane(m_nIndex, bOn); }
    void SetText(const std::string& text) override
    {
        m_bar.SetPaneText(m_nIndex, AnsiToQString(text));
    }

private:
    CStatusBar& m_bar;
    int m_nIndex;
};

} // namespace

CStatusBar::CStatusBar(QWidget* pParent) : QStatusBar(pParent)
{
    setObjectName(QStringLiteral("statusbar"));
    setSizeGripEnabled(true);
}

// Works in two passes. The first finds every string and may fail; only then does the second
// replace the panes, so a missing string leaves the bar as it was.
bool CStatusBar::SetIndicators(std::span<const UINT> ids)
{
    std::vector<QString> texts;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Only a leading separator stands for the message pane and needs no string. One further
        // along is looked up like any other identifier.
        if (ids[i] == ID_SEPARATOR && i == 0) {
            texts.emplace_back();
            continue;
        }
        const std::string* text = FindResString(ids[i]);
        if (!text)
            return false;
        texts.push_back(AnsiToQString(*text));
    }

    for (Pane& pane : m_panes) {
        // removeWidget only takes the label out of the bar and hides it, so the label is deleted
        // separately.
        removeWidget(pane.pLabel);
        delete pane.pLabel;
    }
    m_panes.clear();

    for (std::size_t i = 0; i < ids.size(); ++i) {
        auto* label = new QLabel(this);
        Pane pane{ids[i], 0, 0, texts[i], true, label};
        if (i == 0 && pane.nID == ID_SEPARATOR) {
            // The message pane: one label for the idle text and the prompts alike.
            m_strIdleMessage = AnsiToQString(LoadResString(AFX_IDS_IDLEMESSAGE));
            label->setText(m_strIdleMessage);
            // The stretch of 1 gives this label the width the indicators leave over. It gets no
            // frame and no fixed width, as it doesn't go through ShowPane here.
            addWidget(label, 1);
        } else {
            label->setFrameShape(QFrame::Panel);
            label->setFrameShadow(QFrame::Sunken);
            label->setAlignment(Qt::AlignCenter);
            // The width comes from the initial text and stays when the text is changed or blanked,
            // so the neighbouring panes don't shift.
            pane.cxWidth = fontMetrics().horizontalAdvance(pane.text);
            addPermanentWidget(label);
            ShowPane(pane);
        }
        m_panes.push_back(pane);
    }
    return true;
}

void CStatusBar::SetMessageText(const QString& text)
{
    // A bar without a leading message pane ignores the text.
    if (!m_panes.empty() && m_panes.front().nID == ID_SEPARATOR)
        m_panes.front().pLabel->setText(text);
}

void CStatusBar::SetIdleMessage()
{
    SetMessageText(m_strIdleMessage);
}

QString CStatusBar::MessageText() const
{
    if (m_panes.empty() || m_panes.front().nID != ID_SEPARATOR)
        return {};
    // Read from the label, because prompts are never stored in the pane's own text.
    return m_panes.front().pLabel->text();
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    // at() throws for an index out of range; a negative one becomes a huge value in the cast and
    // throws as well.
    const Pane& pane = m_panes.at(static_cast<std::size_t>(nIndex));
    nID = pane.nID;
    nStyle = pane.nStyle;
    cxWidth = pane.cxWidth;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    Pane& pane = m_panes.at(static_cast<std::size_t>(nIndex));
    pane.nID = nID;
    pane.nStyle = nStyle;
    // The new identifier counts from the next OnUpdateCmdUI, which picks the handler by it.
    if (pane.cxWidth != cxWidth) {
        pane.cxWidth = cxWidth;
        ShowPane(pane);
    }
}

void CStatusBar::SetPaneText(int nIndex, const QString& text)
{
    Pane& pane = m_panes.at(static_cast<std::size_t>(nIndex));
    // The text of a disabled pane is kept here and appears once the pane is enabled. The equality
    // test spares the label needless work, since the update handlers set the text again and again.
    if (pane.text != text) {
        pane.text = text;
        ShowPane(pane);
    }
}

QString CStatusBar::GetPaneText(int nIndex) const
{
    return m_panes.at(static_cast<std::size_t>(nIndex)).text;
}

bool CStatusBar::IsPaneEnabled(int nIndex) const
{
    return m_panes.at(static_cast<std::size_t>(nIndex)).bEnabled;
}

void CStatusBar::EnablePane(int nIndex, bool bOn)
{
    Pane& pane = m_panes.at(static_cast<std::size_t>(nIndex));
    if (pane.bEnabled != bOn) {
        pane.bEnabled = bOn;
        ShowPane(pane);
    }
}

QLabel* CStatusBar::PaneLabel(int nIndex) const
{
    return m_panes.at(static_cast<std::size_t>(nIndex)).pLabel;
}

void CStatusBar::ShowPane(const Pane& pane)
{
    const int frame = 2 * pane.pLabel->frameWidth();
    // The width covers text, margins and frame: a text 30 wide in a frame 1 wide gives 30 + 6 + 2
    // = 38. A disabled pane keeps this width and only loses its text.
    pane.pLabel->setFixedWidth(pane.cxWidth + 2 * kPaneMargin + frame);
    pane.pLabel->setText(pane.bEnabled ? pane.text : QString());
}

void CStatusBar::OnUpdateCmdUI(CCmdTarget& target)
{
    for (int i = 0; i < GetCount(); ++i) {
        const Pane& pane = m_panes[static_cast<std::size_t>(i)];
        if (i == 0 && pane.nID == ID_SEPARATOR)
            continue;
        CStatusCmdUI cmdUI(*this, i, pane.nID);
        cmdUI.DoUpdate(target);
    }
}

bool CStatusBar::SetTimer(int nElapseMs)
{
    // Starting a timer that already runs restarts it with the new interval.
    m_timer.start(nElapseMs, this);
    return m_timer.isActive();
}

void CStatusBar::timerEvent(QTimerEvent* event)
{
    // Taking the tick from the queue is what counts: the idle pass that follows
    // refreshes the panes.
    if (event->timerId() != m_timer.timerId())
        QStatusBar::timerEvent(event);
}
