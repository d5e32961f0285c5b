// SPDX-License-Identifier: MIT
#include "platform/app/frame_accessible.h"

#include "platform/app/doc_view.h"
#include "platform/app/frame_wnd.h"
#include "platform/bars/status_bar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>

namespace {

// The page of a frame: it shows the frame's document, and holds the keyboard.
class CViewAccessible final : public QAccessibleWidget
{
public:
    explicit CViewAccessible(CView* pView) : QAccessibleWidget(pView, QAccessible::Pane) {}

    QString text(QAccessible::Text t) const override
    {
        const auto* pFrame = dynamic_cast<const CFrameWnd*>(widget()->window());
        if (t != QAccessible::Name || !pFrame || !pFrame->GetActiveDocument())
            return QAccessibleWidget::text(t);
        return pFrame->GetActiveDocument()->GetTitle();
    }
};

// A pane of the status bar: named by its text, which an indicator keeps while it shows
// nothing ("CAP" with Caps Lock off), and then hidden, as its text is. Made as the pane's
// label is, before the bar lists it: the pane is looked up as it is read.
class CStatusPaneAccessible final : public QAccessibleWidget
{
public:
    CStatusPaneAccessible(QLabel* pLabel, const CStatusBar* pBar)
        : QAccessibleWidget(pLabel, QAccessible::StaticText), m_pBar(pBar)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        const int nIndex = Indicator();
        return nIndex < 0 ? static_cast<QLabel*>(widget())->text()
                          : m_pBar->GetPaneText(nIndex);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const int nIndex = Indicator();
        if (nIndex >= 0 && !m_pBar->IsPaneEnabled(nIndex))
            s.invisible = true;
        return s;
    }

private:
    // The pane's index when it is an indicator, not the message pane; -1 otherwise.
    int Indicator() const
    {
        for (int i = 0; m_pBar && i < m_pBar->GetCount(); ++i) {
            if (m_pBar->PaneLabel(i) != widget())
                continue;
            UINT nID = 0;
            UINT nStyle = 0;
            int cxWidth = 0;
            m_pBar->GetPaneInfo(i, nID, nStyle, cxWidth);
            return i == 0 && nID == ID_SEPARATOR ? -1 : i;
        }
        return -1;
    }

    QPointer<const CStatusBar> m_pBar;
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (className == QLatin1String("CView"))
        return new CViewAccessible(static_cast<CView*>(object));
    if (className == QLatin1String("QLabel")) {
        auto* pLabel = static_cast<QLabel*>(object);
        if (auto* pBar = qobject_cast<const CStatusBar*>(pLabel->parentWidget()))
            return new CStatusPaneAccessible(pLabel, pBar);
        return nullptr;
    }
    if (className == QLatin1String("QToolBarSeparator"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Separator);
    // A title card, shown at start-up, is a window of its own.
    if (className == QLatin1String("QWidget")
        && static_cast<QWidget*>(object)->windowType() == Qt::SplashScreen)
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

void InstallFrameAccessibility()
{
    static const bool s_bInstalled = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)s_bInstalled;
}
