// SPDX-License-Identifier: MIT
// Which help topic F1 asks for, driven through the real windows and read at the help
// engine: the main window, a highlighted command, a dialog, a message shown by string.
#include "testlib/app_fixture.h"
#include "testlib/command_ways.h"
#include "testlib/file_fixture.h"
#include "testlib/file_stamp.h"
#include "testlib/help_recorder.h"
#include "testlib/modal_watch.h"

#include "platform/bars/status_bar.h"
#include "platform/bars/tool_bar.h"
#include "platform/dialogs/dialog.h"
#include "res/resource_ids.h"

#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr DWORD kMainWindow = HID_BASE_RESOURCE + IDR_MAINFRAME;

QToolButton* ToolbarButton(CMainFrame& frame, UINT nID)
{
    QAction* action = ToolbarAction(frame, nID);
    return action ? qobject_cast<QToolButton*>(frame.ToolBar()->widgetForAction(action))
                  : nullptr;
}

// The pointer comes to rest on a button: what the window system sends on entering.
void RestPointerOn(QWidget* pWidget)
{
    QTest::mouseMove(pWidget, pWidget->rect().center());
    QEnterEvent enter(pWidget->rect().center(), pWidget->mapToGlobal(pWidget->rect().center()),
                      pWidget->mapToGlobal(pWidget->rect().center()));
    QApplication::sendEvent(pWidget, &enter);
    QStatusTipEvent tip(pWidget->statusTip());
    QApplication::sendEvent(pWidget, &tip);
}

// Runs step as soon as the next modal window is up, then closes that window.
void InNextModal(std::function<void(QWidget*)> step)
{
    AnswerNextModal<QWidget>(qApp, [step = std::move(step)](QWidget& modal) { step(&modal); });
}

// A dialog on a numeric template unknown to the program: the rule is the dialog class's.
constexpr DialogControl s_okOnly[] = {
    {ControlKind::DefPushButton, IDOK, "OK", 10, 10, 50, 14, WS_TABSTOP},
};
constexpr DialogTemplate s_numbered{nullptr, 4711, "Numbered", 0, 0, 80, 40,
                                    "MS Sans Serif", 8, s_okOnly};
constexpr DialogTemplate s_named{"NAMED", 0, "Named", 0, 0, 80, 40, "MS Sans Serif", 8,
                                 s_okOnly};

} // namespace

