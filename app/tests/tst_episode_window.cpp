// SPDX-License-Identifier: MIT
// The episode window reached through the frame's commands, on record files made here.
#include "testlib/app_fixture.h"
#include "testlib/command_ways.h"

#include "guide/episode_dlg.h"
#include "platform/dialogs/mnemonic_label.h"
#include "res/dialog_templates.h"
#include "res/episode_catalogue.h"
#include "res/resource_ids.h"
#include "testlib/file_fixture.h"
#include "testlib/helper_check.h"

#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <functional>

#include <iterator>

#include <sys/stat.h>

namespace {

// A record file whose fields are given; field 0 defaults to the record number.
[[nodiscard]] bool WriteRecord(AppFixture& fixture, int nRecord, QList<QByteArray> fields = {})
{
    HELPER_VERIFY(QDir().mkpath(fixture.WorkPath("zizi32dt")));
    // The defaults apply only to an empty list: record 103 then holds "103" and "Title 103". A
    // caller that gives fields must give the number too, as field 0.
    if (fields.isEmpty())
        fields << QByteArray::number(nRecord) << "Title " + QByteArray::number(nRecord);
    // Eleven fields of 65 bytes make 715. The zero fill ends a field shorter than 65 bytes and
    // leaves the fields that are not given empty.
    QByteArray bytes(715, '\0');
    // Replacing as many bytes as are put in overwrites in place, so the file keeps its 715 bytes:
    // field 1 starts at 65, field 10 at 650. A field must not be longer than 65 bytes, or it would
    // run into the next one.
    for (int i = 0; i < fields.size(); ++i)
        bytes.replace(i * 65, fields[i].size(), fields[i]);
    return WriteBytes(fixture.WorkPath(QString("zizi32dt/ep%1.dat").arg(nRecord)), bytes);
}

// One file for each catalogue entry, with the default fields. The number a window shows then tells
// which file was read.
[[nodiscard]] bool WriteAllRecords(AppFixture& fixture)
{
    for (const EpisodeEntry& entry : EpisodeCatalogue())
        HELPER_VERIFY(WriteRecord(fixture, entry.nRecordFileNumber));
    return true;
}

// How wide a text runs in a typical sans face, in the dialog manager's own measure: its
// average letter of "A-Z a-z" is 4 dialog units wide in any font. The widths of the
// printable ASCII characters, in hundredths of that letter, are those of DejaVu Sans, the
// face the content was written against; any other character counts as one average letter.
// A fixed table, so that what passes does not depend on the fonts a machine has (under
// Noto Sans, lowercase runs about 3 % wider).
constexpr int kTypicalWidths[] = {
    51, 65, 74, 136, 103, 154, 126, 45, 63, 63, 81, 136, 51, 58, 51, 55,
    103, 103, 103, 103, 103, 103, 103, 103, 103, 103, 55, 55, 136, 136, 136, 86,
    162, 111, 111, 113, 125, 102, 93, 125, 122, 48, 48, 106, 90, 140, 121, 127,
    98, 127, 112, 103, 99, 119, 111, 160, 111, 99, 111, 63, 55, 63, 136, 81,
    81, 99, 103, 89, 103, 100, 57, 103, 103, 45, 45, 94, 45, 158, 103, 99,
    103, 103, 67, 84, 63, 103, 96, 132, 96, 96, 85, 103, 55, 103, 136,
};

// Adds up the widths of the characters and turns them into dialog units. "Title" is 99 + 45 + 63 +
// 45 + 100 = 352 hundredths of a letter, and at 4 units a letter that is 14.08 units.
double WidthInDialogUnits(const QString& text)
{
    double hundredths = 0;
    for (const QChar c : text) {
        // The table starts at the space, index 0, and ends at "~", index 94. A control character
        // below the space gives a negative index, and an accented letter one past the end; both
        // fall back to 100.
        const int n = c.unicode() - 0x20;
        hundredths += n >= 0 && n < int(std::size(kTypicalWidths)) ? kTypicalWidths[n] : 100;
    }
    return hundredths * 4 / 100;
}

// The width comes from the template and not from the widget, since the template is already in the
// units the text is measured in. An ID the template lacks gives 0, which the caller must refuse
// before it compares.
int TemplateWidth(UINT nID)
{
    for (const DialogControl& control : SearchTemplate().controls)
        if (control.nID == nID)
            return control.cx;
    return 0;
}

// Counts windows on the screen. A window still held up by its error box is already a child of the
// frame but hidden, so it is left out here, while a plain findChildren finds it.
QList<CEpisodeDlg*> EpisodeWindows(CMainFrame& frame)
{
    QList<CEpisodeDlg*> windows;
    for (CEpisodeDlg* window : frame.findChildren<CEpisodeDlg*>())
        if (window->isVisible())
            windows << window;
    return windows;
}

// Null stands for no window and also for two or more, so a check for non-null proves that exactly
// one is up.
CEpisodeDlg* OnlyWindow(CMainFrame& frame)
{
    const QList<CEpisodeDlg*> windows = EpisodeWindows(frame);
    return windows.size() == 1 ? windows.first() : nullptr;
}

// The text as the control draws it.
QString Shown(CEpisodeDlg& window, UINT nID)
{
    // A missing control or one of another class gives the marker text, so a comparison fails with
    // a readable message instead of a null access.
    auto* label = qobject_cast<CMnemonicLabel*>(window.GetDlgItem(nID));
    return label ? label->Display().text : QString("<no label>");
}

// Runs act once on the first message box on the screen, modal or not, looking every few
// milliseconds until one is up; nothing runs after context has gone.
void WhenBoxUp(QObject* pContext, std::function<void(QMessageBox&)> act)
{
    // Each look is a single shot that arms the next one, so it must be started before the command
    // that brings up the box. The context object is the timer's receiver, which drops a pending
    // look when that object is destroyed.
    QTimer::singleShot(5, pContext, [pContext, act = std::move(act)] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
                // The action may close the box or destroy the window that owns it, so neither the
                // box nor the rest of the list is touched afterwards.
                act(*box);
                return;
            }
        }
        WhenBoxUp(pContext, act);
    });
}

} // namespace

