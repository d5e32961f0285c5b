// SPDX-License-Identifier: MIT
#include "message_box.h"

#include "display_text.h"
#include "string_table.h"
#include "win_app.h"

#include <QMessageBox>

namespace {

// Shows modal boxes, with every route ending in AfxShowMessageBox: it hands the request to the
// hook when one is set, and otherwise builds a QMessageBox. The text overload adds the main window
// and the title; the number overload loads the prompt's text and sets its help context around the
// call.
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

int AfxShowMessageBox(const MessageBoxRequest& request)
{
    if (Hook())
        return Hook()(request);

    QMessageBox box(IconOf(request.nType), request.caption, request.text,
                    QMessageBox::NoButton, request.pOwner);
    // Yes/No is the only button type told apart; every other one gets a lone OK and answers IDOK
    // however the box is closed.
    const bool bYesNo = (request.nType & MB_TYPEMASK) == MB_YESNO;
    if (bYesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    const int answer = box.exec();
    if (bYesNo)
        return answer == QMessageBox::Yes ? IDYES : IDNO;
    return IDOK;
}

int AfxMessageBox(const QString& text, UINT nType)
{
    return AfxShowMessageBox(
        {AfxGetMainWnd(), text, AnsiToQString(LoadResString(AFX_IDS_APP_TITLE)), nType});
}

int AfxMessageBox(UINT nIDPrompt, UINT nType)
{
    // While the box is up, help asks for the prompt's own topic.
    CWinApp* app = AfxGetApp();
    // Saved and put back rather than cleared, because a prompt may open while another is up; the
    // outer one then gets its own help context again.
    const DWORD dwOldContext = app ? app->m_dwPromptContext : 0;
    if (app)
        app->m_dwPromptContext = HID_BASE_PROMPT + nIDPrompt;
    const int nResult = AfxMessageBox(AnsiToQString(LoadResString(nIDPrompt)), nType);
    if (app)
        app->m_dwPromptContext = dwOldContext;
    return nResult;
}
