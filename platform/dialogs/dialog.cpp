// SPDX-License-Identifier: MIT
#include "platform/dialogs/dialog.h"

#include "platform/desktop/center_window.h"
#include "platform/desktop/owner_activation.h"
#include "platform/desktop/window_manager_hints.h"
#include "platform/dialogs/accessible.h"
#include "platform/dialogs/group_box.h"
#include "platform/dialogs/mnemonic_label.h"
#include "platform/dialogs/picture_label.h"
#include "platform/kernel/display_text.h"
#include "platform/kernel/resource_images.h"
#include "platform/text/ansi_text.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

std::string ToAnsi(const QString& text)
{
    return Utf8ToAnsi(text.toStdString());
}

bool IsStatic(ControlKind kind)
{
    switch (kind) {
    case ControlKind::GroupBox:
    case ControlKind::LeftText:
    case ControlKind::BlackFrame:
    case ControlKind::Picture:
    case ControlKind::Icon:
        return true;
    case ControlKind::DefPushButton:
    case ControlKind::PushButton:
    case ControlKind::AutoCheckBox:
        return false;
    }
    return true;
}

bool CanTakeFocus(const QWidget* pWidget)
{
    return pWidget->isEnabled() && !pWidget->isHidden() && pWidget->focusPolicy() != Qt::NoFocus;
}

void SetWidgetText(QWidget* pWidget, const QString& text)
{
    if (auto* pLabel = qobject_cast<QLabel*>(pWidget))
        pLabel->setText(text);
    else if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget))
        pButton->setText(text);
    else if (auto* pGroup = qobject_cast<QGroupBox*>(pWidget))
        pGroup->setTitle(text);
}

QString WidgetText(const QWidget* pWidget)
{
    if (auto* pLabel = qobject_cast<const QLabel*>(pWidget))
        return pLabel->text();
    if (auto* pButton = qobject_cast<const QAbstractButton*>(pWidget))
        return pButton->text();
    if (auto* pGroup = qobject_cast<const QGroupBox*>(pWidget))
        return pGroup->title();
    return {};
}

// Of the main window and the windows it owns, the active one; the main window when the
// program is not the active one.
QWidget* LastActivePopup(QWidget* pMainWnd)
{
    QWidget* pActive = QApplication::activeWindow();
    if (pActive && pActive->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus))
        pActive = nullptr;
    for (QWidget* pWindow = pActive; pWindow && pMainWnd;
         pWindow = pWindow->parentWidget() ? pWindow->parentWidget()->window() : nullptr) {
        if (pWindow == pMainWnd)
            return pActive;
    }
    return pMainWnd;
}

constexpr Qt::WindowFlags s_dialogFlags = Qt::Dialog | Qt::CustomizeWindowHint
    | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

} // namespace

void DDX_Check(CDataExchange* pDX, UINT nIDC, int& value)
{
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(pDX->m_pDlgWnd->IsDlgButtonChecked(nIDC));
    else
        pDX->m_pDlgWnd->CheckDlgButton(nIDC, static_cast<UINT>(value));
}

void DDX_Text(CDataExchange* pDX, UINT nIDC, std::string& value)
{
    if (pDX->m_bSaveAndValidate)
        value = pDX->m_pDlgWnd->GetDlgItemText(nIDC);
    else
        pDX->m_pDlgWnd->SetDlgItemText(nIDC, value);
}

IMPLEMENT_MESSAGE_MAP(CDialog, CWnd,
    OnCommand<&CDialog::OnOK>(IDOK),
    OnCommand<&CDialog::OnCancel>(IDCANCEL))

CDialog::CDialog(const DialogTemplate& tmpl, QWidget* pParent)
    : m_pTemplate(&tmpl),
      m_pParentWnd(pParent),
      m_units(DialogBaseUnitsOf(DialogFont(tmpl.pszFontFace, tmpl.nPointSize)))
{
    InstallAccessibleFactories();
    m_ownerPatience.setSingleShot(true);
    connect(&m_ownerPatience, &QTimer::timeout, this, &CDialog::ShowWhenIdle);
}