// Each test makes its own fixture, puts the record files it needs in the fixture's working folder,
// starts the program and drives the frame. The fixture answers message boxes itself and keeps them
// in m_boxes; two tests switch that off to get real boxes. Command 1002 reads record 101, 1003 to
// 1020 read 103 to 120, and 1021 to 1042 read 201 to 222.
class TestEpisodeWindow : public QObject
{
    Q_OBJECT

private slots:
    void firstCommandShowsTheRecord()
    {
        AppFixture fixture;
        // The eleven texts all differ, so two fields that changed places could not pass the
        // comparison below.
        QVERIFY(WriteRecord(fixture, 103, {"103", "The Glass Tide", "September 26, 1994", "W",
                                           "D", "C", "61110.5", "one", "two", "three", "four"}));
        QVERIFY(fixture.Start());
        CMainFrame* frame = fixture.Frame();
        frame->SendCommand(1003);

        CEpisodeDlg* window = OnlyWindow(*frame);
        QVERIFY(window);
        QVERIFY(frame->IsEpisodeWindowOpen());
        QCOMPARE(window->windowTitle(), "Morvane Fablor v2.0");
        // By name, not through the window's own table, so a field in the wrong control shows.
        const std::pair<UINT, const char*> expected[] = {
            {IDC_EPISODE_NUMBER, "103"}, {IDC_TITLE, "The Glass Tide"},
            {IDC_AIRDATE, "September 26, 1994"}, {IDC_WRITER, "W"}, {IDC_DIRECTOR, "D"},
            {IDC_CAST, "C"}, {IDC_STARDATE, "61110.5"}, {IDC_PLOT1, "one"}, {IDC_PLOT2, "two"},
            {IDC_PLOT3, "three"}, {IDC_PLOT4, "four"},
        };
        for (const auto& [nID, text] : expected)
            QCOMPARE(window->GetDlgItemText(nID), std::string(text));
        // The window opens with its corner on that of the frame's client area, and the keyboard
        // starts on OK.
        QCOMPARE(window->pos(), frame->ClientRectOnScreen().topLeft());
        QCOMPARE(window->focusWidget(), window->GetDlgItem(IDOK));
        QVERIFY(fixture.m_boxes.empty());
    }

