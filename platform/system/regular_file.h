// SPDX-License-Identifier: MIT
// A file opened to be read without ever waiting: not for a writer to a FIFO left at the
// path, nor on a device. Only a regular file stays open; anything else there (a FIFO, a
// device, a folder) is closed at once and refused, and the descriptor closes with the
// object on every way out.
#pragma once

class CRegularFile
{
public:
    enum class EOpen
    {
        Opened,
        Failed,         // nothing could be opened at the path: Error() says why
        NotRegular,     // Error(): EISDIR for a folder, why its kind is unknown, else 0
    };

    CRegularFile() = default;
    ~CRegularFile();
    CRegularFile(CRegularFile&& other) noexcept;
    CRegularFile& operator=(CRegularFile&& other) noexcept;
    CRegularFile(const CRegularFile&) = delete;
    CRegularFile& operator=(const CRegularFile&) = delete;

    // Opens the path read-only, closing what was open before.
    EOpen Open(const char* pszPath);

    bool IsOpen() const { return m_fd >= 0; }
    int Descriptor() const { return m_fd; }
    int Error() const { return m_nError; }

private:
    void Close();

    int m_fd = -1;
    int m_nError = 0;
};
