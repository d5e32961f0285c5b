// SPDX-License-Identifier: MIT
// The shell driven as a user drives it: keys, menus, the toolbar and the window's close.
#include "testlib/app_fixture.h"
#include "testlib/command_ways.h"
#include "testlib/desktop_palette.h"
#include "testlib/file_fixture.h"
#include "testlib/modal_watch.h"
#include "testlib/wait_until.h"

#include "guide/episode_dlg.h"
#include "platform/bars/floating_bar.h"
#include "platform/bars/menu_builder.h"
#include "platform/bars/status_bar.h"
#include "platform/bars/tool_bar.h"
#include "platform/system/current_time.h"
#include "res/episode_catalogue.h"
#include "res/resource_ids.h"
#include "tips/tip_of_day_dlg.h"

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusTipEvent>
#include <QSet>
#include <QTime>
#include <QTimer>
#include <QToolButton>

#include <fstream>
#include <functional>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Counts the idle passes that the event loop runs.
class CCountingApp : public CGuideApp
{
public:
    // The pass is counted before the base class does its idle work, so the count goes up whatever
    // that work does. Starting the application may already run passes, so a test takes the
    // difference between two readings of m_nPasses.
    void OnIdle() override
    {
        ++m_nPasses;
        CGuideApp::OnIdle();
    }

    int m_nPasses = 0;
};

// What happens between two waits of the event loop.
enum class Between
{
    Nothing,
    PostedCall,
    Paint,
    Command,
    KeyPress,
    MouseMove,
    Timer,
    BarHidden,
};

// The event loop's moment before it waits, without anything being taken from the queue
// (which would let the clock's timer in).
void AboutToWait()
{
    // The dispatcher's own signal is emitted by hand, so slots connected to it directly run before
    // this function returns. Two calls in a row therefore stand for two successive waits with
    // nothing in between, which is what idlePassFollowsActivity relies on.
    emit QAbstractEventDispatcher::instance()->aboutToBlock();
}

// The keys that reach a command: its accelerator, and the context menu's mnemonics.
struct CommandKeys
{
    UINT id;
    const char* key;
    // The letters are typed in turn, one for each menu level: "vt" picks View in the context menu
    // and then the toolbar item in its submenu, while "x" picks an item at the top level.
    const char* mnemonics;
};

// The columns way, id and keys, and a row for each way in to each command; keyWord names
// the accelerator rows.
void AddEveryWayIn(std::initializer_list<CommandKeys> commands, const char* keyWord)
{
    // The columns are declared before the first row, and each row streams its values in this same
    // order and with these types. Qt Test matches values to columns by position, and a QFETCH then
    // asks for them by name.
    QTest::addColumn<WayIn>("way");
    QTest::addColumn<UINT>("id");
    QTest::addColumn<QString>("keys");   // accelerator, or context-menu mnemonics
    for (const CommandKeys& command : commands) {
        // Every command yields six rows, so the seven commands of everyWayInReachesTheCommand make
        // 42 rows before it adds its own two. The id or the key is part of the row name, which
        // keeps the names apart and tells a failing command at once.
        QTest::addRow("menu bar %u", command.id) << WayIn::MenuBar << command.id << "";
        QTest::addRow("%s %s", keyWord, command.key)
            << WayIn::Accelerator << command.id << command.key;
        QTest::addRow("toolbar %u", command.id) << WayIn::ToolBar << command.id << "";
        QTest::addRow("context menu %u", command.id)
            << WayIn::ContextMenu << command.id << command.mnemonics;
        QTest::addRow("floating toolbar, %s %s", keyWord, command.key)
            << WayIn::FloatingAccelerator << command.id << command.key;
        QTest::addRow("floating toolbar, Shift+F10 %u", command.id)
            << WayIn::FloatingContextMenu << command.id << command.mnemonics;
    }
}

// A frame whose creation fails, as one with a missing resource does.
class CBrokenFrame : public CMainFrame
{
protected:
    // A result of -1 from OnCreate means that the window could not be made. The class changes
    // nothing else, so the failure that failedFrameCreationIsAFailedStart sees comes from this one
    // answer.
    int OnCreate() override { return -1; }
};

// Records each command that reaches the application's routing and goes on to run.
class CSpyApp : public CGuideApp
{
public:
    bool OnCmdMsg(UINT nID, CCmdUI* pCmdUI, bool bProbeOnly) override
    {
        // The routing is also called to refresh an item's state, with a CCmdUI, and to ask whether
        // a handler exists, with bProbeOnly set. Neither runs the command, so neither is recorded.
        // The id is stored before the base class acts on it, so a command that opens a modal
        // dialog is on the list while the dialog is still up.
        if (!pCmdUI && !bProbeOnly)
            m_commands.push_back(nID);
        return CGuideApp::OnCmdMsg(nID, pCmdUI, bProbeOnly);
    }

    std::vector<UINT> m_commands;
};

// The time source is handed over as a plain function, which can carry no state of its own, so the
// time it reports lives here. A test changes this variable to move the clock and leaves the source
// installed.
std::time_t s_fixedTime = 0;
std::time_t FixedTime()
{
    return s_fixedTime;
}

} // namespace

// Qt needs the type registered before it can travel through a QTest column. The macro specialises
// a Qt template, so it has to stand at global scope, outside the unnamed namespace, and ahead of
// the first use of the type in addColumn or QFETCH.
Q_DECLARE_METATYPE(Between)