    void unreadableRecordReportsThenShowsTheHint_data()
    {
        QTest::addColumn<QString>("atPath");
        QTest::newRow("missing folder") << "no folder";
        QTest::newRow("missing file") << "nothing";
        // Reported at once, as missing: no wait for a writer, no empty record.
        QTest::newRow("FIFO") << "fifo";
    }

    void unreadableRecordReportsThenShowsTheHint()
    {
        QFETCH(QString, atPath);
        AppFixture fixture;
        // Record 103 brings the folder into being, so that in the other two cases record 101 alone
        // is at fault.
        if (atPath != "no folder")
            QVERIFY(WriteRecord(fixture, 103));
        if (atPath == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(fixture.WorkPath("zizi32dt/ep101.dat")), 0600),
                     0);
        QVERIFY(fixture.Start());
        CMainFrame* frame = fixture.Frame();
        // Starts as true so that the check below also fails when no box comes up and the hook
        // never runs.
        bool bWindowShownDuringBox = true;
        fixture.m_onBox = [&](const MessageBoxRequest&) {
            bWindowShownDuringBox = !EpisodeWindows(*frame).isEmpty()
                                    || frame->IsEpisodeWindowOpen();
        };
        // The hook has run by the time this returns, and the window is shown after the box is
        // answered.
        frame->SendCommand(1002);

        QCOMPARE(fixture.m_boxes.size(), std::size_t(1));
        const MessageBoxRequest& box = fixture.m_boxes[0];
        QCOMPARE(box.text, "File Read Error! Couldn't read file \\zizi32dt\\ep101.dat");
        QCOMPARE(box.caption, "File Read Error!");
        QCOMPARE(box.nType, MB_OK);
        QVERIFY(!bWindowShownDuringBox);

