// SPDX-License-Identifier: MIT
// Resource texts on the screen. This suite hands the platform resource tables of its own
// instead of the program's, with texts that carry Windows-1252 bytes past ASCII: "\xA9" is "©" and
// "\x80" is "€". Reading them as UTF-8 shows replacement characters, and reading them as
// Latin-1 gets "€" and the quotes wrong, so each place must use the code page.
#include "platform/app/frame_wnd.h"
#include "platform/bars/action_cmd_ui.h"
#include "platform/bars/status_bar.h"
#include "platform/bars/tool_bar.h"
#include "platform/dialogs/message_box.h"
#include "platform/kernel/resource_images.h"
#include "platform/resources/resource_tables.h"
#include "platform/resources/string_table.h"

#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QTest>

#include <map>

namespace {

// Builds one frame from tables and images of its own, records in m_seen the text that each place
// shows, and compares the records with UTF-8 expectations row by row. The tables are set for the
// whole process, so they have to be installed before LoadFrame, and a test that takes them away
// has to put them back. The place name ties the halves together: initTestCase stores a text under
// it, and a data row asks for it again.
constexpr UINT IDR_TESTFRAME = 128;
constexpr UINT ID_TEST_COMMAND = 200;
constexpr UINT ID_TEST_PANE = 201;
constexpr UINT IDP_TEST_MESSAGE = 202;

// A newline splits a string into parts: ID_TEST_COMMAND gives the prompt "Prompt € 5" before it
// and the tooltip after it. A hex escape takes in every hex digit that follows, so a text with a
// digit or a letter from a to f right after such a byte needs its literal split in two.
const std::map<UINT, std::string> s_strings = {
    {IDR_TESTFRAME, "Caf\xE9 \xA9\n\nDOC"},
    {AFX_IDS_APP_TITLE, "\xA9 Title"},
    {AFX_IDS_IDLEMESSAGE, "Idle \xE9"},
    {AFX_IDS_UNTITLED, "Untitled \x80"},
    {ID_TEST_COMMAND, "Prompt \x80 5\nTip \x93q\x94"},
    {ID_TEST_PANE, "\xE9t\xE9"},
    {IDP_TEST_MESSAGE, "Message \xA9"},
};

// The item shares its command with the toolbar button, so one string supplies the prompt in both
// places.
const std::vector<MenuItemDef> s_menu = {
    {MenuItemDef::Popup, "&Men\xFC", 0, {{MenuItemDef::Command, "&Caf\xE9\tCtrl+K",
                                          ID_TEST_COMMAND, {}}}},
};

constexpr ToolbarButtonDef s_buttons[] = {{ID_TEST_COMMAND, "X"}};

// No accelerators, and no icons.
class CTestTables final : public CResourceTables
{
public:
    // The pointer leads into s_strings, which is constant and lasts as long as the process; null
    // means that there is no such string.
    const std::string* FindString(UINT nID) const override
    {
        const auto it = s_strings.find(nID);
        return it == s_strings.end() ? nullptr : &it->second;
    }

    const std::vector<MenuItemDef>* FindMenu(UINT nID) const override
    {
        return nID == IDR_TESTFRAME ? &s_menu : nullptr;
    }

    std::span<const ToolbarButtonDef> ToolbarButtons() const override { return s_buttons; }
};

class CTestImages final : public CResourceImages
{
public:
    // Gives the same filled icon for any image name, so it is never null. The pixmap is made on
    // request because QPixmap needs the application object, which does not exist yet when s_images
    // is constructed.
    QIcon ToolbarButtonIcon(const char*, const QPalette&) const override
    {
        QPixmap pixmap(kToolbarImageWidth, kToolbarImageHeight);
        pixmap.fill(Qt::gray);
        return QIcon(pixmap);
    }
};

const CTestTables s_tables;
const CTestImages s_images;

// A frame with a toolbar and a status bar whose second pane's update handler sets a text.
class CTextFrame : public CFrameWnd
{
public:
    void OnUpdatePane(CCmdUI& cmdUI) { cmdUI.SetText("\xBD past"); }

    CToolBar* ToolBar() const { return m_pToolBar; }
    CStatusBar* StatusBar() const { return m_pStatusBar; }

    DECLARE_MESSAGE_MAP()

protected:
    // Each step that fails returns -1 at once. The frame is the parent of both bars and deletes
    // them, so an early return has nothing to free.
    int OnCreate() override
    {
        if (CFrameWnd::OnCreate() == -1)
            return -1;
        m_pToolBar = new CToolBar(this);
        if (!m_pToolBar->LoadToolBar(*this))
            return -1;
        addToolBar(m_pToolBar);
        m_pStatusBar = new CStatusBar(this);
        setStatusBar(m_pStatusBar);
        // The order sets the pane numbers: pane 0 shows the idle message, pane 1 the string of
        // ID_TEST_PANE until its update handler runs.
        const UINT indicators[] = {ID_SEPARATOR, ID_TEST_PANE};
        return m_pStatusBar->SetIndicators(indicators) ? 0 : -1;
    }
};

IMPLEMENT_MESSAGE_MAP(CTextFrame, CFrameWnd,
    OnUpdateCommandUI<&CTextFrame::OnUpdatePane>(ID_TEST_PANE))

} // namespace

