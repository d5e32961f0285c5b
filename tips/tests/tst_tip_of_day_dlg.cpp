// SPDX-License-Identifier: MIT
// The Tip of the Day through the real application: at start-up and by command, on tips
// and settings files made here, answered as a user answers it.
#include "testlib/app_fixture.h"

#include "platform/dialogs/mnemonic_label.h"
#include "platform/kernel/picture_drawing.h"
#include "platform/settings/profile_file.h"
#include "res/bitmaps.h"
#include "res/resource_ids.h"
#include "testlib/desktop_palette.h"
#include "testlib/file_fixture.h"
#include "testlib/file_opens.h"
#include "testlib/file_stamp.h"
#include "testlib/helper_check.h"
#include "testlib/modal_watch.h"
#include "tips/tip_of_day_dlg.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <optional>

namespace {

// Three tips behind a comment, an empty and an indented line: a place that went back to
// the start of the file, or stayed on the line shown, shows in FilePos.
const QByteArray s_tips = "; Tips\nFirst tip\n\n  indented\nSecond tip\nThird tip\n";
// The place after "First tip": 7 bytes for "; Tips" with its line end and 10 for "First tip" with
// its own make 17, the offset where the next read begins. It has to change with s_tips.
constexpr int kPastFirstTip = 17;

QString SettingsPath(const AppFixture& fixture)
{
    return fixture.ConfigPath("fablor.INI");
}

// A key of section Tip as the file holds it; "<none>" when it is not there.
QString Setting(const AppFixture& fixture, const char* pszKey)
{
    // The profile is built anew for each key asked, so the answer does not come from an object
    // made before the dialog ran.
    const CProfileFile profile(SettingsPath(fixture).toStdString());
    return QString::fromStdString(profile.GetProfileString("Tip", pszKey, "<none>"));
}

// Null when the control with this id is no button; Click turns that into a recorded failure.
QAbstractButton* Button(CTipOfDayDlg& dlg, UINT nID)
{
    return qobject_cast<QAbstractButton*>(dlg.GetDlgItem(nID));
}

// True says only that the click was sent, not what it did. On false the failure is already
// recorded, so a caller in a lambda just returns, and TipDialogUser::Answered() then reports it.
[[nodiscard]] bool Click(CTipOfDayDlg& dlg, UINT nID)
{
    QAbstractButton* button = Button(dlg, nID);
    HELPER_VERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

QString ShownTip(CTipOfDayDlg& dlg)
{
    auto* label = qobject_cast<CMnemonicLabel*>(dlg.GetDlgItem(IDC_TIP_TEXT));
    return label ? label->Display().text : QString("<no label>");
}

// Stands in for the user of the next Tip of the Day: notes what the dialog shows when it
// opens, then does the test's part, which ends it (Escape when the test gives none).
class TipDialogUser : public QObject
{
public:
    // Must be built before the call that opens the dialog: that call blocks in the dialog's modal
    // run, and the timer started here fires inside it. As the context is this object, the timers
    // end with it, also when no dialog ever came.
    explicit TipDialogUser(std::function<void(CTipOfDayDlg&)> act = {})
        : m_act(std::move(act))
    {
        // A part that failed half-way must not leave the test waiting on the dialog.
        AnswerNextModal<CTipOfDayDlg>(
            this, [this](CTipOfDayDlg& dlg) { Look(&dlg); },
            [](CTipOfDayDlg& dlg) { dlg.EndDialog(IDCANCEL); });
    }

    // Opened, and the test's part went through without a failed step.
    bool Answered() const { return m_bOpened && m_bAnswered; }

    // Set first in Look, so false means that no dialog came up and the values below are still
    // their defaults.
    bool m_bOpened = false;
    bool m_bMainWindowVisible = false;
    QString m_strText;
    bool m_bTicked = false;
    bool m_bNextEnabled = false;
    // Stays 0 when none of the three controls that Look asks about has the focus.
    UINT m_nFocusId = 0;
    QPoint m_centre;
    QPoint m_ownerCentre;

private:
    // Runs inside the dialog's own modal loop. Everything is noted before m_act is called, since
    // the test's part may change the box or the tip and normally ends the dialog.
    void Look(CTipOfDayDlg* dlg)
    {
        m_bOpened = true;
        QWidget* main = AfxGetMainWnd();
        m_bMainWindowVisible = main && main->isVisible();
        m_strText = ShownTip(*dlg);
        m_bTicked = dlg->IsDlgButtonChecked(IDC_SHOW_AT_STARTUP) == 1;
        m_bNextEnabled = dlg->GetDlgItem(IDC_NEXT_TIP)->isEnabled();
        // The cast gives the braced list a single element type, without which the loop over it
        // would not compile.
        for (UINT nID : {UINT(IDOK), IDC_NEXT_TIP, IDC_SHOW_AT_STARTUP})
            if (dlg->focusWidget() == dlg->GetDlgItem(nID))
                m_nFocusId = nID;
        // Both centres are taken from the frames, window borders included, so that they can be
        // compared with each other.
        m_centre = dlg->frameGeometry().center();
        m_ownerCentre = main ? main->frameGeometry().center() : QPoint(-1, -1);

        if (m_act)
            m_act(*dlg);
        else
            QTest::keyClick(dlg, Qt::Key_Escape);
        // Reached even when the part has ended the dialog, because the part was called from within
        // the loop. A failed Click inside it makes a lambda return early without a result; the
        // test's failed state is what carries that here.
        m_bAnswered = !QTest::currentTestFailed();
    }

    std::function<void(CTipOfDayDlg&)> m_act;
    bool m_bAnswered = false;
};

} // namespace

// Each test makes its own AppFixture and tips file, sets up a TipDialogUser, and only then opens
// the dialog, by a start-up or by the command. When the modal run is over it checks what the user
// object noted and what the settings file holds.
class TestTipOfDayDlg : public QObject
{
    Q_OBJECT

private slots:
    // A Tip of the Day that nobody answers fails the test instead of waiting for ever.
    void init()
    {
        // Made anew for every data row, so each row has the full 60 seconds to itself. The timer
        // fires once and does nothing when no Tip of the Day is up at that moment.
        m_pWatchdog = std::make_unique<CModalWatchdog<CTipOfDayDlg>>(
            [](CTipOfDayDlg& dlg) { dlg.EndDialog(IDCANCEL); });
    }

