// SPDX-License-Identifier: MIT
// Online help with the real help browser on a real X display: F1 opens its window on the
// main window's topic, a second F1 moves the same browser, closing the guide ends it, and
// every way the browser can fail ends in "Failed to launch help.".
#include "app_fixture.h"
#include "command_ways.h"
#include "file_fixture.h"
#include "x11_command.h"
#include "x11_test.h"

#include "assistant_engine.h"
#include "resource_ids.h"
#include "status_bar.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <filesystem>

#include <sys/stat.h>

namespace {

const QString s_stage = QStringLiteral(FABLOR_STAGE_DIR);

QString Xdotool(const QStringList& arguments)
{
    return RunForOutput(QStringList{"xdotool"} + arguments);
}

// The mapped windows of a process, as the window system lists them.
QStringList WindowsOf(qint64 pid)
{
    return Xdotool({"search", "--onlyvisible", "--pid", QString::number(pid)})
        .split('\n', Qt::SkipEmptyParts);
}

bool IsRunning(qint64 pid)
{
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0;
}

// The start of the page the browser shows: selected with the mouse, as a user would, from
// the page's top left across its first lines, and read from the window system's selection.
QString ShownHeading(const QString& window)
{
    QGuiApplication::clipboard()->clear(QClipboard::Selection);
    const QStringList geometry = Xdotool({"getwindowgeometry", window}).split('\n');
    // "Position: X,Y (screen: 0)", "Geometry: WxH": the page fills the right half, its
    // first line under the toolbar.
    const QStringList position = geometry.value(1).section(':', 1).section('(', 0, 0)
                                     .trimmed().split(',');
    const QStringList size = geometry.value(2).section(':', 1).trimmed().split('x');
    const int left = position.value(0).toInt() + size.value(0).toInt() * 58 / 100;
    const int right = position.value(0).toInt() + size.value(0).toInt() - 30;
    const int top = position.value(1).toInt() + 92;
    Xdotool({"mousemove", QString::number(left), QString::number(top), "mousedown", "1"});
    for (int step = 1; step <= 4; ++step) {
        QTest::qWait(30);
        Xdotool({"mousemove", QString::number(left + (right - left) * step / 4),
                 QString::number(top + 10 * step)});
    }
    Xdotool({"mouseup", "1"});
    QString text;
    for (int i = 0; i < 40 && text.isEmpty(); ++i) {
        QTest::qWait(50);
        text = QGuiApplication::clipboard()->text(QClipboard::Selection);
    }
    return text.simplified();
}

// A help topic's text as the browser shows it, from its source in help/.
QString TopicText(const QString& file)
{
    static const QRegularExpression tag("<[^>]*>");
    return QString::fromUtf8(ReadBytes(QStringLiteral(FABLOR_HELP_DIR "/") + file))
        .remove(tag)
        .simplified();
}

// Waits until the browser shows this topic: its heading at the top, or, where the browser
// scrolled to the place within the page that was asked for (how far it can scroll depends
// on the fonts), a stretch of that page's own text. Gives the heading or what shows.
QString WaitForTopic(const QString& window, const QString& heading, const QString& file)
{
    const QString topic = TopicText(file);
    const auto shows = [&](const QString& text) {
        return text.startsWith(heading) || (text.size() >= 24 && topic.contains(text));
    };
    QString text;
    for (int i = 0; i < 20 && !shows(text); ++i)
        text = ShownHeading(window);
    return shows(text) ? heading : text;
}

} // namespace

class TestHelpEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        FABLOR_SKIP_WITHOUT_X11();
        if (!QFileInfo(CAssistantEngine::InstalledProgram()).isExecutable())
            QFAIL("the help browser is not installed (Debian package assistant-qt6)");
        QVERIFY(QFileInfo(s_stage + "/fablor.HLP").isFile());
        // The browser keeps its copy of the collection in the user's data folder.
        qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
    }

    void cleanup() { SetHelpEngine(nullptr); }

    void f1OpensMovesAndCloses()
    {
        auto owned = std::make_unique<CAssistantEngine>();
        CAssistantEngine* engine = owned.get();
        SetHelpEngine(std::move(owned));
        AppFixture fixture;
        fixture.m_programPath = (s_stage + "/fablor").toStdString();
        QVERIFY(fixture.Start());
        CMainFrame* frame = fixture.Frame();
        QVERIFY(QTest::qWaitForWindowExposed(frame));

        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(frame, Qt::Key_F1);
        const qint64 firstMs = timer.elapsed();
        QVERIFY(fixture.m_boxes.empty());
        const qint64 pid = engine->ProcessId();
        QVERIFY(IsRunning(pid));
        const QStringList windows = WindowsOf(pid);
        QCOMPARE(windows.size(), 1);
        QCOMPARE(WaitForTopic(windows[0], "The Fablor main window", "main.html"),
                 "The Fablor main window");

        // From a highlighted menu item: the same browser moves to that command's topic.
        QAction* title = frame->menuBar()->actions().first();
        frame->menuBar()->setActiveAction(title);
        title->menu()->setActiveAction(FindAction(title->menu()->actions(), ID_NEXT_EPISODE));
        QCOMPARE(frame->StatusBar()->MessageText(), "Jump To Next Episode");
        timer.restart();
        QTest::keyClick(title->menu(), Qt::Key_F1);
        const qint64 secondCallMs = timer.elapsed();
        // The page of the four steps, Next Episode among them.
        QCOMPARE(WaitForTopic(windows[0], "Moving between episodes", "navigation.html"),
                 "Moving between episodes");
        const qint64 secondShownMs = timer.elapsed();
        QCOMPARE(engine->ProcessId(), pid);
        QCOMPARE(WindowsOf(pid), windows);
        QVERIFY(fixture.m_boxes.empty());
        qInfo("F1 to help window: first %lld ms; second %lld ms to return, %lld ms to the "
              "page read", firstMs, secondCallMs, secondShownMs);

        // Closing the guide closes its help.
        frame->DestroyWindow();
        QVERIFY(!IsRunning(pid));
    }

    // Every failure of the browser: the box, once, and the guide goes on working.
    void failures_data()
    {
        QTest::addColumn<QString>("helpFile");   // what lies at the help file path
        QTest::addColumn<QString>("program");    // the browser: "" the installed one
        QTest::newRow("missing help file") << "missing" << "";
        QTest::newRow("empty help file") << "empty" << "";
        QTest::newRow("corrupt help file") << "corrupt" << "";
        QTest::newRow("truncated help file") << "truncated" << "";
        QTest::newRow("help file without its documentation") << "alone" << "";
        QTest::newRow("help file that is a folder") << "folder" << "";
        QTest::newRow("browser not installed") << "good" << "/nonexistent/assistant";
        QTest::newRow("browser crashes") << "good" << "#!/bin/sh\nkill -SEGV $$\n";
        QTest::newRow("browser leaves at once") << "good" << "#!/bin/sh\nexit 0\n";
        QTest::newRow("browser shows no window") << "good" << "#!/bin/sh\nexec sleep 60\n";
    }

    void failures()
    {
        QFETCH(QString, helpFile);
        QFETCH(QString, program);
        QTemporaryDir dir;
        const QString path = dir.filePath("fablor.HLP");
        const QByteArray collection = ReadBytes(s_stage + "/fablor.HLP");
        if (helpFile == "empty")
            WriteBytes(path, "");
        else if (helpFile == "corrupt")
            WriteBytes(path, QByteArray(20000, '\x5a'));
        else if (helpFile == "truncated")
            WriteBytes(path, collection.left(4096));
        else if (helpFile == "alone")
            WriteBytes(path, collection);
        else if (helpFile == "folder")
            QVERIFY(QDir(dir.path()).mkdir("fablor.HLP"));
        else if (helpFile == "good")
            QVERIFY(QFile::copy(s_stage + "/fablor.qch", dir.filePath("fablor.qch"))
                    && QFile::copy(s_stage + "/fablor.HLP", path));
        QString browser = CAssistantEngine::InstalledProgram();
        if (program.startsWith('/')) {
            browser = program;
        } else if (!program.isEmpty()) {
            browser = dir.filePath("browser");
            WriteBytes(browser, program.toLatin1());
            QFile::setPermissions(browser, QFile::ReadOwner | QFile::ExeOwner);
        }
        auto owned = std::make_unique<CAssistantEngine>(browser);
        CAssistantEngine* engine = owned.get();
        SetHelpEngine(std::move(owned));
        AppFixture fixture;
        fixture.m_programPath = dir.filePath("fablor").toStdString();
        QVERIFY(fixture.Start({"-Embedding"}));
        CMainFrame* frame = fixture.Frame();

        QTest::keyClick(frame, Qt::Key_F1);
        QCOMPARE(fixture.m_boxes.size(), std::size_t(1));
        QCOMPARE(fixture.m_boxes[0].text, "Failed to launch help.");
        QCOMPARE(fixture.m_boxes[0].caption, "Win32 Fablor");
        QCOMPARE(fixture.m_boxes[0].nType, MB_OK | MB_ICONEXCLAMATION);
        QCOMPARE(engine->ProcessId(), 0);
        frame->SendCommand(ID_NEXT_EPISODE);
        QVERIFY(frame->IsEpisodeWindowOpen());
    }

    // The real program, started from another folder: its help file is the one beside it,
    // also in a folder whose name is no text ("st\xE9ge", one byte 0xE9, which the toolkit
    // decodes to a replacement character), and its help goes when the guide is told to end.
    void programStartedElsewhere_data()
    {
        QTest::addColumn<bool>("copied");     // a copy of the program in "st\xE9ge"
        QTest::addColumn<QString>("command"); // run by sh in the stage, or beside the copy
        // The byte of the copy's folder comes from the shell: an argument of ours is text.
        const QString folder = QStringLiteral("\"$(printf 'st\\351ge')\"");
        QTest::newRow("relative path from another folder")
            << false << "cd zizi32dt && exec ../fablor -Embedding";
        QTest::newRow("folder name that is no UTF-8")
            << true << "exec \"$PWD\"/" + folder + "/fablor -Embedding";
        QTest::newRow("relative path inside a folder whose name is no UTF-8")
            << true << "cd " + folder + " && exec ./fablor -Embedding";
    }

    void programStartedElsewhere()
    {
        QFETCH(bool, copied);
        QFETCH(QString, command);
        QTemporaryDir config;
        QTemporaryDir place;
        const CFolderByBytes copy(QFile::encodeName(place.path()).toStdString() + "/st\xE9ge");
        const std::string& folder = copy.Path();
        QProcess guide;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", config.path());
        guide.setProcessEnvironment(environment);
        if (copied) {
            QVERIFY(copy.IsMade());
            for (const char* name : {"/fablor", "/fablor.HLP", "/fablor.qch"})
                std::filesystem::copy_file(QFile::encodeName(s_stage).toStdString() + name,
                                           folder + name);
        }
        guide.setWorkingDirectory(copied ? place.path() : s_stage);
        guide.start("/bin/sh", {"-c", command});
        QVERIFY(guide.waitForStarted());
        QString frame;
        for (int i = 0; i < 100 && frame.isEmpty(); ++i) {
            QTest::qWait(50);
            frame = WindowsOf(guide.processId()).value(0);
        }
        QVERIFY(!frame.isEmpty());
        Xdotool({"windowfocus", "--sync", frame});
        Xdotool({"key", "F1"});

        qint64 browser = 0;
        QString commandLine;
        for (int i = 0; i < 100 && !browser; ++i) {
            QTest::qWait(50);
            for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
                QFile stat("/proc/" + entry + "/stat");
                if (!entry.toLongLong() || !stat.open(QIODevice::ReadOnly))
                    continue;
                const QByteArray fields = stat.readAll();
                const qint64 parent = fields.mid(fields.lastIndexOf(')') + 2).split(' ')
                                          .value(1).toLongLong();
                if (parent != guide.processId())
                    continue;
                QFile cmdline("/proc/" + entry + "/cmdline");
                if (cmdline.open(QIODevice::ReadOnly))
                    commandLine = QString::fromLocal8Bit(cmdline.readAll().replace('\0', ' '));
                browser = entry.toLongLong();
            }
        }
        QVERIFY(browser);
        if (copied) {
            // The file the browser is given, as the browser itself reaches it.
            const QString given = commandLine.section("-collectionFile ", 1).section(' ', 0, 0)
                                      .replace("/proc/self/", QString("/proc/%1/").arg(browser));
            struct stat shown = {};
            struct stat beside = {};
            QVERIFY2(::stat(QFile::encodeName(given).constData(), &shown) == 0,
                     qPrintable(commandLine));
            QVERIFY(::stat((folder + "/fablor.HLP").c_str(), &beside) == 0);
            QCOMPARE(shown.st_ino, beside.st_ino);
        } else {
            QVERIFY2(commandLine.contains("-collectionFile " + s_stage + "/fablor.HLP "),
                     qPrintable(commandLine));
        }
        for (int i = 0; i < 100 && WindowsOf(browser).isEmpty(); ++i)
            QTest::qWait(50);
        QCOMPARE(WindowsOf(browser).size(), 1);

        guide.terminate();
        QVERIFY(guide.waitForFinished(10000));
        QCOMPARE(guide.exitCode(), 0);
        for (int i = 0; i < 100 && IsRunning(browser); ++i)
            QTest::qWait(50);
        QVERIFY(!IsRunning(browser));
    }

private:
    QTemporaryDir m_data;
};

FABLOR_X11_TEST_MAIN(TestHelpEngine)

#include "tst_help_engine.moc"
