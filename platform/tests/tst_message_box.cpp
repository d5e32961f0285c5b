// SPDX-License-Identifier: MIT
// The message box on the screen: its buttons by MB_ type, what Escape and the close box
// answer, no icons on the buttons, and room for its caption.
#include "platform/dialogs/message_box.h"
#include "testlib/modal_watch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <cstdlib>

namespace {

// Runs the box and lets act answer it from inside its modal loop; a box that act leaves
// open is ended by its last button so that the test cannot hang, and flagged.
struct Run
{
    bool bStillOpen = false;
    int nAnswer = 0;
};

Run RunBox(CMessageBox& box, const std::function<void(CMessageBox&)>& act)
{
    Run run;
    AnswerNextModal<CMessageBox>(&box, act, [&run](CMessageBox& open) {
        run.bStillOpen = true;
        open.buttons().constLast()->click();
    });
    box.exec();
    run.nAnswer = box.Answer();
    return run;
}

QStringList ButtonTexts(const CMessageBox& box)
{
    QStringList texts;
    for (const QAbstractButton* button : box.buttons())
        texts << button->text();
    texts.sort();
    return texts;
}

} // namespace

class TestMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void buttonsByType_data()
    {
        QTest::addColumn<UINT>("type");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("MB_OK") << MB_OK << QStringList{"OK"};
        QTest::newRow("MB_OK | MB_ICONEXCLAMATION") << (MB_OK | MB_ICONEXCLAMATION)
                                                    << QStringList{"OK"};
        QTest::newRow("MB_YESNO") << MB_YESNO << QStringList{"&No", "&Yes"};
        QTest::newRow("MB_YESNO | MB_ICONQUESTION") << (MB_YESNO | MB_ICONQUESTION)
                                                    << QStringList{"&No", "&Yes"};
    }

    // Whatever the style offers, a push button of a box shows its text alone.
    void buttonsByType()
    {
        QFETCH(UINT, type);
        QFETCH(QStringList, buttons);
        CMessageBox box({nullptr, "Text", "Caption", type});
        QCOMPARE(ButtonTexts(box), buttons);
        for (const QAbstractButton* button : box.buttons())
            QVERIFY(button->icon().isNull());
    }

    void answers_data()
    {
        QTest::addColumn<UINT>("type");
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<int>("answer");
        QTest::newRow("OK, Enter") << MB_OK << "Enter" << true << IDOK;
        QTest::newRow("OK, Escape") << MB_OK << "Escape" << true << IDOK;
        QTest::newRow("OK, close box") << MB_OK << "close" << true << IDOK;
        QTest::newRow("Yes/No, Enter") << MB_YESNO << "Enter" << true << IDYES;
        QTest::newRow("Yes/No, No button") << MB_YESNO << "&No" << true << IDNO;
        QTest::newRow("Yes/No, Yes button") << MB_YESNO << "&Yes" << true << IDYES;
        // No Cancel: neither gives an answer, and the box stays.
        QTest::newRow("Yes/No, Escape") << MB_YESNO << "Escape" << false << 0;
        QTest::newRow("Yes/No, close box") << MB_YESNO << "close" << false << 0;
    }

    void answers()
    {
        QFETCH(UINT, type);
        QFETCH(QString, way);
        QFETCH(bool, answered);
        QFETCH(int, answer);
        CMessageBox box({nullptr, "Exit the Fablor?", "Exit the F.B.L.?", type});
        const Run run = RunBox(box, [&](CMessageBox& shown) {
            if (way == "Enter")
                QTest::keyClick(&shown, Qt::Key_Return);
            else if (way == "Escape")
                QTest::keyClick(&shown, Qt::Key_Escape);
            else if (way == "close")
                shown.close();
            else
                for (QAbstractButton* button : shown.buttons())
                    if (button->text() == way)
                        QTest::mouseClick(button, Qt::LeftButton);
        });
        QCOMPARE(!run.bStillOpen, answered);
        if (answered)
            QCOMPARE(run.nAnswer, answer);
    }

    void yesNoHasNoCloseBox()
    {
        CMessageBox yesNo({nullptr, "Text", "Caption", MB_YESNO});
        CMessageBox ok({nullptr, "Text", "Caption", MB_OK});
        QVERIFY(!(yesNo.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(yesNo.windowFlags() & (Qt::WindowMinimizeButtonHint
                                         | Qt::WindowMaximizeButtonHint)));
        QVERIFY(!(ok.windowFlags() & (Qt::WindowMinimizeButtonHint
                                      | Qt::WindowMaximizeButtonHint)));
    }

    // Centred on its owner, also where a window manager places the owner only after the
    // box has come up (a start-up box over the new main window); once the owner is on the
    // screen, the box stays where it is when the owner is moved.
    void centredOnItsOwnerOnceItIsPlaced_data()
    {
        QTest::addColumn<bool>("ownerOnScreen");
        QTest::newRow("owner placed after the box came up") << false;
        QTest::newRow("owner on the screen before") << true;
    }

    void centredOnItsOwnerOnceItIsPlaced()
    {
        QFETCH(bool, ownerOnScreen);
        QWidget owner;
        owner.setGeometry(0, 0, 600, 400);
        owner.show();
        if (ownerOnScreen)
            QVERIFY(QTest::qWaitForWindowExposed(&owner));
        CMessageBox box({&owner, "Trouble", "Fablor", MB_OK});
        QPoint centreOffset;
        QPoint shift;
        const Run run = RunBox(box, [&](CMessageBox& shown) {
            const QPoint before = shown.pos();
            owner.move(250, 180);
            QCoreApplication::processEvents();
            centreOffset = shown.geometry().center() - owner.geometry().center();
            shift = shown.pos() - before;
            shown.accept();
        });
        QVERIFY(!run.bStillOpen);
        if (ownerOnScreen) {
            QCOMPARE(shift, QPoint());
        } else {
            // Within the frame allowance the toolkit takes for the title bar.
            QVERIFY2(std::abs(centreOffset.x()) <= 12 && std::abs(centreOffset.y()) <= 42,
                     qPrintable(QString("%1, %2").arg(centreOffset.x()).arg(centreOffset.y())));
        }
    }

    void wideEnoughForItsCaption_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::newRow("exit question") << "Exit the Fablor?" << "Exit the F.B.L.?";
        QTest::newRow("long caption") << "x" << "A caption much longer than the text of it";
    }

    // Room for the caption in a bold title face beside the title bar's icon and buttons.
    void wideEnoughForItsCaption()
    {
        QFETCH(QString, text);
        QFETCH(QString, caption);
        CMessageBox box({nullptr, text, caption, MB_YESNO | MB_ICONQUESTION});
        int width = 0;
        RunBox(box, [&](CMessageBox& shown) {
            width = shown.width();
            QTest::keyClick(&shown, Qt::Key_Return);
        });
        QFont bold = box.font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        QVERIFY2(width >= metrics.horizontalAdvance(caption) + 6 * metrics.height(),
                 qPrintable(QString::number(width)));
    }
};

QTEST_MAIN(TestMessageBox)
#include "tst_message_box.moc"
