// SPDX-License-Identifier: MIT
// The standard input of another program that takes one command a line: each time its input
// wakes it, it reads one line and keeps whatever else came with it buffered until the next
// wake. A line that arrives while another still waits would be read one command late, and
// every line after it too; so a line goes only into an empty pipe, and until then only the
// latest one is kept. Nothing here ever waits for the program.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QSocketNotifier;

class CCommandPipe
{
public:
    CCommandPipe();
    ~CCommandPipe();
    CCommandPipe(const CCommandPipe&) = delete;
    CCommandPipe& operator=(const CCommandPipe&) = delete;

    // False when no pipe could be made.
    bool IsOpen() const { return m_nWrite >= 0; }
    // The program's end, as a path that this process can open while the pipe lives, until
    // CloseReadEnd.
    QString ReadEndPath() const;
    // Once the program has its own copy of its end.
    void CloseReadEnd();

    // Sends the line (which ends in a line feed) as soon as the program has read what was
    // sent before, replacing a line that waits to be sent.
    void Send(const QByteArray& line);
    // Everything sent has been read.
    bool IsDrained() const { return !m_bUnread && m_pending.isEmpty(); }

    // Called from the event loop each time the program has read all that was sent.
    std::function<void()> m_onDrained;

private:
    void OnWritable();
    bool IsEmpty() const;
    void Write();

    int m_nRead = -1;
    int m_nWrite = -1;
    bool m_bUnread = false;     // a line sent that the program may not have read yet
    QByteArray m_pending;       // the line to send next
    std::unique_ptr<QSocketNotifier> m_pWritable;
};
