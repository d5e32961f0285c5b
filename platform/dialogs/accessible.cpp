// SPDX-License-Identifier: MIT
#include "platform/dialogs/accessible.h"

#include "platform/dialogs/dialog.h"
#include "platform/dialogs/group_box.h"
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
    // Only the part before the first tab is the name. A label without a tab is taken whole, and
    // the mnemonic rule then deals with the ampersand before the blanks around the text go.
    return ApplyMnemonicRule(label.section(u'\t', 0, 0)).text.trimmed();
}

QString MenuItemShortcut(const QString& label)
{
    // Takes everything after the first tab, so a label without one gives an empty string, which
    // keyBindingsForAction reports as no key at all.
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

    // Other methods here, such as text, rect and state, dereference both pointers without a test,
    // so a caller has to ask this first once a menu may have been torn down.
    bool isValid() const override { return m_pOwner && m_pAction; }
    QObject* object() const override { return m_pAction; }
    QWindow* window() const override { return m_pOwner->window()->windowHandle(); }

    QAccessibleInterface* parent() const override
    {
        // The tree runs from the menu or bar to the item, and from the item to its submenu; the
        // menu or bar answers through whatever interface is registered for it.
        return QAccessible::queryAccessibleInterface(m_pOwner);
    }

    // A submenu is the item's one possible child. The methods child and indexOfChild keep to the
    // same rule, so index 0 is valid exactly when this returns 1.
    int childCount() const override { return m_pAction->menu() ? 1 : 0; }

    QAccessibleInterface* child(int index) const override
    {
        if (index != 0 || !m_pAction->menu())
            return nullptr;
        return QAccessible::queryAccessibleInterface(m_pAction->menu());
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Compared by the object behind the interface, not by interface pointer; a null child or
        // an item without a submenu gives -1.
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

    // The label belongs to the action, so a request from outside to change it is ignored.
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        // The geometry is in the owner's own coordinates, while an accessibility client expects
        // screen coordinates; hence the mapping of the corner below, with the size kept.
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
        // Built from the action anew on each call, so nothing here has to be kept in step when an
        // action is enabled, checked or hidden.
        QAccessible::State s;
        s.disabled = !m_pAction->isEnabled();
        s.invisible = !m_pAction->isVisible();
        s.checkable = m_pAction->isCheckable();
        s.checked = m_pAction->isChecked();
        s.hasPopup = m_pAction->menu() != nullptr;
        s.focusable = true;
        // Items are not widgets and never hold the keyboard focus themselves. The owner's active
        // action stands in for it, and sets both focused and selected.
        if (auto* menu = qobject_cast<QMenu*>(m_pOwner))
            s.focused = s.selected = menu->activeAction() == m_pAction;
        else if (auto* bar = qobject_cast<QMenuBar*>(m_pOwner))
            s.focused = s.selected = bar->activeAction() == m_pAction;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the result is an untyped pointer, and with two base classes it must
        // point at the action part of this object, not at its start.
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override
    {
        if (m_pAction->isSeparator() || !m_pAction->isEnabled())
            return {};
        // One action at most is offered: an item with a submenu can be opened, any other enabled
        // item pressed. Separators and disabled items offer none.
        return {m_pAction->menu() ? showMenuAction() : pressAction()};
    }

    void doAction(const QString& name) override
    {
        // Tested again here, since the item may have been disabled after a client read its action
        // names.
        if (!m_pAction->isEnabled())
            return;
        if (name == pressAction()) {
            m_pAction->trigger();
        } else if (name == showMenuAction()) {
            // The submenu is not popped up directly: the menu or bar that holds the item is asked
            // to make it the active one.
            if (auto* menu = qobject_cast<QMenu*>(m_pOwner))
                menu->setActiveAction(m_pAction);
            else if (auto* bar = qobject_cast<QMenuBar*>(m_pOwner))
                bar->setActiveAction(m_pAction);
        }
    }

    QStringList keyBindingsForAction(const QString& name) const override
    {
        // The key belongs to pressing the item, so "Save\tCtrl+S" gives "Ctrl+S" for the press
        // action and nothing for any other name.
        const QString shortcut = MenuItemShortcut(m_pAction->text());
        if (name != pressAction() || shortcut.isEmpty())
            return {};
        return {shortcut};
    }

private:
    // Guarded pointers: an interface can outlive its menu or action, and these then turn null,
    // which isValid reports.
    QPointer<QWidget> m_pOwner;
    QPointer<QAction> m_pAction;
};

using Relations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;

// The dynamic property that MarkAsLiveText sets and IsLiveText reads; the mark thus lives on the
// widget and goes with it.
constexpr char kLiveText[] = "fablorLiveText";

bool IsLiveText(const QWidget& text)
{
    // A widget that was never marked has no such property, and the invalid value reads as false.
    return text.property(kLiveText).toBool();
}

const CDialog* DialogOf(const QWidget* pControl)
{
    // Looks at the direct parent alone: a control nested inside another widget, or without a
    // parent, gives null.
    return qobject_cast<const CDialog*>(pControl->parentWidget());
}

// What a control of a dialog shows as text, blanks around it left out.
QString ShownText(const QWidget* pControl)
{
    if (const auto* pLabel = qobject_cast<const CMnemonicLabel*>(pControl))
        return pLabel->Display().text.trimmed();
    if (const auto* pGroup = qobject_cast<const CGroupBox*>(pControl))
        return ApplyMnemonicRule(pGroup->title()).text.trimmed();
    // Buttons, icons and frames give an empty string, which keeps them out of the dialog's
    // description.
    return {};
}

// The controls of its dialog that name a control, and those that it names.
Relations DialogRelations(const QWidget* pControl, QAccessible::Relation match)
{
    Relations found;
    const CDialog* pDialog = DialogOf(pControl);
    if (!pDialog)
        return found;
    // Each pair can answer from either end. Where caption A labels value B, asking for B finds A
    // as its Label, and asking for A finds B as Labelled, each only if the match mask asks for
    // that relation.
    for (const CDialog::Label& label : pDialog->ControlLabels()) {
        if ((match & QAccessible::Label) && label.pControl == pControl)
            found.append({QAccessible::queryAccessibleInterface(label.pLabel),
                          QAccessible::Label});
        if ((match & QAccessible::Labelled) && label.pLabel == pControl)
            found.append({QAccessible::queryAccessibleInterface(label.pControl),
                          QAccessible::Labelled});
    }
    return found;
}

// A control of a dialog with the names that its dialog gives it and them.
class CDialogControlAccessible : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    Relations relations(QAccessible::Relation match) const override
    {
        // The dialog's pairs are added to those the toolkit finds itself, which stay first in the
        // list.
        return QAccessibleWidget::relations(match) + DialogRelations(widget(), match);
    }
};

