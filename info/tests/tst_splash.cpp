// SPDX-License-Identifier: MIT
// The start-up splash driven as a user meets it: the real start-up, the real presses,
// and the splash's timer on a clock that the test moves.
#include "testlib/app_fixture.h"
#include "testlib/command_ways.h"
#include "testlib/file_fixture.h"
#include "testlib/file_stamp.h"
#include "testlib/help_recorder.h"
#include "testlib/modal_watch.h"

#include "guide/episode_dlg.h"
#include "info/splash_screen_wnd.h"
#include "platform/bars/tool_bar.h"
#include "platform/desktop/center_window.h"
#include "platform/kernel/picture_drawing.h"
#include "platform/kernel/window_timer.h"
#include "res/res_images.h"
#include "res/resource_ids.h"
#include "tips/tip_of_day_dlg.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {

// The presses and releases that reach a widget: what got past the pre-filter.
class DeliveryRecorder : public QObject
{
public:
    // Installed on one widget, so it records what is delivered to that widget and not what goes to
    // its children or to other windows.
    explicit DeliveryRecorder(QWidget* pTarget) : m_pTarget(pTarget)
    {
        pTarget->installEventFilter(this);
    }
    // The target may be gone before the recorder, as the splash is when it is the one clicked; the
    // filter is removed only from a widget that still exists.
    ~DeliveryRecorder() override
    {
        if (m_pTarget)
            m_pTarget->removeEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        switch (pEvent->type()) {
        case QEvent::KeyPress: m_events << "KeyPress"; break;
        case QEvent::KeyRelease: m_events << "KeyRelease"; break;
        case QEvent::MouseButtonPress: m_events << "MouseButtonPress"; break;
        case QEvent::MouseButtonRelease: m_events << "MouseButtonRelease"; break;
        case QEvent::ContextMenu: m_events << "ContextMenu"; break;
        default: break;
        }
        // Never takes an event: the target behaves as it would without the recorder.
        return false;
    }

    QStringList m_events;

private:
    QPointer<QWidget> m_pTarget;
};

// The title has to match exactly, with the ampersand of its mnemonic, as in "&Help". Null when no
// menu has it.
QAction* MenuTitle(CMainFrame& frame, const QString& title)
{
    for (QAction* action : frame.menuBar()->actions())
        if (action->text() == title)
            return action;
    return nullptr;
}

// A right click as the window system delivers it: the press, the context-menu request
// that the press raises, the release.
void RightClick(QWidget* pWidget, QPoint point)
{
    QTest::mousePress(pWidget, Qt::RightButton, Qt::NoModifier, point);
    // The request is sent by hand between press and release, at the same point in widget and in
    // screen coordinates.
    QContextMenuEvent request(QContextMenuEvent::Mouse, point, pWidget->mapToGlobal(point));
    QApplication::sendEvent(pWidget, &request);
    QTest::mouseRelease(pWidget, Qt::RightButton, Qt::NoModifier, point);
}

// HideSplash only takes the window away; the object deletes itself later and its destructor clears
// the reference. Pending deletions are therefore carried out before the reference is read.
bool SplashIsGone()
{
    AppFixture::FlushDeletes();
    return !CSplashScreenWnd::ActiveSplash();
}

} // namespace

// The splash is a single static reference, so every test has to leave none behind. init and
// cleanup check this around each row.
class TestSplash : public QObject
{
    Q_OBJECT

private slots:
    // A splash left from before would make ShowSplash do nothing, and the test would look at the
    // wrong one.
    void init()
    {
        QVERIFY(!CSplashScreenWnd::ActiveSplash());
    }

    // Carries out the pending deletions first, so a test may end with a plain HideSplash.
    void cleanup()
    {
        AppFixture::FlushDeletes();
        QVERIFY(!CSplashScreenWnd::ActiveSplash());
    }