    // Also called after a failed row; destroying the watchdog stops its timer.
    void cleanup() { m_pWatchdog.reset(); }

    // The key works the other way round from its name: 0 shows the tip, a missing key counts as 0,
    // and 1 or -3 keeps it away. The negative row tells a test against zero from a test for a
    // positive number.
    void startUpFollowsTheSetting_data()
    {
        QTest::addColumn<QByteArray>("startUp");    // empty: no settings file at all
        QTest::addColumn<bool>("shows");
        QTest::newRow("first run") << QByteArray() << true;
        QTest::newRow("StartUp 0") << QByteArray("0") << true;
        QTest::newRow("StartUp 1") << QByteArray("1") << false;
        QTest::newRow("StartUp -3") << QByteArray("-3") << false;
    }

    // Shown or not, the start-up reads one tip and the place moves past it; it reads the
    // settings once for the check and the dialog together, and writes them once.
    void startUpFollowsTheSetting()
    {
        QFETCH(QByteArray, startUp);
        QFETCH(bool, shows);
        AppFixture fixture;
        QVERIFY(WriteBytes(fixture.WorkPath("tips.txt"), s_tips));
        fixture.m_settings = std::nullopt;
        // Written by hand before the watch begins, so that this write is not among the opens
        // counted below.
        if (!startUp.isEmpty())
            QVERIFY(WriteBytes(SettingsPath(fixture), "[Tip]\nStartUp=" + startUp + "\n"));
        CFileOpens opens(QFileInfo(SettingsPath(fixture)).path(), "fablor.INI");
        // The reads and the write all happen within Start, so the watch has to be running by now
        // for the counts to mean something.
        QVERIFY(opens.IsWatching());
        TipDialogUser user;
        QVERIFY(fixture.Start());
        // The write opens the old file to copy it; a first run has none to read or copy.
        QCOMPARE(opens.Opened(), startUp.isEmpty() ? 0 : 2);
        // FilePos and TimeStamp are both new after the run, yet the file is put in place once: the
        // two values go out in the same write.
        QCOMPARE(opens.PutInPlace(), 1);

        QCOMPARE(user.m_bOpened, shows);
        if (shows) {
            QVERIFY(user.m_bMainWindowVisible);
            QVERIFY(user.m_bTicked);
            QCOMPARE(user.m_strText, "First tip\n");
            // One pixel of slack, because QRect::center() rounds down. An owner 100 wide at 0 has
            // its centre at 49; a dialog 51 wide placed at 25 has it at 50.
            QVERIFY(qAbs(user.m_centre.x() - user.m_ownerCentre.x()) <= 1);
            QVERIFY(qAbs(user.m_centre.y() - user.m_ownerCentre.y()) <= 1);
        }
        QCOMPARE(Setting(fixture, "FilePos"), QString::number(kPastFirstTip));
        QCOMPARE(Setting(fixture, "TimeStamp"),
                 QString::fromLatin1(StampOf(fixture.WorkPath("tips.txt"))));
        // The user ends this dialog with Escape, which stores no choice, so the key stays as it
        // was, and stays absent after a first run.
        QCOMPARE(Setting(fixture, "StartUp"),
                 startUp.isEmpty() ? QString("<none>") : QString::fromLatin1(startUp));
        QVERIFY(fixture.m_boxes.empty());
    }