// A static text: its name is what it shows.
class CStaticTextAccessible final : public CDialogControlAccessible
{
public:
    explicit CStaticTextAccessible(CMnemonicLabel* pLabel)
        : CDialogControlAccessible(pLabel, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<CMnemonicLabel*>(widget())->Display().text;
        return QAccessibleWidget::text(t);
    }

    QAccessible::Role role() const override
    {
        // Worked out on each call, so a mark set after this object was made still counts; the role
        // given to the constructor does not decide it.
        return IsLiveText(*widget()) ? QAccessible::Notification : QAccessible::StaticText;
    }
};

// A group box, named by its caption.
class CGroupBoxAccessible final : public CDialogControlAccessible
{
public:
    explicit CGroupBoxAccessible(CGroupBox* pGroup)
        : CDialogControlAccessible(pGroup, QAccessible::Grouping)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return ApplyMnemonicRule(static_cast<CGroupBox*>(widget())->title()).text;
        return QAccessibleWidget::text(t);
    }
};

// An icon of a dialog, named by the text nearest to it of those that name it.
class CIconAccessible final : public CDialogControlAccessible
{
public:
    explicit CIconAccessible(QWidget* pIcon)
        : CDialogControlAccessible(pIcon, QAccessible::Graphic)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        // The dialog lists an icon's labels nearest first.
        if (const CDialog* pDialog = DialogOf(widget())) {
            // The first pair that names this icon decides, so the order of the dialog's list
            // matters here.
            for (const CDialog::Label& label : pDialog->ControlLabels())
                if (label.pControl == widget())
                    return ShownText(label.pLabel);
        }
        return {};
    }
};

