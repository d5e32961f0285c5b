// SPDX-License-Identifier: MIT
#include "platform/dialogs/accessible.h"

#include "platform/dialogs/mnemonic_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace {

// "&Online Help\tF1        " names "Online Help" and has the shortcut "F1".
QString MenuItemName(const QString& label)
{
    return ApplyMnemonicRule(label.section(u'\t', 0, 0)).text.trimmed();
}

QString MenuItemShortcut(const QString& label)
{
    return label.section(u'\t', 1).trimmed();
}

// A menu item, in a pop-up menu or on the menu bar.
class CMenuItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    CMenuItemAccessible(QWidget* pOwner, QAction* pAction)
        : m_pOwner(pOwner), m_pAction(pAction)
    {
    }

    bool isValid() const override { return m_pOwner && m_pAction; }
    QObject* object() const override { return m_pAction; }
    QWindow* window() const override { return m_pOwner->window()->windowHandle(); }

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_pOwner);
    }

    int childCount() const override { return m_pAction->menu() ? 1 : 0; }

    QAccessibleInterface* child(int index) const override
    {
        if (index != 0 || !m_pAction->menu())
            return nullptr;
        return QAccessible::queryAccessibleInterface(m_pAction->menu());
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && m_pAction->menu() && child->object() == m_pAction->menu() ? 0 : -1;
    }

    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: return MenuItemName(m_pAction->text());
        case QAccessible::Accelerator: return MenuItemShortcut(m_pAction->text());
        default: return {};
        }
    }

    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        QRect area;
        if (auto* menu = qobject_cast<QMenu*>(m_pOwner))
            area = menu->actionGeometry(m_pAction);
        else if (auto* bar = qobject_cast<QMenuBar*>(m_pOwner))
            area = bar->actionGeometry(m_pAction);
        return QRect(m_pOwner->mapToGlobal(area.topLeft()), area.size());
    }

    QAccessible::Role role() const override
    {
        return m_pAction->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.disabled = !m_pAction->isEnabled();
        s.invisible = !m_pAction->isVisible();
        s.checkable = m_pAction->isCheckable();
        s.checked = m_pAction->isChecked();
        s.hasPopup = m_pAction->menu() != nullptr;
        s.focusable = true;
        if (auto* menu = qobject_cast<QMenu*>(m_pOwner))
            s.focused = s.selected = menu->activeAction() == m_pAction;
        else if (auto* bar = qobject_cast<QMenuBar*>(m_pOwner))
            s.focused = s.selected = bar->activeAction() == m_pAction;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override
    {
        if (m_pAction->isSeparator() || !m_pAction->isEnabled())
            return {};
        return {m_pAction->menu() ? showMenuAction() : pressAction()};
    }

    void doAction(const QString& name) override
    {
        if (!m_pAction->isEnabled())
            return;
        if (name == pressAction()) {
            m_pAction->trigger();
        } else if (name == showMenuAction()) {
            if (auto* menu = qobject_cast<QMenu*>(m_pOwner))
                menu->setActiveAction(m_pAction);
            else if (auto* bar = qobject_cast<QMenuBar*>(m_pOwner))
                bar->setActiveAction(m_pAction);
        }
    }

    QStringList keyBindingsForAction(const QString& name) const override
    {
        const QString shortcut = MenuItemShortcut(m_pAction->text());
        if (name != pressAction() || shortcut.isEmpty())
            return {};
        return {shortcut};
    }

private:
    QPointer<QWidget> m_pOwner;
    QPointer<QAction> m_pAction;
};

// A static text: its name is what it shows, and a value names its caption as its label.
class CStaticTextAccessible final : public QAccessibleWidget
{
public:
    explicit CStaticTextAccessible(CMnemonicLabel* pLabel)
        : QAccessibleWidget(pLabel, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return Label()->Display().text;
        return QAccessibleWidget::text(t);
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found =
            QAccessibleWidget::relations(match);
        if ((match & QAccessible::Label) && Label()->Caption())
            found.append({QAccessible::queryAccessibleInterface(Label()->Caption()),
                          QAccessible::Label});
        if (match & QAccessible::Labelled) {
            const QList<CMnemonicLabel*> siblings =
                Label()->parentWidget()->findChildren<CMnemonicLabel*>(
                    QString(), Qt::FindDirectChildrenOnly);
            for (CMnemonicLabel* value : siblings)
                if (value->Caption() == Label())
                    found.append({QAccessible::queryAccessibleInterface(value),
                                  QAccessible::Labelled});
        }
        return found;
    }

private:
    CMnemonicLabel* Label() const { return static_cast<CMnemonicLabel*>(widget()); }
};

// A dialog (a CDialog, known by its class name alone) whose children are read in template
// order, except that each value comes right after the caption that labels it.
class CDialogAccessible final : public QAccessibleWidget
{
public:
    explicit CDialogAccessible(QWidget* pDialog)
        : QAccessibleWidget(pDialog, QAccessible::Dialog)
    {
    }

    int childCount() const override { return static_cast<int>(ReadingOrder().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> order = ReadingOrder();
        if (index < 0 || index >= order.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(order.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        const auto* pWidget = qobject_cast<const QWidget*>(child->object());
        return static_cast<int>(ReadingOrder().indexOf(const_cast<QWidget*>(pWidget)));
    }

private:
    QList<QWidget*> ReadingOrder() const
    {
        QList<QWidget*> shown;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child && !child->isWindow() && !child->isHidden())
                shown << child;
        }
        QList<QWidget*> order;
        for (QWidget* child : shown) {
            auto* label = qobject_cast<CMnemonicLabel*>(child);
            if (label && label->Caption() && shown.contains(label->Caption()))
                continue;
            order << child;
            for (QWidget* other : shown) {
                auto* value = qobject_cast<CMnemonicLabel*>(other);
                if (value && value->Caption() == child)
                    order << value;
            }
        }
        return order;
    }
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (className == QLatin1String("QAction")) {
        auto* action = static_cast<QAction*>(object);
        for (QObject* owner : action->associatedObjects())
            if (qobject_cast<QMenu*>(owner) || qobject_cast<QMenuBar*>(owner))
                return new CMenuItemAccessible(static_cast<QWidget*>(owner), action);
        return nullptr;
    }
    if (className == QLatin1String("CMnemonicLabel"))
        return new CStaticTextAccessible(static_cast<CMnemonicLabel*>(object));
    if (className == QLatin1String("CDialog"))
        return new CDialogAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void InstallAccessibleFactories()
{
    static const bool s_bInstalled = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)s_bInstalled;
}