    // A ticked box is stored as 0 and a clear one as 1. Only the Close rows expect a single digit;
    // the others expect the two digits they began with, which shows that the key was not written
    // at all.
    void onlyCloseStoresTheChoice_data()
    {
        QTest::addColumn<QByteArray>("startUp");
        QTest::addColumn<bool>("clickBox");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("stored");
        // Stored as "00" and "01", which read as 0 and 1: any write shows as "0" or "1".
        QTest::newRow("Close, box left ticked") << QByteArray("00") << false << "Close" << "0";
        QTest::newRow("Close, box cleared") << QByteArray("00") << true << "Close" << "1";
        QTest::newRow("Close, box left clear") << QByteArray("01") << false << "Close" << "1";
        QTest::newRow("Close, box ticked") << QByteArray("01") << true << "Close" << "0";
        QTest::newRow("Escape, box cleared") << QByteArray("00") << true << "Escape" << "00";
        QTest::newRow("Escape, box ticked") << QByteArray("01") << true << "Escape" << "01";
        QTest::newRow("close box, box cleared")
            << QByteArray("00") << true << "close box" << "00";
    }

    void onlyCloseStoresTheChoice()
    {
        QFETCH(QByteArray, startUp);
        QFETCH(bool, clickBox);
        QFETCH(QString, way);
        QFETCH(QString, stored);
        AppFixture fixture;
        QVERIFY(WriteBytes(fixture.WorkPath("tips.txt"), s_tips));
        fixture.m_settings = "[Tip]\nStartUp=" + startUp + "\n";
        QVERIFY(fixture.StartWithoutTip());

        const bool bTickedAtFirst = startUp == "00";
        bool bTickedAtEnd = bTickedAtFirst;
        TipDialogUser user([&](CTipOfDayDlg& dlg) {
            // Returning here leaves the dialog up; the fallback given to AnswerNextModal then ends
            // it with IDCANCEL.
            if (clickBox && !Click(dlg, IDC_SHOW_AT_STARTUP))
                return;
            // Read before the dialog is ended, whichever way it goes.
            bTickedAtEnd = dlg.IsDlgButtonChecked(IDC_SHOW_AT_STARTUP) == 1;
            if (way == "Close")
                (void)Click(dlg, IDOK);
            else if (way == "Escape")
                QTest::keyClick(&dlg, Qt::Key_Escape);
            else
                dlg.close();
        });
        fixture.Frame()->SendCommand(ID_TIP_OF_THE_DAY);

        QVERIFY(user.Answered());
        QCOMPARE(user.m_bTicked, bTickedAtFirst);
        // The inequality works as an exclusive or: a click turns the box over, no click leaves it.
        // Ticked at first and clicked gives true != true, so clear at the end.
        QCOMPARE(bTickedAtEnd, bTickedAtFirst != clickBox);
        QCOMPARE(Setting(fixture, "StartUp"), stored);
        // The same in every row, Escape included: the place moves when the tip is read, not when
        // the dialog is closed. It also shows that start-up read no tip, for a second read would
        // have left the place at 40, past "Second tip".
        QCOMPARE(Setting(fixture, "FilePos"), QString::number(kPastFirstTip));
    }

