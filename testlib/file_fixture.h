// SPDX-License-Identifier: MIT
// Bytes in and out of files for tests of the units that read and write them: exact bytes,
// embedded zero bytes included, never text conversions.
#pragma once

#include "testlib/helper_check.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

#include <filesystem>
#include <string>

inline QByteArray Bytes(const std::string& text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

[[nodiscard]] inline bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    HELPER_VERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate),
                   qPrintable(path + ": " + file.errorString()));
    HELPER_COMPARE(file.write(bytes), bytes.size());
    return true;
}

// A missing file reads as a marker that no file holds, so a comparison names it.
inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A folder that the test makes by its bytes, removed with everything in it when the test
// ends, however it ends: the toolkit cannot remove a name that is no text.
class CFolderByBytes
{
public:
    explicit CFolderByBytes(std::string path) : m_path(std::move(path))
    {
        std::filesystem::create_directories(m_path, m_error);
    }
    ~CFolderByBytes() { std::filesystem::remove_all(m_path, m_error); }
    CFolderByBytes(const CFolderByBytes&) = delete;
    CFolderByBytes& operator=(const CFolderByBytes&) = delete;

    const std::string& Path() const { return m_path; }
    bool IsMade() const { return std::filesystem::is_directory(m_path); }

private:
    std::string m_path;
    std::error_code m_error;
};
