// SPDX-License-Identifier: MIT
// The X server going away under the running program, on a server of the test's own: the
// program ends at once with status 1, its settings file whole and nothing left beside it.
#include "testlib/wait_until.h"
#include "testlib/x11_command.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Another section and a comment that a write must keep, and the tip's place.
constexpr char kSettings[] = "; kept\n[Other]\nKey=C:\\DATA\n[Tip]\nStartUp=0\nFilePos=0\n";

class Server
{
public:
    Server()
    {
        // No reset when the last client leaves: the guide, slow to start on a loaded
        // machine, would otherwise meet a display that is resetting after a search left.
        m_process.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24",
                                 "-nolisten", "tcp", "-noreset"});
        if (m_process.waitForReadyRead(kHangBoundMs))
            m_display = ":" + QString::fromLatin1(m_process.readLine()).trimmed();
    }

    ~Server() { Kill(); }

    void Kill()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    QProcessEnvironment Environment() const { return EnvironmentOnDisplay(m_display); }

    bool IsUp() const { return !m_display.isEmpty(); }

private:
    QProcess m_process;
    QString m_display;
};

} // namespace

class TestDisplayLoss : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        for (const char* tool : {"Xvfb", "xdotool"})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                QSKIP(qPrintable(QString("needs %1").arg(tool)));
    }

    void endsWithStatusOne_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("key");      // pressed on the main window, or none
        QTest::addColumn<QString>("window");   // up when the server goes
        QTest::newRow("main window") << QStringList{"-Embedding"} << "" << "Tarnwick - Morvane";
        QTest::newRow("start-up tip") << QStringList{} << "" << "Tip of the Day";
        QTest::newRow("About box") << QStringList{"-Embedding"} << "F6"
                                   << "About the Win32 Fablor";
        QTest::newRow("information box") << QStringList{"-Embedding"} << "F5"
                                         << "More Information";
        QTest::newRow("exit question") << QStringList{"-Embedding"} << "F9"
                                       << "Exit the F.B.L.?";
        // No records in the working folder: the episode window's read error is up.
        QTest::newRow("record error") << QStringList{"-Embedding"} << "ctrl+r"
                                      << "File Read Error!";
    }

    void endsWithStatusOne()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, key);
        QFETCH(QString, window);
        Server server;
        QVERIFY(server.IsUp());
        QTemporaryDir config;
        QTemporaryDir work;
        QFile settings(config.filePath("fablor.INI"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(kSettings);
        settings.close();

        QProcess guide;
        QProcessEnvironment env = server.Environment();
        env.insert("XDG_CONFIG_HOME", config.path());
        guide.setProcessEnvironment(env);
        guide.setWorkingDirectory(work.path());
        guide.start(FABLOR_BINARY, arguments);
        if (!key.isEmpty()) {
            const QString frame = WaitForWindowTitled("Tarnwick - Morvane", env);
            QVERIFY(!frame.isEmpty());
            RunForOutput({"xdotool", "windowfocus", "--sync", frame}, env);
            RunForOutput({"xdotool", "key", key}, env);
        }
        QVERIFY2(!WaitForWindowTitled(window, env).isEmpty(), qPrintable(window));

        server.Kill();
        QVERIFY2(guide.waitForFinished(kHangBoundMs), "the guide outlived its display");
        const QString error = QString::fromLocal8Bit(guide.readAllStandardError());
        QCOMPARE(guide.exitStatus(), QProcess::NormalExit);
        // A sanitizer's report changes the status too; the text says which one it was.
        QVERIFY2(guide.exitCode() == 1, qPrintable(error));
        QVERIFY2(!error.contains("Sanitizer"), qPrintable(error));

        QCOMPARE(QDir(config.path()).entryList(QDir::AllEntries | QDir::Hidden
                                               | QDir::NoDotAndDotDot),
                 QStringList{"fablor.INI"});
        QVERIFY(settings.open(QIODevice::ReadOnly));
        const QByteArray after = settings.readAll();
        QVERIFY2(after.startsWith("; kept\n[Other]\nKey=C:\\DATA\n[Tip]\n"), after.constData());
    }
};

QTEST_GUILESS_MAIN(TestDisplayLoss)
#include "tst_display_loss.moc"