int CDialog::DoModal()
{
    if (m_state != State::NoWindow || m_bDestroyPending)
        return -1;
    if (!CreateFromTemplate(ResolveOwner(nullptr), State::Modal))
        return -1;
    if (OnInitDialog())
        SetFocusToFirstTabStop();
    // EndDialog during the initialisation ends the dialog before it shows.
    if (!m_bEnded)
        RunModalLoop();
    const int nResult = m_nModalResult;
    DeleteControls();
    DetachFromOwner();
    m_state = State::NoWindow;
    return nResult;
}

bool CDialog::Create(QWidget* pOwner)
{
    if (m_state != State::NoWindow || m_bDestroyPending)
        return false;
    if (!CreateFromTemplate(ResolveOwner(pOwner), State::Modeless))
        return false;
    if (OnInitDialog())
        SetFocusToFirstTabStop();
    if (m_state != State::Modeless)
        return false;
    if (!m_bEnded && !m_bShowHeld)
        show();
    return true;
}

void CDialog::HoldShow()
{
    m_bShowHeld = m_state == State::Modeless;
}

void CDialog::ShowHeldWindow()
{
    if (!std::exchange(m_bShowHeld, false))
        return;
    if (m_state == State::Modeless && !m_bEnded)
        show();
}

bool CDialog::DestroyWindow()
{
    switch (m_state) {
    case State::NoWindow:
        return false;
    case State::Modal:
        done(m_nModalResult);
        return true;
    case State::Modeless:
        break;
    }
    m_state = State::NoWindow;
    hide();
    // The caller may be a handler of one of the controls, and PostNcDestroy may delete
    // this object: both wait until the event loop has left the caller.
    m_bDestroyPending = true;
    QPointer<CDialog> guard(this);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [guard] {
            if (guard)
                guard->FinishDestroy();
        },
        Qt::QueuedConnection);
    return true;
}

void CDialog::EndDialog(int nResult)
{
    done(nResult);
}

void CDialog::done(int nResult)
{
    m_nModalResult = nResult;
    m_bEnded = true;
    QDialog::done(nResult);
    if (m_pModalLoop)
        m_pModalLoop->exit();
}

void CDialog::reject()
{
    SendCommand(IDCANCEL);
}

DWORD CDialog::OnCommandHelp()
{
    return m_pTemplate->nID != 0 ? HID_BASE_RESOURCE + m_pTemplate->nID : 0;
}

QRect CDialog::MapDialogRect(const QRect& rcUnits) const
{
    return ::MapDialogRect(rcUnits, m_units);
}

QWidget* CDialog::GetDlgItem(UINT nID) const
{
    if (m_state == State::NoWindow)
        return nullptr;
    for (const Control& control : m_controls) {
        if (control.pDef->nID == nID)
            return control.pWidget;
    }
    return nullptr;
}

void CDialog::SetDlgItemText(UINT nID, std::string_view ansiText)
{
    if (QWidget* pWidget = GetDlgItem(nID))
        SetWidgetText(pWidget, AnsiToQString(ansiText));
}

std::string CDialog::GetDlgItemText(UINT nID) const
{
    const QWidget* pWidget = GetDlgItem(nID);
    return pWidget ? ToAnsi(WidgetText(pWidget)) : std::string();
}

void CDialog::CheckDlgButton(UINT nID, UINT nCheck)
{
    auto* pButton = qobject_cast<QAbstractButton*>(GetDlgItem(nID));
    if (pButton && pButton->isCheckable())
        pButton->setChecked(nCheck != 0);
}

UINT CDialog::IsDlgButtonChecked(UINT nID) const
{
    auto* pButton = qobject_cast<const QAbstractButton*>(GetDlgItem(nID));
    return pButton && pButton->isChecked() ? 1 : 0;
}

bool CDialog::UpdateData(bool bSaveAndValidate)
{
    if (m_state == State::NoWindow)
        return false;
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return true;
}

