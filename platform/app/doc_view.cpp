// SPDX-License-Identifier: MIT
#include "platform/app/doc_view.h"

#include "platform/dialogs/message_box.h"
#include "platform/kernel/display_text.h"
#include "platform/resources/string_table.h"
#include "platform/system/file_path.h"
#include "platform/system/regular_file.h"

#include <QFile>
#include <QPainter>

#include <cstring>

bool CDocument::OnNewDocument()
{
    SetTitle(AnsiToQString(LoadResString(AFX_IDS_UNTITLED)));
    return true;
}

bool CDocument::OnOpenDocument(const std::string& strPathName)
{
    // The document stores nothing, so the file is only opened, never read. Only a plain
    // file is a document: a folder, a device or a FIFO fails like a missing file.
    CRegularFile file;
    if (file.Open(strPathName.c_str()) != CRegularFile::EOpen::Opened) {
        const int error = file.Error();
        const QString reason = error != 0 ? QString::fromLocal8Bit(std::strerror(error))
                                          : QStringLiteral("Not a regular file");
        AfxMessageBox(QStringLiteral("Cannot open the file \"%1\": %2.")
                          .arg(QString::fromLocal8Bit(strPathName.c_str()), reason),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    SetTitle(QFile::decodeName(QByteArray::fromStdString(SplitPath(strPathName).strName)));
    return true;
}

CView::CView()
{
    // A view shows the window background of the desktop's palette, as a sunken page: the
    // two-pixel client edge, dark above and to the left, light below and to the right.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setFocusPolicy(Qt::ClickFocus);
}

void CView::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // The view holds its frame's keyboard, as a screen reader expects of a window's page;
    // it draws no sign of it and is no tab stop.
    if (!window()->focusWidget())
        setFocus(Qt::OtherFocusReason);
}

void CView::OnDraw(QPainter&)
{
}

void CView::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect client = contentsRect();
    painter.setClipRect(client);
    painter.translate(client.topLeft());
    OnDraw(painter);
}
