// SPDX-License-Identifier: MIT
#include "platform/dialogs/message_box.h"

#include "platform/desktop/owner_activation.h"
#include "platform/desktop/window_manager_hints.h"
#include "platform/kernel/display_text.h"
#include "platform/kernel/win_thread.h"
#include "platform/resources/string_table.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QWindow>

namespace {

MessageBoxHook& Hook()
{
    static MessageBoxHook s_hook;
    return s_hook;
}

QMessageBox::Icon IconOf(UINT nType)
{
    switch (nType & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

} // namespace

void SetMessageBoxHook(MessageBoxHook hook)
{
    Hook() = std::move(hook);
}

CMessageBox::CMessageBox(const MessageBoxRequest& request)
    : QMessageBox(IconOf(request.nType), request.caption, request.text, QMessageBox::NoButton,
                  request.pOwner),
      m_bYesNo((request.nType & MB_TYPEMASK) == MB_YESNO)
{
    // Buttons of our own texts: the toolkit's standard buttons may carry icons.
    if (m_bYesNo) {
        m_pYes = addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
        addButton(QStringLiteral("&No"), QMessageBox::NoRole);
        setDefaultButton(m_pYes);
        // A box without Cancel has no close box either.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                       | Qt::WindowSystemMenuHint);
    } else {
        setDefaultButton(addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    }
    for (QAbstractButton* button : buttons())
        button->setIcon(QIcon());
    if (request.pOwner) {
        m_pOwnerWindow = request.pOwner->window();
        m_pOwnerWindow->installEventFilter(this);
    }
}

int CMessageBox::Answer() const
{
    if (!m_bYesNo)
        return IDOK;
    return clickedButton() == m_pYes ? IDYES : IDNO;
}

int CMessageBox::CaptionWidth() const
{
    // Title bars draw the caption in a bold face, beside an icon and up to three buttons
    // that are each about as wide as the bar is high.
    QFont title = font();
    title.setBold(true);
    const QFontMetrics metrics(title);
    return metrics.horizontalAdvance(windowTitle()) + 8 * metrics.height();
}

void CMessageBox::keyPressEvent(QKeyEvent* pEvent)
{
    if (m_bYesNo && pEvent->matches(QKeySequence::Cancel))
        return;
    QMessageBox::keyPressEvent(pEvent);
}

void CMessageBox::closeEvent(QCloseEvent* pEvent)
{
    if (m_bYesNo) {
        pEvent->ignore();
        return;
    }
    QMessageBox::closeEvent(pEvent);
}

void CMessageBox::hideEvent(QHideEvent* pEvent)
{
    if (!pEvent->spontaneous())
        ReturnActivationToOwner(*this, m_pOwnerWindow);
    QMessageBox::hideEvent(pEvent);
}

void CMessageBox::showEvent(QShowEvent* pEvent)
{
    // The box sizes itself from its layout's minimum whenever it shows: a strut across
    // the whole layout keeps room for the caption.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()); grid && !m_pCaptionStrut) {
        m_pCaptionStrut = new QSpacerItem(CaptionWidth(), 0, QSizePolicy::Fixed,
                                          QSizePolicy::Minimum);
        grid->addItem(m_pCaptionStrut, grid->rowCount(), 0, 1, grid->columnCount());
    }
    // Moved, and closed where it has a close box; never minimised or maximised.
    if (!pEvent->spontaneous())
        DeclareMoveAndCloseOnly(*this, !m_bYesNo);
    QMessageBox::showEvent(pEvent);
    // A new box is the active window: a window manager makes it so, and where none runs
    // the toolkit does only for a modal one; a box that holds up only its owner takes the
    // keyboard here.
    if (!pEvent->spontaneous() && !HasWindowManager())
        activateWindow();
    const QWindow* pOwnerHandle = m_pOwnerWindow ? m_pOwnerWindow->windowHandle() : nullptr;
    m_bFollowOwner = pOwnerHandle && !pOwnerHandle->isExposed();
    // A window manager keeps a box above the window it is transient for; an owner that is
    // not on the screen yet (a window still being made) hands that to its own owner.
    if (m_pOwnerWindow && !m_pOwnerWindow->isVisible() && windowHandle()) {
        for (QWidget* pUp = m_pOwnerWindow->parentWidget(); pUp; pUp = pUp->parentWidget()) {
            if (pUp->window()->isVisible()) {
                windowHandle()->setTransientParent(pUp->window()->windowHandle());
                break;
            }
        }
    }
}

bool CMessageBox::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // A window manager places a new main window only after the program has shown it, so a
    // box shown at once (a start-up box) was centred on where the owner was not yet; it
    // follows the owner to its place, until the owner is on the screen.
    if (pWatched == m_pOwnerWindow && pEvent->type() == QEvent::Move && isVisible()
        && m_bFollowOwner) {
        adjustPosition(m_pOwnerWindow);
        const QWindow* pOwnerHandle = m_pOwnerWindow->windowHandle();
        m_bFollowOwner = pOwnerHandle && !pOwnerHandle->isExposed();
    }
    return QMessageBox::eventFilter(pWatched, pEvent);
}

int AfxShowMessageBox(const MessageBoxRequest& request)
{
    if (Hook())
        return Hook()(request);
    CMessageBox box(request);
    box.exec();
    return box.Answer();
}

void AfxShowOwnerMessageBox(const MessageBoxRequest& request, std::function<void(int)> onAnswer)
{
    if (Hook()) {
        onAnswer(Hook()(request));
        return;
    }
    auto* box = new CMessageBox(request);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    QObject::connect(box, &QDialog::finished, box,
                     [box, onAnswer = std::move(onAnswer)](int) { onAnswer(box->Answer()); });
    box->show();
}

int AfxMessageBox(const QString& text, UINT nType)
{
    return AfxShowMessageBox(
        {AfxGetMainWnd(), text, AnsiToQString(LoadResString(AFX_IDS_APP_TITLE)), nType});
}

int AfxMessageBox(UINT nIDPrompt, UINT nType)
{
    // While the box is up, help asks for the prompt's own topic.
    CWinThread* thread = AfxGetThread();
    const DWORD dwOldContext = thread ? thread->m_dwPromptContext : 0;
    if (thread)
        thread->m_dwPromptContext = HID_BASE_PROMPT + nIDPrompt;
    const int nResult = AfxMessageBox(AnsiToQString(LoadResString(nIDPrompt)), nType);
    if (thread)
        thread->m_dwPromptContext = dwOldContext;
    return nResult;
}
