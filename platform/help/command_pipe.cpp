// SPDX-License-Identifier: MIT
#include "platform/help/command_pipe.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// A program that has gone leaves no reader: the write fails instead of ending this program
// with SIGPIPE.
bool WriteWithoutSignal(int nFile, const QByteArray& bytes)
{
    sigset_t pipeSignal;
    sigset_t previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    const ssize_t written = ::write(nFile, bytes.constData(), size_t(bytes.size()));
    if (written < 0 && errno == EPIPE) {
        const timespec now = {0, 0};
        sigtimedwait(&pipeSignal, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return written == bytes.size();
}

} // namespace

CCommandPipe::CCommandPipe()
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return;
    m_nRead = ends[0];
    m_nWrite = ends[1];
    fcntl(m_nWrite, F_SETFL, O_NONBLOCK);
    // A pipe of one page holds a single buffer, which the program empties with one read:
    // the pipe then says it is writable only once the program has taken everything.
    const int nPage = int(sysconf(_SC_PAGESIZE));
    if (fcntl(m_nWrite, F_SETPIPE_SZ, nPage) == nPage) {
        m_pWritable = std::make_unique<QSocketNotifier>(m_nWrite, QSocketNotifier::Write);
        m_pWritable->setEnabled(false);
        QObject::connect(m_pWritable.get(), &QSocketNotifier::activated, m_pWritable.get(),
                         [this] { OnWritable(); });
    }
}

CCommandPipe::~CCommandPipe()
{
    m_pWritable.reset();
    CloseReadEnd();
    if (m_nWrite >= 0)
        ::close(m_nWrite);
}

QString CCommandPipe::ReadEndPath() const
{
    return m_nRead >= 0 ? QStringLiteral("/proc/self/fd/%1").arg(m_nRead) : QString();
}

void CCommandPipe::CloseReadEnd()
{
    if (m_nRead >= 0)
        ::close(m_nRead);
    m_nRead = -1;
}

void CCommandPipe::Send(const QByteArray& line)
{
    if (!IsOpen())
        return;
    m_pending = line;
    if (!m_bUnread || IsEmpty())
        Write();
}

bool CCommandPipe::IsEmpty() const
{
    int nBytes = 0;
    return ioctl(m_nWrite, FIONREAD, &nBytes) == 0 && nBytes == 0;
}

void CCommandPipe::Write()
{
    const bool bWritten = WriteWithoutSignal(m_nWrite, m_pending);
    m_pending.clear();
    // Where the pipe cannot tell when it has been read, a line counts as read at once.
    m_bUnread = bWritten && m_pWritable;
    if (m_bUnread)
        m_pWritable->setEnabled(true);
    else if (bWritten && m_onDrained)
        m_onDrained();
}

void CCommandPipe::OnWritable()
{
    pollfd state = {m_nWrite, POLLOUT, 0};
    // The program has gone: nothing it left unread will be read.
    if (poll(&state, 1, 0) == 1 && (state.revents & POLLERR)) {
        m_pWritable->setEnabled(false);
        m_bUnread = false;
        m_pending.clear();
        return;
    }
    if (!IsEmpty())
        return;
    m_bUnread = false;
    if (!m_pending.isEmpty()) {
        Write();
        return;
    }
    m_pWritable->setEnabled(false);
    if (m_onDrained)
        m_onDrained();
}