bool CDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CDialog::OnOK()
{
    if (UpdateData(true))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*)
{
}

void CDialog::PostNcDestroy()
{
}

void CDialog::keyPressEvent(QKeyEvent* pEvent)
{
    const bool bEnter = pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = pEvent->modifiers() & ~Qt::KeypadModifier;
    // A focused push button takes Enter itself; it reaches here from anywhere else.
    if (bEnter && modifiers == Qt::NoModifier) {
        PressDefaultButton();
        return;
    }
    QDialog::keyPressEvent(pEvent);
}

void CDialog::showEvent(QShowEvent* pEvent)
{
    // A dialog has a close box and no other: a window manager that reads the toolkit's
    // buttons alone might still offer to minimise or maximise it.
    if (!pEvent->spontaneous())
        DeclareMoveAndCloseOnly(*this);
    QDialog::showEvent(pEvent);
    // A new dialog is the active window, with or without a window manager to make it so:
    // its keyboard (Enter, Escape, the focus on its first tab stop) works at once.
    if (!pEvent->spontaneous())
        activateWindow();
}

void CDialog::hideEvent(QHideEvent* pEvent)
{
    if (!pEvent->spontaneous())
        ReturnActivationToOwner(*this, m_pOwner);
    QDialog::hideEvent(pEvent);
}

bool CDialog::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    QWindow* pOwnerHandle = m_pOwner ? m_pOwner->windowHandle() : nullptr;
    if (pWatched == m_pOwner || (pOwnerHandle && pWatched == pOwnerHandle)) {
        // A window manager may place the owner only after it showed, and tell us after
        // that, or only as it puts it on screen: until the user turns to the dialog, it
        // stays centred on where the owner has gone.
        const bool bOnScreen = pWatched == pOwnerHandle && pEvent->type() == QEvent::Expose
            && pOwnerHandle->isExposed();
        if (bOnScreen) {
            pOwnerHandle->removeEventFilter(this);
            ShowWhenIdle();
        }
        const bool bPlaced = pWatched == m_pOwner
            && (pEvent->type() == QEvent::Move || pEvent->type() == QEvent::Resize);
        if (bPlaced && m_bFollowOwner && isVisible())
            MoveToOwnersCentre();
        return false;
    }
    if (pEvent->type() == QEvent::KeyPress || pEvent->type() == QEvent::MouseButtonPress)
        m_bFollowOwner = false;
    if (pEvent->type() == QEvent::KeyPress) {
        const auto* pKey = static_cast<QKeyEvent*>(pEvent);
        const Qt::KeyboardModifiers modifiers = pKey->modifiers() & ~Qt::KeypadModifier;
        const int key = pKey->key();
        const bool bArrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up
            || key == Qt::Key_Down;
        if (bArrow && modifiers == Qt::NoModifier) {
            MoveFocusInGroup(static_cast<QWidget*>(pWatched),
                             key == Qt::Key_Right || key == Qt::Key_Down);
            return true;
        }
        // Enter on any control but a push button presses the default button. Some desktop
        // themes (GTK's) let a check box take Enter as a click, which would keep it here.
        const bool bEnter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (bEnter && modifiers == Qt::NoModifier && !qobject_cast<QPushButton*>(pWatched)) {
            PressDefaultButton();
            return true;
        }
    }
    return QDialog::eventFilter(pWatched, pEvent);
}

QWidget* CDialog::ResolveOwner(QWidget* pOwner) const
{
    QWidget* pWindow = pOwner ? pOwner : m_pParentWnd.data();
    if (!pWindow)
        pWindow = LastActivePopup(AfxGetMainWnd());
    return pWindow ? pWindow->window() : nullptr;
}