class TestResourceText : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other tests and skips them if a check in it fails.
    void initTestCase()
    {
        AfxSetResourceTables(&s_tables);
        AfxSetResourceImages(&s_images);
        auto* frame = new CTextFrame;
        // Owned from here on, so that a check that returns early does not leak the frame.
        m_pFrame.reset(frame);
        auto document = std::make_unique<CDocument>();
        // Taken before the move into LoadFrame, which leaves the unique_ptr empty.
        CDocument* pDocument = document.get();
        QVERIFY(frame->LoadFrame(IDR_TESTFRAME, std::move(document), [] { return new CView; }));
        QVERIFY(pDocument->OnNewDocument());
        frame->InitialUpdateFrame();

        m_seen["frame caption"] = frame->windowTitle();
        QMenu* popup = frame->menuBar()->actions().value(0)->menu();
        QVERIFY(popup);
        m_seen["menu bar pop-up"] = frame->menuBar()->actions().value(0)->text();
        QAction* item = popup->actions().value(0);
        m_seen["menu item"] = item->text();
        m_seen["menu item prompt"] = item->statusTip();
        QAction* button = frame->ToolBar()->actions().value(0);
        m_seen["toolbar tooltip"] = button->text();
        m_seen["toolbar prompt"] = button->statusTip();
        m_seen["idle message"] = frame->StatusBar()->PaneLabel(0)->text();
        // Has to be read before OnUpdateCmdUI, which replaces the string from the table with the
        // handler's "½ past".
        m_seen["indicator pane"] = frame->StatusBar()->PaneLabel(1)->text();
        frame->StatusBar()->OnUpdateCmdUI(*frame);
        m_seen["pane text from its update handler"] = frame->StatusBar()->PaneLabel(1)->text();
        CActionCmdUI cmdUI(*item);
        cmdUI.SetText("&Th\xE9 \x80");
        m_seen["item text from its update handler"] = item->text();

        // Answers IDOK in the user's place and keeps what the box would show. It captures this, so
        // it is taken out again after the one call.
        SetMessageBoxHook([this](const MessageBoxRequest& request) {
            m_seen["message box text"] = request.text;
            m_seen["message box caption"] = request.caption;
            return IDOK;
        });
        AfxMessageBox(IDP_TEST_MESSAGE);
        SetMessageBoxHook({});
    }

    void cleanupTestCase()
    {
        m_pFrame.reset();
    }

    // The platform reads only the tables it is given: handed none, it finds no frame
    // resource and no string.
    void readsOnlyTheTablesHandedIn()
    {
        AfxSetResourceTables(nullptr);
        CTextFrame frame;
        const bool bLoaded =
            frame.LoadFrame(IDR_TESTFRAME, std::make_unique<CDocument>(), [] { return new CView; });
        const std::string title = LoadResString(AFX_IDS_APP_TITLE);
        // Restored before the checks: a failing QVERIFY returns at once and would leave the null
        // tables installed.
        AfxSetResourceTables(&s_tables);
        QVERIFY(!bLoaded);
        QCOMPARE(title, std::string());
    }

    void reachesTheScreenDecoded_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("text");
        const auto row = [](const char* place, const char* utf8) {
            QTest::newRow(place) << QString(place) << QString::fromUtf8(utf8);
        };
        // Joined from two strings, AFX_IDS_UNTITLED and the first part of IDR_TESTFRAME, each with
        // a byte past ASCII.
        row("frame caption", "Untitled € - Café ©");
        row("menu bar pop-up", "&Menü");
        row("menu item", "&Café\tCtrl+K");
        row("menu item prompt", "Prompt € 5");
        row("toolbar tooltip", "Tip “q”");
        row("toolbar prompt", "Prompt € 5");
        row("idle message", "Idle é");
        row("indicator pane", "été");
        row("pane text from its update handler", "½ past");
        row("item text from its update handler", "&Thé €");
        row("message box text", "Message ©");
        row("message box caption", "© Title");
    }

    void reachesTheScreenDecoded()
    {
        QFETCH(QString, place);
        QFETCH(QString, text);
        // QMap::value gives an empty string for a missing key, so a place that was not recorded is
        // reported by name here.
        QVERIFY2(m_seen.contains(place), qPrintable(place));
        QCOMPARE(m_seen.value(place), text);
    }

private:
    std::unique_ptr<CTextFrame> m_pFrame;
    QMap<QString, QString> m_seen;
};

QTEST_MAIN(TestResourceText)
#include "tst_resource_text.moc"
