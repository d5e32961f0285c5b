// SPDX-License-Identifier: MIT
// The Help menu's information commands: the About box, the other-programs dialog and the
// two message boxes, opened as the user opens them.
#include "testlib/app_fixture.h"
#include "testlib/modal_watch.h"

#include "info/about_box.h"
#include "info/other_programs_dlg.h"
#include "res/dialog_templates.h"
#include "res/res_images.h"
#include "res/resource_ids.h"

#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>

namespace {

// What a dialog showed while it was up, read from inside its modal run.
struct DialogSeen
{
    // Taken from the meta-object, so it names the dialog's own class although Look only knows it
    // as a CDialog.
    QString className;
    QString caption;
    // Only compared with other pointers once the dialog has closed, not followed.
    QWidget* pOwner = nullptr;
    bool bModal = false;
    QStringList texts;          // labels and group boxes, in template order
    QList<QImage> icons;
};

// Runs `act` on the modal dialog that the next step opens, after noting what it shows.
class ModalWatcher : public QObject
{
public:
    // Must be constructed before the step that opens the dialog. That step does not return until
    // the dialog has closed, so nothing written after it could look at the open dialog.
    explicit ModalWatcher(std::function<void(CDialog&)> act) : m_act(std::move(act))
    {
        WhenModalUp<CDialog>(this, [this](CDialog& dlg) { Look(&dlg); });
    }

    // One entry for each dialog looked at. A size of one shows that the command opened a dialog,
    // and the tests check it before they read entry 0.
    std::vector<DialogSeen> m_seen;
    // Set after the act and before Look closes the dialog itself, so it tells whether the act
    // alone was enough.
    bool m_bStillOpenAfterAct = false;

private:
    // Runs inside the dialog's modal loop. It notes what the dialog shows, lets the act work on
    // it, then sees to it that the dialog ends whatever the act did.
    void Look(CDialog* dlg)
    {
        DialogSeen seen;
        seen.className = dlg->metaObject()->className();
        seen.caption = dlg->windowTitle();
        seen.pOwner = dlg->GetOwner();
        seen.bModal = dlg->isModal() && dlg->isVisible();
        // Direct children only, so that widgets inside a control are not taken for controls.
        // Children that are neither group box nor label, such as the OK button, are passed over.
        for (QWidget* child : dlg->findChildren<QWidget*>(QString(),
                                                          Qt::FindDirectChildrenOnly)) {
            if (auto* group = qobject_cast<QGroupBox*>(child)) {
                seen.texts << group->title();
            } else if (auto* label = qobject_cast<QLabel*>(child)) {
                // A label carries either a picture or words: one with a pixmap counts as an icon,
                // any other adds its text, even an empty one.
                if (label->pixmap().isNull())
                    seen.texts << label->text();
                else
                    seen.icons << label->pixmap().toImage();
            }
        }
        // Stored before the act, which usually closes the dialog; afterwards there may be nothing
        // left to read.
        m_seen.push_back(seen);
        // Turns null if the dialog is deleted during the act or the event processing below, so the
        // later checks touch no dead object.
        QPointer<CDialog> guard(dlg);
        m_act(*dlg);
        // Lets work that the act has only queued take effect before the dialog is judged still
        // open.
        QCoreApplication::processEvents();
        m_bStillOpenAfterAct = guard && guard->isVisible();
        // A dialog the act failed to close would keep its modal loop running and the test would
        // never go on.
        if (m_bStillOpenAfterAct)
            guard->EndDialog(IDCANCEL);
    }