bool CDialog::CreateFromTemplate(QWidget* pOwner, State state)
{
    m_pOwner = pOwner;
    setParent(pOwner, s_dialogFlags);
    if (pOwner) {
        m_ownerConnection = connect(pOwner, &QObject::destroyed, this,
                                    [this] { OnOwnerDestroyed(); });
    }
    m_state = state;
    m_bEnded = false;
    m_nModalResult = -1;

    const QFont font = DialogFont(m_pTemplate->pszFontFace, m_pTemplate->nPointSize);
    setFont(font);
    m_units = DialogBaseUnitsOf(font);
    setWindowTitle(AnsiToQString(m_pTemplate->pszCaption ? m_pTemplate->pszCaption : ""));
    setFixedSize(MapDialogSize(m_pTemplate->cx, m_pTemplate->cy, m_units));

    for (const DialogControl& def : m_pTemplate->controls) {
        QWidget* pWidget = CreateControl(def);
        if (!pWidget) {
            // A template that cannot be built makes no window at all.
            DeleteControls();
            DetachFromOwner();
            m_state = State::NoWindow;
            return false;
        }
        m_controls.push_back({&def, pWidget});
    }
    for (const ControlLabel& label : LabelControls(m_pTemplate->controls)) {
        m_labels.push_back({m_controls[label.nLabel].pWidget,
                            m_controls[label.nControl].pWidget, label.kind});
    }
    PlaceWindow();
    return true;
}

