// SPDX-License-Identifier: MIT
// A buffered read stream over a file in text mode: CR LF reads as LF, a lone CR is an
// ordinary character and Ctrl-Z (0x1A) ends the text. Positions count bytes of the file, so
// a CR LF pair counts as two.
#pragma once

#include "platform/system/regular_file.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class CTextModeReader
{
public:
    CTextModeReader();
    ~CTextModeReader();
    CTextModeReader(const CTextModeReader&) = delete;
    CTextModeReader& operator=(const CTextModeReader&) = delete;

    // Opens a regular file for reading, without keeping other programs from it; anything
    // else at the path counts as missing.
    bool Open(const std::string& strPath);
    int Descriptor() const { return m_file.Descriptor(); }

    // Fails for a negative offset only; at or past the end the next read finds the end.
    bool Seek(std::int64_t nOffset);
    // The offset of the next byte not yet read.
    std::int64_t Tell() const { return m_nBufferOffset + std::int64_t(m_nBegin); }

    // Reads up to nMax bytes as read, stopping after the first LF, which it keeps. Returns
    // the number of bytes given, 0 when nothing could be read (the end of the text or a
    // read error).
    std::size_t ReadLine(char* pOut, std::size_t nMax);

private:
    // Keeps the unread bytes, moved to the front, and reads more behind them; false when
    // nothing more could be read.
    bool Refill();

    CRegularFile m_file;
    std::unique_ptr<char[]> m_pBuffer;
    std::size_t m_nBegin = 0;          // first unread byte in the buffer
    std::size_t m_nEnd = 0;            // one past the last byte in the buffer
    std::int64_t m_nBufferOffset = 0;  // file offset of the buffer's first byte
};