        CEpisodeDlg* window = OnlyWindow(*frame);
        QVERIFY(window);
        // The box was owned by the window while that was still hidden; the pointers can be
        // compared now because the same window is shown afterwards.
        QCOMPARE(box.pOwner, window);
        QCOMPARE(Shown(*window, IDC_EPISODE_NUMBER), "ERROR READING .DAT FILE!!!");
        QCOMPARE(Shown(*window, IDC_TITLE), "Make Sure the 'ep###.dat' files");
        QCOMPARE(Shown(*window, IDC_AIRDATE), "are in a subdirectory named \\zizi32dt");
        // The hint takes the first three fields, and the remaining eight show a single blank, not
        // an empty text.
        for (int field = 3; field < kEpisodeFieldCount; ++field)
            QCOMPARE(Shown(*window, kEpisodeFieldControls[field]), " ");
    }

    void emptyRecordIsNoError()
    {
        AppFixture fixture;
        QDir().mkpath(fixture.WorkPath("zizi32dt"));
        // Opening for writing creates the file with no bytes in it, and the temporary object
        // closes it at the end of the statement.
        QFile(fixture.WorkPath("zizi32dt/ep201.dat")).open(QIODevice::WriteOnly);
        QVERIFY(fixture.Start());
        fixture.Frame()->SendCommand(1021);
        CEpisodeDlg* window = OnlyWindow(*fixture.Frame());
        QVERIFY(window);
        QVERIFY(fixture.m_boxes.empty());
        // A file of no bytes counts as a successful read: no box and no hint. The number control
        // shows one blank while the other ten are empty.
        QCOMPARE(window->GetDlgItemText(IDC_EPISODE_NUMBER), " ");
        for (int field = 1; field < kEpisodeFieldCount; ++field)
            QCOMPARE(window->GetDlgItemText(kEpisodeFieldControls[field]), "");
    }

    // What the record holds shows as its code page and the static-text rule say.
    void recordBytesShowAsText_data()
    {
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Windows-1252 letters") << QByteArray("Caf\xe9 \x93Ostrel\x94")
                                              << QString::fromUtf8("Café “Ostrel”");
        // The lone "&" is taken out and marks the blank after it, so the blanks on both sides
        // remain and two stand together.
        QTest::newRow("ampersand marks a mnemonic") << QByteArray("Salt & Iron")
                                                    << "Salt  Iron";
        QTest::newRow("two ampersands show one") << QByteArray("Salt && Iron")
                                                 << "Salt & Iron";
        // With 65 bytes there is no room for an ending zero, so the text has to end at the field's
        // own length.
        QTest::newRow("full field, no zero byte") << QByteArray(65, 'x') << QString(65, 'x');
        // The literal is split before "b" because a hexadecimal escape takes every hex digit that
        // follows; unsplit, "\x7fb" would be read as one oversized character.
        QTest::newRow("control bytes") << QByteArray("a\x01\x7f" "b") << "a\x01\x7f" "b";
    }

    void recordBytesShowAsText()
    {
        QFETCH(QByteArray, title);
        QFETCH(QString, shown);
        AppFixture fixture;
        QVERIFY(WriteRecord(fixture, 104, {"104", title}));
        QVERIFY(fixture.Start());
        fixture.Frame()->SendCommand(1004);
        CEpisodeDlg* window = OnlyWindow(*fixture.Frame());
        QVERIFY(window);
        QCOMPARE(Shown(*window, IDC_TITLE), shown);
        QVERIFY(fixture.m_boxes.empty());
    }

    void everyWayOfClosing_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("OK button") << "ok";
        QTest::newRow("Enter") << "enter";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close box") << "close";
        // Not by the window's own handlers: the open flag still follows the window.
        QTest::newRow("window destroyed") << "destroy";
        QTest::newRow("object deleted") << "delete";
    }

    void everyWayOfClosing()
    {
        QFETCH(QString, way);
        AppFixture fixture;
        QVERIFY(WriteAllRecords(fixture));
        QVERIFY(fixture.Start());
        CMainFrame* frame = fixture.Frame();
        frame->SendCommand(1005);
        // A QPointer turns null when the window object is deleted, which is what the wait below
        // looks for.
        QPointer<CEpisodeDlg> window = OnlyWindow(*frame);
        QVERIFY(window);

        if (way == "ok")
            QTest::mouseClick(window->GetDlgItem(IDOK), Qt::LeftButton);
        else if (way == "enter")
            QTest::keyClick(window, Qt::Key_Return);
        else if (way == "escape")
            QTest::keyClick(window, Qt::Key_Escape);
        else if (way == "close")
            window->close();
        else if (way == "destroy")
            window->DestroyWindow();
        else
            delete window.data();
        // The open flag must be down as soon as the window closes, without any events being run;
        // the object itself may go a little later, hence the waiting check after it.
        QVERIFY(!frame->IsEpisodeWindowOpen());
        QTRY_VERIFY(!window);

        // Had the flag stayed up, this command would only set the selection and no window would
        // appear.
        frame->SendCommand(1005);
        CEpisodeDlg* again = OnlyWindow(*frame);
        QVERIFY(again);
        QCOMPARE(again->GetDlgItemText(IDC_EPISODE_NUMBER), "105");
    }

    // Two presses while the window shows 1003 move on to 1005; after OK a third opens 1006.
    void pressesAddUpWhileTheWindowIsOpen()
    {
        AppFixture fixture;
        QVERIFY(WriteAllRecords(fixture));
        QVERIFY(fixture.Start());
        CMainFrame* frame = fixture.Frame();
        frame->SendCommand(1003);
        CEpisodeDlg* window = OnlyWindow(*frame);
        QVERIFY(window);
        QTest::keySequence(frame, QKeySequence("Ctrl+R"));
        QTest::keySequence(frame, QKeySequence("Ctrl+R"));
        // Each press moves the selection by one, 1003 to 1004 to 1005, but the open window is
        // neither replaced nor refilled and still shows 103.
        QCOMPARE(frame->Selection().nCommandId, 1005);
        QCOMPARE(OnlyWindow(*frame), window);
        QCOMPARE(window->GetDlgItemText(IDC_EPISODE_NUMBER), "103");

        QTest::mouseClick(window->GetDlgItem(IDOK), Qt::LeftButton);
        QTRY_VERIFY(EpisodeWindows(*frame).isEmpty());
        // The third press goes on from 1005, not from the episode that was shown, and so opens
        // 1006, record 106.
        QTest::keySequence(frame, QKeySequence("Ctrl+R"));
        QCOMPARE(OnlyWindow(*frame)->GetDlgItemText(IDC_EPISODE_NUMBER), "106");
    }

    void navigation_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<UINT>("command");
        QTest::addColumn<int>("after");
        // Next and previous wrap round between 1042 and 1002. With two seasons both season
        // commands lead to the first episode of the other one: 1021 from the first season, 1002
        // from the second. The starting selection, 1001, lies before the first entry and behaves
        // as part of season one.
        const struct
        {
            int before, next, previous, season;
        } rows[] = {
            {1001, 1002, 1042, 1021}, {1002, 1003, 1042, 1021}, {1010, 1011, 1009, 1021},
            {1020, 1021, 1019, 1021}, {1021, 1022, 1020, 1002}, {1035, 1036, 1034, 1002},
            {1042, 1002, 1041, 1002},
        };
        // Four tests for each row, so the seven starting points give 28.
        for (const auto& row : rows) {
            QTest::addRow("%d next", row.before) << row.before << ID_NEXT_EPISODE << row.next;
            QTest::addRow("%d previous", row.before)
                << row.before << ID_PREVIOUS_EPISODE << row.previous;
            QTest::addRow("%d previous season", row.before)
                << row.before << ID_PREVIOUS_SEASON << row.season;
            QTest::addRow("%d next season", row.before)
                << row.before << ID_NEXT_SEASON << row.season;
        }
    }

    void navigation()
    {
        QFETCH(int, before);
        QFETCH(UINT, command);
        QFETCH(int, after);
        AppFixture fixture;
        QVERIFY(WriteAllRecords(fixture));
        QVERIFY(fixture.Start());
        CMainFrame* frame = fixture.Frame();
        // The program starts on 1001, which needs no command. Another starting point is reached by
        // opening its window and destroying it again, since a command sent while a window is open
        // would move the selection without showing a record.
        if (before != 1001) {
            frame->SendCommand(UINT(before));
            OnlyWindow(*frame)->DestroyWindow();
            QTRY_VERIFY(EpisodeWindows(*frame).isEmpty());
        }
        frame->SendCommand(command);
        // Every expected command is between 1002 and 1042 and so has a catalogue entry; the lookup
        // is used without a null check.
        const int record = FindEpisodeEntry(UINT(after))->nRecordFileNumber;
        QCOMPARE(frame->Selection().nCommandId, after);
        QCOMPARE(frame->Selection().nRecordFileNumber, record);
        CEpisodeDlg* window = OnlyWindow(*frame);
        QVERIFY(window);
        QCOMPARE(window->GetDlgItemText(IDC_EPISODE_NUMBER), std::to_string(record));
    }

    void commandDuringTheErrorBoxMakesNoSecondWindow()
    {
        AppFixture fixture;
        QVERIFY(fixture.Start());
        CMainFrame* frame = fixture.Frame();
        fixture.m_onBox = [&](const MessageBoxRequest&) {
            // Limited to the first box: should the nested command wrongly open a second window,
            // its own box would not send yet another command.
            if (fixture.m_boxes.size() == 1)
                frame->SendCommand(ID_NEXT_EPISODE);
        };
        frame->SendCommand(1002);
        // No record files exist here, so a second window would have brought a second box. The
        // nested command moved the selection from 1002 to 1003 and did nothing else.
        QCOMPARE(fixture.m_boxes.size(), std::size_t(1));
        QCOMPARE(EpisodeWindows(*frame).size(), 1);
        QCOMPARE(frame->Selection().nCommandId, 1003);
        QVERIFY(frame->IsEpisodeWindowOpen());
    }

    // The record's error box holds up only the window being made: the main window takes
    // its commands meanwhile, through the window system as a user gives them, and they
    // move the selection without a second window. After OK, Escape and one more Next
    // Episode the window shows the record two further on.
    void commandsWhileTheErrorBoxIsUp_data()
    {
        QTest::addColumn<QStringList>("ways");
        QTest::newRow("Ctrl+R twice") << QStringList{"keys", "keys"};
        QTest::newRow("toolbar button twice") << QStringList{"button", "button"};
        QTest::newRow("Ctrl+R, then the toolbar button") << QStringList{"keys", "button"};
    }

    void commandsWhileTheErrorBoxIsUp()
    {
        QFETCH(QStringList, ways);
        AppFixture fixture;
        // Record 101 is left out on purpose: the first Next Episode goes from 1001 to 1002 and
        // must fail to read it.
        for (const int nRecord : {103, 104, 105})
            QVERIFY(WriteRecord(fixture, nRecord));
        QVERIFY(fixture.Start());
        // Without the fixture's hook a real QMessageBox comes up, which WhenBoxUp can find among
        // the top-level widgets.
        SetMessageBoxHook({});
        CMainFrame* frame = fixture.Frame();
        QApplication::setActiveWindow(frame);
        QWidget* button = frame->ToolBar()->widgetForAction(ToolbarAction(*frame, ID_NEXT_EPISODE));
        QVERIFY(button);

        bool bBoxSeen = false;
        QString text;
        // Neither starting value, 0 here or -1 below, is an expected result, so a callback that
        // never ran cannot pass for a good one.
        int nSelectionDuringBox = 0;
        qsizetype nWindowsDuringBox = -1;
        QWindow* transientParent = nullptr;
        WhenBoxUp(this, [&](QMessageBox& box) {
            bBoxSeen = true;
            text = box.text();
            transientParent = box.windowHandle()->transientParent();
            for (const QString& way : ways) {
                // Input sent to the QWindow is dropped if a modal box blocks that window, whereas
                // an event sent straight to a widget would get through. A box that blocked the
                // main window would therefore fail this test.
                if (way == "keys")
                    QTest::keyClick(frame->windowHandle(), Qt::Key_R, Qt::ControlModifier);
                else
                    QTest::mouseClick(frame->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                      button->mapTo(frame, button->rect().center()));
            }
            // From 1002, two commands reach 1004. The window being made is still hidden, so the
            // count of visible ones is 0.
            nSelectionDuringBox = frame->Selection().nCommandId;
            nWindowsDuringBox = EpisodeWindows(*frame).size();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        frame->SendCommand(ID_NEXT_EPISODE);
        QTRY_VERIFY(bBoxSeen);
        QCOMPARE(text, "File Read Error! Couldn't read file \\zizi32dt\\ep101.dat");
        QCOMPARE(nSelectionDuringBox, 1004);
        QCOMPARE(nWindowsDuringBox, 0);
        // The window it holds up is not on the screen yet: a window manager keeps the box
        // above the main window.
        QCOMPARE(transientParent, frame->windowHandle());

        QTRY_VERIFY(OnlyWindow(*frame));
        QPointer<CEpisodeDlg> window = OnlyWindow(*frame);
        QCOMPARE(Shown(*window, IDC_EPISODE_NUMBER), "ERROR READING .DAT FILE!!!");
        // This count takes in hidden windows too, so the commands given during the box have not
        // left a second one waiting.
        QCOMPARE(frame->findChildren<CEpisodeDlg*>().size(), 1);
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!window);
        QVERIFY(!frame->IsEpisodeWindowOpen());
        // The selection stood at 1004 although the window showed the hint for record 101; one more
        // step gives 1005, record 105.
        QTest::keySequence(frame, QKeySequence("Ctrl+R"));
        QVERIFY(OnlyWindow(*frame));
        QCOMPARE(OnlyWindow(*frame)->GetDlgItemText(IDC_EPISODE_NUMBER), "105");
    }

    // Exit while the error box is up: the box goes with the window it holds up, and no
    // window is left that could not be answered.
    void exitWhileTheErrorBoxIsUp()
    {
        AppFixture fixture;
        QVERIFY(fixture.Start());
        SetMessageBoxHook({});
        QPointer<CMainFrame> frame = fixture.Frame();
        QPointer<QMessageBox> shown;
        // The frame is destroyed from inside the callback, while the box is still up and its
        // window is still being made.
        WhenBoxUp(this, [&](QMessageBox& box) {
            shown = &box;
            frame->DestroyWindow();
        });
        frame->SendCommand(1002);
        // Deletion may need the event loop, so the test waits for both pointers to turn null
        // before it looks for windows left on the screen.
        QTRY_VERIFY(shown.isNull() && frame.isNull());
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY2(!top->isVisible(), top->metaObject()->className());
    }

    void numbersOutsideTheCatalogueAreNeverRead()
    {
        AppFixture fixture;
        QVERIFY(fixture.Start());
        CMainFrame* frame = fixture.Frame();
        // 1001 and 1043 lie just outside the catalogue's 1002 to 1042. No record files are
        // written, so an attempt to read one would show up as a box.
        frame->DispatchEpisodeCommand(1001);
        frame->DispatchEpisodeCommand(1043);
        QVERIFY(EpisodeWindows(*frame).isEmpty());
        QVERIFY(fixture.m_boxes.empty());
        QCOMPARE(frame->Selection().nCommandId, 1001);
    }

    // Each text control is one line high: a field wider than its control loses its last
    // words, and a lone "&" hides itself and underlines the next letter. Measured in dialog
    // units over the text the window shows, on the records the build ships.
    void shippedFieldsFitTheirControls()
    {
        AppFixture fixture;
        QDir().mkpath(fixture.WorkPath("zizi32dt"));
        for (const EpisodeEntry& entry : EpisodeCatalogue()) {
            const QString name = QString("zizi32dt/ep%1.dat").arg(entry.nRecordFileNumber);
            QVERIFY2(QFile::copy(QStringLiteral(FABLOR_STAGE_DIR "/") + name,
                                 fixture.WorkPath(name)), qPrintable(name));
        }
        QVERIFY(fixture.Start());
        CMainFrame* frame = fixture.Frame();
        // Misfits are gathered over all records and reported together, so one run lists every text
        // that has to be shortened.
        QStringList tooWide;
        for (const EpisodeEntry& entry : EpisodeCatalogue()) {
            frame->SendCommand(entry.nCommandId);
            QPointer<CEpisodeDlg> window = OnlyWindow(*frame);
            QVERIFY(window);
            for (UINT nID : kEpisodeFieldControls) {
                auto* label = qobject_cast<CMnemonicLabel*>(window->GetDlgItem(nID));
                QVERIFY(label);
                const MnemonicDisplay shown = label->Display();
                const double width = WidthInDialogUnits(shown.text);
                QVERIFY(TemplateWidth(nID) > 0);
                // A text fails if it is wider than its control or if a letter is underlined, which
                // means that the record holds a lone "&".
                if (width > TemplateWidth(nID) || !shown.underlined.isEmpty())
                    tooWide << QString("ep%1 control %2: \"%3\" %4 units in %5")
                                   .arg(entry.nRecordFileNumber).arg(nID).arg(shown.text)
                                   .arg(width).arg(TemplateWidth(nID));
            }
            // The window has to be gone before the next command, which would otherwise leave the
            // old record on show and measure it again.
            QTest::keyClick(window, Qt::Key_Escape);
            QTRY_VERIFY(!window);
        }
        QVERIFY2(tooWide.isEmpty(), qPrintable(tooWide.join('\n')));
        QVERIFY(fixture.m_boxes.empty());
    }

    void exitWithTheWindowOpenClosesBoth()
    {
        AppFixture fixture;
        QVERIFY(WriteAllRecords(fixture));
        QVERIFY(fixture.Start());
        QPointer<CMainFrame> frame = fixture.Frame();
        frame->SendCommand(1010);
        QPointer<CEpisodeDlg> window = OnlyWindow(*frame);
        QVERIFY(window);
        // The first F9 is answered with No and must leave the window up; the second is answered
        // with Yes and takes the frame and the episode window together. Each answer is queued just
        // before the key that asks for it.
        fixture.m_answers.push_back(IDNO);
        QTest::keyClick(frame, Qt::Key_F9);
        QVERIFY(window && window->isVisible());
        fixture.m_answers.push_back(IDYES);
        QTest::keyClick(frame, Qt::Key_F9);
        // Runs the deletions still pending, so that the two pointers can be checked at once
        // without waiting.
        AppFixture::FlushDeletes();
        QVERIFY(!frame);
        QVERIFY(!window);
        QCOMPARE(fixture.m_boxes.size(), std::size_t(2));
    }
};

QTEST_MAIN(TestEpisodeWindow)
#include "tst_episode_window.moc"
