// SPDX-License-Identifier: MIT
// A path handed to the toolkit, or to another program that reads its arguments as text.
// Paths are bytes, and text that does not encode back to the same bytes names another file
// or none: a folder whose name is no text is reached through a handle on it instead, as
// "/proc/self/fd/N/NAME", in this process and in a process started with the handle.
#pragma once

#include <QString>

#include <string>

class QProcess;

class CTextPath
{
public:
    explicit CTextPath(const std::string& strPath);
    ~CTextPath();
    CTextPath(const CTextPath&) = delete;
    CTextPath& operator=(const CTextPath&) = delete;

    // The path as text: the bytes decoded when they encode back, else the handle's path.
    const QString& Text() const { return m_text; }
    // The process, started after this and while this lives, inherits the handle, so that
    // Text() names the same file there.
    void HandTo(QProcess& process) const;

private:
    QString m_text;
    int m_nFolder = -1;
};
