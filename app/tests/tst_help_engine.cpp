// SPDX-License-Identifier: MIT
// Online help with the real help browser on a real X display under a window manager: F1
// opens the browser on the topic asked for, the first time and every time after, with
// its contents tree on that topic; it brings a minimised or buried help window up; the
// first window is of a readable size and later sizes are the user's; closing the guide
// closes its help; and every way the browser can fail ends in "Failed to launch help.".
// What the browser shows is read from its accessible tree, which holds whatever the
// fonts, the theme, the window's size and its scroll position.
#include "testlib/accessibility_bus.h"
#include "testlib/app_fixture.h"
#include "testlib/command_ways.h"
#include "testlib/env_guard.h"
#include "testlib/file_fixture.h"
#include "testlib/help_shown.h"
#include "testlib/modal_watch.h"
#include "testlib/openbox.h"
#include "testlib/wait_until.h"
#include "testlib/x11_command.h"
#include "testlib/x11_test.h"

#include "platform/bars/status_bar.h"
#include "platform/desktop/program_window.h"
#include "platform/help/assistant_engine.h"
#include "res/resource_ids.h"

#include <QElapsedTimer>
#include <QImage>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegion>
#include <QScreen>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>

namespace {

const QString s_stage = QStringLiteral(FABLOR_STAGE_DIR);

// Starts the staged guide as the desktop starts it for its help; true once its main
// window is on the screen.
bool StartShownGuide(AppFixture& fixture)
{
    fixture.m_programPath = (s_stage + "/fablor").toStdString();
    return fixture.Start({"-Embedding"})
           && QTest::qWaitForWindowExposed(fixture.Frame(), kHangBoundMs);
}

QString Xdotool(const QStringList& arguments)
{
    return RunForOutput(QStringList{"xdotool"} + arguments);
}

// The mapped windows of a process, as the window system lists them.
QStringList WindowsOf(qint64 pid)
{
    return SearchWindows({"--onlyvisible", "--pid", QString::number(pid)});
}

bool IsRunning(qint64 pid)
{
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0;
}

// The process that owns the topmost of the windows the manager stacks.
qint64 TopmostOwner()
{
    const QString stacking = RunForOutput({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"});
    const QString top = stacking.section(',', -1).section('#', -1).trimmed();
    if (top.isEmpty())
        return 0;
    return RunForOutput({"xprop", "-id", top, "_NET_WM_PID"}).section('=', 1).toLongLong();
}

// "Normal" or "Iconic", as the window manager keeps the window.
QString ManagedState(const QString& window)
{
    return RunForOutput({"xprop", "-id", window, "WM_STATE"})
        .section("window state:", 1).section('\n', 0, 0).trimmed();
}

// The display's pixels of a window, once they have stopped changing.
QRect Geometry(const QString& window)
{
    QRect last;
    QRect now;
    (void)WaitUntil(
        [&] {
            QMap<QString, int> values;
            for (const QString& line :
                 Xdotool({"getwindowgeometry", "--shell", window}).split('\n'))
                values[line.section('=', 0, 0)] = line.section('=', 1).toInt();
            last = now;
            now = QRect(values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]);
            return now == last;
        },
        50);
    return now;
}

QRect FrameExtents(const std::vector<AccessibleNode>& tree, const QString& frame)
{
    for (const AccessibleNode& node : tree) {
        if (node.role == "frame" && node.name == frame)
            return node.extents;
    }
    return {};
}

// Where the browser draws its topic: the stack of pages in its window beside the panes
// (whose own frames are named after them), less its scroll bars.
QRegion PageArea(const std::vector<AccessibleNode>& tree)
{
    const auto inside = [&](int node, int ancestor) {
        for (int up = tree[node].parent; up >= 0; up = tree[up].parent) {
            if (up == ancestor)
                return true;
        }
        return false;
    };
    int page = -1;
    for (int i = 0; i < int(tree.size()); ++i) {
        if (tree[i].role != "layered pane")
            continue;
        int up = tree[i].parent;
        while (up >= 0 && tree[up].role != "frame")
            up = tree[up].parent;
        if (up >= 0 && tree[up].name == "Fablor Help"
            && (page < 0 || tree[i].extents.width() > tree[page].extents.width()))
            page = i;
    }
    if (page < 0)
        return {};
    QRegion area(tree[page].extents);
    for (int i = page + 1; i < int(tree.size()); ++i) {
        if (tree[i].role == "scroll bar" && inside(i, page))
            area -= tree[i].extents;
    }
    return area;
}

// How far the text of an area stands out from its background, in grey levels from 0 to
// 255: the background is the commonest grey, the text every pixel well apart from it,
// taken at its median.
int TextContrast(const QImage& image, const QRegion& area)
{
    std::array<int, 256> greys{};
    for (const QRect& rect : area) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x)
                ++greys[qGray(image.pixel(x, y))];
        }
    }
    const int background = int(std::max_element(greys.begin(), greys.end()) - greys.begin());
    std::array<int, 256> apart{};
    int nText = 0;
    for (int grey = 0; grey < 256; ++grey) {
        if (std::abs(grey - background) > 24) {
            apart[std::abs(grey - background)] += greys[grey];
            nText += greys[grey];
        }
    }
    for (int distance = 0, nSeen = 0; distance < 256; ++distance) {
        nSeen += apart[distance];
        if (nSeen * 2 > nText)
            return distance;
    }
    return 0;
}

} // namespace

