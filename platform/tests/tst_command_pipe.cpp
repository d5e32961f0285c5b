// SPDX-License-Identifier: MIT
// The input of a program that takes one command a line: a line goes only into an empty
// pipe, so the program never reads a line late behind another; what waits meanwhile is the
// latest line only; a program that has gone takes nothing and ends nothing here. The
// program is played by the test, reading the pipe's other end as it would.
#include "platform/help/command_pipe.h"

#include <QCoreApplication>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

namespace {

// What the program would read at its next wake: all that the pipe holds now.
QByteArray ReadAll(int nFile)
{
    char buffer[4096];
    const ssize_t nRead = ::read(nFile, buffer, sizeof buffer);
    return nRead > 0 ? QByteArray(buffer, int(nRead)) : QByteArray();
}

} // namespace

class TestCommandPipe : public QObject
{
    Q_OBJECT

private slots:
    void linesGoOneAtATimeTheLatestWaiting()
    {
        CCommandPipe pipe;
        QVERIFY(pipe.IsOpen());
        const int nProgram = ::open(QFile::encodeName(pipe.ReadEndPath()).constData(),
                                    O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(nProgram >= 0);
        pipe.CloseReadEnd();
        int nDrained = 0;
        pipe.m_onDrained = [&nDrained] { ++nDrained; };

        pipe.Send("activateIdentifier 1\n");
        pipe.Send("activateIdentifier 2\n");
        pipe.Send("activateIdentifier 3;syncContents\n");
        QCOMPARE(ReadAll(nProgram), QByteArray("activateIdentifier 1\n"));
        QVERIFY(!pipe.IsDrained());
        QByteArray next;
        QVERIFY2(QTest::qWaitFor([&] { return !(next = ReadAll(nProgram)).isEmpty(); }),
                 "the line that waited was never sent");
        QCOMPARE(next, QByteArray("activateIdentifier 3;syncContents\n"));
        QTRY_VERIFY(pipe.IsDrained());
        QCOMPARE(nDrained, 1);

        // With nothing unread, a line goes at once.
        pipe.Send("syncContents\n");
        QCOMPARE(ReadAll(nProgram), QByteArray("syncContents\n"));
        QTRY_COMPARE(nDrained, 2);
        ::close(nProgram);
    }

    void programThatHasGoneTakesNothing()
    {
        CCommandPipe pipe;
        const int nProgram = ::open(QFile::encodeName(pipe.ReadEndPath()).constData(),
                                    O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(nProgram >= 0);
        pipe.CloseReadEnd();
        pipe.Send("activateIdentifier 1\n");
        pipe.Send("activateIdentifier 2\n");
        ::close(nProgram);
        // Without a reader a write would raise SIGPIPE, which ends this process.
        QTRY_VERIFY(pipe.IsDrained());
        pipe.Send("activateIdentifier 3\n");
        QVERIFY(pipe.IsDrained());
    }
};

QTEST_GUILESS_MAIN(TestCommandPipe)

#include "tst_command_pipe.moc"