// A dialog whose children are read in template order, except that each value comes right
// after the caption that labels it. A screen reader reads a dialog's unlabelled texts as it
// opens, and its description, and speaks a live text as it shows: the description holds
// the rest of what its texts say, in that order, each value after its caption.
class CDialogAccessible final : public QAccessibleWidget
{
public:
    explicit CDialogAccessible(QWidget* pDialog)
        : QAccessibleWidget(pDialog, QAccessible::Dialog)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Description)
            return QAccessibleWidget::text(t);
        QStringList lines;
        for (QWidget* child : ReadingOrder()) {
            // A value is told on its caption's line below, and a child without text has nothing to
            // tell.
            if (CaptionOf(child) || ShownText(child).isEmpty())
                continue;
            // Left out is what the reader speaks by itself: live texts, and texts in no label
            // relation. A group box is kept even without a relation.
            const bool bToldElse = IsLiveText(*child)
                || (!qobject_cast<CGroupBox*>(child)
                    && DialogRelations(child, QAccessible::AllRelations).isEmpty());
            if (bToldElse)
                continue;
            QStringList line{ShownText(child)};
            for (QWidget* value : ValuesOf(child))
                line << ShownText(value);
            // An empty value would leave a doubled blank: "Size", "" and "10" must join to "Size
            // 10".
            line.removeAll(QString());
            lines << line.join(u' ');
        }
        return lines.join(u'\n');
    }

    // The order is computed afresh for each query, so an index holds only until a control is
    // shown, hidden, added or removed.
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
        // An object that is no widget casts to null, which the order never contains, so the result
        // is -1. The const is dropped just to match the list's element type.
        const auto* pWidget = qobject_cast<const QWidget*>(child->object());
        return static_cast<int>(ReadingOrder().indexOf(const_cast<QWidget*>(pWidget)));
    }

private:
    // Holds because Factory makes this interface for CDialog objects alone, including classes
    // derived from it.
    const CDialog* Dialog() const { return static_cast<const CDialog*>(widget()); }

    // The caption of a value, or null.
    QWidget* CaptionOf(const QWidget* pControl) const
    {
        for (const CDialog::Label& label : Dialog()->ControlLabels())
            if (label.kind == LabelKind::Caption && label.pControl == pControl)
                return label.pLabel;
        return nullptr;
    }

    QList<QWidget*> ValuesOf(const QWidget* pCaption) const
    {
        // A caption may label several values; they come in the order of the dialog's list.
        QList<QWidget*> values;
        for (const CDialog::Label& label : Dialog()->ControlLabels())
            if (label.kind == LabelKind::Caption && label.pLabel == pCaption)
                values << label.pControl;
        return values;
    }

    QList<QWidget*> ReadingOrder() const
    {
        QList<QWidget*> shown;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            // Tests isHidden and not isVisible: before the dialog itself shows, no child is
            // visible, yet those not hidden explicitly already belong to the order. Child windows,
            // such as a dialog owned by this one, are not its controls.
            if (child && !child->isWindow() && !child->isHidden())
                shown << child;
        }
        QList<QWidget*> order;
        for (QWidget* child : shown) {
            // A value waits for its caption's turn, but keeps its own place when that caption is
            // hidden. Children made as captions A and B, then values a and b, come out as A, a, B,
            // b.
            if (QWidget* caption = CaptionOf(child); caption && shown.contains(caption))
                continue;
            order << child;
            for (QWidget* value : ValuesOf(child))
                if (shown.contains(value))
                    order << value;
        }
        return order;
    }
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    // The toolkit asks with the object's own class name and then those of its base classes, so
    // derived classes match too, and the casts below rest on that name.
    if (className == QLatin1String("QAction")) {
        auto* action = static_cast<QAction*>(object);
        // An action may sit in several places; the first menu or menu bar found becomes the item's
        // owner. One that is in neither, as on a tool bar alone, gets no interface from here.
        for (QObject* owner : action->associatedObjects())
            if (qobject_cast<QMenu*>(owner) || qobject_cast<QMenuBar*>(owner))
                return new CMenuItemAccessible(static_cast<QWidget*>(owner), action);
        return nullptr;
    }
    if (className == QLatin1String("CMnemonicLabel"))
        return new CStaticTextAccessible(static_cast<CMnemonicLabel*>(object));
    if (className == QLatin1String("CGroupBox"))
        return new CGroupBoxAccessible(static_cast<CGroupBox*>(object));
    if (className == QLatin1String("CPictureLabel"))
        return new CIconAccessible(static_cast<QWidget*>(object));
    if (className == QLatin1String("CDialog"))
        return new CDialogAccessible(static_cast<CDialog*>(object));
    // Null leaves the object to the other factories and the toolkit's own interfaces.
    return nullptr;
}

} // namespace

void InstallAccessibleFactories()
{
    // The initialiser of a local static runs once, so every CDialog constructor can call this
    // without installing the factory again.
    static const bool s_bInstalled = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)s_bInstalled;
}

void MarkAsLiveText(QWidget& text)
{
    text.setProperty(kLiveText, true);
}

void AnnounceLiveText(QWidget& text)
{
    // Reports the text as newly shown although its visibility does not change; with the
    // notification role this is what prompts the reader to speak it.
    QAccessibleEvent shown(&text, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