QWidget* CDialog::CreateControl(const DialogControl& def)
{
    const QString text = AnsiToQString(def.pszText ? def.pszText : "");
    QWidget* pWidget = nullptr;
    switch (def.kind) {
    case ControlKind::DefPushButton:
    case ControlKind::PushButton: {
        auto* pButton = new QPushButton(text, this);
        // Focus makes a push button the one Enter presses, as the dialog manager does.
        pButton->setAutoDefault(true);
        pButton->setDefault(def.kind == ControlKind::DefPushButton);
        pWidget = pButton;
        break;
    }
    case ControlKind::AutoCheckBox:
        pWidget = new QCheckBox(text, this);
        break;
    case ControlKind::GroupBox:
        pWidget = new CGroupBox(text, this);
        break;
    case ControlKind::LeftText: {
        auto* pLabel = new CMnemonicLabel(text, this);
        pLabel->setWordWrap(true);
        pWidget = pLabel;
        break;
    }
    case ControlKind::BlackFrame: {
        auto* pFrame = new QFrame(this);
        pFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
        pFrame->setLineWidth(1);
        QPalette palette = pFrame->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        pFrame->setPalette(palette);
        pWidget = pFrame;
        break;
    }
    case ControlKind::Picture:
        pWidget = new QWidget(this);
        break;
    case ControlKind::Icon: {
        // An icon that is not there fails the control, and with it the dialog.
        const QImage icon = AfxGetResourceImages().IconImage(def.nImageID);
        if (icon.isNull())
            return nullptr;
        pWidget = new CPictureLabel(icon, this);
        break;
    }
    }

    if (IsStatic(def.kind)) {
        // Statics take neither focus nor clicks: those go to what lies beneath.
        pWidget->setFocusPolicy(Qt::NoFocus);
        pWidget->setAttribute(Qt::WA_TransparentForMouseEvents);
    } else {
        const UINT nID = def.nID;
        connect(static_cast<QAbstractButton*>(pWidget), &QAbstractButton::clicked, this,
                [this, nID] { SendCommand(nID); });
        pWidget->setFocusPolicy((def.nFlags & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
        pWidget->installEventFilter(this);
    }
    const QRect rect = ::MapDialogRect(QRect(def.x, def.y, def.cx, def.cy), m_units);
    // An icon control takes its icon's size, as the system's does.
    if (def.kind == ControlKind::Icon)
        pWidget->setGeometry(QRect(rect.topLeft(), QSize(kIconSize, kIconSize)));
    else
        pWidget->setGeometry(rect);
    pWidget->show();
    return pWidget;
}

void CDialog::PlaceWindow()
{
    if (m_pTemplate->nStyle & DS_CENTER) {
        CentreOnWorkArea();
        return;
    }
    const bool bCentre = m_state == State::Modal && m_pTemplate->x == 0 && m_pTemplate->y == 0;
    if (bCentre) {
        CentreOverOwner();
        return;
    }
    const QPoint place =
        OwnerClientOrigin() + MapDialogPoint(m_pTemplate->x, m_pTemplate->y, m_units);
    // Inside the work area, whatever the scale and wherever the owner stands; with the
    // owner's frame as the best guess of the frame this window will get.
    QScreen* pScreen = m_pOwner ? m_pOwner->screen() : QGuiApplication::primaryScreen();
    if (!pScreen) {
        move(place);
        return;
    }
    const QSize frame = m_pOwner ? m_pOwner->frameGeometry().size() - m_pOwner->size()
                                 : QSize(0, 0);
    const QSize outer = size() + frame;
    move(CenteredPosition(outer, QRect(place, outer), pScreen->availableGeometry()));
}

QPoint CDialog::OwnerClientOrigin() const
{
    if (!m_pOwner)
        return {};
    if (auto* pWnd = dynamic_cast<CWnd*>(m_pOwner.data()))
        return pWnd->ClientOriginOnScreen();
    return m_pOwner->mapToGlobal(QPoint(0, 0));
}

void CDialog::CentreOnWorkArea()
{
    QScreen* pScreen = m_pOwner ? m_pOwner->screen() : QGuiApplication::primaryScreen();
    if (!pScreen)
        return;
    // The owner's frame is the best guess of the frame this window will get.
    const QSize frame = m_pOwner ? m_pOwner->frameGeometry().size() - m_pOwner->size()
                                 : QSize(0, 0);
    const QRect work = pScreen->availableGeometry();
    move(CenteredPosition(size() + frame, work, work));
}

void CDialog::CentreOverOwner()
{
    MoveToOwnersCentre();
    if (!m_pOwner)
        return;
    // A window manager places a new main window after it was shown: the dialog follows to
    // where it finally stands, and one over a window not yet on screen shows only once the
    // window is there, over where it went. Nothing waits for it meanwhile.
    m_bFollowOwner = true;
    m_pOwner->installEventFilter(this);
    QWindow* pHandle = m_pOwner->windowHandle();
    if (pHandle && m_pOwner->isVisible() && !m_pOwner->isMinimized() && !pHandle->isExposed()) {
        m_bAwaitingOwner = true;
        pHandle->installEventFilter(this);
    }
}

void CDialog::RunModalLoop()
{
    // QDialog::exec's run, except that the window may show after the run has begun.
    const bool bWasShowModal = testAttribute(Qt::WA_ShowModal);
    setAttribute(Qt::WA_ShowModal, true);
    QEventLoop loop;
    m_pModalLoop = &loop;
    if (m_bAwaitingOwner) {
        // An owner that never comes (a window manager that does not map it) holds the
        // dialog this long at most.
        m_ownerPatience.start(1000);
    } else {
        show();
    }
    loop.exec(QEventLoop::DialogExec);
    m_pModalLoop = nullptr;
    setAttribute(Qt::WA_ShowModal, bWasShowModal);
}

void CDialog::ShowWhenIdle()
{
    // Once the loop has handled all that is pending, not from inside the event that told:
    // another window's handler of that same event may still run (the splash, shown again
    // as the owner's child, spins the loop as it shows).
    if (!m_idleShow)
        m_idleShow = connect(QAbstractEventDispatcher::instance(),
                             &QAbstractEventDispatcher::aboutToBlock, this,
                             &CDialog::ShowOverPlacedOwner, Qt::SingleShotConnection);
}

void CDialog::ShowOverPlacedOwner()
{
    disconnect(m_idleShow);
    m_ownerPatience.stop();
    if (!std::exchange(m_bAwaitingOwner, false) || m_state != State::Modal || m_bEnded)
        return;
    MoveToOwnersCentre();
    show();
}

void CDialog::MoveToOwnersCentre()
{
    QScreen* pScreen = m_pOwner ? m_pOwner->screen() : QGuiApplication::primaryScreen();
    const QRect work = pScreen ? pScreen->availableGeometry() : QRect();
    QRect over = work;
    // The window manager has not framed this window yet; the owner's frame is the
    // best guess of the frame it will get.
    QSize frame(0, 0);
    if (m_pOwner) {
        // Where the window system has the owner, not where the toolkit last heard it was;
        // and where it is about to stand when it does not fit the work area.
        over = FrameOnScreenNow(*m_pOwner).value_or(m_pOwner->frameGeometry());
        frame = over.size() - m_pOwner->size();
        if (!work.isEmpty())
            over = FitIntoWorkArea(over, m_pOwner->minimumSize() + frame, work);
    }
    const QSize outer = size() + frame;
    int x = over.x() + (over.width() - outer.width()) / 2;
    int y = over.y() + (over.height() - outer.height()) / 2;
    if (!work.isEmpty()) {
        x = std::max(work.left(), std::min(x, work.x() + work.width() - outer.width()));
        y = std::max(work.top(), std::min(y, work.y() + work.height() - outer.height()));
    }
    move(x, y);
}

void CDialog::SetFocusToFirstTabStop()
{
    for (const Control& control : m_controls) {
        if ((control.pDef->nFlags & WS_TABSTOP) && CanTakeFocus(control.pWidget)) {
            control.pWidget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void CDialog::PressDefaultButton()
{
    for (const Control& control : m_controls) {
        if (control.pDef->kind != ControlKind::DefPushButton)
            continue;
        auto* pButton = static_cast<QPushButton*>(control.pWidget);
        if (pButton->isEnabled() && !pButton->isHidden())
            pButton->click();
        return;
    }
    // Without a default push button Enter still means OK.
    SendCommand(IDOK);
}

void CDialog::MoveFocusInGroup(QWidget* pFrom, bool bForward)
{
    const auto count = static_cast<int>(m_controls.size());
    int index = 0;
    while (index < count && m_controls[index].pWidget != pFrom)
        ++index;
    if (index == count)
        return;
    int first = index;
    while (first > 0 && !(m_controls[first].pDef->nFlags & WS_GROUP))
        --first;
    int last = index + 1;
    while (last < count && !(m_controls[last].pDef->nFlags & WS_GROUP))
        ++last;
    const int size = last - first;
    for (int step = 1; step < size; ++step) {
        const int offset = (index - first + (bForward ? step : size - step)) % size;
        QWidget* pWidget = m_controls[first + offset].pWidget;
        if (CanTakeFocus(pWidget)) {
            pWidget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void CDialog::DeleteControls()
{
    m_labels.clear();
    for (const Control& control : m_controls)
        delete control.pWidget;
    m_controls.clear();
}

void CDialog::DetachFromOwner()
{
    disconnect(m_ownerConnection);
    m_bFollowOwner = false;
    m_bAwaitingOwner = false;
    m_ownerPatience.stop();
    disconnect(m_idleShow);
    if (m_pOwner)
        m_pOwner->removeEventFilter(this);
    if (m_pOwner && m_pOwner->windowHandle())
        m_pOwner->windowHandle()->removeEventFilter(this);
    m_pOwner = nullptr;
    if (parentWidget())
        setParent(nullptr, windowFlags());
}

void CDialog::FinishDestroy()
{
    if (!m_bDestroyPending)
        return;
    m_bDestroyPending = false;
    DeleteControls();
    DetachFromOwner();
    PostNcDestroy();
}

void CDialog::OnOwnerDestroyed()
{
    // The owner is about to delete its children: leave it first, so that the object
    // ends as it would with DestroyWindow, once, through PostNcDestroy.
    switch (m_state) {
    case State::Modal:
        done(m_nModalResult);
        DetachFromOwner();
        return;
    case State::Modeless:
        m_state = State::NoWindow;
        hide();
        m_bDestroyPending = true;
        break;
    case State::NoWindow:
        break;
    }
    FinishDestroy();
}

