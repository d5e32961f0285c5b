// SPDX-License-Identifier: MIT
// The program as a process where no window can be opened: the two switches answered on
// standard output first, and a window system that does not start said in one line.
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What RunGuide hands back to both tests. A run that did not end by itself carries CrashExit and
// code -1, so it already fails at the status comparison, the first one each test makes.
struct Outcome
{
    QProcess::ExitStatus status;
    int nCode;
    QString out;
    QString err;
};

// Runs the program without any display, with these variables added.
Outcome RunGuide(const QStringList& arguments, const QStringList& variables = {})
{
    QTemporaryDir work;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removed before the caller's variables go in, so that the desktop the test runs on does not
    // show through and a variable given by a row still counts.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        env.remove(name);
    env.insert("XDG_CONFIG_HOME", work.path());
    for (const QString& variable : variables) {
        const QString name = variable.section('=', 0, 0);
        // Everything after the first equals sign is the value, further equals signs included. An
        // empty value unsets the variable: "XDG_RUNTIME_DIR=" removes it instead of passing an
        // empty string.
        const QString value = variable.section('=', 1);
        if (value.isEmpty())
            env.remove(name);
        else
            env.insert(name, value);
    }
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(work.path());
    process.start(FABLOR_BINARY, arguments);
    // Also false when the program could not be started, which then gives the same outcome as a run
    // longer than ten seconds.
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
        return {QProcess::CrashExit, -1, "", "<did not end>"};
    }
    return {process.exitStatus(), process.exitCode(),
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

} // namespace

class TestWithoutDisplay : public QObject
{
    Q_OBJECT

private slots:
    void infoSwitchesNeedNoDisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("--help") << QStringList{"--help"}
                                << "Usage: fablor [-Embedding | -Automation] [FILE]";
        QTest::newRow("--version") << QStringList{"--version"} << "fablor 2.0";
        // The working folder is new and empty, so the file named first does not exist; the switch
        // behind it must still be answered, with nothing on standard error.
        QTest::newRow("--version after a file") << QStringList{"missing.txt", "--version"}
                                                << "fablor 2.0";
    }

    void infoSwitchesNeedNoDisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, firstLine);
        const Outcome outcome = RunGuide(arguments);
        QCOMPARE(outcome.status, QProcess::NormalExit);
        QCOMPARE(outcome.nCode, 0);
        // Only the first line is compared, so more text may follow it.
        QCOMPARE(outcome.out.section('\n', 0, 0), firstLine);
        QCOMPARE(outcome.err, QString());
    }

    // Each would otherwise end in the toolkit's abort and its advice to reinstall.
    void windowSystemThatCannotStart_data()
    {
        QTest::addColumn<QStringList>("variables");
        QTest::newRow("Wayland socket with no compositor")
            << QStringList{"WAYLAND_DISPLAY=fablor-no-compositor-0"};
        QTest::newRow("Wayland, no runtime folder")
            << QStringList{"WAYLAND_DISPLAY=fablor-no-compositor-0", "XDG_RUNTIME_DIR=",
                           "XDG_SESSION_TYPE=wayland"};
        QTest::newRow("X display that does not answer") << QStringList{"DISPLAY=:213"};
        QTest::newRow("no such platform") << QStringList{"QT_QPA_PLATFORM=fablor-none"};
        // Has the same variable as the first row. The test adds the arguments when it finds
        // "command line" in the row's name, so renaming the row can silently drop them.
        QTest::newRow("platform named on the command line is not used")
            << QStringList{"WAYLAND_DISPLAY=fablor-no-compositor-0"};
    }

    void windowSystemThatCannotStart()
    {
        QFETCH(QStringList, variables);
        // Qt's offscreen platform needs no display, so exit code 1 shows that the option had no
        // effect.
        const QStringList arguments = QString(QTest::currentDataTag()).contains("command line")
            ? QStringList{"-platform", "offscreen"} : QStringList{};
        const Outcome outcome = RunGuide(arguments, variables);
        QCOMPARE(outcome.status, QProcess::NormalExit);
        QCOMPARE(outcome.nCode, 1);
        // One newline means one finished line; a further message from the toolkit would raise the
        // count.
        QCOMPARE(outcome.err.count('\n'), 1);
        QVERIFY2(outcome.err.contains("no window system answers"), qPrintable(outcome.err));
        // Without its first letter the word matches both "Reinstall" and "reinstall".
        QVERIFY2(!outcome.err.contains("einstall"), qPrintable(outcome.err));
    }
};

QTEST_GUILESS_MAIN(TestWithoutDisplay)
#include "tst_without_display.moc"