    std::function<void(CDialog&)> m_act;
};

// Images of different formats never compare equal, and one that has been through a pixmap may come
// back in another format. Bringing both sides to ARGB32 leaves only size and pixels to differ.
QImage Argb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// Each test that opens something starts a program of its own through AppFixture, so no test
// depends on the windows or the focus another one left.
class TestInfoCommands : public QObject
{
    Q_OBJECT

private slots:
    // The texts are compared character for character, leading blanks included, and in the order of
    // the controls. The icons are resource identifiers in the order in which their labels come.
    void dialogs_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<UINT>>("icons");
        QTest::newRow("F6 About")
            << "F6" << "CAboutBox" << "About the Win32 Fablor"
            << QStringList{"                  The Quenlar: Morvane",
                           "            Fablor v2.0",
                           "  32 bit Windows / Win95 / WinNT Version",
                           "          Copyright \u00A9 1996 Tarnwick Inc.",
                           "               Tarnwick Incorporated"}
            << QList<UINT>{IDR_MAINFRAME, IDI_TARNWICK};
        QTest::newRow("F7 other programs")
            << "F7" << "COtherProgramsDlg" << "Other Programs By Tarnwick Incorporated"
            << QStringList{" Fablor Episode Guides for Win 3.1 / Win95 / WinNT ",
                           "                             The Quenlar: Morvane Fablor",
                           "                          The Quenlar: Tessaly Drift Fablor",
                           "                      The Quenlar: Ardith Command Fablor",
                           "                                 Halvren's Reach Fablor",
                           "                             The Ossary Chronicles Fablor",
                           "                                  Corvain Station Fablor",
                           "                                     Marrowgate Fablor",
                           "                               The Lantern of Ystel Fablor",
                           "                                    Pellucid Nine Fablor",
                           "                                        Vantorre Fablor",
                           " Also From Tarnwick: the Shelfwright Disk Catalogue ",
                           "            Shelfwright v1.2 Disk Catalogue for Win95 / WinNT"}
            << QList<UINT>{IDI_GUIDE_FAMILY, IDI_FURTHER_PRODUCT};
    }

    // Opens the dialog by its key in the main window and compares what the watcher noted with the
    // row. By the time keySequence returns the dialog has been opened, noted and closed.
    void dialogs()
    {
        QFETCH(QString, key);
        QFETCH(QString, className);
        QFETCH(QString, caption);
        QFETCH(QStringList, texts);
        QFETCH(QList<UINT>, icons);
        AppFixture fixture;
        QVERIFY(fixture.Start());
        CMainFrame* frame = fixture.Frame();
        ModalWatcher watcher([](CDialog& dlg) { dlg.close(); });
        QTest::keySequence(frame, QKeySequence(key));
        // Guards the access to entry 0 below; without a dialog there would be no entry.
        QCOMPARE(watcher.m_seen.size(), std::size_t(1));
        const DialogSeen& seen = watcher.m_seen[0];
        QCOMPARE(seen.className, className);
        QCOMPARE(seen.caption, caption);
        QCOMPARE(seen.pOwner, frame);
        QVERIFY(seen.bModal);
        QCOMPARE(seen.texts, texts);
        // The counts are compared first so that the loop below cannot run past the end of the
        // noted icons.
        QCOMPARE(seen.icons.size(), icons.size());
        for (qsizetype i = 0; i < icons.size(); ++i)
            QCOMPARE(Argb(seen.icons[i]), Argb(LoadIconImage(icons[i])));
        QVERIFY(!QApplication::activeModalWidget());
        // The key has opened the dialog and no message box besides.
        QVERIFY(fixture.m_boxes.empty());
    }

    // The rectangles in dialog units, as the templates give them.
    void templateRectangles_data()
    {
        // 100 picks the About box's template and any other number the other-programs one, so the
        // second row's 101 is also checked against the template's own identifier.
        QTest::addColumn<int>("number");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<QRect>>("rects");
        QTest::newRow("100") << 100 << QSize(247, 97)
                             << QList<QRect>{{139, 76, 50, 14}, {10, 5, 75, 80},
                                             {35, 15, 18, 20}, {35, 50, 18, 20},
                                             {90, 7, 138, 8},   {90, 17, 138, 10},
                                             {90, 27, 138, 8},  {90, 37, 138, 8},
                                             {90, 47, 138, 8}};
        QList<QRect> rects{{10, 10, 18, 20}, {10, 142, 18, 20}, {118, 176, 32, 14},
                           {40, 5, 215, 115}};
        // Ten rows of 200 by 10 units at y = 16, 26 and so on to 106, one for each of the ten
        // guides the dialog lists. With the four rectangles before and the two after, the template
        // has 16 controls.
        for (int y = 16; y <= 106; y += 10)
            rects << QRect(50, y, 200, 10);
        rects << QRect(40, 132, 215, 35) << QRect(45, 147, 205, 10);
        QTest::newRow("101") << 101 << QSize(267, 198) << rects;
    }