class TestGuideApp : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once, before the first test. The clock test builds its time with timegm,
    // which reads the fields as UTC, and expects the panes to show those same fields, so local
    // time has to be UTC too. tzset makes the C library take up the changed variable.
    void initTestCase()
    {
        qputenv("TZ", "UTC");
        tzset();
    }

    void startsWithTheMainWindow()
    {
        AppFixture fixture;
        QVERIFY(fixture.Start());
        CMainFrame* frame = fixture.Frame();
        QVERIFY(frame);
        QVERIFY(frame->isVisible());
        QCOMPARE(frame->windowTitle(), "Tarnwick - Morvane");
        QStringList titles;
        for (QAction* action : frame->menuBar()->actions())
            titles << action->text();
        QCOMPARE(titles, QStringList({"E&xit", "&View", "&Episodes", "&Help"}));

        QStringList tooltips;
        // A separator has no tip worth comparing, so it is written as "|". The list below thus
        // fixes the order of the buttons and the grouping between them in one comparison.
        for (QAction* action : frame->ToolBar()->actions())
            tooltips << (action->isSeparator() ? "|" : action->toolTip());
        QCOMPARE(tooltips, QStringList({"Exit the F.B.L.", "Online Help", "Weasely Disclaimer",
                                        "More Info", "About the F.B.L.", "Other Programs",
                                        "Tip of the Day", "|", "Toggle ToolBar",
                                        "Toggle StatusBar", "|", "Previous Episode",
                                        "Next Episode", "Next Season", "Previous Season"}));
        QCOMPARE(ToolbarAction(*frame, ID_NEXT_SEASON)->statusTip(),
                 "Jump To First Episode of Next Season");
        QCOMPARE(frame->toolBarArea(frame->ToolBar()), Qt::TopToolBarArea);

        CStatusBar* bar = frame->StatusBar();
        QCOMPARE(bar->GetCount(), 6);
        QCOMPARE(bar->PaneLabel(0)->text(), "Win32 Fablor");
        // Pane 0 holds the message, panes 1 to 3 the key indicators, and the last two the date and
        // the time. The frame keeps these two indexes itself, so they have to move along if the
        // indicator list changes.
        QCOMPARE(frame->m_nDatePaneIndex, 4);
        QCOMPARE(frame->m_nTimePaneIndex, 5);
        QStringList panes;
        for (int i = 1; i < bar->GetCount(); ++i)
            panes << bar->GetPaneText(i);
        // The last two panes still show their placeholder words here. An idle pass replaces them
        // with the real date and time, as clockPanes shows.
        QCOMPARE(panes, QStringList({"CAP", "NUM", "SCR", "Date", "Time"}));
        QVERIFY(fixture.m_boxes.empty());
    }

    void everyItemAndButtonIsEnabled()
    {
        AppFixture fixture;
        QVERIFY(fixture.Start());
        CMainFrame* frame = fixture.Frame();
        // Toolbar buttons get their state from an idle pass, while menu items get theirs when
        // their menu is about to show. Hence the explicit pass here and the emitted signal for
        // each menu below; without them the check would look at states that nobody had refreshed.
        fixture.App().OnIdle();
        for (QAction* action : frame->ToolBar()->actions())
            QVERIFY(action->isEnabled());
        for (QAction* title : frame->menuBar()->actions()) {
            emit title->menu()->aboutToShow();
            for (QAction* item : title->menu()->actions())
                QVERIFY2(item->isEnabled(), qPrintable(item->text()));
        }
    }

    void documentArgument()
    {
        AppFixture fixture;
        QFile file(fixture.WorkPath("notes.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The switch after the name must not be taken for a document or end up in the title. The
        // document is named without a folder, so it has to be found from the working folder.
        QVERIFY(fixture.Start({"notes.txt", "-Verbose"}));
        QCOMPARE(fixture.Frame()->windowTitle(), "notes.txt - Morvane");
    }

    void documentByAbsolutePath()
    {
        AppFixture fixture;
        QVERIFY(WriteBytes(fixture.WorkPath("notes.txt"), ""));
        // The full path is given, yet the title carries the file name alone, the same title as for
        // the relative name in documentArgument.
        QVERIFY(fixture.Start({fixture.WorkPath("notes.txt")}));
        QCOMPARE(fixture.Frame()->windowTitle(), "notes.txt - Morvane");
        QVERIFY(fixture.m_boxes.empty());
    }

    // Paths are bytes: the settings folder, the working folder with the content, and a
    // document, all in a folder whose name is no text ("st\xE9ge", one byte 0xE9, which the
    // toolkit decodes to a replacement character), are read and written where they are.
    void pathsInAFolderWhoseNameIsNoText()
    {
        AppFixture fixture;
        // The name is put together as bytes and does not pass through QString, which could not
        // hold the lone 0xE9. The hex escape ends at the "g", because that is no hexadecimal
        // digit; a letter from a to f there would have been swallowed into the escape.
        const CFolderByBytes place(QFile::encodeName(fixture.WorkPath("st")).toStdString()
                                   + "\xE9ge");
        const std::string& folder = place.Path();
        QVERIFY(place.IsMade());
        for (const char* sub : {"/config", "/zizi32dt"})
            QVERIFY(::mkdir((folder + sub).c_str(), 0700) == 0);
        // The name begins with a slash and is joined to the folder's bytes as they are. The stream
        // is a temporary, closed at the end of the statement, so the file is complete on disk
        // before the application is started.
        const auto write = [&folder](const char* name, const std::string& bytes) {
            std::ofstream(folder + name, std::ios::binary) << bytes;
        };
        const std::string settings = "[Tip]\nStartUp=1\n";
        write("/config/fablor.INI", settings);
        write("/tips.txt", "The first tip\nThe second tip\n");
        // The record is 715 bytes long, three characters and 712 zero bytes. Adding a std::string
        // of a given length keeps the zeros, where a C string would have ended at the first. The
        // "101" is what the episode window has to show further down.
        write("/zizi32dt/ep101.dat", "101" + std::string(712, '\0'));
        write("/notes.txt", "");
        ::setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
        // The settings variable and the working folder are both in place before Start, since the
        // application then looks up its settings, the tips, the records and the relative document
        // name from there.
        QVERIFY(::chdir(folder.c_str()) == 0);
        fixture.m_settings = std::nullopt;

        QVERIFY(fixture.Start({"notes.txt"}));
        CMainFrame* frame = fixture.Frame();
        QCOMPARE(frame->windowTitle(), "notes.txt - Morvane");
        // The same document is opened once more, this time by its full path in bytes, so the odd
        // folder name goes through the opening code itself and not just through the working
        // folder.
        QVERIFY(frame->GetActiveDocument()->OnOpenDocument(folder + "/notes.txt"));
        frame->SendCommand(1002);
        auto* window = frame->findChild<CEpisodeDlg*>();
        QVERIFY(window);
        QCOMPARE(window->GetDlgItemText(IDC_EPISODE_NUMBER), "101");
        // The closer is set up before the command is sent, because the dialog runs modally and
        // SendCommand does not return until it is closed.
        WhenModalUp<CTipOfDayDlg>(frame, [](CTipOfDayDlg& dlg) { dlg.reject(); });
        frame->SendCommand(ID_TIP_OF_THE_DAY);
        QVERIFY(fixture.m_boxes.empty());
        // The tip read moved the place on, in the settings file in that folder.
        std::ifstream file(folder + "/config/fablor.INI", std::ios::binary);
        // The second, empty pair of braces makes a default iterator, which marks the end of the
        // stream, so the whole file is read byte for byte.
        const std::string written{std::istreambuf_iterator<char>(file), {}};
        // The settings written above hold only StartUp, so a FilePos entry can have come only from
        // the application, and its presence in this file shows that the write went to the folder
        // with the odd name.
        QVERIFY2(written.find("FilePos=") != std::string::npos, written.c_str());
    }

    void emptyArgumentMakesANewDocument()
    {
        AppFixture fixture;
        // An empty argument counts as no document at all: the title is the one of a plain start,
        // and no box complains about a file without a name.
        QVERIFY(fixture.Start({""}));
        QCOMPARE(fixture.Frame()->windowTitle(), "Tarnwick - Morvane");
        QVERIFY(fixture.m_boxes.empty());
    }

    // Only a plain file is a document; the rest fail the start without waiting (a FIFO
    // with no writer blocks a plain open for good).
    void unopenableDocumentEndsTheStart_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << "missing" << "No such file or directory";
        QTest::newRow("folder") << "folder" << "Is a directory";
        QTest::newRow("FIFO") << "fifo" << "Not a regular file";
        QTest::newRow("device") << "device" << "Not a regular file";
    }

    void unopenableDocumentEndsTheStart()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        AppFixture fixture;
        // The path names a file that does not exist yet. The "missing" row leaves it so, and the
        // other rows either create something other than a plain file there or point the path
        // elsewhere.
        QString path = fixture.WorkPath("notes.txt");
        if (kind == "folder")
            QVERIFY(QDir().mkdir(path));
        else if (kind == "fifo")
            QCOMPARE(::mkfifo(path.toLocal8Bit().constData(), 0600), 0);
        else if (kind == "device")
            path = "/dev/null";
        // The start has to report failure, leave no frame behind and show exactly one box. A
        // second box would mean that two layers had both reported the same error.
        QVERIFY(!fixture.Start({path}));
        QVERIFY(!fixture.Frame());
        QCOMPARE(fixture.m_boxes.size(), std::size_t(1));
        // Both placeholders are filled by a single call of arg, which replaces them in one pass,
        // so a percent sign inside the path could not be taken for a placeholder.
        QCOMPARE(fixture.m_boxes[0].text,
                 QString("Cannot open the file \"%1\": %2.").arg(path, reason));
        QCOMPARE(fixture.m_boxes[0].caption, "Win32 Fablor");
        QCOMPARE(fixture.m_boxes[0].nType, MB_OK | MB_ICONEXCLAMATION);
    }

    // Which object's map answers each command: the frame's or the application's.
    void routingTable_data()
    {
        QTest::addColumn<UINT>("id");
        QTest::addColumn<bool>("byApp");
        // These ids are expected to stop at the frame. The three values from 1002 to 1042 are the
        // first, a middle and the last one of the episode commands, so both ends of that range are
        // checked.
        for (UINT id : {501u, 502u, 503u, 504u, 59392u, 59393u, 57670u, 1002u, 1021u, 1042u})
            QTest::addRow("%u frame", id) << id << false;
        for (UINT id : {57665u, 4002u, 4003u, 57664u, 4004u, 108u})
            QTest::addRow("%u application", id) << id << true;
    }

    void routingTable()
    {
        QFETCH(UINT, id);
        QFETCH(bool, byApp);
        AppFixture fixture;
        QVERIFY(fixture.Start());
        // The probe flag asks whether a handler exists without running it, so no dialog opens and
        // no selection changes. The frame has to answer yes to both groups, since it passes on
        // what it does not handle itself. The application asked directly answers yes to its own
        // group and no to the frame's, which tells the two maps apart.
        QVERIFY(fixture.Frame()->OnCmdMsg(id, nullptr, true));
        QCOMPARE(fixture.App().OnCmdMsg(id, nullptr, true), byApp);
    }

    void unknownCommandDoesNothing()
    {
        AppFixture fixture;
        QVERIFY(fixture.Start());
        CMainFrame* frame = fixture.Frame();
        // 1001 and 1043 lie just outside the episode commands 1002 to 1042, and 505 just past 501
        // to 504, so a range that is one too wide at these places is caught here.
        for (UINT id : {0u, 1001u, 1043u, 505u, 9999u})
            QVERIFY(!frame->OnCmdMsg(id));
        // 1001 is the selection at the start, one below the first episode, and a refused command
        // must leave it there.
        QCOMPARE(frame->Selection().nCommandId, 1001);
        QVERIFY(fixture.m_boxes.empty());
    }

    // Each way in reaches the same handler: the effect shows it.
    void everyWayInReachesTheCommand_data()
    {
        AddEveryWayIn({
                          {ID_NEXT_EPISODE, "Ctrl+R", "n"},
                          {ID_PREVIOUS_EPISODE, "Ctrl+L", "p"},
                          {ID_NEXT_SEASON, "Ctrl+D", "o"},
                          {ID_PREVIOUS_SEASON, "Ctrl+U", "s"},
                          {ID_VIEW_TOOLBAR, "Ctrl+T", "vt"},
                          {ID_VIEW_STATUS_BAR, "Ctrl+S", "vs"},
                          {ID_APP_EXIT, "F9", "x"},
                      },
                      "accelerator");
        // Two more rows pick an episode by its own command rather than by stepping. In the context
        // menu the keys "e20" go down three levels: Episodes, then Season 2, then the item whose
        // mnemonic is 0.
        QTest::newRow("menu bar episode") << WayIn::MenuBar << 1030u << "";
        QTest::newRow("context menu episode") << WayIn::ContextMenu << 1030u << "e20";
    }

    void everyWayInReachesTheCommand()
    {
        QFETCH(WayIn, way);
        QFETCH(UINT, id);
        QFETCH(QString, keys);
        AppFixture fixture;
        QVERIFY(fixture.Start());
        CMainFrame* frame = fixture.Frame();
        // DeliverCommand reports whether the way in could be used at all, so a missing menu item
        // or button fails here and not as a puzzling wrong selection below.
        QVERIFY(DeliverCommand(*frame, way, id, keys));

        switch (id) {
        // The selection starts at 1001, so Next gives 1002. Previous has nothing before it and
        // wraps round to the last episode, 1042.
        case ID_NEXT_EPISODE: QCOMPARE(frame->Selection().nCommandId, 1002); break;
        case ID_PREVIOUS_EPISODE: QCOMPARE(frame->Selection().nCommandId, 1042); break;
        case ID_NEXT_SEASON:
        // Both season commands land on 1021 from the starting selection, so these rows show that
        // the command arrived but do not tell the two directions apart.
        case ID_PREVIOUS_SEASON: QCOMPARE(frame->Selection().nCommandId, 1021); break;
        case ID_VIEW_TOOLBAR:
            QVERIFY(frame->ToolBar()->isHidden());
            // In the rows where the toolbar floats, the docked bar is hidden already, so isHidden
            // alone would pass without the command. IsShown tells whether the toolbar counts as
            // shown in either form.
            QVERIFY(!frame->ToolBar()->IsShown());
            break;
        case ID_VIEW_STATUS_BAR: QVERIFY(frame->StatusBar()->isHidden()); break;
        case ID_APP_EXIT:
            // The test queues no answer for the exit question. One box proves that the command
            // arrived, and the frame has to outlive it.
            QCOMPARE(fixture.m_boxes.size(), std::size_t(1));
            QVERIFY(!frame->IsDestroyed());
            break;
        default:
            // This covers the rows that pick an episode by its id. The selection has to take both
            // the id and the record number that the catalogue gives for it; the lookup is used
            // without a null check, so ids in such rows must be in the catalogue.
            QCOMPARE(frame->Selection().nCommandId, int(id));
            QCOMPARE(frame->Selection().nRecordFileNumber,
                     FindEpisodeEntry(id)->nRecordFileNumber);
        }
    }

    // The application's own commands, which show nothing yet or a modal dialog: each way
    // in delivers the command to the application's routing, once.
    void applicationCommandsArrive_data()
    {
        AddEveryWayIn({
                          {ID_DISCLAIMER, "F4", "hw"},
                          {ID_MORE_INFO, "F5", "hm"},
                          {ID_APP_ABOUT, "F6", "ha"},
                          {ID_OTHER_PROGRAMS, "F7", "hp"},
                          {ID_TIP_OF_THE_DAY, "F8", "ht"},
                      },
                      "key");
    }

    void applicationCommandsArrive()
    {
        QFETCH(WayIn, way);
        QFETCH(UINT, id);
        QFETCH(QString, keys);
        AppFixture fixture;
        // The fixture is told to build a CSpyApp, which is what makes the static_cast on the next
        // line valid.
        QVERIFY(fixture.Start<CSpyApp>());
        auto& app = static_cast<CSpyApp&>(fixture.App());
        CMainFrame* frame = fixture.Frame();
        // The Tip of the Day runs modally: close it whenever it is up.
        CModalCloser closer;
        QVERIFY(DeliverCommand(*frame, way, id, keys));
        // The whole list is compared, so a command that arrives twice fails as surely as one that
        // does not arrive, and so does a stray command routed during the start.
        QCOMPARE(app.m_commands, std::vector<UINT>{id});
    }

    void exitQuestion_data()
    {
        QTest::addColumn<bool>("command");     // false: the window's own close
        QTest::addColumn<WayIn>("way");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("answer");
        const struct
        {
            const char* name;
            bool command;
            WayIn way;
            const char* keys;
        } ways[] = {
            {"F9", true, WayIn::Accelerator, "F9"},
            {"menu", true, WayIn::MenuBar, ""},
            {"toolbar", true, WayIn::ToolBar, ""},
            {"context", true, WayIn::ContextMenu, "x"},
            // The window manager's close, which Alt+F4 and the close box also send.
            {"close", false, WayIn::MenuBar, ""},
            {"Alt+F4", false, WayIn::MenuBar, ""},
        };
        // The six ways are crossed with the two answers, which makes twelve rows. In the rows
        // where command is false the way and the keys are filler, because exitQuestion closes the
        // window directly and does not read them.
        for (const auto& way : ways) {
            QTest::addRow("%s, No", way.name) << way.command << way.way << way.keys << IDNO;
            QTest::addRow("%s, Yes", way.name) << way.command << way.way << way.keys << IDYES;
        }
    }

    void exitQuestion()
    {
        QFETCH(bool, command);
        QFETCH(WayIn, way);
        QFETCH(QString, keys);
        QFETCH(int, answer);
        AppFixture fixture;
        QVERIFY(fixture.Start());
        // A QPointer turns null when its object is deleted, so the test can tell a window that is
        // closed from one whose object is gone.
        QPointer<CMainFrame> frame = fixture.Frame();
        // The answer is queued before the command is sent, because the question is asked and
        // answered while the command or the close is still running.
        fixture.m_answers.push_back(answer);
        if (command)
            QVERIFY(DeliverCommand(*frame, way, ID_APP_EXIT, keys));
        else
            frame->close();

        QCOMPARE(fixture.m_boxes.size(), std::size_t(1));
        const MessageBoxRequest& box = fixture.m_boxes[0];
        QCOMPARE(box.text, "Exit the Fablor?");
        QCOMPARE(box.caption, "Exit the F.B.L.?");
        QCOMPARE(box.nType, 36u);
        QCOMPARE(box.pOwner, frame.data());
        if (answer == IDYES) {
            // The steps of a Yes come in this order: the window is marked destroyed and the
            // application drops its pointer at once, but the object lives on until the deferred
            // deletes are flushed. That is why the frame can still be asked here and is null only
            // afterwards.
            QVERIFY(frame->IsDestroyed());
            QVERIFY(!fixture.App().m_pMainWnd);
            AppFixture::FlushDeletes();
            QVERIFY(!frame);
        } else {
            QVERIFY(!frame->IsDestroyed());
            QVERIFY(frame->isVisible());
            QCOMPARE(fixture.App().m_pMainWnd, frame.data());
        }
    }

    // The main window pointer follows the frame object, also when it goes without its
    // window being destroyed first.
    void mainWindowPointerFollowsTheFrame()
    {
        AppFixture fixture;
        QVERIFY(fixture.Start());
        QVERIFY(AfxGetMainWnd());
        // The frame is deleted outright, so neither the exit question nor the usual destruction of
        // the window comes first. The application's pointer and the global lookup must both be
        // cleared by the object's own end, or they would dangle.
        delete fixture.Frame();
        QVERIFY(!fixture.App().m_pMainWnd);
        QVERIFY(!AfxGetMainWnd());
    }

    void contextMenuPlaces_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("right click on the view") << "click";
        QTest::newRow("Shift+F10") << "Shift+F10";
        QTest::newRow("menu key") << "menu key";
    }

    void contextMenuPlaces()
    {
        QFETCH(QString, way);
        AppFixture fixture;
        QVERIFY(fixture.Start());
        CMainFrame* frame = fixture.Frame();
        QWidget* view = frame->centralWidget();
        ContextMenuChooser chooser;
        // The chooser has to be armed before the event is sent, since an open context menu holds
        // the sender until it closes.
        chooser.Arm();
        QPoint expected;
        if (way == "click") {
            expected = view->mapToGlobal(QPoint(40, 30));
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(40, 30), expected);
            QApplication::sendEvent(view, &event);
        } else {
            // Just under the menu bar, whatever the mouse does.
            expected = frame->mapToGlobal(QPoint(5, frame->menuBar()->height() + 5));
            if (way == "Shift+F10") {
                QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
            } else {
                // The event carries a position of 300, 200 on purpose. A menu asked for by key
                // must ignore it and open at the fixed place under the menu bar.
                QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(300, 200),
                                        view->mapToGlobal(QPoint(300, 200)));
                QApplication::sendEvent(view, &event);
            }
        }
        QVERIFY(chooser.m_bOpened);
        QCOMPARE(chooser.m_openedAt, expected);
    }

    void menuItemsAreNamedByTheirLabels_data()
    {
        QTest::addColumn<QString>("menu");      // "bar" or "context"
        QTest::addColumn<QString>("path");      // titles down to the item, "|" between
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shortcut");
        QTest::newRow("Online Help") << "bar" << "&Help|&Online Help\tF1        "
                                     << "Online Help" << "F1";
        QTest::newRow("Tip of the Day") << "bar" << "&Help|&Tip of the Day\tF8     "
                                        << "Tip of the Day" << "F8";
        QTest::newRow("Status Bar") << "bar" << "&View|&Status Bar\tCtrl+S"
                                    << "Status Bar" << "Ctrl+S";
        QTest::newRow("Season 1") << "bar" << "&Episodes|Season &1" << "Season 1" << "";
        QTest::newRow("menu bar title") << "bar" << "E&xit" << "Exit" << "";
        QTest::newRow("context About") << "context" << "&Help|&About the F.B.L.\tF6     "
                                       << "About the F.B.L." << "F6";
        QTest::newRow("context Exit") << "context" << "E&xit\tF9" << "Exit" << "F9";
    }

    // What a screen reader says for a menu item: its label, without the tab, the shortcut
    // text or the blanks that pad it; the shortcut comes as the item's shortcut.
    void menuItemsAreNamedByTheirLabels()
    {
        QFETCH(QString, menu);
        QFETCH(QString, path);
        QFETCH(QString, name);
        QFETCH(QString, shortcut);
        AppFixture fixture;
        QVERIFY(fixture.Start());
        CMainFrame* frame = fixture.Frame();
        std::unique_ptr<QMenu> context;
        QWidget* owner = frame->menuBar();
        if (menu == "context") {
            const std::vector<MenuItemDef>& popups = LoadMenuResource(IDR_CONTEXT_MENU);
            // The menu is only built, not run, so the test owns it. It is declared after the
            // fixture and so is destroyed first, while the frame it has as parent is still alive.
            context.reset(BuildPopupMenu(popups.front(), *frame, frame));
            owner = context.get();
        }
        QAccessibleInterface* item = nullptr;
        // The walk goes one label at a time: it finds the child whose action has that text, then
        // makes that action's menu the place to look for the next label. For "&Episodes|Season &1"
        // it finds Episodes on the bar, moves into its menu and finds Season 1 there.
        for (const QString& label : path.split('|')) {
            const QString wanted = QString(label).replace("\\t", "\t");
            QAccessibleInterface* parent = QAccessible::queryAccessibleInterface(owner);
            item = nullptr;
            for (int i = 0; parent && i < parent->childCount(); ++i) {
                auto* action = qobject_cast<QAction*>(parent->child(i)->object());
                if (action && action->text() == wanted)
                    item = parent->child(i);
            }
            QVERIFY2(item, qPrintable(wanted));
            if (auto* action = qobject_cast<QAction*>(item->object()); action->menu())
                owner = action->menu();
        }
        QCOMPARE(item->role(), QAccessible::MenuItem);
        QCOMPARE(item->text(QAccessible::Name), name);
        QCOMPARE(item->text(QAccessible::Accelerator), shortcut);
        // The action interface is optional, so its checks run only where an item offers one. An
        // item without a shortcut must then give an empty list of key bindings, not a list with an
        // empty string in it.
        if (QAccessibleActionInterface* actions = item->actionInterface()) {
            const QStringList names = actions->actionNames();
            QCOMPARE(names.size(), 1);
            QCOMPARE(actions->keyBindingsForAction(names.first()),
                     shortcut.isEmpty() ? QStringList() : QStringList{shortcut});
        }
    }

    // The message pane: idle text, and the prompt of the item under the highlight, for the
    // menu bar's menus and the context menu alike.
    void promptsShowInTheMessagePane()
    {
        AppFixture fixture;
        QVERIFY(fixture.Start());
        CMainFrame* frame = fixture.Frame();
        CStatusBar* bar = frame->StatusBar();
        QMenu* exitMenu = frame->menuBar()->actions().first()->menu();
        frame->menuBar()->setActiveAction(frame->menuBar()->actions().first());
        exitMenu->setActiveAction(FindAction(exitMenu->actions(), ID_NEXT_SEASON));
        QCOMPARE(bar->MessageText(), "Jump To First Episode of Next Season");
        exitMenu->close();

        QString contextPrompt;
        // The key click below does not return while the context menu is open, so the work inside
        // the menu is queued beforehand and runs in the menu's own loop. Capturing by reference
        // works because the menu is closed again before the locals go.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            menu->setActiveAction(FindAction(menu->actions(), ID_PREVIOUS_EPISODE));
            // The prompt is copied while the item is highlighted, because the pane is back to the
            // idle text once the menu has closed.
            contextPrompt = bar->MessageText();
            menu->close();
        });
        QTest::keyClick(frame, Qt::Key_F10, Qt::ShiftModifier);
        QCOMPARE(contextPrompt, "Jump To Previous Episode");
        QCOMPARE(bar->MessageText(), "Win32 Fablor");
        QCOMPARE(bar->PaneLabel(0)->text(), "Win32 Fablor");
    }

    void popUpItemsLeaveThePaneEmpty_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("item");
        QTest::newRow("Season 1 on the menu bar") << "bar" << "Season &1";
        QTest::newRow("Season 2 on the menu bar") << "bar" << "Season &2";
        QTest::newRow("the context menu's View") << "context" << "&View";
        QTest::newRow("the context menu's Episodes") << "context" << "&Episodes";
    }

    // A pop-up item has no prompt: while it is highlighted the pane shows nothing, not the
    // idle text; once the menu has closed the idle text is back.
    void popUpItemsLeaveThePaneEmpty()
    {
        QFETCH(QString, menu);
        QFETCH(QString, item);
        AppFixture fixture;
        QVERIFY(fixture.Start());
        CMainFrame* frame = fixture.Frame();
        CStatusBar* bar = frame->StatusBar();
        const auto highlight = [&](QMenu& popup) {
            // A prompt first, so that an unchanged pane cannot pass.
            popup.setActiveAction(popup.actions().constLast());
            for (QAction* action : popup.actions())
                if (action->text() == item)
                    popup.setActiveAction(action);
        };
        // The start value is a text that the pane does not show, so the comparison with an empty
        // string fails if the highlighting code does not run.
        QString shown = "<not seen>";
        if (menu == "bar") {
            // The third title is Episodes, by the order that startsWithTheMainWindow checks. Its
            // menu holds the two seasons, which are pop-up items themselves.
            QAction* episodes = frame->menuBar()->actions().at(2);
            frame->menuBar()->setActiveAction(episodes);
            highlight(*episodes->menu());
            shown = bar->MessageText();
            episodes->menu()->close();
        } else {
            QTimer::singleShot(0, [&] {
                auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                highlight(*popup);
                shown = bar->MessageText();
                popup->close();
            });
            QTest::keyClick(frame, Qt::Key_F10, Qt::ShiftModifier);
        }
        QCOMPARE(shown, QString());
        // The idle text is waited for rather than expected at once, which allows for its return in
        // a later turn of the event loop.
        QTRY_COMPARE(bar->MessageText(), "Win32 Fablor");
    }

    // A toolbar prompt, then a right click on the menu bar: once that menu has closed no
    // prompt is left behind.
    void noPromptStaysAfterAMenu()
    {
        AppFixture fixture;
        QVERIFY(fixture.Start());
        CMainFrame* frame = fixture.Frame();
        CStatusBar* bar = frame->StatusBar();
        QWidget* button = frame->ToolBar()->widgetForAction(ToolbarAction(*frame, ID_HELP));
        // The event is built by hand from the button's own tip, which is how Qt announces a tip
        // when the mouse enters a widget, so the test needs no real pointer.
        QStatusTipEvent tip(button->statusTip());
        QApplication::sendEvent(button, &tip);
        QCOMPARE(bar->MessageText(), "F.B.L. Online Help System");

        ContextMenuChooser chooser;
        chooser.Arm();
        // The point lies ten pixels from the right end of the bar and halfway down, while the
        // titles are laid out from the other end.
        const QPoint onBar(frame->menuBar()->width() - 10, frame->menuBar()->height() / 2);
        QContextMenuEvent click(QContextMenuEvent::Mouse, onBar,
                                frame->menuBar()->mapToGlobal(onBar));
        QApplication::sendEvent(frame->menuBar(), &click);
        QVERIFY(chooser.m_bOpened);
        QTRY_COMPARE(bar->MessageText(), "Win32 Fablor");
    }

    // Prompts start where the idle text starts.
    void promptsStartWhereTheIdleTextStarts()
    {
        AppFixture fixture;
        QVERIFY(fixture.Start());
        CMainFrame* frame = fixture.Frame();
        CStatusBar* bar = frame->StatusBar();
        // This finds the leftmost column of the bar with text in it. The background is sampled in
        // the middle near the top, and a pixel counts as ink when it is more than 80 grey levels
        // darker: with a background of 240 that means below 160. It returns -1 if there is no such
        // pixel, and it presumes dark text on a light bar.
        const auto firstInk = [bar] {
            const QImage shot = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QRgb background = shot.pixel(shot.width() / 2, 1);
            for (int x = 0; x < shot.width(); ++x)
                for (int y = 0; y < shot.height(); ++y)
                    if (qGray(shot.pixel(x, y)) < qGray(background) - 80)
                        return x;
            return -1;
        };
        const int idle = firstInk();
        QWidget* button = frame->ToolBar()->widgetForAction(ToolbarAction(*frame, ID_HELP));
        QStatusTipEvent tip(button->statusTip());
        QApplication::sendEvent(button, &tip);
        const int prompt = firstInk();
        QVERIFY(idle >= 0);
        // One pixel of difference is allowed, since the two texts begin with different letters,
        // whose strokes need not start at the same distance from the origin.
        QVERIFY2(qAbs(prompt - idle) <= 1, qPrintable(QString("%1 %2").arg(idle).arg(prompt)));
    }

    // The floating toolbar: its close box hides it, with the View check and the TOOL
    // button following, and Ctrl+T brings it back where it floated; dragging its right
    // edge in reshapes the buttons into rows; a double click on its caption docks it.
    void floatingToolBarWindow()
    {
        AppFixture fixture;
        QVERIFY(fixture.Start());
        CMainFrame* frame = fixture.Frame();
        CToolBar* bar = frame->ToolBar();
        auto* floating = qobject_cast<CFloatingBar*>(FloatToolBar(*frame));
        QVERIFY(floating);
        QVERIFY(!bar->isVisible());
        QMenu* view = frame->menuBar()->actions().at(1)->menu();
        QAction* toolbarItem = FindAction(view->actions(), ID_VIEW_TOOLBAR);
        QAction* toolButton = ToolbarAction(*frame, ID_VIEW_TOOLBAR);
        // The two checks are refreshed by different means, the menu item when its menu is about to
        // show and the button by an idle pass, so both are prompted before they are read.
        const auto checks = [&] {
            emit view->aboutToShow();
            fixture.App().OnIdle();
            return QList<bool>{toolbarItem->isChecked(), toolButton->isChecked()};
        };
        QCOMPARE(checks(), QList<bool>({true, true}));

        // One row at first; the right edge dragged in to a third of the width.
        const int buttons = static_cast<int>(floating->Buttons().size());
        QCOMPARE(floating->Columns(), buttons);
        // The grip is the last pixel column at half height. For a window 300 wide the press is at
        // x = 299 and the move ends at 99, which leaves about a third of the width.
        const QPoint edge(floating->width() - 1, floating->height() / 2);
        QTest::mousePress(floating, Qt::LeftButton, {}, edge);
        QTest::mouseMove(floating, edge - QPoint(floating->width() * 2 / 3, 0));
        QTest::mouseRelease(floating, Qt::LeftButton);
        QVERIFY(floating->Columns() < buttons);
        QSet<int> rows;
        for (QToolButton* button : floating->Buttons())
            rows.insert(button->y());
        // The number of distinct y positions has to be the buttons divided by the columns, rounded
        // up. For example, 13 buttons in 5 columns need (13 + 4) / 5 = 3 rows.
        QCOMPARE(rows.size(), (buttons + floating->Columns() - 1) / floating->Columns());
        QVERIFY(rows.size() >= 2);

        // The position is taken after the reshaping and just before the close, so it is the place
        // that Ctrl+T has to restore.
        const QPoint place = floating->pos();
        QTest::mouseClick(floating->CloseBox(), Qt::LeftButton);
        QVERIFY(!floating->isVisible());
        // A hidden bar's buttons wait for it to show again.
        QCOMPARE(checks().first(), false);
        QTest::keySequence(frame, QKeySequence("Ctrl+T"));
        QVERIFY(floating->isVisible());
        QCOMPARE(floating->pos(), place);
        QCOMPARE(checks(), QList<bool>({true, true}));

        // The double click lands in the middle of the caption, five pixels from the top. Docking
        // must also let go of the floating window, which the empty FloatingWindow shows, and not
        // merely hide it.
        QTest::mouseDClick(floating, Qt::LeftButton, {}, QPoint(floating->width() / 2, 5));
        QVERIFY(!floating->isVisible());
        QVERIFY(!bar->FloatingWindow());
        QVERIFY(bar->isVisible());
        QCOMPARE(frame->toolBarArea(bar), Qt::TopToolBarArea);
    }

    // The toolbar's pictures take the desktop's colours, also when they change: no grey
    // tiles of the pictures' own button face stand on a dark toolbar.
    void toolbarPicturesTakeTheDesktopColours()
    {
        AppFixture fixture;
        QVERIFY(fixture.Start());
        // The dark palette comes after the start, so the toolbar already has its pictures and must
        // redo them for the new colours.
        DarkDesktop desktop;
        CToolBar* bar = fixture.Frame()->ToolBar();
        const QImage shot = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb ink = bar->palette().color(QPalette::ButtonText).rgb();
        int inkPixels = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                // A single pixel of exactly this grey fails the test, so one picture left
                // uncoloured is enough. The image was converted to RGB32, which makes the pixels
                // opaque and lets them be compared directly with qRgb values.
                QVERIFY(shot.pixel(x, y) != qRgb(192, 192, 192));
                inkPixels += shot.pixel(x, y) == ink;
            }
        }
        // An empty toolbar would have no grey pixels either, so a fair number of pixels in the
        // text colour has to be there as well. Blended pixels at the edges of a shape do not
        // count.
        QVERIFY(inkPixels > 100);
    }

    // The view's sunken client edge: two pixels, darker than the page above and to the
    // left, lighter below and to the right; the page inside it.
    void viewHasTheSunkenClientEdge()
    {
        AppFixture fixture;
        QVERIFY(fixture.Start());
        QWidget* view = fixture.Frame()->centralWidget();
        const QImage shot = view->grab().toImage();
        const QPalette palette = view->palette();
        const int page = qGray(palette.color(QPalette::Base).rgb());
        const int x = shot.width() / 2;
        const int y = shot.height() / 2;
        const auto gray = [&](int px, int py) { return qGray(shot.pixel(px, py)); };
        // The loop checks the outer pixel of the edge and then the inner one. The far sides are
        // counted inwards from the end, so i = 1 is the second to last row or column, and they are
        // compared with the pixel opposite rather than with the page.
        for (int i : {0, 1}) {
            QVERIFY(gray(x, i) < page);
            QVERIFY(gray(i, y) < page);
            QVERIFY(gray(x, shot.height() - 1 - i) > gray(x, i));
            QVERIFY(gray(shot.width() - 1 - i, y) > gray(i, y));
        }
        // The third pixel from the top and from the left is already the page's own colour, so the
        // edge is neither thicker than two pixels nor blended into the page.
        QCOMPARE(gray(x, 2), page);
        QCOMPARE(gray(2, y), page);
    }

    // F10 alone belongs to the menu bar, not to the context menu: it highlights the first
    // title and opens no menu; Down or Enter opens the highlighted one, Left and Right move
    // along the titles, Escape or F10 again leave. A lone Alt does the same as before.
    void f10ActivatesTheMenuBar_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("highlighted");
        QTest::addColumn<QString>("opened");
        const int f10 = Qt::Key_F10;
        QTest::newRow("F10 alone") << f10 << QList<int>() << "E&xit" << "";
        QTest::newRow("then Down") << f10 << QList<int>{Qt::Key_Down} << "E&xit" << "E&xit";
        QTest::newRow("then Enter") << f10 << QList<int>{Qt::Key_Return} << "E&xit" << "E&xit";
        QTest::newRow("then Right") << f10 << QList<int>{Qt::Key_Right} << "&View" << "";
        QTest::newRow("then Right, Down")
            << f10 << QList<int>{Qt::Key_Right, Qt::Key_Down} << "&View" << "&View";
        QTest::newRow("then Right, Right, Left")
            << f10 << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Left} << "&View" << "";
        QTest::newRow("then Escape") << f10 << QList<int>{Qt::Key_Escape} << "" << "";
        QTest::newRow("then F10 again") << f10 << QList<int>{Qt::Key_F10} << "" << "";
        // The key is converted because the column is declared as int. Qt Test compares the type of
        // a streamed value with its column, and a Qt::Key would not match.
        QTest::newRow("Alt alone") << int(Qt::Key_Alt) << QList<int>() << "E&xit" << "";
    }

    void f10ActivatesTheMenuBar()
    {
        QFETCH(int, first);
        QFETCH(QList<int>, keys);
        QFETCH(QString, highlighted);
        QFETCH(QString, opened);
        AppFixture fixture;
        QVERIFY(fixture.Start());
        CMainFrame* frame = fixture.Frame();
        QApplication::setActiveWindow(frame);
        QMenuBar* bar = frame->menuBar();
        // Closes a context menu that F10 would open by mistake, which would otherwise hold
        // the test in its loop.
        ContextMenuChooser chooser;
        chooser.Arm();
        QTest::keyClick(frame, Qt::Key(first));
        QVERIFY(!QApplication::activePopupWidget());
        for (const int key : keys) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            QTest::keyClick(focus, Qt::Key(key));
        }
        QCOMPARE(bar->activeAction() ? bar->activeAction()->text() : QString(), highlighted);
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QCOMPARE(popup ? popup->title() : QString(), opened);
        // While the bar is active it has the keyboard; once left, it has given it back to
        // the page.
        if (opened.isEmpty())
            QCOMPARE(bar->hasFocus(), !highlighted.isEmpty());
        if (highlighted.isEmpty())
            QCOMPARE(QApplication::focusWidget(), frame->GetActiveView());
        if (popup)
            popup->close();
    }

    void barsToggleWithTheirChecks()
    {
        AppFixture fixture;
        QVERIFY(fixture.Start());
        CMainFrame* frame = fixture.Frame();
        QMenu* view = frame->menuBar()->actions().at(1)->menu();
        QAction* toolbarItem = FindAction(view->actions(), ID_VIEW_TOOLBAR);
        QAction* statusItem = FindAction(view->actions(), ID_VIEW_STATUS_BAR);
        QAction* statButton = ToolbarAction(*frame, ID_VIEW_STATUS_BAR);
        // The menu items and the toolbar button are brought up to date separately, so a toggle
        // that reaches one but not the other shows up as a mixed list.
        const auto checks = [&] {
            emit view->aboutToShow();
            fixture.App().OnIdle();
            return QList<bool>{toolbarItem->isChecked(), statusItem->isChecked(),
                               statButton->isChecked()};
        };
        QCOMPARE(checks(), QList<bool>({true, true, true}));

        QTest::keySequence(frame, QKeySequence("Ctrl+T"));
        QVERIFY(frame->ToolBar()->isHidden());
        QCOMPARE(checks().first(), false);
        QTest::keySequence(frame, QKeySequence("Ctrl+T"));
        QVERIFY(!frame->ToolBar()->isHidden());
        QCOMPARE(frame->toolBarArea(frame->ToolBar()), Qt::TopToolBarArea);

        QTest::keySequence(frame, QKeySequence("Ctrl+S"));
        QVERIFY(frame->StatusBar()->isHidden());
        // Hiding the status bar clears its menu item and its toolbar button together and leaves
        // the toolbar's check alone, which shows that the two toggles do not share a state.
        QCOMPARE(checks(), QList<bool>({true, false, false}));
        QTest::keySequence(frame, QKeySequence("Ctrl+S"));
        QCOMPARE(checks(), QList<bool>({true, true, true}));
    }

    void clockPanes()
    {
        AppFixture fixture;
        QVERIFY(fixture.Start());
        CStatusBar* bar = fixture.Frame()->StatusBar();
        // GetPaneInfo gives back three values through references; the id and the style are asked
        // for only because the call needs them.
        const auto width = [bar](int pane) {
            UINT id = 0, style = 0;
            int cx = 0;
            bar->GetPaneInfo(pane, id, style, cx);
            return cx;
        };
        const QFontMetrics metrics = bar->fontMetrics();
        QCOMPARE(bar->GetPaneText(4), "Date");
        QCOMPARE(width(4), metrics.horizontalAdvance("Date"));
        QCOMPARE(width(5), metrics.horizontalAdvance("Time"));

        std::tm lastSecond{};
        // The fields follow the C library's conventions: the year counts from 1900 and the months
        // from 0, so 99 and 11 mean December 1999.
        lastSecond.tm_year = 99;
        lastSecond.tm_mon = 11;
        lastSecond.tm_mday = 31;
        lastSecond.tm_hour = 23;
        lastSecond.tm_min = 59;
        lastSecond.tm_sec = 59;
        s_fixedTime = timegm(&lastSecond);
        SetCurrentTimeSource(FixedTime);
        fixture.App().OnIdle();
        QCOMPARE(bar->GetPaneText(4), "12/31/99");
        QCOMPARE(bar->GetPaneText(5), "23:59:59");
        QCOMPARE(width(5), metrics.horizontalAdvance("23:59:59"));

        // One second more carries over through every field, from 12/31/99 23:59:59 to 01/01/00
        // 00:00:00. This checks the two-digit year after the turn and that both panes are written
        // in the same pass.
        ++s_fixedTime;
        fixture.App().OnIdle();
        // The real clock is put back before the checks on the new year, since a failing QCOMPARE
        // leaves the function at once and the later tests would go on with the fixed time.
        SetCurrentTimeSource(nullptr);
        QCOMPARE(bar->GetPaneText(4), "01/01/00");
        QCOMPARE(bar->GetPaneText(5), "00:00:00");
        // The pane is measured again for the new text. Its width is that of the present date, not
        // the one kept from the placeholder or from the date before.
        QCOMPARE(width(4), metrics.horizontalAdvance("01/01/00"));
        QCOMPARE(bar->PaneLabel(5)->text(), "00:00:00");
    }

    // With no input the clock shows each second: its texts, read at the event loop's rests
    // (where it refreshes), step by one second three times in a row. A tick that is late on
    // a loaded machine makes one longer step; a clock that ticks every few seconds never
    // makes short ones. The test adds no timer or event of its own meanwhile: either would
    // make the guide refresh its panes.
    void clockShowsEverySecond()
    {
        AppFixture fixture;
        QVERIFY(fixture.Start());
        CStatusBar* bar = fixture.Frame()->StatusBar();
        QStringList shown;
        int nSteps = 0;   // of one second, in a row
        QEventLoop loop;
        // Connected after the guide's refresh, which runs first at each rest.
        const QMetaObject::Connection reading = connect(
            QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
            this, [&] {
                const QString text = bar->GetPaneText(5);
                const QTime time = QTime::fromString(text, "HH:mm:ss");
                if (!time.isValid() || (!shown.isEmpty() && text == shown.last()))
                    return;
                if (!shown.isEmpty()) {
                    const int step
                        = (QTime::fromString(shown.last(), "HH:mm:ss").secsTo(time) + 86400)
                          % 86400;
                    nSteps = step == 1 ? nSteps + 1 : 0;
                }
                shown << text;
                if (nSteps == 3)
                    loop.quit();
            });
        QTimer::singleShot(kHangBoundMs, &loop, &QEventLoop::quit);
        loop.exec();
        disconnect(reading);
        QVERIFY2(nSteps == 3, qPrintable("the clock showed " + shown.join(", ")));
    }

    // A pass runs at the wait after something that can change what it shows, once, and
    // not at a wait after anything else: a pass at every wait fails the rows that expect
    // none, and a pass that asks for the next one fails the second wait of every row.
    void idlePassFollowsActivity_data()
    {
        QTest::addColumn<Between>("between");
        QTest::addColumn<int>("passes");
        QTest::newRow("nothing") << Between::Nothing << 0;
        QTest::newRow("a posted call") << Between::PostedCall << 0;
        QTest::newRow("a paint") << Between::Paint << 0;
        QTest::newRow("a command, answered by a box") << Between::Command << 1;
        QTest::newRow("a key press") << Between::KeyPress << 1;
        QTest::newRow("a mouse move") << Between::MouseMove << 1;
        QTest::newRow("a timer") << Between::Timer << 1;
        QTest::newRow("the status bar hidden") << Between::BarHidden << 1;
    }

    void idlePassFollowsActivity()
    {
        QFETCH(Between, between);
        QFETCH(int, passes);
        AppFixture fixture;
        QVERIFY(fixture.StartWithoutTip<CCountingApp>());
        auto& app = static_cast<CCountingApp&>(fixture.App());
        CMainFrame* frame = fixture.Frame();
        // What the start left in the queue is worked off, and the first wait then uses up the pass
        // that this may have asked for. Without these two steps that pass would be counted against
        // the case under test.
        QCoreApplication::processEvents();
        AboutToWait();
        const int before = app.m_nPasses;
        QObject receiver;
        switch (between) {
        case Between::Nothing:
            break;
        case Between::PostedCall:
            QMetaObject::invokeMethod(&receiver, [] {}, Qt::QueuedConnection);
            // Only what was posted to this receiver is delivered, so nothing else that happens to
            // be queued can ask for a pass.
            QCoreApplication::sendPostedEvents(&receiver);
            break;
        case Between::Paint:
            frame->repaint();
            break;
        case Between::Command:
            frame->SendCommand(ID_DISCLAIMER);
            QCOMPARE(fixture.m_boxes.size(), std::size_t(1));
            break;
        case Between::KeyPress:
            // The click is a press and a release, two events, and still has to lead to a single
            // pass. Shift on its own triggers no command.
            QTest::keyClick(frame, Qt::Key_Shift);
            break;
        case Between::MouseMove:
            QTest::mouseMove(frame->GetActiveView(), QPoint(10, 10));
            break;
        case Between::Timer: {
            // The timer is started for a valid id, and its event is then sent by hand. At 60
            // seconds it does not come due by itself during the test, and it ends with the
            // receiver.
            QTimerEvent tick(receiver.startTimer(60000));
            QCoreApplication::sendEvent(&receiver, &tick);
            break;
        }
        case Between::BarHidden:
            frame->ShowControlBar(frame->StatusBar(), false);
            break;
        }
        AboutToWait();
        QCOMPARE(app.m_nPasses - before, passes);
        // A second wait with nothing before it must add no pass, whichever case ran.
        AboutToWait();
        QCOMPARE(app.m_nPasses - before, passes);
    }

    // A command alone, with no input after it, brings the toolbar up to date.
    void buttonsFollowACommandWithoutInput()
    {
        AppFixture fixture;
        QVERIFY(fixture.StartWithoutTip());
        CMainFrame* frame = fixture.Frame();
        QAction* statButton = ToolbarAction(*frame, ID_VIEW_STATUS_BAR);
        // The first wait brings the button up to date and uses up any pass still due, so a later
        // change of the check can be traced to the command.
        AboutToWait();
        QVERIFY(statButton->isChecked());
        QEventLoop loop;
        // The loop ends as soon as the button loses its check. The loop object is the context of
        // the connection, so the slot is dropped along with the loop and cannot call it later.
        connect(statButton, &QAction::changed, &loop, [&] {
            if (!statButton->isChecked())
                loop.quit();
        });
        // If the button does not follow, this ends the loop after ten seconds, and the last check
        // then fails instead of the test hanging.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        // From a posted call, which asks for no pass of its own.
        QTimer::singleShot(0, frame, [frame] { frame->SendCommand(ID_VIEW_STATUS_BAR); });
        loop.exec();
        QVERIFY(frame->StatusBar()->isHidden());
        QVERIFY(!statButton->isChecked());
    }

    void failedFrameCreationIsAFailedStart()
    {
        // The fixture is not started here. It is there to collect the message boxes, while the
        // test builds an application and a template of its own.
        AppFixture fixture;
        CGuideApp app;
        app.Attach("fablor", {});
        // The template gets three factories, for the document, the frame and the view. Just the
        // frame is replaced by one that fails, so the document and the view cannot be the cause.
        CSingleDocTemplate broken(IDR_MAINFRAME, {
            [] { return std::make_unique<CDocument>(); },
            [] { return new CBrokenFrame; },
            [] { return new CView; },
        });
        // A null path asks for a new, empty document, which is why the message speaks of creating
        // one and not of opening a file.
        QVERIFY(!broken.OpenDocumentFile(nullptr));
        QVERIFY(!app.m_pMainWnd);
        QCOMPARE(fixture.m_boxes.size(), std::size_t(1));
        QCOMPARE(fixture.m_boxes[0].text, "Failed to create empty document.");
        QCOMPARE(fixture.m_boxes[0].caption, "Win32 Fablor");
    }

    void missingPaneStringFailsTheBar()
    {
        CStatusBar bar(nullptr);
        const UINT good[] = {ID_SEPARATOR, ID_INDICATOR_CAPS};
        const UINT bad[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, 9999};
        QVERIFY(bar.SetIndicators(good));
        // The last id has no string to load, so the call has to fail as a whole. The count stays
        // at the two panes of the good call, which shows that a failed call does not leave the
        // panes half replaced.
        QVERIFY(!bar.SetIndicators(bad));
        QCOMPARE(bar.GetCount(), 2);
    }
};

// The macro supplies main together with the application object that widgets need. The include
// after it brings in the generated meta-object code, which has to follow the class because the
// class is defined in this source file and not in a header.
QTEST_MAIN(TestGuideApp)
#include "tst_guide_app.moc"
