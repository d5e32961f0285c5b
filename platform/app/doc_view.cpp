// SPDX-License-Identifier: MIT
#include "platform/app/doc_view.h"

#include "platform/dialogs/message_box.h"
#include "platform/kernel/display_text.h"
#include "platform/resources/string_table.h"
#include "platform/system/file_path.h"

#include <QFile>
#include <QPainter>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool CDocument::OnNewDocument()
{
    SetTitle(AnsiToQString(LoadResString(AFX_IDS_UNTITLED)));
    return true;
}

bool CDocument::OnOpenDocument(const std::string& strPathName)
{
    // The document stores nothing, so the file is only opened, never read. Only a plain
    // file is a document: a folder, a device or a FIFO fails like a missing file, and the
    // open never waits for a FIFO's writer.
    const int fd = ::open(strPathName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    int error = errno;
    struct stat st = {};
    if (fd >= 0) {
        error = ::fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
        ::close(fd);
    }
    if (fd < 0 || error != 0 || !S_ISREG(st.st_mode)) {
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
