// SPDX-License-Identifier: MIT
// The single-document machinery: a document, the view that shows it, and the template
// that makes a document, its frame and its view together.
#pragma once

#include "platform/kernel/wnd.h"

#include <QFrame>

#include <functional>
#include <memory>
#include <string>

class CFrameWnd;

class CDocument : public CCmdTarget
{
public:
    virtual bool OnNewDocument();
    // Opens the named file; false (after telling the user) when it cannot be read.
    virtual bool OnOpenDocument(const std::string& strPathName);

    // Screen text: a file's name keeps every character the file system gives it.
    const QString& GetTitle() const { return m_strTitle; }
    void SetTitle(const QString& strTitle) { m_strTitle = strTitle; }

private:
    QString m_strTitle;
};

class CView : public QFrame, public CWnd
{
    Q_OBJECT

public:
    CView();

    QWidget* GetWidget() override { return this; }

protected:
    virtual void OnDraw(QPainter& painter);
    void paintEvent(QPaintEvent* event) override;
};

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