class TestHelpEngine : public QObject
{
    Q_OBJECT

    Shown ShownBy(qint64 pid) const { return ::ShownBy(*m_bus, pid); }

    // Waits until the browser shows this page with its entry in the contents; pMs: the
    // milliseconds from the timer's start until then.
    void WaitUntilShown(qint64 pid, const Shown& expected, const QElapsedTimer& timer,
                        qint64* pMs = nullptr)
    {
        QTRY_COMPARE_WITH_TIMEOUT(ShownBy(pid), expected, kHangBoundMs);
        if (pMs)
            *pMs = timer.elapsed();
    }

    // program: the browser to start; by default the installed one, publishing its tree.
    CAssistantEngine* UseBrowser(const QString& program = {})
    {
        auto owned = std::make_unique<CAssistantEngine>(program.isEmpty() ? m_browser : program);
        CAssistantEngine* engine = owned.get();
        SetHelpEngine(std::move(owned));
        return engine;
    }

    // F1 while the menu command nID is highlighted in the menu bar's menu.
    static void F1OnMenuItem(CMainFrame* frame, int nMenu, UINT nID)
    {
        QAction* title = frame->menuBar()->actions().at(nMenu);
        frame->menuBar()->setActiveAction(title);
        title->menu()->setActiveAction(FindAction(title->menu()->actions(), nID));
        QTest::keyClick(title->menu(), Qt::Key_F1);
        title->menu()->close();
        frame->menuBar()->setActiveAction(nullptr);
    }

    static void F1InNextDialog()
    {
        WhenModalUp<QWidget>(qApp, [](QWidget& modal) {
            QTest::keyClick(modal.focusWidget() ? modal.focusWidget() : &modal, Qt::Key_F1);
            modal.close();
        });
    }

private slots:
    void initTestCase()
    {
        FABLOR_SKIP_WITHOUT_X11();
        if (!QFileInfo(CAssistantEngine::InstalledProgram()).isExecutable())
            QFAIL("the help browser is not installed (Debian package assistant-qt6)");
        QVERIFY(QFileInfo(s_stage + "/fablor.HLP").isFile());
        // Minimising and stacking are a window manager's work. The test command gives each
        // suite of this kind the display alone.
        QVERIFY(m_manager.Start(QProcessEnvironment::systemEnvironment()));
        m_bus = std::make_unique<AccessibilityBus>();
        QVERIFY2(m_bus->IsUp(), "no accessibility bus (Debian packages dbus-daemon and "
                                "at-spi2-core)");
        // The browser started by the guide publishes its tree there.
        m_browser = m_bus->Publishing(CAssistantEngine::InstalledProgram(), m_folder.path());
        QVERIFY(!m_browser.isEmpty());
    }