    // "&Next Tip" steps through the file and round; it changes the text only, so a box
    // cleared before it stays clear and "&Close" stores that.
    void nextTipStepsRoundAndLeavesTheBox()
    {
        AppFixture fixture;
        QVERIFY(WriteBytes(fixture.WorkPath("tips.txt"), s_tips));
        fixture.m_settings = std::nullopt;
        QVERIFY(fixture.StartWithoutTip());

        QStringList shown;
        bool bBoxKeptClear = true;
        TipDialogUser user([&](CTipOfDayDlg& dlg) {
            if (!Click(dlg, IDC_SHOW_AT_STARTUP))
                return;
            bBoxKeptClear = dlg.IsDlgButtonChecked(IDC_SHOW_AT_STARTUP) == 0;
            shown << ShownTip(dlg);
            // The place goes from 17 to 40 and 50, the end of the file, and the third click wraps
            // round to the first tip and 17 again. The empty and the indented line between the
            // first two tips are passed over.
            for (int click = 0; click < 3; ++click) {
                if (!Click(dlg, IDC_NEXT_TIP))
                    return;
                shown << ShownTip(dlg);
                // Looked at after every click, as a box that was ticked again in between could
                // otherwise be missed.
                if (dlg.IsDlgButtonChecked(IDC_SHOW_AT_STARTUP) != 0)
                    bBoxKeptClear = false;
            }
            (void)Click(dlg, IDOK);
        });
        fixture.Frame()->SendCommand(ID_TIP_OF_THE_DAY);

        QVERIFY(user.Answered());
        QCOMPARE(shown, QStringList({"First tip\n", "Second tip\n", "Third tip\n",
                                     "First tip\n"}));
        QVERIFY(bBoxKeptClear);
        QCOMPARE(Setting(fixture, "StartUp"), "1");
        QCOMPARE(Setting(fixture, "FilePos"), QString::number(kPastFirstTip));
    }

    // An empty box column means that no message box may appear. Without a tips file the message
    // takes the tip's place, Next Tip is disabled and the focus falls to OK; with a place of -5
    // the trouble is told in a box, the text stays empty and Next Tip remains usable.
    void troubleWithTheTipsFile_data()
    {
        QTest::addColumn<bool>("tipsFile");
        QTest::addColumn<int>("filePos");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("nextEnabled");
        QTest::addColumn<UINT>("focus");
        QTest::addColumn<QString>("box");
        QTest::newRow("tips file")
            << true << 0 << "First tip\n" << true << IDC_NEXT_TIP << "";
        QTest::newRow("no tips file")
            << false << 0 << "Tips file does not exist in the prescribed directory" << false
            << UINT(IDOK) << "";
        QTest::newRow("place out of reach")
            << true << -5 << "" << true << IDC_NEXT_TIP << "Trouble reading the tips file";
    }

    // Start-up with the tip switched on; the stored place belongs to this tips file.
    void troubleWithTheTipsFile()
    {
        QFETCH(bool, tipsFile);
        QFETCH(int, filePos);
        QFETCH(QString, text);
        QFETCH(bool, nextEnabled);
        QFETCH(UINT, focus);
        QFETCH(QString, box);
        AppFixture fixture;
        const QString tipsPath = fixture.WorkPath("tips.txt");
        QVERIFY(WriteBytes(tipsPath, s_tips));
        // The stamp has to be taken while the file still exists, hence the removal only
        // afterwards: StampOf gives an empty stamp for a file it cannot open.
        const QByteArray settings = "[Tip]\nStartUp=0\nFilePos=" + QByteArray::number(filePos)
                                    + "\nTimeStamp=" + StampOf(tipsPath) + "\n";
        if (!tipsFile)
            QVERIFY(QFile::remove(tipsPath));
        fixture.m_settings = settings;
        bool bDialogUpDuringBox = false;
        fixture.m_onBox = [&](const MessageBoxRequest&) {
            // Noted at the moment of the box, since afterwards nothing tells whether it came
            // before the dialog or on top of it. The flag is also false when no box came, so it is
            // checked only where one is expected.
            bDialogUpDuringBox = QApplication::activeModalWidget() != nullptr;
        };
        TipDialogUser user;
        QVERIFY(fixture.Start());

        QVERIFY(user.Answered());
        QCOMPARE(user.m_strText, text);
        QCOMPARE(user.m_bNextEnabled, nextEnabled);
        QCOMPARE(user.m_nFocusId, focus);
        if (box.isEmpty()) {
            QVERIFY(fixture.m_boxes.empty());
        } else {
            // The count comes first: a failed QCOMPARE leaves the function, so the element below
            // is read only when it exists.
            QCOMPARE(fixture.m_boxes.size(), std::size_t(1));
            QCOMPARE(fixture.m_boxes[0].text, box);
            QCOMPARE(fixture.m_boxes[0].caption, "Win32 Fablor");
            QCOMPARE(fixture.m_boxes[0].nType, MB_OK | MB_ICONEXCLAMATION);
            QVERIFY(!bDialogUpDuringBox);
        }
        // Without a tips file nothing is stored: its place waits for it.
        if (!tipsFile)
            QCOMPARE(ReadBytes(SettingsPath(fixture)), settings);
    }

