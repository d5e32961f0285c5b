// SPDX-License-Identifier: MIT
// The time stamp that the program stores for a tips file, read from the file's descriptor as
// the program reads it: what settings of an earlier run on that very file hold.
#pragma once

#include "tips/time_stamp_text.h"

#include <QByteArray>
#include <QString>

#include <string>

#include <fcntl.h>
#include <unistd.h>

// Empty when the file cannot be opened.
inline QByteArray StampOf(const QString& path)
{
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY);
    const std::string stamp = fd >= 0 ? FileTimeStampText(fd) : std::string();
    if (fd >= 0)
        ::close(fd);
    return QByteArray::fromStdString(stamp);
}