    // Reads the templates directly, with no program started, so the numbers are dialog units
    // before any conversion to pixels.
    void templateRectangles()
    {
        QFETCH(int, number);
        QFETCH(QSize, size);
        QFETCH(QList<QRect>, rects);
        const DialogTemplate& tmpl = number == 100 ? AboutBoxTemplate() : OtherProgramsTemplate();
        QCOMPARE(int(tmpl.nID), number);
        QCOMPARE(QSize(tmpl.cx, tmpl.cy), size);
        QCOMPARE(QPoint(tmpl.x, tmpl.y), QPoint(0, 0));
        QCOMPARE(QString(tmpl.pszFontFace), "MS Sans Serif");
        QCOMPARE(tmpl.nPointSize, 8);
        QList<QRect> actual;
        for (const DialogControl& control : tmpl.controls) {
            actual << QRect(control.x, control.y, control.cx, control.cy);
            // The default button and IDOK must go together: no other control may be a default
            // button, and all the rest carry IDC_STATIC.
            const bool bOK = control.nID == IDOK;
            QCOMPARE(control.kind == ControlKind::DefPushButton, bOK);
            QVERIFY(bOK || control.nID == IDC_STATIC);
            if (bOK) {
                QCOMPARE(QString(control.pszText), "OK");
                QVERIFY(control.nFlags & WS_TABSTOP);
            }
        }
        // Comparing the whole lists also catches a control too many, one missing, or two in
        // exchanged places.
        QCOMPARE(actual, rects);
    }