    void cleanupTestCase()
    {
        m_bus.reset();
        m_manager.Stop();
    }

    // Each test starts as a user new to help: the browser keeps its copy of the
    // collection, with its window's size and pages, in the user's data folder.
    void init()
    {
        m_data = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", m_data->path().toLocal8Bit());
    }

    void cleanup() { SetHelpEngine(nullptr); }

    // The first request of a browser shows its topic; so do the next ones, in the same
    // browser and window, each with the contents tree on the page shown.
    void topicFirstAndAfter_data()
    {
        QTest::addColumn<QString>("first");   // where the first F1 is pressed
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("contents");
        QTest::newRow("highlighted menu item")
            << "menu" << "Moving between episodes" << "Moving between episodes";
        QTest::newRow("About box") << "about" << "About the F.B.L. (F6)" << "About the guide";
        QTest::newRow("other-programs dialog")
            << "other" << "Tarnwick Programs (F7)" << "Tarnwick Programs";
        QTest::newRow("main window") << "frame" << "The Fablor main window"
                                     << "Fablor episode guide";
    }

    void topicFirstAndAfter()
    {
        QFETCH(QString, first);
        QFETCH(QString, page);
        QFETCH(QString, contents);
        CAssistantEngine* engine = UseBrowser();
        AppFixture fixture;
        QVERIFY2(StartShownGuide(fixture), "the main window never showed");
        CMainFrame* frame = fixture.Frame();

        QElapsedTimer timer;
        timer.start();
        if (first == "menu") {
            F1OnMenuItem(frame, 0, ID_NEXT_EPISODE);
        } else if (first == "about" || first == "other") {
            F1InNextDialog();
            frame->SendCommand(first == "about" ? ID_APP_ABOUT : ID_OTHER_PROGRAMS);
        } else {
            QTest::keyClick(frame, Qt::Key_F1);
        }
        QVERIFY(fixture.m_boxes.empty());
        const qint64 pid = engine->ProcessId();
        QVERIFY(IsRunning(pid));
        QTRY_COMPARE_WITH_TIMEOUT(WindowsOf(pid).size(), 1, kHangBoundMs);
        const QStringList windows = WindowsOf(pid);
        qint64 firstMs = 0;
        WaitUntilShown(pid, {page, contents}, timer, &firstMs);
        if (QTest::currentTestFailed())
            return;

        // The contents follow the page at once, not one request behind.
        timer.restart();
        F1OnMenuItem(frame, 1, ID_VIEW_STATUS_BAR);
        qint64 secondMs = 0;
        WaitUntilShown(pid, {"Showing and hiding the bars", "Showing and hiding the bars"},
                       timer, &secondMs);
        if (QTest::currentTestFailed())
            return;
        F1InNextDialog();
        frame->SendCommand(ID_TIP_OF_THE_DAY);
        WaitUntilShown(pid, {"Tip of the Day (F8)", "Tip of the Day"}, timer);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(engine->ProcessId(), pid);
        QCOMPARE(WindowsOf(pid), windows);
        QVERIFY(fixture.m_boxes.empty());
        qInfo("F1 to the topic shown: first %lld ms, second %lld ms", firstMs, secondMs);

        // Closing the guide closes its help.
        frame->DestroyWindow();
        QTRY_VERIFY_WITH_TIMEOUT(!IsRunning(pid), kHangBoundMs);
    }

