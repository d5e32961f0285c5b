// SPDX-License-Identifier: MIT
#include "tips/text_mode_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <utility>

#include <unistd.h>

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr char kEndOfText = 0x1A;

// The length of the run before the first LF, CR or Ctrl-Z; nLength when there is none.
std::size_t PlainRun(const char* p, std::size_t nLength)
{
    const void* hit = std::memchr(p, '\n', nLength);
    if (hit != nullptr)
        nLength = std::size_t(static_cast<const char*>(hit) - p);
    hit = std::memchr(p, '\r', nLength);
    if (hit != nullptr)
        nLength = std::size_t(static_cast<const char*>(hit) - p);
    hit = std::memchr(p, kEndOfText, nLength);
    if (hit != nullptr)
        nLength = std::size_t(static_cast<const char*>(hit) - p);
    return nLength;
}

} // namespace

CTextModeReader::CTextModeReader() = default;

CTextModeReader::~CTextModeReader() = default;

bool CTextModeReader::Open(const std::string& strPath)
{
    // Never waits for a writer to a FIFO left at the path; what is not a regular file (a
    // FIFO, a device, a folder) counts as no file, and the file open before stays open.
    CRegularFile file;
    if (file.Open(strPath.c_str()) != CRegularFile::EOpen::Opened)
        return false;
    m_file = std::move(file);
    // Not zeroed: only what a read filled is ever looked at, and a short file touches a
    // page or two of it.
    m_pBuffer = std::make_unique_for_overwrite<char[]>(kBufferSize);
    return Seek(0);
}

bool CTextModeReader::Seek(std::int64_t nOffset)
{
    if (nOffset < 0)
        return false;
    m_nBufferOffset = nOffset;
    m_nBegin = 0;
    m_nEnd = 0;
    return true;
}

bool CTextModeReader::Refill()
{
    const std::size_t nKept = m_nEnd - m_nBegin;
    if (m_nBegin > 0) {
        std::memmove(m_pBuffer.get(), m_pBuffer.get() + m_nBegin, nKept);
        m_nBufferOffset += std::int64_t(m_nBegin);
        m_nBegin = 0;
        m_nEnd = nKept;
    }
    for (;;) {
        const ssize_t n = ::pread(m_file.Descriptor(), m_pBuffer.get() + m_nEnd,
                                  kBufferSize - m_nEnd, m_nBufferOffset + std::int64_t(m_nEnd));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        m_nEnd += std::size_t(n);
        return true;
    }
}

std::size_t CTextModeReader::ReadLine(char* pOut, std::size_t nMax)
{
    std::size_t nOut = 0;
    while (nOut < nMax) {
        if (m_nBegin == m_nEnd && !Refill())
            break;
        const char* p = m_pBuffer.get() + m_nBegin;
        const std::size_t nSpan = std::min(m_nEnd - m_nBegin, nMax - nOut);
        const std::size_t nRun = PlainRun(p, nSpan);
        std::memcpy(pOut + nOut, p, nRun);
        nOut += nRun;
        m_nBegin += nRun;
        if (nRun == nSpan)
            continue;

        const char c = p[nRun];
        if (c == kEndOfText)
            break; // stays on the Ctrl-Z, so every later read finds the end too
        if (c == '\n') {
            pOut[nOut++] = '\n';
            ++m_nBegin;
            break;
        }
        // A CR: a line end only when an LF follows, which may lie beyond the buffer.
        if (m_nBegin + 1 == m_nEnd)
            Refill();
        if (m_nBegin + 1 < m_nEnd && m_pBuffer[m_nBegin + 1] == '\n') {
            pOut[nOut++] = '\n';
            m_nBegin += 2;
            break;
        }
        pOut[nOut++] = '\r';
        ++m_nBegin;
    }
    return nOut;
}
