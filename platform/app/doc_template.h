// SPDX-License-Identifier: MIT
// The document template: makes a document, its frame and its view together.
#pragma once

#include "platform/app/doc_view.h"

#include <functional>
#include <memory>
#include <string>

class CFrameWnd;

class CSingleDocTemplate
{
public:
    struct Classes
    {
        std::function<std::unique_ptr<CDocument>()> createDocument;
        std::function<CFrameWnd*()> createFrame;
        std::function<CView*()> createView;
    };

    CSingleDocTemplate(unsigned nIDResource, Classes classes);

    template <class TDoc, class TFrame, class TView>
    static std::unique_ptr<CSingleDocTemplate> Make(unsigned nIDResource)
    {
        return std::make_unique<CSingleDocTemplate>(nIDResource, Classes{
            [] { return std::make_unique<TDoc>(); },
            [] { return new TFrame; },
            [] { return new TView; },
        });
    }

    // Makes the document, the frame and the view and shows the frame; a null path makes
    // a new document. Null when any part fails (the user has been told).
    CFrameWnd* OpenDocumentFile(const std::string* pPathName);

private:
    unsigned m_nIDResource;
    Classes m_classes;
};