    // The first window is of a readable size, the topic taking most of it, also where the
    // screen is small in the browser's units (tst_help_engine_200 runs this at 200 %); the
    // size the user gives it later is the browser's to keep, and so is its page, though a
    // new session shows the topic asked for.
    void windowSizeFirstAndLater()
    {
        CAssistantEngine* engine = UseBrowser();
        QRect userSize;
        {
            AppFixture fixture;
            QVERIFY2(StartShownGuide(fixture), "the main window never showed");
            F1OnMenuItem(fixture.Frame(), 1, ID_VIEW_STATUS_BAR);
            const qint64 pid = engine->ProcessId();
            QTRY_VERIFY_WITH_TIMEOUT(!WindowsOf(pid).isEmpty(), kHangBoundMs);
            const QString window = WindowsOf(pid).value(0);
            const QScreen* screen = QGuiApplication::primaryScreen();
            const QRect area = screen->availableGeometry();
            const qreal ratio = screen->devicePixelRatio();
            const QRect workArea(area.topLeft() * ratio, area.size() * ratio);
            QTRY_VERIFY_WITH_TIMEOUT(Geometry(window).width() >= 900, kHangBoundMs);
            const QRect first = Geometry(window);
            QVERIFY2(first.height() >= 650, qPrintable(QString::number(first.height())));
            QVERIFY(workArea.contains(first));
            QElapsedTimer timer;
            timer.start();
            WaitUntilShown(pid, {"Showing and hiding the bars", "Showing and hiding the bars"},
                           timer);
            if (QTest::currentTestFailed())
                return;
            const std::vector<AccessibleNode> tree = m_bus->Tree(pid);
            const QRect whole = FrameExtents(tree, "Fablor Help");
            const QRect contents = FrameExtents(tree, "Contents");
            QVERIFY(!whole.isEmpty() && !contents.isEmpty());
            QVERIFY2(contents.width() * 100 < whole.width() * 40,
                     qPrintable(QString("contents %1 of %2 pixels")
                                    .arg(contents.width()).arg(whole.width())));

            // The user makes it smaller, no smaller than the browser lets it be at 200 %.
            const QSize smaller = first.size() - QSize(100, 60);
            Xdotool({"windowsize", "--sync", window, QString::number(smaller.width()),
                     QString::number(smaller.height())});
            QTRY_COMPARE_WITH_TIMEOUT(Geometry(window).size(), smaller, kHangBoundMs);
            userSize = Geometry(window);
            fixture.Frame()->DestroyWindow();
            QTRY_VERIFY_WITH_TIMEOUT(!IsRunning(pid), kHangBoundMs);
        }
        AppFixture fixture;
        QVERIFY2(StartShownGuide(fixture), "the main window never showed");
        QElapsedTimer timer;
        timer.start();
        F1OnMenuItem(fixture.Frame(), 0, ID_NEXT_EPISODE);
        const qint64 pid = engine->ProcessId();
        WaitUntilShown(pid, {"Moving between episodes", "Moving between episodes"}, timer);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Geometry(WindowsOf(pid).value(0)).size(), userSize.size());
    }

    // The topic reads as the browser draws it, also under a dark desktop theme where the
    // screen is small in the browser's units and the guide narrows the browser's panes
    // (tst_help_engine_dark runs this so).
    void pageReadsUnderTheDesktopTheme()
    {
        if (qEnvironmentVariable("QT_QPA_PLATFORMTHEME") == "gtk3"
            && !QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath)
                                  + "/platformthemes/libqgtk3.so"))
            QSKIP("no GTK platform theme here (Debian package qt6-gtk-platformtheme)");
        CAssistantEngine* engine = UseBrowser();
        AppFixture fixture;
        QVERIFY2(StartShownGuide(fixture), "the main window never showed");
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(fixture.Frame(), Qt::Key_F1);
        const qint64 pid = engine->ProcessId();
        WaitUntilShown(pid, {"The Fablor main window", "Fablor episode guide"}, timer);
        if (QTest::currentTestFailed())
            return;
        const QString window = WindowsOf(pid).value(0);
        QVERIFY(!window.isEmpty());
        // Raised and painted: the topic is the same from here on.
        Xdotool({"windowraise", window});
        QRegion page;
        QRect whole;
        QVERIFY2(WaitUntil([&] {
                     const std::vector<AccessibleNode> tree = m_bus->Tree(pid);
                     page = PageArea(tree);
                     whole = FrameExtents(tree, "Fablor Help");
                     return !page.isEmpty() && !whole.isEmpty();
                 }),
                 "the browser's tree shows no page beside its panes");
        // The tree's places are in the browser's units, the screen's picture in pixels.
        const qreal ratio = qreal(Geometry(window).width()) / whole.width();
        QRegion pixels;
        for (const QRect& rect : page) {
            pixels += QRect(QPoint(qCeil(rect.left() * ratio), qCeil(rect.top() * ratio)),
                            QPoint(qFloor((rect.right() + 1) * ratio) - 1,
                                   qFloor((rect.bottom() + 1) * ratio) - 1));
        }
        int contrast = 0;
        const bool bReadable = WaitUntil([&] {
            const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            contrast = TextContrast(screen, pixels & QRegion(screen.rect()));
            return contrast >= 128;
        });
        QVERIFY2(bReadable, qPrintable(QString("the topic's text stands %1 grey levels from "
                                               "its page")
                                           .arg(contrast)));
    }

    // F1 brings the help window up, restored and over the guide, on the new topic.
    void bringsHelpUp_data()
    {
        QTest::addColumn<bool>("minimised");   // else buried under the guide
        QTest::newRow("minimised") << true;
        QTest::newRow("buried under the guide") << false;
    }

    void bringsHelpUp()
    {
        QFETCH(bool, minimised);
        CAssistantEngine* engine = UseBrowser();
        AppFixture fixture;
        QVERIFY2(StartShownGuide(fixture), "the main window never showed");
        CMainFrame* frame = fixture.Frame();
        QTest::keyClick(frame, Qt::Key_F1);
        const qint64 pid = engine->ProcessId();
        QTRY_VERIFY_WITH_TIMEOUT(!WindowsOf(pid).isEmpty(), kHangBoundMs);
        const QString window = WindowsOf(pid).value(0);
        QTRY_COMPARE_WITH_TIMEOUT(TopmostOwner(), pid, kHangBoundMs);
        // Done with the first request, which raises the window too.
        QElapsedTimer timer;
        timer.start();
        WaitUntilShown(pid, {"The Fablor main window", "Fablor episode guide"}, timer);
        if (QTest::currentTestFailed())
            return;

        if (minimised) {
            Xdotool({"windowminimize", "--sync", window});
            QTRY_COMPARE_WITH_TIMEOUT(ManagedState(window), "Iconic", kHangBoundMs);
        } else {
            // As the user clicks the guide, until the manager has put it on top.
            QTRY_VERIFY_WITH_TIMEOUT(
                (Xdotool({"windowactivate", "--sync", QString::number(frame->winId())}),
                 TopmostOwner() == QCoreApplication::applicationPid()),
                kHangBoundMs);
        }
        timer.restart();
        F1OnMenuItem(frame, 0, ID_NEXT_EPISODE);
        QTRY_COMPARE_WITH_TIMEOUT(ManagedState(window), "Normal", kHangBoundMs);
        QTRY_COMPARE_WITH_TIMEOUT(TopmostOwner(), pid, kHangBoundMs);
        QCOMPARE(WindowsOf(pid), QStringList{window});
        WaitUntilShown(pid, {"Moving between episodes", "Moving between episodes"}, timer);
    }

    // A help window the user closed comes back with the next F1, on the topic asked for.
    void closedByTheUserStartsAgain()
    {
        CAssistantEngine* engine = UseBrowser();
        AppFixture fixture;
        QVERIFY2(StartShownGuide(fixture), "the main window never showed");
        CMainFrame* frame = fixture.Frame();
        QTest::keyClick(frame, Qt::Key_F1);
        const qint64 first = engine->ProcessId();
        QVERIFY(IsRunning(first));
        // As the window manager's close button does.
        const CProgramWindow window(first);
        QTRY_VERIFY_WITH_TIMEOUT(window.IsShown(), kHangBoundMs);
        window.RequestClose();
        QTRY_VERIFY_WITH_TIMEOUT(!IsRunning(first), kHangBoundMs);

        QElapsedTimer timer;
        timer.start();
        F1OnMenuItem(frame, 0, ID_NEXT_EPISODE);
        QVERIFY(fixture.m_boxes.empty());
        const qint64 second = engine->ProcessId();
        QVERIFY(second != first && IsRunning(second));
        WaitUntilShown(second, {"Moving between episodes", "Moving between episodes"}, timer);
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
            QVERIFY(WriteBytes(path, ""));
        else if (helpFile == "corrupt")
            QVERIFY(WriteBytes(path, QByteArray(20000, '\x5a')));
        else if (helpFile == "truncated")
            QVERIFY(WriteBytes(path, collection.left(4096)));
        else if (helpFile == "alone")
            QVERIFY(WriteBytes(path, collection));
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
            QVERIFY(WriteBytes(browser, program.toLatin1()));
            QFile::setPermissions(browser, QFile::ReadOwner | QFile::ExeOwner);
        }
        CAssistantEngine* engine = UseBrowser(browser);
        AppFixture fixture;
        fixture.m_programPath = dir.filePath("fablor").toStdString();
        QVERIFY(fixture.Start({"-Embedding"}));
        CMainFrame* frame = fixture.Frame();

        QTest::keyClick(frame, Qt::Key_F1);
        // The browser that shows no window is given its time while the guide goes on.
        QTRY_COMPARE_WITH_TIMEOUT(fixture.m_boxes.size(), std::size_t(1), kHangBoundMs);
        QCOMPARE(fixture.m_boxes[0].text, "Failed to launch help.");
        QCOMPARE(fixture.m_boxes[0].caption, "Win32 Fablor");
        QCOMPARE(fixture.m_boxes[0].nType, MB_OK | MB_ICONEXCLAMATION);
        QTRY_COMPARE_WITH_TIMEOUT(engine->ProcessId(), 0, kHangBoundMs);
        QCOMPARE(fixture.m_boxes.size(), std::size_t(1));
        frame->SendCommand(ID_NEXT_EPISODE);
        QVERIFY(frame->IsEpisodeWindowOpen());
    }

    // While the browser starts the guide answers its keys, F1 again included; the browser
    // opens on the topic asked for last, and goes when the guide closes before it is up.
    // The browser here waits for the test's word before it starts, so that the guide's
    // answers come first whatever the load of the machine.
    void answersWhileHelpStarts_data()
    {
        QTest::addColumn<QString>("browser");   // "waits" for the word, or "never" shows
        QTest::addColumn<QString>("then");      // what the user does while it starts
        QTest::newRow("F1 again before the window is up") << "waits" << "F1 again";
        QTest::newRow("guide closed before the window is up") << "waits" << "close";
        QTest::newRow("browser that never shows a window") << "never" << "";
    }

    void answersWhileHelpStarts()
    {
        QFETCH(QString, browser);
        QFETCH(QString, then);
        const QString word = m_folder.filePath("go");
        QFile::remove(word);
        const QString program = m_folder.filePath("waiting-browser");
        const QString script =
            browser == "never" ? QString("#!/bin/sh\nexec sleep 60\n")
                               : QString("#!/bin/sh\nwhile [ ! -e '%1' ]; do sleep 0.05; done\n"
                                         "exec '%2' \"$@\"\n").arg(word, m_browser);
        QVERIFY(WriteBytes(program, script.toLocal8Bit()));
        QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
        CAssistantEngine* engine = UseBrowser(program);
        AppFixture fixture;
        QVERIFY2(StartShownGuide(fixture), "the main window never showed");
        CMainFrame* frame = fixture.Frame();

        QTest::keyClick(frame, Qt::Key_F1);
        const qint64 pid = engine->ProcessId();
        QVERIFY(IsRunning(pid));
        QVERIFY(fixture.m_boxes.empty());
        bool bAbout = false;
        AnswerNextModal<QDialog>(qApp, [&bAbout](QDialog&) { bAbout = true; });
        QTest::keyClick(frame, Qt::Key_F6);
        QVERIFY(bAbout);
        QVERIFY(fixture.m_boxes.empty());

        if (browser == "never") {
            QTRY_COMPARE_WITH_TIMEOUT(fixture.m_boxes.size(), std::size_t(1), kHangBoundMs);
            QCOMPARE(fixture.m_boxes[0].text, "Failed to launch help.");
            QTRY_VERIFY_WITH_TIMEOUT(!IsRunning(pid), kHangBoundMs);
        } else if (then == "close") {
            frame->DestroyWindow();
            QTRY_VERIFY_WITH_TIMEOUT(!IsRunning(pid), kHangBoundMs);
            QVERIFY(fixture.m_boxes.empty());
        } else {
            F1OnMenuItem(frame, 0, ID_NEXT_EPISODE);
            QVERIFY(WriteBytes(word, ""));
            QElapsedTimer timer;
            timer.start();
            WaitUntilShown(pid, {"Moving between episodes", "Moving between episodes"}, timer);
            QCOMPARE(engine->ProcessId(), pid);
            QCOMPARE(WindowsOf(pid).size(), 1);
            QVERIFY(fixture.m_boxes.empty());
        }
    }

    // The browser opens its window where the guide runs, whatever the environment that it
    // inherits names: here a display that is not there and a Wayland session.
    void browserOpensWhereTheGuideRuns()
    {
        CEnvGuard platform("QT_QPA_PLATFORM");
        CEnvGuard display("DISPLAY");
        CEnvGuard wayland("WAYLAND_DISPLAY");
        CEnvGuard session("XDG_SESSION_TYPE");
        const QProcessEnvironment onDisplay =
            EnvironmentOnDisplay(qEnvironmentVariable("DISPLAY"));
        qunsetenv("QT_QPA_PLATFORM");
        qputenv("DISPLAY", ":97");
        qputenv("WAYLAND_DISPLAY", "fablor-no-such-compositor");
        qputenv("XDG_SESSION_TYPE", "wayland");
        CAssistantEngine* engine = UseBrowser();
        AppFixture fixture;
        QVERIFY2(StartShownGuide(fixture), "the main window never showed");
        CMainFrame* frame = fixture.Frame();
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(frame, Qt::Key_F1);
        const qint64 pid = engine->ProcessId();
        WaitUntilShown(pid, {"The Fablor main window", "Fablor episode guide"}, timer);
        const QStringList windows = RunForOutput(
            {"xdotool", "search", "--onlyvisible", "--pid", QString::number(pid)}, onDisplay)
            .split('\n', Qt::SkipEmptyParts);
        QCOMPARE(windows.size(), 1);
        QVERIFY(fixture.m_boxes.empty());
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
        QVERIFY2(WaitUntil([&] {
                     frame = WindowsOf(guide.processId()).value(0);
                     return !frame.isEmpty();
                 }),
                 "no window of the guide");
        Xdotool({"windowfocus", "--sync", frame});
        Xdotool({"key", "F1"});

        qint64 browser = 0;
        QString commandLine;
        (void)WaitUntil([&] { return (browser = ChildOf(guide.processId(), &commandLine)) != 0; });
        QVERIFY2(browser, "the guide started no help browser");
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
        QVERIFY2(WaitUntil([&] { return !WindowsOf(browser).isEmpty(); }),
                 "the help browser showed no window");
        QCOMPARE(WindowsOf(browser).size(), 1);

        guide.terminate();
        QVERIFY2(guide.waitForFinished(kHangBoundMs),
                 "the guide did not end on a termination signal");
        QCOMPARE(guide.exitCode(), 0);
        QVERIFY2(WaitUntil([&] { return !IsRunning(browser); }),
                 "the help browser outlived the guide");
    }

private:
    COpenbox m_manager;
    std::unique_ptr<AccessibilityBus> m_bus;
    std::unique_ptr<QTemporaryDir> m_data;
    QTemporaryDir m_folder;
    QString m_browser;
};

FABLOR_X11_TEST_MAIN(TestHelpEngine)

#include "tst_help_engine.moc"
