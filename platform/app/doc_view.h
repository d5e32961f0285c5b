// SPDX-License-Identifier: MIT
// The single-document machinery: a document and the view that shows it. The template that
// makes them with their frame is doc_template.h.
#pragma once

#include "platform/kernel/wnd.h"

#include <QFrame>

#include <string>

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
    void showEvent(QShowEvent* event) override;
};