class TestHelpContext : public QObject
{
    Q_OBJECT

private slots:
    // F1 in the main frame, by the key, the menu, the toolbar's button, from the keyboard
    // inside a menu and with the pointer on a button: each asks once, with its topic.
    void mainFrameContexts_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<DWORD>("context");
        QTest::newRow("F1, nothing highlighted") << "F1" << kMainWindow;
        QTest::newRow("Help menu entry") << "menu" << kMainWindow;
        // Releasing the button takes its prompt away before the command runs.
        QTest::newRow("Online Help button clicked") << "button" << kMainWindow;
        QTest::newRow("F1 on Next Episode in the menu")
            << "menu item" << HID_BASE_COMMAND + ID_NEXT_EPISODE;
        QTest::newRow("F1 on a season 2 episode in the context menu")
            << "context menu item" << HID_BASE_COMMAND + 1021;
        QTest::newRow("F1 with the pointer on the Tip of the Day button")
            << "pointer on button" << HID_BASE_COMMAND + ID_TIP_OF_THE_DAY;
        QTest::newRow("F1 after the pointer left the button") << "pointer left" << kMainWindow;
    }

    void mainFrameContexts()
    {
        QFETCH(QString, way);
        QFETCH(DWORD, context);
        HelpRecorderScope engine;
        AppFixture fixture;
        QVERIFY(fixture.Start());
        CMainFrame* frame = fixture.Frame();
        QPointer<QMenu> menu;
        if (way == "F1") {
            QTest::keyClick(frame, Qt::Key_F1);
        } else if (way == "menu") {
            FindAction(frame->menuBar()->actions(), ID_HELP)->trigger();
        } else if (way == "button") {
            QToolButton* button = ToolbarButton(*frame, ID_HELP);
            RestPointerOn(button);
            QCOMPARE(frame->StatusBar()->MessageText(), "F.B.L. Online Help System");
            QTest::mouseClick(button, Qt::LeftButton);
        } else if (way == "menu item") {
            QAction* title = frame->menuBar()->actions().first();
            frame->menuBar()->setActiveAction(title);
            menu = title->menu();
            menu->setActiveAction(FindAction(menu->actions(), ID_NEXT_EPISODE));
            QCOMPARE(frame->StatusBar()->MessageText(), "Jump To Next Episode");
            QTest::keyClick(menu, Qt::Key_F1);
        } else if (way == "context menu item") {
            QTimer::singleShot(0, [&] {
                // "&Episodes", "Season &2": the season's first episode is highlighted.
                QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_E);
                QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_2);
                menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                QCOMPARE(menu->activeAction()->data().toUInt(), 1021u);
                QVERIFY(!frame->StatusBar()->MessageText().isEmpty());
                QTest::keyClick(menu, Qt::Key_F1);
            });
            QTest::keyClick(frame, Qt::Key_F10, Qt::ShiftModifier);
        } else if (way.startsWith("pointer")) {
            QToolButton* button = ToolbarButton(*frame, ID_TIP_OF_THE_DAY);
            RestPointerOn(button);
            QCOMPARE(frame->StatusBar()->MessageText(), "Displays a Tip of the Day");
            if (way == "pointer left") {
                QEvent leave(QEvent::Leave);
                QApplication::sendEvent(button, &leave);
                QStatusTipEvent noTip{QString()};
                QApplication::sendEvent(button, &noTip);
            }
            QTest::keyClick(frame, Qt::Key_F1);
        }

        QCOMPARE(engine->Contexts(), std::vector<DWORD>{context});
        const HelpRequest& request = engine->m_requests.front();
        QCOMPARE(request.strHelpFile, "/opt/fablor/fablor.HLP");
        QVERIFY(request.bWaitCursor);
        // Open menus close before help takes over.
        QVERIFY(!request.bMenuOpen);
        QVERIFY(!menu || !menu->isVisible());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(fixture.m_boxes.empty());
    }

    // F1 inside a window that is not the main frame reaches the main frame's help
    // command only without Shift, Ctrl or Alt.
    void modifiersInsideMenusAndDialogs_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("asks");
        QTest::newRow("F1") << int(Qt::NoModifier) << true;
        QTest::newRow("Shift+F1") << int(Qt::ShiftModifier) << false;
        QTest::newRow("Ctrl+F1") << int(Qt::ControlModifier) << false;
        QTest::newRow("Alt+F1") << int(Qt::AltModifier) << false;
    }

    void modifiersInsideMenusAndDialogs()
    {
        QFETCH(int, modifiers);
        QFETCH(bool, asks);
        HelpRecorderScope engine;
        AppFixture fixture;
        QVERIFY(fixture.Start());
        CMainFrame* frame = fixture.Frame();
        const auto keys = Qt::KeyboardModifiers(modifiers);

        QAction* title = frame->menuBar()->actions().first();
        frame->menuBar()->setActiveAction(title);
        title->menu()->setActiveAction(FindAction(title->menu()->actions(), ID_NEXT_EPISODE));
        QTest::keyClick(title->menu(), Qt::Key_F1, keys);
        title->menu()->close();

        CDialog dlg(s_numbered);
        InNextModal([&](QWidget* modal) {
            QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_F1, keys);
        });
        dlg.DoModal();

        const std::vector<DWORD> expected = asks
            ? std::vector<DWORD>{HID_BASE_COMMAND + ID_NEXT_EPISODE, HID_BASE_RESOURCE + 4711}
            : std::vector<DWORD>{};
        QCOMPARE(engine->Contexts(), expected);
    }

    // A dialog from a numeric template names it; one from a named template names
    // nothing and passes the request to its owner, the main frame.
    void dialogContexts_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<DWORD>("context");
        QTest::newRow("Tip of the Day") << "tip" << HID_BASE_RESOURCE + 107;
        QTest::newRow("About box") << "about" << HID_BASE_RESOURCE + 100;
        QTest::newRow("other programs") << "other programs" << HID_BASE_RESOURCE + 101;
        QTest::newRow("numeric template") << "numbered" << HID_BASE_RESOURCE + 4711;
        QTest::newRow("named template") << "named" << kMainWindow;
    }

    void dialogContexts()
    {
        QFETCH(QString, dialog);
        QFETCH(DWORD, context);
        HelpRecorderScope engine;
        AppFixture fixture;
        QVERIFY(fixture.Start());
        bool bStillOpen = false;
        InNextModal([&](QWidget* modal) {
            QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_F1);
            bStillOpen = modal->isVisible();
        });
        if (dialog == "tip") {
            fixture.Frame()->SendCommand(ID_TIP_OF_THE_DAY);
        } else if (dialog == "about") {
            fixture.Frame()->SendCommand(ID_APP_ABOUT);
        } else if (dialog == "other programs") {
            fixture.Frame()->SendCommand(ID_OTHER_PROGRAMS);
        } else {
            CDialog dlg(dialog == "named" ? s_named : s_numbered);
            dlg.DoModal();
        }
        QCOMPARE(engine->Contexts(), std::vector<DWORD>{context});
        QVERIFY(engine->m_requests.front().bWaitCursor);
        // Help leaves the dialog as it was.
        QVERIFY(bStillOpen);
    }

    // The modeless episode window names no topic: F1 there asks for the main frame's.
    void episodeWindowPassesToItsOwner()
    {
        HelpRecorderScope engine;
        AppFixture fixture;
        QVERIFY(fixture.Start());
        CMainFrame* frame = fixture.Frame();
        frame->SendCommand(ID_NEXT_EPISODE);
        QVERIFY(frame->IsEpisodeWindowOpen());
        QWidget* window = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget != frame && widget->isVisible() && dynamic_cast<CDialog*>(widget))
                window = widget;
        }
        QVERIFY(window);
        window->activateWindow();
        QTest::keyClick(window, Qt::Key_F1);
        QCOMPARE(engine->Contexts(), std::vector<DWORD>{kMainWindow});
        QVERIFY(frame->IsEpisodeWindowOpen());
    }

    // A real message box shown by its string: F1 inside it asks for that string's topic.
    void messageBoxByStringId()
    {
        HelpRecorderScope engine;
        AppFixture fixture;
        const QString tipsPath = fixture.WorkPath("tips.txt");
        QVERIFY(WriteBytes(tipsPath, "First tip\n"));
        // A stored place out of the file's reach: "Trouble reading the tips file".
        fixture.m_settings = "[Tip]\nStartUp=1\nFilePos=-5\nTimeStamp=" + StampOf(tipsPath) + "\n";
        QVERIFY(fixture.Start({"-Embedding"}));
        SetMessageBoxHook({});
        QString text;
        InNextModal([&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                text = box->text();
            QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_F1);
        });
        // The Tip of the Day comes up after the box; closing it ends the command.
        QObject context;
        AnswerNextModal<CDialog>(&context, [](CDialog&) {});
        fixture.Frame()->SendCommand(ID_TIP_OF_THE_DAY);
        QCOMPARE(text, "Trouble reading the tips file");
        QCOMPARE(engine->Contexts(), std::vector<DWORD>{HID_BASE_PROMPT + IDS_TIPS_FILE_TROUBLE});
    }

    // An engine that fails: "Failed to launch help.", once; F1 while it is up asks for
    // nothing at all, and the guide goes on.
    void failureBox()
    {
        HelpRecorderScope engine;
        engine->m_bResult = false;
        AppFixture fixture;
        QVERIFY(fixture.Start());
        CMainFrame* frame = fixture.Frame();
        std::size_t nRequestsDuringBox = 0;
        fixture.m_onBox = [&](const MessageBoxRequest&) {
            QTest::keyClick(frame, Qt::Key_F1);
            frame->SendCommand(ID_HELP);
            nRequestsDuringBox = engine->m_requests.size();
        };
        QTest::keyClick(frame, Qt::Key_F1);

        QCOMPARE(fixture.m_boxes.size(), std::size_t(1));
        QCOMPARE(fixture.m_boxes[0].text, "Failed to launch help.");
        QCOMPARE(fixture.m_boxes[0].caption, "Win32 Fablor");
        QCOMPARE(fixture.m_boxes[0].nType, MB_OK | MB_ICONEXCLAMATION);
        QCOMPARE(nRequestsDuringBox, std::size_t(1));
        QCOMPARE(engine->Contexts(), std::vector<DWORD>{kMainWindow});
        // The box is gone: help is asked for again.
        QTest::keyClick(frame, Qt::Key_F1);
        QCOMPARE(engine->Contexts(), (std::vector<DWORD>{kMainWindow, kMainWindow}));
    }

    // The help file is the program file's path with ".HLP" for its extension (the rule's
    // cases are tst_file_path's), handed to the engine byte for byte; the engine is told to
    // close this program's help when the main window goes.
    void helpFilePathAndQuit_data()
    {
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<QByteArray>("helpFile");
        QTest::newRow("extension replaced")
            << QByteArray("/opt/fablor/fablor.bin") << QByteArray("/opt/fablor/fablor.HLP");
        QTest::newRow("folder that is no UTF-8")
            << QByteArray("/opt/st\xE9ge/fablor") << QByteArray("/opt/st\xE9ge/fablor.HLP");
    }

    void helpFilePathAndQuit()
    {
        QFETCH(QByteArray, program);
        QFETCH(QByteArray, helpFile);
        HelpRecorderScope engine;
        {
            AppFixture fixture;
            fixture.m_programPath = program.toStdString();
            // Another program name reads another settings file: no start-up tip.
            QVERIFY(fixture.Start({"-Embedding"}));
            QTest::keyClick(fixture.Frame(), Qt::Key_F1);
            QCOMPARE(QByteArray::fromStdString(fixture.App().m_strHelpFilePath), helpFile);
            QCOMPARE(engine->m_requests.size(), std::size_t(1));
            QCOMPARE(QByteArray::fromStdString(engine->m_requests[0].strHelpFile), helpFile);
            fixture.Frame()->DestroyWindow();
        }
        QCOMPARE(engine->m_requests.size(), std::size_t(2));
        QCOMPARE(engine->m_requests[1].uCommand, HELP_QUIT);
        QCOMPARE(engine->m_requests[1].strHelpFile, "");
    }
};

QTEST_MAIN(TestHelpContext)
#include "tst_help_context.moc"