    void waysOfClosing_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("way");
        // Two dialogs with four ways each give eight rows, named for example "F6 Escape".
        for (const QString key : {"F6", "F7"})
            for (const QString way : {"OK", "Enter", "Escape", "close box"})
                QTest::newRow(qPrintable(key + " " + way)) << key << way;
    }

    void waysOfClosing()
    {
        QFETCH(QString, key);
        QFETCH(QString, way);
        AppFixture fixture;
        QVERIFY(fixture.Start());
        // Enter and Escape go to the control that has the focus in the dialog, as real keys would,
        // and not to the dialog itself.
        ModalWatcher watcher([way](CDialog& dlg) {
            if (way == "OK")
                QTest::mouseClick(dlg.GetDlgItem(IDOK), Qt::LeftButton);
            else if (way == "Enter")
                QTest::keyClick(dlg.focusWidget(), Qt::Key_Return);
            else if (way == "Escape")
                QTest::keyClick(dlg.focusWidget(), Qt::Key_Escape);
            else
                dlg.close();
        });
        QTest::keySequence(fixture.Frame(), QKeySequence(key));
        QCOMPARE(watcher.m_seen.size(), std::size_t(1));
        // Look ends a dialog that the way left open, so the modal run finishes in either case.
        // Only this flag tells a way that works from one that does not.
        QVERIFY(!watcher.m_bStillOpenAfterAct);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Each use builds the dialog anew; and it belongs to the window last active, here the
    // episode window.
    void afreshAndOwnedByTheLastActiveWindow()
    {
        AppFixture fixture;
        QVERIFY(fixture.Start());
        CMainFrame* frame = fixture.Frame();
        // The changed title is the mark: a dialog object kept for the next use would still show it
        // the second time.
        ModalWatcher first([](CDialog& dlg) {
            dlg.setWindowTitle("changed");
            dlg.close();
        });
        frame->SendCommand(ID_APP_ABOUT);
        QCOMPARE(first.m_seen.size(), std::size_t(1));

        frame->SendCommand(ID_NEXT_EPISODE);
        // Starts from any window and lets the loop find the right one by its title. If none
        // matches, the comparison below fails and prints the title that was found instead.
        QWidget* episode = QApplication::topLevelWidgets().last();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->windowTitle() == "Morvane Fablor v2.0")
                episode = window;
        QCOMPARE(episode->windowTitle(), "Morvane Fablor v2.0");
        // The command is still sent to the main frame, so only the active window can make the
        // episode window the owner.
        QApplication::setActiveWindow(episode);
        ModalWatcher second([](CDialog& dlg) { dlg.close(); });
        frame->SendCommand(ID_APP_ABOUT);
        QCOMPARE(second.m_seen.size(), std::size_t(1));
        QCOMPARE(second.m_seen[0].caption, "About the Win32 Fablor");
        QCOMPARE(second.m_seen[0].pOwner, episode);
    }

    // Two boxes, each with and without a focused control, give four rows. The texts are compared
    // whole, with their empty line and the line break at the end.
    void messageBoxes_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("controlFocused");
        const QString moreInfo =
            "The episode information in this program is current through the end of "
            "Season 2 of Morvane.\n\nI used < Data Not Available > for any unknown or "
            "unavailable data fields.\n";
        const QString disclaimer =
            "Quenlar: Morvane and its names, characters and places are trademarks of "
            "their owners. This guide is a fan's work, not made, approved or endorsed by "
            "them.\n\nI give it away for free and mean no infringement of anyone's "
            "rights.\n";
        for (const bool bControl : {true, false}) {
            const char* focus = bControl ? "a control focused" : "only the window active";
            QTest::addRow("F5 more information, %s", focus)
                << "F5" << "More Information" << moreInfo << bControl;
            QTest::addRow("F4 disclaimer, %s", focus)
                << "F4" << "Weasely Disclaimer" << disclaimer << bControl;
        }
    }

    // A plain OK box with no icon, owned by the window with the keyboard focus: the
    // focused control, or the active main window itself when none of its controls has the
    // focus; twice pressed, twice shown.
    void messageBoxes()
    {
        QFETCH(QString, key);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(bool, controlFocused);
        AppFixture fixture;
        QVERIFY(fixture.Start());
        CMainFrame* frame = fixture.Frame();
        // Focus exists only within an active window, so the frame is made active before the focus
        // is set or cleared.
        QApplication::setActiveWindow(frame);
        QWidget* owner = frame;
        if (controlFocused) {
            frame->centralWidget()->setFocusPolicy(Qt::StrongFocus);
            frame->centralWidget()->setFocus();
            // Read back instead of taken as the central widget, because a focus proxy may receive
            // the focus in its place.
            owner = QApplication::focusWidget();
            QVERIFY(owner && owner != frame);
        } else if (QWidget* focus = QApplication::focusWidget()) {
            focus->clearFocus();
        }
        // Makes sure the row's starting state was reached before the keys are pressed.
        QCOMPARE(QApplication::focusWidget() != nullptr, controlFocused);
        QTest::keySequence(frame, QKeySequence(key));
        // The fixture records each box and answers it, so the second key arrives with no box open.
        QTest::keySequence(frame, QKeySequence(key));
        QCOMPARE(fixture.m_boxes.size(), std::size_t(2));
        for (const MessageBoxRequest& box : fixture.m_boxes) {
            QCOMPARE(box.caption, caption);
            QCOMPARE(box.text, text);
            // The type must equal MB_OK exactly; an icon or a further button would set other bits
            // in it.
            QCOMPARE(box.nType, UINT(MB_OK));
            QCOMPARE(box.pOwner, owner);
        }
    }

    // The box on the screen is transient for the main window, which a window manager
    // keeps it above and centres it on, not for the toolkit's hidden group leader.
    void realBoxIsTransientForTheMainWindow_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("F4") << "F4";
        QTest::newRow("F5") << "F5";
    }

    void realBoxIsTransientForTheMainWindow()
    {
        QFETCH(QString, key);
        AppFixture fixture;
        QVERIFY(fixture.Start());
        // Takes away the fixture's recording, so a real QMessageBox comes up and has a window to
        // examine.
        SetMessageBoxHook({});
        CMainFrame* frame = fixture.Frame();
        QApplication::setActiveWindow(frame);
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
        // Filled from inside the box's modal run. The key sequence below returns only after it, so
        // the references to these locals stay valid.
        QWindow* transientParent = nullptr;
        bool bSeen = false;
        WhenModalUp<QMessageBox>(this, [&](QMessageBox& box) {
            bSeen = true;
            transientParent = box.windowHandle() ? box.windowHandle()->transientParent()
                                                 : nullptr;
            box.accept();
        });
        QTest::keySequence(frame, QKeySequence(key));
        // Without this check and the next, a box that never came or a frame without a window
        // handle could leave two null pointers that compare equal.
        QVERIFY(bSeen);
        QVERIFY(frame->windowHandle());
        QCOMPARE(transientParent, frame->windowHandle());
    }
};

QTEST_MAIN(TestInfoCommands)
#include "tst_info_commands.moc"