    // Only "Embedding" and "Automation", after "/" or "-", exactly so, anywhere.
    void commandLineDecides_data()
    {
        // The rows cover both switch characters, the word in first and last place, wrong case, a
        // shortened word and the word without a switch character.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("shows");
        QTest::newRow("no arguments") << QStringList() << true;
        QTest::newRow("/Embedding") << QStringList{"/Embedding"} << false;
        QTest::newRow("-Embedding") << QStringList{"-Embedding"} << false;
        QTest::newRow("/Automation") << QStringList{"/Automation"} << false;
        QTest::newRow("-Automation") << QStringList{"-Automation"} << false;
        QTest::newRow("last of several") << QStringList{"-x", "/Verbose", "-Automation"}
                                         << false;
        QTest::newRow("first of several") << QStringList{"/Embedding", "-x"} << false;
        QTest::newRow("-embedding") << QStringList{"-embedding"} << true;
        QTest::newRow("/AUTOMATION") << QStringList{"/AUTOMATION"} << true;
        QTest::newRow("/Embed") << QStringList{"/Embed"} << true;
        QTest::newRow("Embedding without switch") << QStringList{"-x", "Embedding"} << true;
    }

    void commandLineDecides()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, shows);
        AppFixture fixture;
        // Set before Start, because the splash comes up during it.
        fixture.m_bKeepSplash = true;
        // A plain argument opens a file: give it one.
        if (arguments.contains("Embedding")) {
            // contains compares whole arguments, so only the row with the bare word gets here and
            // not "/Embedding". The file may stay empty, and it is closed at the end of this
            // block, before the program opens it.
            QFile file(fixture.WorkPath("Embedding"));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(fixture.Start(arguments));
        CSplashScreenWnd* splash = CSplashScreenWnd::ActiveSplash();
        QCOMPARE(splash != nullptr, shows);
        if (splash)
            QVERIFY(splash->isVisible());
    }

    void theSplashWindow()
    {
        AppFixture fixture;
        fixture.m_bKeepSplash = true;
        QVERIFY(fixture.Start());
        CSplashScreenWnd* splash = CSplashScreenWnd::ActiveSplash();
        QVERIFY(splash && splash->isVisible());
        // In device-independent pixels, whatever the screen's scale; the pixels on the screen are
        // checked by the painting tests.
        QCOMPARE(splash->size(), QSize(520, 317));
        const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(work.contains(splash->geometry()));
        // One pixel of play, because the height of 317 is odd and centring in whole pixels has to
        // round.
        QVERIFY(qAbs(splash->geometry().center().x() - work.center().x()) <= 1);
        QVERIFY(qAbs(splash->geometry().center().y() - work.center().y()) <= 1);
        // Owned by the frame, above it; no frame, no focus, the arrow cursor.
        QCOMPARE(splash->parentWidget(), fixture.Frame());
        // It has a parent and is a window all the same: the parent owns it but does not contain
        // it.
        QVERIFY(splash->isWindow());
        QVERIFY(splash->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(splash->windowFlags() & Qt::WindowDoesNotAcceptFocus);
        QCOMPARE(splash->focusPolicy(), Qt::NoFocus);
        // The shape alone would prove little, since a widget without a cursor of its own can
        // report the arrow too. The attribute shows that one has been set.
        QVERIFY(splash->testAttribute(Qt::WA_SetCursor));
        QCOMPARE(splash->cursor().shape(), Qt::ArrowCursor);
        // No icon, not even the program's, which every window without one of its own gets.
        const QIcon icon = splash->windowHandle()->icon();
        // Not null and yet empty: a null icon would be replaced by the program's, so the window
        // has to carry one that exists, offers no sizes and draws nothing.
        QVERIFY(!icon.isNull());
        QVERIFY(icon.availableSizes().isEmpty());
        QVERIFY(icon.pixmap(32).isNull());
        // A screen reader finds a window named by the program, not an unnamed filler.
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(splash);
        QVERIFY(window);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), "Win32 Fablor");
    }

    // Drawn whole: the picture pixel for pixel, and at 200 % each pixel a 2 x 2 block.
    void paintsThePicture_data()
    {
        QTest::addColumn<int>("scale");
        QTest::newRow("100 %") << 1;
        QTest::newRow("200 %") << 2;
    }

    // Renders the splash into an image of its own, independent of the screen's scale, and compares
    // every pixel with the resource picture.
    void paintsThePicture()
    {
        QFETCH(int, scale);
        AppFixture fixture;
        fixture.m_bKeepSplash = true;
        QVERIFY(fixture.Start());
        CSplashScreenWnd* splash = CSplashScreenWnd::ActiveSplash();
        QVERIFY(splash);
        // With the device pixel ratio set to match, the logical size stays 520 x 317. At 200 % the
        // image has 1040 x 634 pixels for it.
        QImage painted(splash->size() * scale, QImage::Format_RGB32);
        painted.setDevicePixelRatio(scale);
        // A colour to show through wherever the splash leaves a pixel unpainted.
        painted.fill(Qt::magenta);
        splash->render(&painted);
        const QImage picture = LoadResBitmap(IDB_SPLASH).convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x)
                if (painted.pixel(x, y) != picture.pixel(x / scale, y / scale))
                    QFAIL(qPrintable(QString("pixel %1, %2 differs").arg(x).arg(y)));
    }

    // At the screen's own scale (the suite runs at 150 % too): the window is the picture to
    // its last screen pixel, every picture pixel weighing the same. An enlargement by 1.5
    // to the nearest pixel would draw every other row and column twice, a window rounded
    // up past the picture would show a seam.
    void paintsEvenlyAtTheScreensScale()
    {
        AppFixture fixture;
        fixture.m_bKeepSplash = true;
        QVERIFY(fixture.Start());
        CSplashScreenWnd* splash = CSplashScreenWnd::ActiveSplash();
        QVERIFY(splash);
        QCOMPARE(splash->size(), QSize(520, 317));
        // Unlike the rendering into an image above, grab works at the window's own device pixel
        // ratio.
        const QImage painted = splash->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal ratio = splash->devicePixelRatioF();
        // At 150 % this is 780 x 476, as 317 * 1.5 = 475.5 rounds up. Equal sizes also keep the
        // loop below inside both images.
        QCOMPARE(painted.size(), QSize(qRound(520 * ratio), qRound(317 * ratio)));
        const QImage expected = ScaledByPixelAreas(LoadResBitmap(IDB_SPLASH), painted.size())
                                    .convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x)
                if (painted.pixel(x, y) != expected.pixel(x, y))
                    QFAIL(qPrintable(QString("pixel %1, %2 differs").arg(x).arg(y)));
    }

    // Centred over what it is centred on and kept inside the work area; a work area
    // smaller than the window gets the window's near edge.
    void placement_data()
    {
        QTest::addColumn<QRect>("over");
        QTest::addColumn<QRect>("work");
        QTest::addColumn<QPoint>("topLeft");
        const QRect work(0, 0, 1024, 700);
        // (1024 - 520) / 2 = 252 and (700 - 317) / 2 = 191, the half pixel dropped.
        QTest::newRow("centred on the work area") << work << work << QPoint(252, 191);
        QTest::newRow("work area below a panel") << QRect(0, 30, 1024, 670)
                                                 << QRect(0, 30, 1024, 670) << QPoint(252, 206);
        // Centring alone would give x = 900 + (300 - 520) / 2 = 790, with the right side at 1310.
        // The largest x that fits is 1024 - 520 = 504. For y, 100 + (200 - 317) / 2 is 42, as
        // -58.5 is cut to -58.
        QTest::newRow("owner near the right edge") << QRect(900, 100, 300, 200) << work
                                                   << QPoint(504, 42);
        QTest::newRow("owner above the top") << QRect(10, -300, 300, 200) << work
                                             << QPoint(0, 0);
        // Centred, x would be 100 + (400 - 520) / 2 = 40. Fitting the right edge would ask for 500
        // - 520 = -20, fitting the left one for 100. Both cannot hold, and the near edge wins.
        QTest::newRow("narrower work area") << QRect(100, 0, 400, 700)
                                            << QRect(100, 0, 400, 700) << QPoint(100, 191);
        // The same for the height: the window is 317 high and the area 200, so the top stays at
        // the area's 20 and the bottom hangs out.
        QTest::newRow("lower work area") << QRect(0, 20, 1024, 200) << QRect(0, 20, 1024, 200)
                                         << QPoint(252, 20);
        QTest::newRow("smaller both ways") << QRect(50, 40, 300, 200) << QRect(50, 40, 300, 200)
                                           << QPoint(50, 40);
    }

    // Checks the calculation alone, with no window and no screen, so the rows can use work areas
    // the test machine does not have.
    void placement()
    {
        QFETCH(QRect, over);
        QFETCH(QRect, work);
        QFETCH(QPoint, topLeft);
        QCOMPARE(CenteredPosition(QSize(520, 317), over, work), topLeft);
    }

    void atMostOneSplash()
    {
        AppFixture fixture;
        fixture.m_bKeepSplash = true;
        QVERIFY(fixture.Start());
        QPointer<CSplashScreenWnd> first = CSplashScreenWnd::ActiveSplash();
        QVERIFY(first);
        // Neither an owner nor null gets past the splash that is already up.
        CSplashScreenWnd::ShowSplash(fixture.Frame());
        CSplashScreenWnd::ShowSplash(nullptr);
        QCOMPARE(CSplashScreenWnd::ActiveSplash(), first.data());
        const QWidgetList windows = QApplication::topLevelWidgets();
        // The reference alone could stay the same while a second window had been made, so the
        // splashes among the top-level windows are counted too.
        QCOMPARE(std::count_if(windows.begin(), windows.end(),
                               [](QWidget* w) { return qobject_cast<CSplashScreenWnd*>(w); }),
                 1);
        first->HideSplash();
        QVERIFY(SplashIsGone());
        QVERIFY(!first);
        // Not allowed: nothing, also with no splash up.
        CSplashScreenWnd::SetSplashAllowed(false);
        CSplashScreenWnd::ShowSplash(fixture.Frame());
        QVERIFY(!CSplashScreenWnd::ActiveSplash());
        // Allowed again, a new one would show: nothing holds it back by itself.
        CSplashScreenWnd::SetSplashAllowed(true);
        CSplashScreenWnd::ShowSplash(fixture.Frame());
        QVERIFY(CSplashScreenWnd::ActiveSplash());
        // Only the window goes here; cleanup lets the object follow before it looks.
        CSplashScreenWnd::ActiveSplash()->HideSplash();
    }

    void goneAfterThreeSeconds()
    {
        // Made before the fixture, so that the timer the splash starts during Start already runs
        // on this clock.
        CManualTimerClock clock;
        AppFixture fixture;
        fixture.m_bKeepSplash = true;
        QVERIFY(fixture.Start());
        QPointer<CSplashScreenWnd> splash = CSplashScreenWnd::ActiveSplash();
        QVERIFY(splash);
        // Only the splash's timer is running, so moving the clock sets off nothing else.
        QCOMPARE(clock.RunningTimers(), 1);
        // One millisecond short of the period the splash must still stand; the next step of 1
        // makes the 3000 complete.
        clock.Advance(2999);
        QVERIFY(splash && splash->isVisible());
        clock.Advance(1);
        // The window is hidden at once while the object still exists; SplashIsGone then lets it
        // go.
        QVERIFY(splash && !splash->isVisible());
        QVERIFY(SplashIsGone());
        QVERIFY(!splash);
        QCOMPARE(clock.RunningTimers(), 0);
        QVERIFY(fixture.Frame()->isVisible());
        QVERIFY(fixture.m_boxes.empty());
    }

    // The start-up tip runs modally inside the start-up; the timer still ends the splash
    // there, and the tip stays.
    void goneAfterThreeSecondsWhileTheTipIsOpen()
    {
        CManualTimerClock clock;
        AppFixture fixture;
        fixture.m_bKeepSplash = true;
        // With no stored settings the start-up tip opens, which the test needs.
        fixture.m_settings = std::nullopt;
        bool bTipWasOpen = false;
        bool bSplashWasUp = false;
        bool bTipStayed = false;
        bool bSplashWent = false;
        // Registered before Start, which does not return until the tip has closed. The findings go
        // into flags and are checked afterwards: a failing QVERIFY in here would leave only the
        // lambda, before the tip is ended.
        WhenModalUp<CTipOfDayDlg>(this, [&](CTipOfDayDlg& tip) {
            bTipWasOpen = true;
            // Read before the clock moves, as the three seconds take the splash away.
            bSplashWasUp = CSplashScreenWnd::ActiveSplash() != nullptr;
            clock.Advance(3000);
            QCoreApplication::processEvents();
            bSplashWent = SplashIsGone();
            // Visible and still the modal window: the end of the splash has neither closed the tip
            // nor broken its modal run.
            bTipStayed = tip.isVisible() && QApplication::activeModalWidget() == &tip;
            tip.EndDialog(IDCANCEL);
        });
        QVERIFY(fixture.Start());
        QVERIFY(bTipWasOpen);
        QVERIFY(bSplashWasUp);
        QVERIFY(bSplashWent);
        QVERIFY(bTipStayed);
    }

    // The press that ends the splash does nothing else: its press never reaches a window
    // (its release does), no command runs, no menu opens. The next press works.
    void firstPressOnlyRemovesIt_data()
    {
        // secondOpens names what the second, ordinary press brings up. It is empty for F1, which
        // calls the help, for F9 and the Exit button, which lead to a message box, and for the
        // splash, which is not pressed again.
        QTest::addColumn<QString>("press");
        QTest::addColumn<QStringList>("secondOpens");
        QTest::newRow("F1") << "F1" << QStringList();
        QTest::newRow("F9") << "F9" << QStringList();
        QTest::newRow("F6") << "F6" << QStringList{"CAboutBox"};
        QTest::newRow("Alt+E") << "Alt+E" << QStringList{"menu"};
        QTest::newRow("Shift+F10") << "Shift+F10" << QStringList{"menu"};
        QTest::newRow("toolbar button") << "toolbar" << QStringList();
        QTest::newRow("menu title") << "menu title" << QStringList{"menu"};
        QTest::newRow("right click on the view") << "right click" << QStringList{"menu"};
        QTest::newRow("click on the splash") << "splash" << QStringList();
    }

    void firstPressOnlyRemovesIt()
    {
        QFETCH(QString, press);
        QFETCH(QStringList, secondOpens);
        HelpRecorderScope engine;
        AppFixture fixture;
        fixture.m_bKeepSplash = true;
        QVERIFY(fixture.Start());
        CMainFrame* frame = fixture.Frame();
        QApplication::setActiveWindow(frame);
        QVERIFY(CSplashScreenWnd::ActiveSplash());

        // Key presses go to the frame; the mouse rows pick the widget under the pointer.
        QWidget* target = frame;
        if (press == "toolbar")
            target = frame->ToolBar()->widgetForAction(ToolbarAction(*frame, ID_APP_EXIT));
        else if (press == "menu title")
            target = frame->menuBar();
        else if (press == "right click")
            target = frame->centralWidget();
        else if (press == "splash")
            target = CSplashScreenWnd::ActiveSplash();
        // One function for both presses, so that the second differs from the first only in that no
        // splash is up.
        const auto doPress = [&] {
            if (press == "toolbar") {
                QTest::mouseClick(target, Qt::LeftButton);
            } else if (press == "menu title") {
                QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier,
                                  frame->menuBar()->actionGeometry(MenuTitle(*frame, "&Help"))
                                      .center());
            } else if (press == "right click") {
                RightClick(target, QPoint(20, 20));
            } else if (press == "splash") {
                QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
            } else {
                QTest::keySequence(target, QKeySequence(press));
            }
            QCoreApplication::processEvents();
        };

        // Closes and names whatever opens. The list covers both presses, so it has to be empty
        // after the first for the final comparison to speak of the second alone.
        CModalCloser closer(true);
        {
            // In the splash row the target is deleted by the press it receives. This pointer turns
            // null then, where the plain one would dangle.
            QPointer<QWidget> watched = target;
            // Lives in this block only, so it is off the target before the second press gets a
            // recorder of its own.
            DeliveryRecorder recorder(target);
            doPress();
            QVERIFY(SplashIsGone());
            QVERIFY(fixture.m_boxes.empty());
            QCOMPARE(engine->Contexts().size(), std::size_t(0));
            QCOMPARE(closer.Closed(), QStringList());
            // The splash itself cannot be asked, having gone with the press. For the others the
            // press and the context-menu request must be missing, while the release must have
            // arrived.
            if (watched && press != "splash") {
                QVERIFY2(!recorder.m_events.contains("KeyPress"), qPrintable(press));
                QVERIFY(!recorder.m_events.contains("MouseButtonPress"));
                QVERIFY(!recorder.m_events.contains("ContextMenu"));
                QVERIFY(recorder.m_events.contains("KeyRelease")
                        || recorder.m_events.contains("MouseButtonRelease"));
            }
        }
        // The target no longer exists, so there is nothing to press a second time.
        if (press == "splash")
            return;

        // The next press is the user's again (an accelerator's key goes no further than
        // the frame's pre-translation, so the effect shows it).
        DeliveryRecorder recorder(target);
        doPress();
        if (press == "toolbar" || press == "menu title" || press == "right click")
            QVERIFY(recorder.m_events.contains("MouseButtonPress"));
        QCOMPARE(closer.Closed(), secondOpens);
        // F9 and the toolbar's Exit button both end in one message box. None had come after the
        // first press, so a count of one belongs to the second.
        const bool bExits = press == "F9" || press == "toolbar";
        QCOMPARE(fixture.m_boxes.size(), std::size_t(bExits ? 1 : 0));
        QCOMPARE(engine->Contexts().size(), std::size_t(press == "F1" ? 1 : 0));
    }

    // A box at start-up takes its own keys while the splash shows: the box's loop offers
    // them to no pre-filter, so the first Enter answers it.
    void startUpBoxAnswersItsFirstKey_data()
    {
        // The first row provokes the box through a document that is missing, the second through a
        // stored reading position of -1 with a tips file that exists.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("troubledTips");
        QTest::addColumn<QString>("text");
        QTest::newRow("document that cannot be opened")
            << QStringList{"no-such-file.txt"} << false
            << "Cannot open the file \"no-such-file.txt\": No such file or directory.";
        QTest::newRow("stored place in the tips file below zero")
            << QStringList() << true << "Trouble reading the tips file";
    }

    void startUpBoxAnswersItsFirstKey()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, troubledTips);
        QFETCH(QString, text);
        AppFixture fixture;
        fixture.m_bKeepSplash = true;
        if (troubledTips) {
            QVERIFY(WriteBytes(fixture.WorkPath("tips.txt"), "The first tip.\nThe second tip.\n"));
            // The stamp is taken after the file has been written, so it is that of the file as the
            // start-up finds it.
            fixture.m_settings = "[Tip]\nStartUp=1\nFilePos=-1\nTimeStamp="
                                 + StampOf(fixture.WorkPath("tips.txt")) + "\n";
        }
        // Real boxes are needed here: a recorded one has no modal loop to which a key could go.
        SetMessageBoxHook({});
        QString shown;
        bool bSplashUp = false;
        bool bAnsweredAtOnce = false;
        // Waits for the box before Start, because the box runs inside it.
        WhenModalUp<QMessageBox>(this, [&](QMessageBox& box) {
            shown = box.text();
            bSplashUp = CSplashScreenWnd::ActiveSplash() != nullptr;
            QTest::keyClick(&box, Qt::Key_Return);
            // Noted before the fallback below, which would close the box in any case so that Start
            // can return.
            bAnsweredAtOnce = !box.isVisible();
            if (box.isVisible())
                box.accept();
        });
        fixture.Start(arguments);
        // Makes sure the key answered the box the row is about and not some other one.
        QCOMPARE(shown, text);
        QVERIFY(bSplashUp);
        QVERIFY(bAnsweredAtOnce);
        // The key that answered the box need not have removed the splash, so one that remains is
        // taken down here.
        if (CSplashScreenWnd* splash = CSplashScreenWnd::ActiveSplash())
            splash->HideSplash();
    }

    // A modifier that goes down is the press that removes the splash; the keys pressed
    // while it is held are presses of their own, except the first key of the chords that
    // are one key to the user (a menu key, the context-menu key).
    void heldModifierThenKeys_data()
    {
        QTest::addColumn<int>("modifierKey");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QStringList>("opens");
        QTest::addColumn<int>("selection");
        // Both R presses must count: the selection goes from 1001, where it stands in the rows
        // that only open menus, two on to 1003.
        QTest::newRow("Ctrl held, R twice")
            << int(Qt::Key_Control) << QList<int>{Qt::Key_R, Qt::Key_R} << QStringList()
            << 1003;
        QTest::newRow("Ctrl held, L") << int(Qt::Key_Control) << QList<int>{Qt::Key_L}
                                      << QStringList() << 1042;
        // Only Help is opened: E is swallowed as the rest of the chord that Alt began, and H is a
        // press of its own.
        QTest::newRow("Alt held, E then H: the first letter goes with Alt")
            << int(Qt::Key_Alt) << QList<int>{Qt::Key_E, Qt::Key_H} << QStringList{"&Help"}
            << 1001;
        QTest::newRow("Shift held, F10 twice: the first goes with Shift")
            << int(Qt::Key_Shift) << QList<int>{Qt::Key_F10, Qt::Key_F10}
            << QStringList{"_POPUP_"} << 1001;
    }

    // Plays the modifier's press, the keys while it is held, and its release, then compares the
    // menus that opened and the selection reached.
    void heldModifierThenKeys()
    {
        QFETCH(int, modifierKey);
        QFETCH(QList<int>, keys);
        QFETCH(QStringList, opens);
        QFETCH(int, selection);
        AppFixture fixture;
        fixture.m_bKeepSplash = true;
        QVERIFY(fixture.Start());
        CMainFrame* frame = fixture.Frame();
        QApplication::setActiveWindow(frame);
        QVERIFY(CSplashScreenWnd::ActiveSplash());
        const Qt::KeyboardModifiers held = modifierKey == Qt::Key_Control ? Qt::ControlModifier
                                           : modifierKey == Qt::Key_Alt   ? Qt::AltModifier
                                                                          : Qt::ShiftModifier;
        // What opens is closed at once and named: a menu by its title.
        QStringList opened;
        // Looks every 5 ms for an open menu, so the test goes on even if the menu runs an event
        // loop of its own.
        QTimer closer;
        closer.callOnTimeout([&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                opened << menu->title();
                menu->close();
            }
        });
        closer.start(5);
        // The modifier goes down once and stays down: only its own press and the keys'
        // presses and releases, each with the modifier held, as the window system sends.
        QTest::simulateEvent(frame, true, modifierKey, held, QString(), false);
        // The modifier's press alone is enough; no other key has been sent yet.
        QVERIFY(SplashIsGone());
        for (const int key : keys) {
            QTest::simulateEvent(frame, true, key, held, QString(), false);
            QTest::simulateEvent(frame, false, key, held, QString(), false);
            // Runs the event loop until the closer has shut the menu. Otherwise the next key would
            // go to the menu and not to the frame.
            QTRY_VERIFY(!QApplication::activePopupWidget());
        }
        QTest::simulateEvent(frame, false, modifierKey, Qt::NoModifier, QString(), false);
        QCOMPARE(opened, opens);
        QCOMPARE(frame->Selection().nCommandId, selection);
        // An episode window exists exactly when the selection has moved, which tells a key that
        // had its effect from one that was swallowed.
        QCOMPARE(frame->findChild<CEpisodeDlg*>() != nullptr, selection != 1001);
    }

    // A window's timer never comes before its period: a coarse timer may come 5 % early.
    void theTimerIsPrecise()
    {
        AppFixture fixture;
        fixture.m_bKeepSplash = true;
        QVERIFY(fixture.Start());
        CSplashScreenWnd* splash = CSplashScreenWnd::ActiveSplash();
        QVERIFY(splash);
        // The timer is found as a child object of the splash. The count is checked before the
        // first one is used, and shows that there is no second.
        const QList<QTimer*> timers = splash->findChildren<QTimer*>();
        QCOMPARE(timers.size(), 1);
        QCOMPARE(timers.first()->interval(), 3000);
        // Together with the interval this makes 3000 ms the earliest end; a coarse timer could
        // fire at 2850.
        QCOMPARE(timers.first()->timerType(), Qt::PreciseTimer);
        QVERIFY(timers.first()->isActive());
        splash->HideSplash();
    }

    // Enter in the start-up tip only removes the splash; the next Enter closes the tip.
    void enterInTheTipDialog()
    {
        AppFixture fixture;
        fixture.m_bKeepSplash = true;
        fixture.m_settings = std::nullopt;
        bool bFirstLeftItOpen = false;
        bool bSplashWent = false;
        bool bSecondClosedIt = false;
        WhenModalUp<CTipOfDayDlg>(this, [&](CTipOfDayDlg& tip) {
            // Without a splash the two presses would prove nothing. The tip is ended so that Start
            // returns, and the flags stay false and fail the test.
            if (!CSplashScreenWnd::ActiveSplash()) {
                tip.EndDialog(IDCANCEL);
                return;
            }
            // Sent to the control with the focus in the tip, where an ordinary Enter would close
            // it, as the second one shows.
            QTest::keyClick(tip.focusWidget(), Qt::Key_Return);
            bSplashWent = SplashIsGone();
            bFirstLeftItOpen = tip.isVisible();
            QTest::keyClick(tip.focusWidget(), Qt::Key_Return);
            bSecondClosedIt = !tip.isVisible();
            // Lets Start return even if the second Enter had no effect.
            if (tip.isVisible())
                tip.EndDialog(IDCANCEL);
        });
        QVERIFY(fixture.Start());
        QVERIFY(bSplashWent);
        QVERIFY(bFirstLeftItOpen);
        QVERIFY(bSecondClosedIt);
    }

    // What is not a press passes and leaves the splash up.
    void leavesItUp_data()
    {
        // The events are named by plain words, and the test below sends the matching one; any name
        // it does not list is taken as the wheel.
        QTest::addColumn<QString>("event");
        QTest::newRow("mouse move over the splash") << "move splash";
        QTest::newRow("mouse move over the frame") << "move frame";
        QTest::newRow("button release") << "release";
        QTest::newRow("double click") << "double click";
        QTest::newRow("key release") << "key release";
        QTest::newRow("wheel") << "wheel";
    }

    void leavesItUp()
    {
        QFETCH(QString, event);
        AppFixture fixture;
        fixture.m_bKeepSplash = true;
        QVERIFY(fixture.Start());
        CMainFrame* frame = fixture.Frame();
        CSplashScreenWnd* splash = CSplashScreenWnd::ActiveSplash();
        QVERIFY(splash);
        QWidget* view = frame->centralWidget();
        const QPoint at(30, 30);
        DeliveryRecorder recorder(view);
        if (event == "move splash") {
            QTest::mouseMove(splash, QPoint(10, 10));
            QTest::mouseMove(splash, QPoint(300, 200));
        } else if (event == "move frame") {
            QTest::mouseMove(view, at);
        } else if (event == "release") {
            QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at);
            // A release is taken only when it belongs to a press that removed the splash. This one
            // has no such press and must reach the view.
            QCOMPARE(recorder.m_events, QStringList{"MouseButtonRelease"});
        } else if (event == "double click") {
            // Sent as a single event, because a whole simulated double click begins with an
            // ordinary press, and that would remove the splash.
            QMouseEvent dbl(QEvent::MouseButtonDblClick, at, view->mapToGlobal(at),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view, &dbl);
        } else if (event == "key release") {
            QTest::keyRelease(frame, Qt::Key_F9);
        } else {
            QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, 120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view, &wheel);
        }
        QCoreApplication::processEvents();
        QCOMPARE(CSplashScreenWnd::ActiveSplash(), splash);
        // Needed beside the comparison above: a splash whose window had just gone would still be
        // the active one until its object is deleted.
        QVERIFY(splash->isVisible());
        splash->HideSplash();
    }

    // The frame goes first: the splash goes with it, once, and presses pass from then on.
    void ownerDestroyedWhileItShows()
    {
        AppFixture fixture;
        fixture.m_bKeepSplash = true;
        QVERIFY(fixture.Start());
        QPointer<CSplashScreenWnd> splash = CSplashScreenWnd::ActiveSplash();
        QVERIFY(splash);
        // The splash is a child of the frame and is destroyed with it, without HideSplash being
        // called by the test.
        fixture.Frame()->DestroyWindow();
        QVERIFY(SplashIsGone());
        QVERIFY(!splash);
        // A widget with no tie to the program, since the frame has been destroyed; the filter is
        // called directly with messages made for it.
        QWidget other;
        QKeyEvent key(QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier);
        MSG msg{&other, &key};
        // With no splash there is nothing to remove, so the key must not be used up. The mouse
        // press below is held to the same rule.
        QVERIFY(!CSplashScreenWnd::FilterAppMessage(msg));
        QMouseEvent click(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        MSG clickMsg{&other, &click};
        QVERIFY(!CSplashScreenWnd::FilterAppMessage(clickMsg));
    }
};

QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
