// SPDX-License-Identifier: MIT
#include "platform/help/text_path.h"

#include "platform/system/file_path.h"

#include <QFile>
#include <QProcess>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The bytes as text, when the text encodes back to the same bytes.
bool DecodesLosslessly(const std::string& bytes, QString& rText)
{
    rText = QFile::decodeName(QByteArray::fromStdString(bytes));
    return QFile::encodeName(rText).toStdString() == bytes;
}

} // namespace

CTextPath::CTextPath(const std::string& strPath)
{
    if (DecodesLosslessly(strPath, m_text))
        return;
    const PathParts parts = SplitPath(strPath);
    QString name;
    if (!DecodesLosslessly(parts.strName, name))
        return;
    m_nFolder = ::open(parts.strFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_nFolder >= 0)
        m_text = QStringLiteral("/proc/self/fd/%1/").arg(m_nFolder) + name;
}

CTextPath::~CTextPath()
{
    if (m_nFolder >= 0)
        ::close(m_nFolder);
}

void CTextPath::HandTo(QProcess& process) const
{
    if (m_nFolder < 0)
        return;
    // Runs in the new process before the program is loaded: one async-signal-safe call
    // that lets the handle live on into the program.
    process.setChildProcessModifier([nFolder = m_nFolder] { ::fcntl(nFolder, F_SETFD, 0); });
}
