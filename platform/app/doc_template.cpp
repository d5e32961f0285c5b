// SPDX-License-Identifier: MIT
#include "platform/app/doc_template.h"

#include "platform/app/frame_accessible.h"
#include "platform/app/frame_wnd.h"
#include "platform/dialogs/accessible.h"
#include "platform/dialogs/message_box.h"

#include <utility>

// Builds a frame from stored factories, has it load its resource, then fills its document, and
// shows the frame only once both steps succeed.
CSingleDocTemplate::CSingleDocTemplate(unsigned nIDResource, Classes classes)
    : m_nIDResource(nIDResource), m_classes(std::move(classes))
{
}

CFrameWnd* CSingleDocTemplate::OpenDocumentFile(const std::string* pPathName)
{
    // Before the frame, its bars and menus exist: a screen reader keeps the first account
    // it gets of each.
    InstallFrameAccessibility();
    InstallAccessibleFactories();
    CFrameWnd* frame = m_classes.createFrame();
    // The document is handed over for good, while the view's factory goes uncalled: the frame runs
    // it in OnCreate.
    if (!frame->LoadFrame(m_nIDResource, m_classes.createDocument(), m_classes.createView)) {
        delete frame;
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC, MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    CDocument* document = frame->GetActiveDocument();
    const bool bOpened =
        pPathName ? document->OnOpenDocument(*pPathName) : document->OnNewDocument();
    if (!bOpened) {
        // Frees the document too, which the frame owns; no message here, since OnOpenDocument
        // shows its own.
        delete frame;
        return nullptr;
    }
    // Must follow the opening, which sets the title that the caption is made from.
    frame->InitialUpdateFrame();
    return frame;
}