    void switchesLeaveTheTipsAlone_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("shows");
        for (const char* argument : {"-Embedding", "/Embedding", "-Automation", "/Automation"})
            QTest::newRow(argument) << argument << false;
        // Switches match with their letter case: this one is no switch of ours.
        QTest::newRow("-embedding") << "-embedding" << true;
    }

    void switchesLeaveTheTipsAlone()
    {
        QFETCH(QString, argument);
        QFETCH(bool, shows);
        AppFixture fixture;
        QVERIFY(WriteBytes(fixture.WorkPath("tips.txt"), s_tips));
        // Opening the tips file would store its time stamp at once.
        const QByteArray settings = "; mine\r\n[Tip]\r\nStartUp=0\r\nFilePos=0\r\n";
        fixture.m_settings = settings;
        TipDialogUser user;
        QVERIFY(fixture.Start({argument}));

        QCOMPARE(user.m_bOpened, shows);
        // Compared byte for byte, so even a rewrite with the same values but other line ends would
        // show. The "-embedding" row requires a difference, which proves that these settings do
        // change once the tips are read.
        QCOMPARE(ReadBytes(SettingsPath(fixture)) == settings, !shows);
    }

    void commandOpensItWhateverTheSetting_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QByteArray>("startUp");
        for (const char* way : {"F8", "command 108"}) {
            QTest::addRow("%s, StartUp 0", way) << way << QByteArray("0");
            QTest::addRow("%s, StartUp 1", way) << way << QByteArray("1");
        }
    }

    void commandOpensItWhateverTheSetting()
    {
        QFETCH(QString, way);
        QFETCH(QByteArray, startUp);
        AppFixture fixture;
        QVERIFY(WriteBytes(fixture.WorkPath("tips.txt"), s_tips));
        fixture.m_settings = "[Tip]\nStartUp=" + startUp + "\n";
        QVERIFY(fixture.StartWithoutTip());
        CMainFrame* frame = fixture.Frame();

        TipDialogUser user;
        // The checks below rely on the dialog's modal run being over when either call returns.
        if (way == "F8")
            QTest::keyClick(frame, Qt::Key_F8);
        else
            frame->SendCommand(ID_TIP_OF_THE_DAY);

        QVERIFY(user.Answered());
        QCOMPARE(user.m_bTicked, startUp == "0");
        QCOMPARE(user.m_strText, "First tip\n");
        QVERIFY(qAbs(user.m_centre.x() - user.m_ownerCentre.x()) <= 1);
        QVERIFY(qAbs(user.m_centre.y() - user.m_ownerCentre.y()) <= 1);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The underlined column holds indexes into the shown text, not into the file's bytes: in
    // "Press Next Tip" the N is at 6, the ampersand before it being gone.
    void tipTextFollowsTheMnemonicRule_data()
    {
        QTest::addColumn<QByteArray>("tip");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QList<qsizetype>>("underlined");
        QTest::newRow("ampersand underlines the next letter")
            << QByteArray("Press &Next Tip") << "Press Next Tip" << QList<qsizetype>{6};
        QTest::newRow("two ampersands show one")
            << QByteArray("Salt && pepper") << "Salt & pepper" << QList<qsizetype>{};
        QTest::newRow("Windows-1252 byte")
            << QByteArray("Caf\xe9 &Morvane") << QString("Caf") + QChar(0xe9) + " Morvane"
            << QList<qsizetype>{5};
    }

    void tipTextFollowsTheMnemonicRule()
    {
        QFETCH(QByteArray, tip);
        QFETCH(QString, shown);
        QFETCH(QList<qsizetype>, underlined);
        AppFixture fixture;
        // The tip is the whole file and has no line end, so the expected text has none either,
        // unlike "First tip" elsewhere.
        QVERIFY(WriteBytes(fixture.WorkPath("tips.txt"), tip));
        QVERIFY(fixture.StartWithoutTip());

        MnemonicDisplay display;
        TipDialogUser user([&](CTipOfDayDlg& dlg) {
            display = qobject_cast<CMnemonicLabel*>(dlg.GetDlgItem(IDC_TIP_TEXT))->Display();
            (void)Click(dlg, IDOK);
        });
        fixture.Frame()->SendCommand(ID_TIP_OF_THE_DAY);

        QVERIFY(user.Answered());
        QCOMPARE(display.text, shown);
        QCOMPARE(display.underlined, underlined);
    }

    void panelShowsPictureAndHeading_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light desktop") << false;
        QTest::newRow("dark desktop") << true;
    }

    // The panel as it shows on screen: white, the picture unscaled in its top-left corner
    // and the heading in black, three blanks in, centred on the picture's height. A dark
    // desktop gives light text colours, which must not reach the white panel.
    void panelShowsPictureAndHeading()
    {
        QFETCH(bool, dark);
        // Lives to the end of the test, and is set before the application starts, so the dialog is
        // built and drawn under the dark palette.
        std::optional<DarkDesktop> desktop;
        if (dark)
            desktop.emplace();

        const QImage picture = TipPicture();
        QCOMPARE(picture.size(), QSize(73, 65));
        QCOMPARE(picture.format(), QImage::Format_Indexed8);
        const QColor background = picture.pixelColor(0, 0);
        // Nearly white but not white: the picture's own ground can be told from the panel's in the
        // screen shot.
        QVERIFY(background.red() >= 240 && background.green() >= 240
                && background.blue() >= 240 && background != Qt::white);

        AppFixture fixture;
        QVERIFY(WriteBytes(fixture.WorkPath("tips.txt"), s_tips));
        QVERIFY(fixture.StartWithoutTip());
        QImage shot;
        QRect panel;
        TipDialogUser user([&](CTipOfDayDlg& dlg) {
            // The geometry serves directly as pixel positions in the grabbed image, which holds
            // for a panel placed directly in the dialog and a device pixel ratio of 1. The next
            // test multiplies by the ratio instead.
            panel = dlg.GetDlgItem(IDC_TIP_PANEL)->geometry();
            shot = dlg.grab().toImage().convertToFormat(QImage::Format_RGB32);
            (void)Click(dlg, IDOK);
        });
        fixture.Frame()->SendCommand(ID_TIP_OF_THE_DAY);
        QVERIFY(user.Answered());

        // Gathered in one flag, so that the 73 by 65 pixels make one check.
        bool bPictureIntact = true;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                bPictureIntact = bPictureIntact
                    && shot.pixel(panel.left() + x, panel.top() + y) == picture.pixel(x, y);
        QVERIFY(bPictureIntact);
        QCOMPARE(shot.pixelColor(panel.bottomRight()), QColor(Qt::white));
        // This corner lies below the picture; a panel no taller than the picture would show a
        // picture pixel here.
        QCOMPARE(shot.pixelColor(panel.left(), panel.bottom()), QColor(Qt::white));

        // The heading's ink: where it begins, the middle of its rows, its darkest pixel.
        const int bandLeft = panel.left() + picture.width();
        // Start values that the first ink pixel replaces. With no ink at all, inkBottom stays -1
        // and darkest 255, and the checks below fail.
        int inkLeft = INT_MAX;
        int inkTop = INT_MAX;
        int inkBottom = -1;
        int darkest = 255;
        // Only the band to the right of the picture and as high as it is searched. Any pixel that
        // is not pure white counts as ink, the soft edges of smoothed letters too.
        for (int y = panel.top(); y < panel.top() + picture.height(); ++y) {
            for (int x = bandLeft; x <= panel.right(); ++x) {
                const QColor pixel = shot.pixelColor(x, y);
                if (pixel != QColor(Qt::white)) {
                    inkLeft = std::min(inkLeft, x);
                    inkTop = std::min(inkTop, y);
                    inkBottom = std::max(inkBottom, y);
                    darkest = std::min(darkest, qGray(pixel.rgb()));
                }
            }
        }
        // At least one pixel has to be fully black; a light text colour taken from the dark
        // desktop would leave the minimum higher.
        QCOMPARE(darkest, 0);
        const QFontMetrics metrics(QApplication::font());
        const int blanks = metrics.horizontalAdvance("   ");
        QVERIFY2(inkBottom >= 0, "no heading");
        QVERIFY(inkLeft >= bandLeft + blanks - 1);
        // The first letter may begin a little after the blanks, by its side bearing. With blanks
        // 12 wide and a "D" of 9, ink may start from bandLeft + 11 to bandLeft + 21.
        QVERIFY(inkLeft <= bandLeft + blanks + metrics.horizontalAdvance("D"));
        const int middle = panel.top() + picture.height() / 2;
        // Letters do not fill their line evenly above and below, so their middle may be off by up
        // to half the font's height.
        QVERIFY(qAbs((inkTop + inkBottom) / 2 - middle) <= metrics.height() / 2);
        // Less than one line's height: the heading has not wrapped.
        QVERIFY(inkBottom - inkTop < metrics.height());
    }

    // At the screen's scale (tst_tip_of_day_dlg_150 runs this at 150 %) the picture is
    // neither smoothed nor uneven: scaled by pixel areas onto whole screen pixels.
    void pictureFollowsThePictureRule()
    {
        AppFixture fixture;
        QVERIFY(WriteBytes(fixture.WorkPath("tips.txt"), s_tips));
        QVERIFY(fixture.StartWithoutTip());
        QImage shot;
        QRect panel;
        qreal ratio = 0;
        TipDialogUser user([&](CTipOfDayDlg& dlg) {
            panel = dlg.GetDlgItem(IDC_TIP_PANEL)->geometry();
            ratio = dlg.devicePixelRatioF();
            shot = dlg.grab().toImage().convertToFormat(QImage::Format_RGB32);
            (void)Click(dlg, IDOK);
        });
        fixture.Frame()->SendCommand(ID_TIP_OF_THE_DAY);
        QVERIFY(user.Answered());
        const QImage picture = TipPicture();
        // The edges are rounded, not the size, and the corner points are inclusive, hence the - 1.
        // At a ratio of 1.5 with panel.left() 10, the left edge is 15 and the right one 124.5,
        // rounded to 125, so the picture covers pixels 15 to 124: 110 of them.
        const QRect pixels(QPoint(qRound(panel.left() * ratio), qRound(panel.top() * ratio)),
                           QPoint(qRound((panel.left() + picture.width()) * ratio) - 1,
                                  qRound((panel.top() + picture.height()) * ratio) - 1));
        const QImage expected = ScaledByPixelAreas(picture, pixels.size())
                                    .convertToFormat(QImage::Format_RGB32);
        // Stops at the first pixel that differs and names its place within the scaled picture.
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                if (shot.pixel(pixels.left() + x, pixels.top() + y) != expected.pixel(x, y))
                    QFAIL(qPrintable(QString("pixel %1, %2 differs").arg(x).arg(y)));
    }

    // What a screen reader finds in the dialog: the heading's text and the picture.
    void headingAndPictureAreAccessible()
    {
        AppFixture fixture;
        QVERIFY(WriteBytes(fixture.WorkPath("tips.txt"), s_tips));
        // With this switch the start-up shows no tip, so the dialog that the user object meets is
        // the one the command opens.
        QVERIFY(fixture.Start({"-Embedding"}));
        QStringList found;
        TipDialogUser user([&](CTipOfDayDlg& dlg) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&dlg);
            // Looks at the dialog's direct children only. Without an interface the list stays
            // empty and the checks below fail.
            for (int i = 0; iface && i < iface->childCount(); ++i) {
                QAccessibleInterface* child = iface->child(i);
                if (child->role() == QAccessible::Graphic)
                    found << "picture";
                else if (child->role() == QAccessible::StaticText)
                    found << child->text(QAccessible::Name);
            }
            (void)Click(dlg, IDOK);
        });
        fixture.Frame()->SendCommand(ID_TIP_OF_THE_DAY);
        QVERIFY(user.Answered());
        QVERIFY2(found.contains("picture"), qPrintable(found.join('|')));
        // The three leading blanks that set the heading in from the picture are part of its
        // accessible name.
        QVERIFY2(found.contains("   Did you know..."), qPrintable(found.join('|')));
    }

private:
    std::unique_ptr<CModalWatchdog<CTipOfDayDlg>> m_pWatchdog;
};

QTEST_MAIN(TestTipOfDayDlg)
#include "tst_tip_of_day_dlg.moc"
