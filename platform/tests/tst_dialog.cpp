// SPDX-License-Identifier: MIT
#include "platform/app/frame_wnd.h"
#include "platform/app/win_app.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/dialog_units.h"
#include "platform/dialogs/group_box.h"
#include "platform/dialogs/mnemonic_label.h"
#include "platform/kernel/picture_drawing.h"
#include "platform/kernel/resource_images.h"
#include "res/dialog_templates.h"
#include "res/resource_ids.h"
#include "testlib/modal_watch.h"

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <climits>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// Two push buttons share a group with a label between them; OK is a group of its own.
// Plain Qt would let the arrow keys reach OK from "&Two", so a missing group rule shows.
constexpr DialogControl s_groupControls[] = {
    {ControlKind::PushButton, 10, "&One", 5, 5, 40, 14, WS_GROUP | WS_TABSTOP},
    {ControlKind::LeftText, IDC_STATIC, "between", 5, 25, 40, 8, 0},
    {ControlKind::PushButton, 11, "&Two", 50, 5, 40, 14, 0},
    {ControlKind::DefPushButton, IDOK, "OK", 95, 5, 40, 14, WS_GROUP | WS_TABSTOP},
};

// Placed away from (0, 0), so that its position counts from the owner's client area.
constexpr DialogTemplate s_groupTemplate{
    "GROUPS", 0, "Groups", 10, 20, 140, 40, "MS Sans Serif", 8, s_groupControls,
};

// Lets data rows carry a readable name in place of a template. A name without a branch, "GROUPS"
// among them, gets s_groupTemplate, so a further template needs a branch of its own here.
const DialogTemplate& TemplateNamed(const QString& name)
{
    if (name == "SEARCH")
        return SearchTemplate();
    if (name == "107")
        return TipOfDayTemplate();
    if (name == "100")
        return AboutBoxTemplate();
    if (name == "101")
        return OtherProgramsTemplate();
    return s_groupTemplate;
}

// Records which handlers ran; exchanges the check box and the text of template 107 as the
// Tip of the Day does; can close itself as a modeless window does and count its
// PostNcDestroy.
class CProbeDialog : public CDialog
{
public:
    using CDialog::CDialog;

    // Starts ticked, so a click on the check box clears it: after OK the member reads 0, after
    // cancel it is still 1.
    int m_nCheck = 1;
    std::string m_strText = "Some String";
    // Turned off for templates that lack the two controls of template 107, such as
    // s_groupTemplate, since DoDataExchange names both by id.
    bool m_bExchange = true;
    // Like m_bDisableOK and m_onInitDialog, this is read in OnInitDialog, so it must be set before
    // Create or DoModal.
    bool m_bDisableNextTip = false;
    bool m_bDisableOK = false;
    // Makes OnOK and OnCancel destroy the window instead of calling the base handlers, as a
    // modeless window has to.
    bool m_bDestroyOnClose = false;
    // For objects made with new alone; a dialog on the stack must leave it false, because
    // PostNcDestroy then runs delete this.
    bool m_bDeleteOnNcDestroy = false;
    // Points to a counter outside the object, so that the test can still read it after the dialog
    // has deleted itself.
    int* m_pNcDestroyCount = nullptr;
    std::function<void()> m_onInitDialog;
    QStringList m_calls;

    void OnNextTip() { m_calls << "next"; }
    void OnOne() { m_calls << "one"; }

    DECLARE_MESSAGE_MAP()

protected:
    // The base runs first, so the controls already hold the members' values when the hook and the
    // two switches act on them. Disabling a button here, while the window is still being made,
    // lets focusOnFirstTabStop see how the starting focus is chosen without it.
    bool OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (m_onInitDialog)
            m_onInitDialog();
        if (m_bDisableNextTip)
            GetDlgItem(IDC_NEXT_TIP)->setEnabled(false);
        if (m_bDisableOK)
            GetDlgItem(IDOK)->setEnabled(false);
        return true;
    }

    void OnOK() override
    {
        // The name is recorded before anything closes, so m_calls holds the press whichever way
        // the window then goes. DestroyWindow puts PostNcDestroy off until later, so even a
        // self-deleting object is still alive when this handler returns.
        m_calls << "ok";
        if (m_bDestroyOnClose)
            DestroyWindow();
        else
            CDialog::OnOK();
    }

    void OnCancel() override
    {
        m_calls << "cancel";
        if (m_bDestroyOnClose)
            DestroyWindow();
        else
            CDialog::OnCancel();
    }

    void DoDataExchange(CDataExchange* pDX) override
    {
        if (!m_bExchange)
            return;
        // The direction lies in pDX: the same two lines fill the controls when the dialog starts
        // and read them back for UpdateData(true) or OK. Adding a field therefore takes one line
        // here, not two.
        DDX_Check(pDX, IDC_SHOW_AT_STARTUP, m_nCheck);
        DDX_Text(pDX, IDC_TIP_TEXT, m_strText);
    }

    void PostNcDestroy() override
    {
        // Counting comes before the deletion, because the pointer to the counter is itself a
        // member. Nothing may touch the object after delete this.
        if (m_pNcDestroyCount)
            ++*m_pNcDestroyCount;
        if (m_bDeleteOnNcDestroy)
            delete this;
    }
};

IMPLEMENT_MESSAGE_MAP(CProbeDialog, CDialog,
    OnCommand<&CProbeDialog::OnNextTip>(IDC_NEXT_TIP),
    OnCommand<&CProbeDialog::OnOne>(10))

// Runs the dialog modally while `during` acts on it from inside the modal loop; a
// dialog that the action fails to end is ended with -99 so that the test cannot hang.
int RunModal(CDialog& dlg, const std::function<void()>& during)
{
    // Must be set up before DoModal, which does not return until the dialog has ended. The value
    // -99 differs from the results that the tests expect (IDOK, IDCANCEL and -1), so a run that
    // had to be ended by force fails the comparison of its result.
    AnswerNextModal<CDialog>(
        &dlg, [during](CDialog&) { during(); }, [](CDialog& modal) { modal.EndDialog(-99); });
    return dlg.DoModal();
}

QImage Render(QWidget& widget)
{
    // A new QImage holds undefined pixels, so it is filled before painting; otherwise two renders
    // of equal widgets could differ where nothing was painted.
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    widget.render(&image);
    return image;
}

bool HasInk(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
        }
    }
    return false;
}

// The icons that the program's templates name, each a checkerboard of two colours with a
// transparent corner: neighbours that differ show any smoothing.
class CTestImages final : public CResourceImages
{
public:
    // Returns a null image for an unknown id. templateThatCannotBeBuiltShowsNothing depends on
    // this: its icon 9999 has no picture, so the control cannot be made.
    QImage IconImage(UINT nIconID) const override
    {
        if (nIconID != IDR_MAINFRAME && nIconID != IDI_TARNWICK && nIconID != IDI_FURTHER_PRODUCT
            && nIconID != IDI_GUIDE_FAMILY)
            return {};
        QImage image(kIconSize, kIconSize, QImage::Format_Indexed8);
        // The colour table has to be set before the pixels, since setPixel on an indexed image
        // takes an index into it. Index 2 is transparent and fills the 4 x 4 corner; elsewhere (x
        // + y) % 2 alternates, so (4, 0) gets colour 0 and (5, 0) colour 1.
        image.setColorTable({qRgb(200, 0, 0), qRgb(0, 0, 200), qRgba(0, 0, 0, 0)});
        for (int y = 0; y < kIconSize; ++y)
            for (int x = 0; x < kIconSize; ++x)
                image.setPixel(x, y, x < 4 && y < 4 ? 2 : (x + y) % 2);
        return image;
    }
};

// A global, because its address is handed over once in initTestCase and used by the dialogs of all
// later tests.
const CTestImages s_images;

// Turns the focused widget into its id, so that a failed comparison prints a number. Only the ids
// listed here are recognised; a row that expects focus on another control needs its id added.
int ControlIdOf(const CDialog& dlg, const QWidget* pWidget)
{
    for (UINT nID : {10u, 11u, IDC_NEXT_TIP, IDC_SHOW_AT_STARTUP, UINT(IDOK)}) {
        if (dlg.GetDlgItem(nID) == pWidget)
            return int(nID);
    }
    return -1;
}

} // namespace

// The tests build dialogs from templates and compare their geometry, text, focus, keys and
// lifetime with expected values. Slots with a _data partner run once for each of its rows. Most
// tests put the owner on the stack before the dialog, so that the dialog is destroyed first.
class TestDialog : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test. Templates with an icon control need it:
    // without a source of images their icons could not be made and Create would fail.
    void initTestCase() { AfxSetResourceImages(&s_images); }

    void baseUnitsFormula_data()
    {
        QTest::addColumn<int>("alphabetWidth");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("cx");
        // The rows fit an average over 52 letters: 312 / 52 is exactly 6, 337 / 52 is 6.48 and
        // gives 6, 338 / 52 is 6.5 and gives 7.
        QTest::newRow("whole average") << 312 << 13 << 6;
        QTest::newRow("just under a half rounds down") << 337 << 13 << 6;
        QTest::newRow("exactly a half rounds up") << 338 << 16 << 7;
        // 25 / 52 is below a half, so the average becomes 0; the formula does not raise it to 1.
        QTest::newRow("narrow font") << 25 << 4 << 0;
    }

    void baseUnitsFormula()
    {
        QFETCH(int, alphabetWidth);
        QFETCH(int, height);
        QFETCH(int, cx);
        QCOMPARE(BaseUnitsFromMetrics(alphabetWidth, height), (DialogBaseUnits{cx, height}));
    }

    void mulDivRoundsHalfAwayFromZero_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("numerator");
        QTest::addColumn<int>("denominator");
        QTest::addColumn<int>("result");
        QTest::newRow("exact") << 8 << 13 << 8 << 13;
        // 13 * 13 / 8 is 21.125 and gives 21; the next row's 5 * 6 / 4 is 7.5 and gives 8.
        QTest::newRow("below a half") << 13 << 13 << 8 << 21;
        QTest::newRow("half up") << 5 << 6 << 4 << 8;
        // -7.5 becomes -8, not -7: the half is rounded by magnitude and the sign put back. The
        // next row gets its sign from the denominator and must come out the same.
        QTest::newRow("negative half away from zero") << -5 << 6 << 4 << -8;
        QTest::newRow("negative denominator") << 5 << 6 << -4 << -8;
        // The product 6000000000 does not fit in 32 bits although the quotient does, so the
        // multiplication has to be done in a wider type.
        QTest::newRow("64-bit product") << 2000000000 << 3 << 4 << 1500000000;
        // 8000000000 / 2 is 4000000000, more than an int holds. The answer is then -1, as for a
        // zero denominator, so a caller cannot tell either from a true result of -1.
        QTest::newRow("overflow") << 2000000000 << 4 << 2 << -1;
        QTest::newRow("zero denominator") << 5 << 6 << 0 << -1;
    }

    void mulDivRoundsHalfAwayFromZero()
    {
        QFETCH(int, number);
        QFETCH(int, numerator);
        QFETCH(int, denominator);
        QFETCH(int, result);
        QCOMPARE(MulDiv(number, numerator, denominator), result);
    }

    // With base units of 6 x 13, those of an 8-point face, the rectangles of both templates
    // come out at these pixels; each half rounds up.
    void templateRectanglesInPixels_data()
    {
        QTest::addColumn<QRect>("units");
        QTest::addColumn<QRect>("pixels");
        // Horizontal units count 6/4 pixels and vertical ones 13/8: 300 * 6 / 4 is 450, and 199 *
        // 13 / 8 is 323.375, which gives 323.
        QTest::newRow("SEARCH window") << QRect(0, 0, 300, 199) << QRect(0, 0, 450, 323);
        QTest::newRow("SEARCH OK") << QRect(126, 178, 50, 14) << QRect(189, 289, 75, 23);
        QTest::newRow("SEARCH cast text") << QRect(70, 86, 190, 8) << QRect(105, 140, 285, 13);
        // Position and size are rounded separately. x is 10.5 and becomes 11, the width is 427.5
        // and becomes 428. Mapping the right edge instead (292 units, 438 pixels) and subtracting
        // 11 would give a width of 427.
        QTest::newRow("SEARCH plot box") << QRect(7, 106, 285, 66) << QRect(11, 172, 428, 107);
        QTest::newRow("107 window") << QRect(0, 0, 231, 164) << QRect(0, 0, 347, 267);
        // 177 * 6 / 4 is 265.5 and 60 * 13 / 8 is 97.5; both halves go up, to 266 and 98.
        QTest::newRow("107 tip text") << QRect(28, 63, 177, 60) << QRect(42, 102, 266, 98);
        QTest::newRow("107 check box") << QRect(13, 146, 85, 10) << QRect(20, 237, 128, 16);
    }

    void templateRectanglesInPixels()
    {
        QFETCH(QRect, units);
        QFETCH(QRect, pixels);
        QCOMPARE(MapDialogRect(units, DialogBaseUnits{6, 13}), pixels);
    }

    void dialogBuildsEveryControlAtItsRectangle_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("SEARCH") << "SEARCH";
        QTest::newRow("107") << "107";
        QTest::newRow("100") << "100";
        QTest::newRow("101") << "101";
    }

    // A window placed by its template beside an owner near the screen's far corner is
    // moved in, so that all of it stays on the screen, at any scale.
    void placedWindowStaysInsideTheWorkArea()
    {
        const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget owner;
        // From the owner's top left corner some 60 by 40 pixels remain before the work area ends,
        // so a larger dialog placed there has to be moved in to pass.
        owner.setGeometry(work.right() - 60, work.bottom() - 40, 50, 30);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        CDialog dlg(TemplateNamed("100"), &owner);
        QVERIFY(dlg.Create());
        // Checks the frame, not just the client area, so a title bar or border off the screen
        // fails too.
        QVERIFY2(work.contains(dlg.frameGeometry()),
                 qPrintable(QString("%1,%2 %3x%4").arg(dlg.x()).arg(dlg.y())
                                .arg(dlg.width()).arg(dlg.height())));
    }

    void dialogBuildsEveryControlAtItsRectangle()
    {
        QFETCH(QString, name);
        const DialogTemplate& tmpl = TemplateNamed(name);
        QWidget owner;
        CDialog dlg(tmpl, &owner);
        QVERIFY(dlg.Create());

        QCOMPARE(dlg.font().pointSize(), tmpl.nPointSize);
        // Taken from the font that the dialog really got, not fixed at 6 x 13, so the expected
        // rectangles hold whichever font the machine supplies.
        const DialogBaseUnits units = DialogBaseUnitsOf(dlg.font());
        QVERIFY(units.cx > 0 && units.cy > 0);
        // A base unit is 4 dialog units wide and 8 high, so this rectangle must map to exactly one
        // base unit each way, without rounding.
        QCOMPARE(dlg.MapDialogRect(QRect(0, 0, 4, 8)), QRect(0, 0, units.cx, units.cy));
        // Fixed size: not resizable, and no minimize or maximize box.
        const QSize size = MapDialogSize(tmpl.cx, tmpl.cy, units);
        QCOMPARE(dlg.size(), size);
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(dlg.minimumSize(), size);
        QCOMPARE(dlg.maximumSize(), size);
        QVERIFY(!(dlg.windowFlags() & (Qt::WindowMinimizeButtonHint
                                       | Qt::WindowMaximizeButtonHint)));
        QVERIFY(dlg.windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(dlg.windowTitle().toStdString(), std::string(tmpl.pszCaption));

        // Children in template order, each at its own converted rectangle.
        const QList<QWidget*> children = dlg.findChildren<QWidget*>(
            QString(), Qt::FindDirectChildrenOnly);
        // The count must match exactly, so a helper widget made as a direct child of the dialog
        // would fail here. It would also shift the indexes used below, which rely on children
        // being listed in the order they were added.
        QCOMPARE(children.size(), qsizetype(tmpl.controls.size()));
        for (std::size_t i = 0; i < tmpl.controls.size(); ++i) {
            const DialogControl& def = tmpl.controls[i];
            QRect expected = MapDialogRect(QRect(def.x, def.y, def.cx, def.cy), units);
            // An icon keeps the top left of its rectangle and takes the icon's size.
            if (def.kind == ControlKind::Icon)
                expected.setSize(QSize(32, 32));
            QCOMPARE(children[qsizetype(i)]->geometry(), expected);
            // IDC_STATIC is shared by controls that have no id of their own, so a lookup by it
            // could not name one particular child.
            if (def.nID != IDC_STATIC)
                QCOMPARE(dlg.GetDlgItem(def.nID), children[qsizetype(i)]);
        }
    }

    void searchShowsItsHintAndCaptions()
    {
        QWidget owner;
        CDialog dlg(SearchTemplate(), &owner);
        QVERIFY(dlg.Create());
        QCOMPARE(dlg.windowTitle(), QString("Morvane Fablor v2.0"));
        // These are the texts that the template itself carries; nothing has filled the fields yet.
        QCOMPARE(dlg.GetDlgItemText(IDC_EPISODE_NUMBER),
                 std::string("ERROR READING .DAT FILE!!!"));
        QCOMPARE(dlg.GetDlgItemText(IDC_TITLE), std::string("Make Sure the 'ep###.dat' files"));
        QCOMPARE(dlg.GetDlgItemText(IDC_AIRDATE),
                 std::string("are in a subdirectory named \\zizi32dt"));
        // The remaining fields start with a single blank, not with an empty string.
        for (UINT nID : {IDC_WRITER, IDC_DIRECTOR, IDC_CAST, IDC_STARDATE, IDC_PLOT1, IDC_PLOT2,
                         IDC_PLOT3, IDC_PLOT4})
            QCOMPARE(dlg.GetDlgItemText(nID), std::string(" "));

        QStringList titles;
        for (const QGroupBox* pBox : dlg.findChildren<QGroupBox*>())
            titles << pBox->title();
        QCOMPARE(titles, QStringList({" Episode Information ", " Technical Information ",
                                      " Plot Information "}));
        QVERIFY(qobject_cast<QPushButton*>(dlg.GetDlgItem(IDOK))->isDefault());
        QCOMPARE(dlg.GetDlgItem(IDC_EPISODE_NUMBER)->focusPolicy(), Qt::NoFocus);
    }

    void groupBoxCaptionStandsOnTheLine_data()
    {
        QTest::addColumn<QString>("style");
        // One row for each style that this Qt installation offers, so the number of rows differs
        // between machines.
        for (const QString& key : QStyleFactory::keys())
            QTest::newRow(qPrintable(key)) << key;
    }

    // The top line passes through the caption's rows and stops short of its ink; under a
    // style that puts the caption above the frame the line falls below the caption.
    void groupBoxCaptionStandsOnTheLine()
    {
        QFETCH(QString, style);
        // setStyle does not take ownership, so the test keeps the style. It is declared before the
        // dialog and so destroyed after it; the other way round the box would be left with a
        // deleted style.
        const std::unique_ptr<QStyle> pStyle(QStyleFactory::create(style));
        QWidget owner;
        CDialog dlg(SearchTemplate(), &owner);
        QVERIFY(dlg.Create());
        // value(0) gives null when there is no group box, so the check below fails cleanly instead
        // of reading past the list. The cast also fails if the dialog made a plain QGroupBox.
        auto* pBox = qobject_cast<CGroupBox*>(dlg.findChildren<QGroupBox*>().value(0));
        QVERIFY(pBox);
        pBox->setStyle(pStyle.get());
        const QImage shot = pBox->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb background = pBox->palette().color(QPalette::Window).rgb();
        // Asked for after setStyle, because where the caption stands depends on the style.
        const QRect caption = pBox->CaptionRect();

        // The caption's ink is dark; the frame's lines are shades of the background.
        int inkTop = INT_MAX;
        // The two start values are chosen so that the first dark row replaces both. If no dark
        // pixel turns up, inkBottom is still -1, which the check below reports as a missing
        // caption.
        int inkBottom = -1;
        for (int y = 0; y < shot.height() / 2; ++y)
            for (int x = caption.left(); x <= caption.right(); ++x)
                if (qGray(shot.pixel(x, y)) < 128) {
                    inkTop = std::min(inkTop, y);
                    inkBottom = std::max(inkBottom, y);
                }
        // A column near the right end, away from the caption at the left: going down it, the first
        // pixel that is not background belongs to the frame's top line.
        const int column = shot.width() - 20;
        int line = -1;
        for (int y = 0; y < shot.height() && line < 0; ++y)
            if (shot.pixel(column, y) != background)
                line = y;
        QVERIFY2(inkBottom >= 0 && line >= 0, "no caption or no frame");
        // Both comparisons are strict: a line level with the first or last row of ink counts as
        // beside the caption, not through it.
        QVERIFY2(line > inkTop && line < inkBottom, qPrintable(QString("line %1, caption %2-%3")
                                                                  .arg(line).arg(inkTop)
                                                                  .arg(inkBottom)));
        // The caption's ink begins near the frame's left end, after its leading blank.
        QVERIFY(caption.left() < shot.width() / 10);
    }

    void valuesAreLabelledByTheirCaptions_data()
    {
        QTest::addColumn<UINT>("id");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("lines");         // the values that the caption labels
        QTest::addColumn<int>("line");          // this value's place among them
        QTest::newRow("episode number") << IDC_EPISODE_NUMBER << "Episode #:" << 1 << 0;
        QTest::newRow("air date") << IDC_AIRDATE << "AirDate:" << 1 << 0;
        QTest::newRow("writer") << IDC_WRITER << "Writer: " << 1 << 0;
        QTest::newRow("cast") << IDC_CAST << "Cast:" << 1 << 0;
        // The four plot lines share one caption, so it labels 4 values and this one is number 0
        // among them.
        QTest::newRow("first plot line") << IDC_PLOT1 << "Plot:" << 4 << 0;
        QTest::newRow("second plot line") << IDC_PLOT2 << "Plot:" << 4 << 1;
        QTest::newRow("last plot line") << IDC_PLOT4 << "Plot:" << 4 << 3;
    }

    // A screen reader finds each value's caption as its label and reads the caption just
    // before the value; the template lists all captions of a box before their values. A
    // line without a caption of its own continues the value above it.
    void valuesAreLabelledByTheirCaptions()
    {
        QFETCH(UINT, id);
        QFETCH(QString, caption);
        QFETCH(int, lines);
        QFETCH(int, line);
        QWidget owner;
        CDialog dlg(SearchTemplate(), &owner);
        QVERIFY(dlg.Create());
        // Text set into a control follows the mnemonic rule, so the doubled ampersand must reach a
        // screen reader as a single one.
        dlg.SetDlgItemText(id, "Salt && Iron");
        QAccessibleInterface* value = QAccessible::queryAccessibleInterface(dlg.GetDlgItem(id));
        QVERIFY(value);
        QCOMPARE(value->role(), QAccessible::StaticText);
        QCOMPARE(value->text(QAccessible::Name), "Salt & Iron");
        const auto labels = value->relations(QAccessible::Label);
        QAccessibleInterface* parent = QAccessible::queryAccessibleInterface(&dlg);
        const int valueIndex = parent->indexOfChild(value);
        QVERIFY(valueIndex >= 0);
        // The index is used below for the reading order, so it is first checked in the other
        // direction: the child at that index must be this same control.
        QCOMPARE(parent->child(valueIndex)->object(), value->object());
        QCOMPARE(labels.size(), 1);
        QAccessibleInterface* label = labels.first().first;
        QCOMPARE(label->text(QAccessible::Name), caption);
        // The caption comes directly before its first value. For the second plot line, line is 1,
        // so the caption stands two places before it, with the first plot line between them.
        QCOMPARE(parent->indexOfChild(label), valueIndex - 1 - line);
        const auto labelled = label->relations(QAccessible::Labelled);
        QCOMPARE(labelled.size(), lines);
        // The relation is read from the caption's side as well, where the values must be listed
        // from top to bottom.
        QCOMPARE(labelled.at(line).first->object(), value->object());
    }

    void mnemonicRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QList<qsizetype>>("underlined");
        QTest::newRow("&Show") << "&Show" << "Show" << QList<qsizetype>{0};
        QTest::newRow("A&&B") << "A&&B" << "A&B" << QList<qsizetype>{};
        // An ampersand with nothing after it disappears and underlines nothing.
        QTest::newRow("x& trailing") << "x&" << "x" << QList<qsizetype>{};
        // The first two ampersands give one literal "&" at index 0, and the third marks the x. The
        // underlined positions count in the shown text, so the x is at 1, not at 3 as in the
        // source.
        QTest::newRow("&&&x") << "&&&x" << "&x" << QList<qsizetype>{1};
        QTest::newRow("middle of a word") << "Ne&xt" << "Next" << QList<qsizetype>{2};
        // A single ampersand is dropped even before a blank. The blank after it becomes the
        // mnemonic at index 4, and two blanks are left between the words.
        QTest::newRow("ampersand before a blank") << "Tom & Jerry" << "Tom  Jerry"
                                                  << QList<qsizetype>{4};
        QTest::newRow("two mnemonics") << "&a&b" << "ab" << QList<qsizetype>{0, 1};
        QTest::newRow("blanks kept") << "   Did you know..." << "   Did you know..."
                                     << QList<qsizetype>{};
        QTest::newRow("empty") << "" << "" << QList<qsizetype>{};
    }

    void mnemonicRule()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(QList<qsizetype>, underlined);
        const MnemonicDisplay display = ApplyMnemonicRule(text);
        QCOMPARE(display.text, shown);
        QCOMPARE(display.underlined, underlined);
        CMnemonicLabel label(text);
        // The label must get its text through the same rule, not through a second version of it.
        QCOMPARE(label.Display().text, shown);
    }

    // The label paints what the rule says: compared with a plain label that shows the
    // expected text literally. The plain twin of "A&&B" is "A&B", which a label that
    // ignored the rule would paint as "A&&B" and so differ.
    void labelPaintsByTheRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<bool>("same");
        QTest::newRow("double ampersand shows one") << "A&&B" << "A&B" << true;
        // The one row that must differ: the letters are the same, so the difference has to come
        // from the underline below the S.
        QTest::newRow("underlined mnemonic is not plain") << "&Show" << "Show" << false;
        QTest::newRow("second line is hidden") << "one\ntwo" << "one" << true;
        QTest::newRow("blanks kept") << " Episode  Information " << " Episode  Information "
                                     << true;
    }

    void labelPaintsByTheRule()
    {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QFETCH(bool, same);
        const QFont font = DialogFont("MS Sans Serif", 8);
        // Exactly one line high, which is what keeps the second line of "one\ntwo" out of the
        // picture.
        const QSize size(200, QFontMetrics(font).height());

        CMnemonicLabel label(text);
        label.setWordWrap(true);
        label.setFont(font);
        label.resize(size);
        QLabel twin(plain);
        // Stops QLabel from guessing at rich text. Without a buddy widget a QLabel also paints "&"
        // as it stands, so the twin shows its text literally.
        twin.setTextFormat(Qt::PlainText);
        twin.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        twin.setFont(font);
        twin.resize(size);

        const QImage painted = Render(label);
        QVERIFY(HasInk(painted));
        // One comparison of whole images serves both the rows that must match and the row that
        // must not.
        QCOMPARE(painted == Render(twin), same);
    }

    void dataExchangeBothWays_data()
    {
        QTest::addColumn<int>("check");
        QTest::addColumn<QByteArray>("ansi");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ticked, plain text") << 1 << QByteArray("Press F8") << "Press F8";
        // The member holds Windows-1252 bytes and the control Unicode. The bytes 0x93, 0x94 and
        // 0x80 are the curly quotes and the euro sign there but control codes in Latin-1, so a
        // plain Latin-1 conversion would fail this row.
        QTest::newRow("clear, 8-bit text") << 0 << QByteArray("Caf\xE9 \x93quoted\x94 \x80")
                                           << QString::fromUtf8("Café “quoted” €");
        QTest::newRow("ampersand kept in the text") << 1 << QByteArray("Salt && Iron")
                                                    << "Salt && Iron";
    }

    void dataExchangeBothWays()
    {
        QFETCH(int, check);
        QFETCH(QByteArray, ansi);
        QFETCH(QString, shown);
        QWidget owner;
        CProbeDialog dlg(TipOfDayTemplate(), &owner);
        dlg.m_nCheck = check;
        dlg.m_strText = ansi.toStdString();
        QVERIFY(!dlg.UpdateData(true));     // no window yet: nothing to exchange
        QVERIFY(dlg.Create());

        // Members to controls, by the base OnInitDialog.
        auto* pBox = qobject_cast<QCheckBox*>(dlg.GetDlgItem(IDC_SHOW_AT_STARTUP));
        QCOMPARE(pBox->isChecked(), check == 1);
        // text() returns the stored text, where "&&" is still doubled; the rule applies to
        // painting. That is what lets the ampersand row come back unchanged.
        QCOMPARE(qobject_cast<QLabel*>(dlg.GetDlgItem(IDC_TIP_TEXT))->text(), shown);

        // Controls to members.
        QTest::mouseClick(pBox, Qt::LeftButton);
        // Emptied so that the text compared below must have come from the control and cannot be
        // left over from before.
        dlg.m_strText.clear();
        QVERIFY(dlg.UpdateData(true));
        // The click toggled the box, so the member must now hold the opposite of its starting
        // value: 1 becomes 0 and 0 becomes 1.
        QCOMPARE(dlg.m_nCheck, 1 - check);
        QCOMPARE(QByteArray::fromStdString(dlg.m_strText), ansi);
    }

    void textEndsAtNul()
    {
        QWidget owner;
        CDialog dlg(TipOfDayTemplate(), &owner);
        QVERIFY(dlg.Create());
        // The length is given because a string_view made from the bare literal would itself stop
        // at the NUL. The 24 characters are "field", the NUL and the 18 that follow, so the cut
        // has to be made by SetDlgItemText.
        dlg.SetDlgItemText(IDC_TIP_TEXT, std::string_view("field\0rest of the record", 24));
        QCOMPARE(dlg.GetDlgItemText(IDC_TIP_TEXT), std::string("field"));
    }

    void modalResult_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("check");     // ticked before, cleared during the run
        QTest::newRow("Close button") << "click close" << IDOK << 0;
        QTest::newRow("Enter") << "enter" << IDOK << 0;
        // Escape and the close box both end the run as a cancel, which skips the exchange, so the
        // member keeps its starting 1.
        QTest::newRow("Escape") << "escape" << IDCANCEL << 1;
        QTest::newRow("close box") << "close box" << IDCANCEL << 1;
    }

    void modalResult()
    {
        QFETCH(QString, action);
        QFETCH(int, result);
        QFETCH(int, check);
        QWidget owner;
        CProbeDialog dlg(TipOfDayTemplate(), &owner);
        const int nResult = RunModal(dlg, [&] {
            // A failed check leaves this function alone, not the test. The dialog is then still
            // open and gets ended with -99, so the comparison of nResult fails as well.
            QVERIFY(dlg.isVisible() && dlg.isModal());
            QTest::mouseClick(dlg.GetDlgItem(IDC_SHOW_AT_STARTUP), Qt::LeftButton);
            // Read after the click, so that the key goes to whatever has the focus by then. For
            // the Enter row that must not be Next Tip, since Enter would press that button and
            // leave the run going.
            QWidget* pFocus = dlg.focusWidget();
            if (action == "click close")
                QTest::mouseClick(dlg.GetDlgItem(IDOK), Qt::LeftButton);
            else if (action == "enter")
                QTest::keyClick(pFocus, Qt::Key_Return);
            else if (action == "escape")
                QTest::keyClick(pFocus, Qt::Key_Escape);
            else
                dlg.close();
        });
        QCOMPARE(nResult, result);
        // OK took the check box into the member; cancel dropped the change.
        QCOMPARE(dlg.m_nCheck, check);
        QVERIFY(!dlg.isVisible());
        // After the run the window is taken apart: its controls are gone and its owner is
        // released, while the C++ object and its members live on.
        QCOMPARE(dlg.GetDlgItem(IDC_SHOW_AT_STARTUP), nullptr);
        QCOMPARE(dlg.GetOwner(), nullptr);
    }

    // An icon control draws the icon by the rule for all pictures: at 200 %
    // (tst_dialog_200 runs this at that scale) each pixel a 2 x 2 block, nothing smoothed;
    // at 150 % (tst_dialog_150) each weighing the same, scaled by pixel areas.
    void iconControlFollowsThePictureRule()
    {
        QWidget owner;
        CDialog dlg(AboutBoxTemplate(), &owner);
        QVERIFY(dlg.Create());
        QLabel* iconLabel = nullptr;
        // Takes the first label that holds a picture; the text labels have a null pixmap.
        for (QLabel* label : dlg.findChildren<QLabel*>())
            if (!label->pixmap().isNull() && !iconLabel)
                iconLabel = label;
        QVERIFY(iconLabel);
        const qreal ratio = iconLabel->devicePixelRatioF();
        const QImage icon = s_images.IconImage(IDR_MAINFRAME);
        const QImage painted = iconLabel->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // The icon's size in device pixels: 32 x 32 at 100 %, 48 x 48 at 150 %, 64 x 64 at 200 %.
        const QSize device(qRound(32 * ratio), qRound(32 * ratio));
        // The grabbed picture may be larger than the icon; the comparison covers the icon's part
        // at its top left.
        QVERIFY(painted.width() >= device.width() && painted.height() >= device.height());
        const QImage expected = ScaledByPixelAreas(icon, device);
        // At a whole scale the result is also compared with the icon directly, so a mistake inside
        // ScaledByPixelAreas cannot hide by being on both sides.
        const bool bWhole = ratio == std::floor(ratio);
        // Where the icon is opaque: elsewhere the dialog shows through.
        for (int y = 0; y < device.height(); ++y)
            for (int x = 0; x < device.width(); ++x) {
                const QRgb pixel = expected.pixel(x, y);
                // Skips the transparent corner and, at a fractional scale, the pixels that mix it
                // with its opaque neighbours.
                if (qAlpha(pixel) != 255)
                    continue;
                QCOMPARE(painted.pixel(x, y), pixel);
                // At a scale of 2, device pixel (11, 8) must have the colour of icon pixel (5, 4),
                // since integer division maps each 2 x 2 block to one source pixel.
                if (bWhole)
                    QCOMPARE(pixel, icon.pixel(x / int(ratio), y / int(ratio)));
            }
    }

    // A control that cannot be made (here an icon that does not exist) fails the whole
    // window: the modal run returns at once and nothing shows.
    void templateThatCannotBeBuiltShowsNothing()
    {
        // The good button stands before the icon that fails, so the test also covers a dialog that
        // may already have made some of its controls.
        static constexpr DialogControl s_controls[] = {
            {ControlKind::DefPushButton, IDOK, "OK", 5, 5, 40, 14, WS_TABSTOP},
            {ControlKind::Icon, IDC_STATIC, "", 50, 5, 18, 20, 0, 9999},
        };
        static constexpr DialogTemplate s_broken{
            nullptr, 9998, "Broken", 0, 0, 100, 40, "MS Sans Serif", 8, s_controls,
        };
        // Notes whether initialisation or showing ever happened. A check of isVisible afterwards
        // would miss a window that had appeared only for a moment.
        class CWatched : public CDialog
        {
        public:
            using CDialog::CDialog;
            bool m_bInitialised = false;
            bool m_bShown = false;

        protected:
            bool OnInitDialog() override
            {
                m_bInitialised = true;
                return CDialog::OnInitDialog();
            }
            void showEvent(QShowEvent*) override { m_bShown = true; }
        };
        QWidget owner;
        CWatched dlg(s_broken, &owner);
        // -1 is the result for a run that could not start, distinct from the IDOK and IDCANCEL of
        // a finished one.
        QCOMPARE(dlg.DoModal(), -1);
        QVERIFY(!dlg.m_bInitialised);
        QVERIFY(!dlg.m_bShown);
        // No half-built window may stay behind: the OK button has to be gone too, and the owner
        // released.
        QVERIFY(dlg.findChildren<QWidget*>().isEmpty());
        QCOMPARE(dlg.GetOwner(), nullptr);
        CWatched modeless(s_broken, &owner);
        QVERIFY(!modeless.Create());
        QVERIFY(!modeless.m_bShown);
        // The template itself stays usable once it can be built.
        CDialog about(AboutBoxTemplate(), &owner);
        QVERIFY(about.Create());
    }

    void endDialogDuringInitialisationNeverShows()
    {
        class CEndsAtOnce : public CDialog
        {
        public:
            using CDialog::CDialog;
            bool m_bShown = false;

        protected:
            bool OnInitDialog() override
            {
                // Ends the dialog before it has been shown. DoModal must remember this result and
                // return it without showing the window or waiting for input. The base OnInitDialog
                // is left out, since no values are needed.
                EndDialog(IDCANCEL);
                return true;
            }
            void showEvent(QShowEvent*) override { m_bShown = true; }
        };
        QWidget owner;
        CEndsAtOnce dlg(TipOfDayTemplate(), &owner);
        QCOMPARE(dlg.DoModal(), IDCANCEL);
        QVERIFY(!dlg.m_bShown);
    }

    // Enter presses the default button from anywhere except a push button, which Enter
    // then presses instead; a disabled default button is not pressed.
    void enterKey_data()
    {
        QTest::addColumn<int>("focus");
        QTest::addColumn<bool>("disableOK");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("on the check box")
            << int(IDC_SHOW_AT_STARTUP) << false << QStringList{"ok"};
        // The single entry "next" shows that Enter on a push button presses that button and does
        // not go on to the default one.
        QTest::newRow("on Next Tip") << int(IDC_NEXT_TIP) << false << QStringList{"next"};
        QTest::newRow("on Close") << int(IDOK) << false << QStringList{"ok"};
        QTest::newRow("default disabled")
            << int(IDC_SHOW_AT_STARTUP) << true << QStringList{};
    }

    void enterKey()
    {
        QFETCH(int, focus);
        QFETCH(bool, disableOK);
        QFETCH(QStringList, calls);
        QWidget owner;
        CProbeDialog dlg(TipOfDayTemplate(), &owner);
        dlg.m_bDisableOK = disableOK;
        // OK and cancel then destroy this modeless window instead of going to the base handlers.
        dlg.m_bDestroyOnClose = true;
        QVERIFY(dlg.Create());
        dlg.GetDlgItem(UINT(focus))->setFocus();
        // Makes sure that the focus really moved; otherwise the key would go to another control
        // and the row would test the wrong case.
        QCOMPARE(dlg.focusWidget(), dlg.GetDlgItem(UINT(focus)));
        QTest::keyClick(dlg.focusWidget(), Qt::Key_Return);
        QCOMPARE(dlg.m_calls, calls);
    }

    void keypadEnterAndEscape()
    {
        QWidget owner;
        CProbeDialog dlg(TipOfDayTemplate(), &owner);
        QVERIFY(dlg.Create());
        dlg.GetDlgItem(IDC_SHOW_AT_STARTUP)->setFocus();
        // Qt reports the keypad's Enter as Key_Enter and the main one as Key_Return, so handling
        // one does not cover the other.
        QTest::keyClick(dlg.focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        // The same window is used again after OK: the base OnOK does not take a modeless window
        // apart, so Escape still reaches a control.
        QTest::keyClick(dlg.focusWidget(), Qt::Key_Escape);
        QCOMPARE(dlg.m_calls, QStringList({"ok", "cancel"}));
    }

    void focusOnFirstTabStop_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("disableNextTip");
        QTest::addColumn<int>("focus");
        QTest::newRow("107: Next Tip, the check box has no tab stop")
            << "107" << false << int(IDC_NEXT_TIP);
        // A disabled button cannot hold the focus, so it falls to the next tab stop, the Close
        // button.
        QTest::newRow("107: Close when Next Tip is disabled") << "107" << true << int(IDOK);
        QTest::newRow("SEARCH: OK") << "SEARCH" << false << int(IDOK);
    }

    void focusOnFirstTabStop()
    {
        QFETCH(QString, name);
        QFETCH(bool, disableNextTip);
        QFETCH(int, focus);
        QWidget owner;
        CProbeDialog dlg(TemplateNamed(name), &owner);
        // The exchange names controls of template 107, and the rows also use other templates.
        dlg.m_bExchange = false;
        dlg.m_bDisableNextTip = disableNextTip;
        QVERIFY(dlg.Create());
        QCOMPARE(dlg.focusWidget(), dlg.GetDlgItem(UINT(focus)));
    }

    void arrowKeysMoveWithinAGroup_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        // From One the key passes the label "between", which takes no focus, and reaches Two.
        QTest::newRow("right, past the label") << "GROUPS" << 10 << int(Qt::Key_Right) << 11;
        QTest::newRow("down") << "GROUPS" << 10 << int(Qt::Key_Down) << 11;
        // Two is the last button of its group, because OK starts a new one with WS_GROUP; the key
        // goes back to One and not on to OK.
        QTest::newRow("right wraps in the group") << "GROUPS" << 11 << int(Qt::Key_Right)
                                                  << 10;
        QTest::newRow("left wraps in the group") << "GROUPS" << 10 << int(Qt::Key_Left) << 11;
        // With no other control in its group, OK keeps the focus.
        QTest::newRow("alone in its group") << "GROUPS" << int(IDOK) << int(Qt::Key_Left)
                                            << int(IDOK);
        QTest::newRow("107 buttons are groups of their own")
            << "107" << int(IDC_NEXT_TIP) << int(Qt::Key_Right) << int(IDC_NEXT_TIP);
    }

    void arrowKeysMoveWithinAGroup()
    {
        QFETCH(QString, name);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        QWidget owner;
        CProbeDialog dlg(TemplateNamed(name), &owner);
        dlg.m_bExchange = false;
        QVERIFY(dlg.Create());
        dlg.GetDlgItem(UINT(from))->setFocus();
        QTest::keyClick(dlg.focusWidget(), Qt::Key(key));
        QCOMPARE(ControlIdOf(dlg, dlg.focusWidget()), to);
        // Moving by arrow key must not press the button that it lands on.
        QVERIFY(dlg.m_calls.isEmpty());
    }

    void modelessDestroyCallsPostNcDestroyOnceLater()
    {
        QWidget owner;
        int nNcDestroy = 0;
        CProbeDialog dlg(SearchTemplate(), &owner);
        dlg.m_bExchange = false;
        dlg.m_pNcDestroyCount = &nNcDestroy;
        QVERIFY(dlg.Create());
        QVERIFY(dlg.isVisible());
        QVERIFY(!dlg.isModal());
        QCOMPARE(dlg.GetOwner(), &owner);
        QVERIFY(!dlg.Create());             // one window at a time

        // The window and its controls go at once, but PostNcDestroy waits for the event loop. That
        // is what lets a handler call DestroyWindow on an object that deletes itself there.
        QVERIFY(dlg.DestroyWindow());
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.GetDlgItem(IDOK), nullptr);
        QCOMPARE(nNcDestroy, 0);            // never from inside the caller
        // A second call while the first is still pending reports false and must not add a second
        // PostNcDestroy.
        QVERIFY(!dlg.DestroyWindow());
        QVERIFY(!dlg.Create());             // the destruction is still under way
        // Delivers the pending PostNcDestroy. The second pass below shows that no other one was
        // queued.
        QCoreApplication::processEvents();
        QCOMPARE(nNcDestroy, 1);
        QCoreApplication::processEvents();
        QCOMPARE(nNcDestroy, 1);
        // Cut off from the owner, so deleting the owner no longer deletes this object through Qt's
        // parent and child rule.
        QCOMPARE(dlg.parentWidget(), nullptr);

        // The object can make a new window afterwards.
        QVERIFY(dlg.Create());
        QVERIFY(dlg.GetDlgItem(IDC_AIRDATE) != nullptr);
    }

    // A window object that deletes itself in PostNcDestroy, as the episode window does,
    // ends exactly once however its window goes. Run under a memory checker, a double
    // deletion or a use after free in any row fails.
    void selfDeletingModelessEndsOnce_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK") << "ok";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close box") << "close box";
        QTest::newRow("owner deleted") << "owner";
        // Both conditions below apply to this row: it starts with "ok", so the button is clicked,
        // and ends with "owner", so the owner goes before the event loop has delivered
        // PostNcDestroy.
        QTest::newRow("owner deleted while destruction is pending") << "ok then owner";
    }

    void selfDeletingModelessEndsOnce()
    {
        QFETCH(QString, how);
        auto* pOwner = new QWidget;
        int nNcDestroy = 0;
        // Made with new because it deletes itself. After the event loop has run, pDlg may dangle;
        // only the guard and the counter are used from there on.
        auto* pDlg = new CProbeDialog(SearchTemplate(), pOwner);
        pDlg->m_bExchange = false;
        pDlg->m_bDestroyOnClose = true;
        pDlg->m_bDeleteOnNcDestroy = true;
        pDlg->m_pNcDestroyCount = &nNcDestroy;
        // A QPointer turns null when its object is destroyed, so it can be asked about the dialog
        // without touching freed memory.
        QPointer<CDialog> guard(pDlg);
        QVERIFY(pDlg->Create());

        if (how.startsWith("ok"))
            QTest::mouseClick(pDlg->GetDlgItem(IDOK), Qt::LeftButton);
        else if (how == "escape")
            QTest::keyClick(pDlg->focusWidget(), Qt::Key_Escape);
        else if (how == "close box")
            pDlg->close();
        if (how.endsWith("owner")) {
            delete pOwner;
            // Set to null so that the delete at the end of the test does nothing in the rows where
            // the owner has already gone.
            pOwner = nullptr;
        }
        QCoreApplication::processEvents();
        QCOMPARE(nNcDestroy, 1);
        QVERIFY(guard.isNull());
        // A second pass gives a wrongly repeated PostNcDestroy the chance to run and be counted.
        QCoreApplication::processEvents();
        QCOMPARE(nNcDestroy, 1);
        delete pOwner;
    }

    void ownerDeletedDuringModalRun()
    {
        auto* pOwner = new QWidget;
        CProbeDialog dlg(TipOfDayTemplate(), pOwner);
        // The dialog stands on the stack, so its owner's end must not delete it as a Qt child. The
        // run has to end by itself, and it returns -1 as there was neither OK nor cancel.
        const int nResult = RunModal(dlg, [&] { delete pOwner; });
        QCOMPARE(nResult, -1);
        QVERIFY(!dlg.isVisible());
    }

    // A modal dialog at 0,0 centres over its owner; one with the centre style on the work
    // area, however far from it the owner stands. Each owner is off the work area's middle,
    // so the two rules never give the same place.
    void modalIsCentredWhereItsTemplateSays_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("ownerRect");
        QTest::addColumn<bool>("onWorkArea");
        QTest::newRow("at 0,0 over a large owner") << "107" << QRect(60, 50, 560, 420) << false;
        QTest::newRow("at 0,0 over a small owner") << "107" << QRect(200, 150, 120, 80) << false;
        QTest::newRow("centre style, owner at the top left")
            << "100" << QRect(10, 10, 200, 150) << true;
        QTest::newRow("centre style, owner at the bottom right")
            << "101" << QRect(400, 300, 300, 200) << true;
    }

    void modalIsCentredWhereItsTemplateSays()
    {
        QFETCH(QString, name);
        QFETCH(QRect, ownerRect);
        QFETCH(bool, onWorkArea);
        const DialogTemplate* pTemplate = name == "100"   ? &AboutBoxTemplate()
                                          : name == "101" ? &OtherProgramsTemplate()
                                                          : &TipOfDayTemplate();
        QWidget owner;
        owner.setGeometry(ownerRect);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        CDialog dlg(*pTemplate, &owner);
        QRect placed;
        // The position is read while the dialog is up, because the window is gone once the run has
        // ended.
        RunModal(dlg, [&] {
            placed = dlg.frameGeometry();
            dlg.EndDialog(IDOK);
        });
        // The work area is that of the screen the owner is on; for the other rule it is the
        // owner's whole frame, title bar included.
        const QRect over = onWorkArea ? owner.screen()->availableGeometry()
                                      : owner.frameGeometry();
        // Allows 2 pixels in total, because sizes of different parity cannot be centred exactly: a
        // 347 wide dialog over a 560 wide owner would need an offset of 106.5.
        QVERIFY2((placed.center() - over.center()).manhattanLength() <= 2, qPrintable(
            QString("dialog %1,%2, expected %3,%4").arg(placed.center().x())
                .arg(placed.center().y()).arg(over.center().x()).arg(over.center().y())));
    }

    // Centred over an owner not on the screen yet (a main window just shown, which a window
    // manager has still to place), a modal dialog is made at once: nothing waits for the
    // owner, and nothing runs while the dialog is half made. It shows once the owner is on
    // the screen, centred over it.
    void modalOverAnOwnerNotYetOnScreen()
    {
        QWidget owner;
        owner.setGeometry(60, 50, 560, 420);
        owner.show();
        // The case depends on this: if the owner were already on the screen here, the rest of the
        // test would prove nothing.
        QVERIFY(!owner.windowHandle()->isExposed());
        // Each pass of an event loop, waiting or not.
        QObject context;
        int nPasses = 0;
        // The dispatcher emits one signal before it may block and the other after it wakes, so a
        // nested event loop is counted even if it finds nothing to do.
        for (const auto signal : {&QAbstractEventDispatcher::aboutToBlock,
                                  &QAbstractEventDispatcher::awake})
            connect(QAbstractEventDispatcher::instance(), signal, &context,
                    [&nPasses] { ++nPasses; });
        CProbeDialog dlg(TipOfDayTemplate(), &owner);
        // Stays at -1 if OnInitDialog is not reached, which then fails the comparison with 0.
        int nPassesWhileMade = -1;
        dlg.m_onInitDialog = [&] { nPassesWhileMade = nPasses; };
        bool bOwnerOnScreen = false;
        QRect placed;
        RunModal(dlg, [&] {
            // Read from inside the run, to show that the owner came onto the screen before the
            // dialog was acted on.
            bOwnerOnScreen = owner.windowHandle()->isExposed();
            placed = dlg.frameGeometry();
            dlg.EndDialog(IDOK);
        });
        QCOMPARE(nPassesWhileMade, 0);
        QVERIFY(bOwnerOnScreen);
        const QRect over = owner.frameGeometry();
        QVERIFY2((placed.center() - over.center()).manhattanLength() <= 2, qPrintable(
            QString("dialog %1,%2, expected %3,%4").arg(placed.center().x())
                .arg(placed.center().y()).arg(over.center().x()).arg(over.center().y())));
    }

    void centredDialogStaysOnTheScreen()
    {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget owner;
        // The owner's centre lies about 55 pixels from the right edge and 45 from the bottom. With
        // base units of 6 x 13 the dialog is 347 x 267 and needs about 173 and 133 there, so plain
        // centring would cross both edges.
        owner.setGeometry(screen.right() - 100, screen.bottom() - 80, 90, 70);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        CDialog dlg(TipOfDayTemplate(), &owner);
        QRect placed;
        RunModal(dlg, [&] {
            placed = dlg.frameGeometry();
            dlg.EndDialog(IDOK);
        });
        QVERIFY2(screen.contains(placed), qPrintable(QString("%1,%2 %3x%4").arg(placed.x())
            .arg(placed.y()).arg(placed.width()).arg(placed.height())));
    }

    void nullParentMeansTheMainWindowWhenCreated_data()
    {
        QTest::addColumn<bool>("modal");
        QTest::newRow("modal") << true;
        QTest::newRow("modeless") << false;
    }

    void nullParentMeansTheMainWindowWhenCreated()
    {
        QFETCH(bool, modal);
        CWinApp app;
        CDialog dlg(TipOfDayTemplate());    // constructed while there is no main window
        CFrameWnd frame;
        // Set after the dialog was constructed, so a dialog that looked up the main window in its
        // constructor would have found none.
        app.m_pMainWnd = &frame;
        QWidget* pOwner = nullptr;
        if (modal) {
            RunModal(dlg, [&] {
                // Has to be read during the run, since DoModal releases the owner before it
                // returns.
                pOwner = dlg.GetOwner();
                dlg.EndDialog(IDOK);
            });
        } else {
            QVERIFY(dlg.Create());
            pOwner = dlg.GetOwner();
        }
        QCOMPARE(pOwner, &frame);
    }

    // Away from the centring rule a dialog's position counts from its owner's client
    // area: for a frame, just below its menu bar, where its toolbar starts.
    void placedAtTheOwnersClientOrigin_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("mainWindow");
        QTest::addColumn<bool>("modal");
        QTest::newRow("SEARCH over a main window") << "SEARCH" << true << false;
        QTest::newRow("SEARCH over a plain window") << "SEARCH" << false << false;
        QTest::newRow("offset template over a main window") << "GROUPS" << true << false;
        QTest::newRow("modal away from 0,0 is not centred") << "GROUPS" << true << true;
    }

    void placedAtTheOwnersClientOrigin()
    {
        QFETCH(QString, name);
        QFETCH(bool, mainWindow);
        QFETCH(bool, modal);
        CFrameWnd frame;
        // The menu bar and the toolbar set three heights apart: the top of the frame, the client
        // area below the menu bar, and the central widget below the toolbar. Without them a wrong
        // origin could give the right place by chance.
        frame.menuBar()->addMenu("&File");
        frame.addToolBar("bar")->addAction("x");
        frame.setCentralWidget(new QWidget);
        QWidget plain;
        QWidget& owner = mainWindow ? static_cast<QWidget&>(frame) : plain;
        owner.setGeometry(70, 60, 500, 400);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        const QPoint origin = mainWindow ? frame.ClientRectOnScreen().topLeft()
                                         : owner.mapToGlobal(QPoint(0, 0));
        if (mainWindow) {
            QCOMPARE(origin, frame.mapToGlobal(QPoint(0, frame.menuBar()->height())));
            // The toolbar belongs to the client area, so the origin lies above the central widget.
            QVERIFY(origin.y() < frame.centralWidget()->mapToGlobal(QPoint(0, 0)).y());
        }

        const DialogTemplate& tmpl = TemplateNamed(name);
        CProbeDialog dlg(tmpl, &owner);
        dlg.m_bExchange = false;
        QPoint placed;
        if (modal) {
            RunModal(dlg, [&] {
                // The offset applies to the corner of the dialog's frame, not to its client area
                // below the title bar.
                placed = dlg.frameGeometry().topLeft();
                dlg.EndDialog(IDOK);
            });
        } else {
            QVERIFY(dlg.Create());
            placed = dlg.frameGeometry().topLeft();
        }
        // Worked out from the template's font as the dialog does it. For "GROUPS" at 10,20 and
        // base units of 6 x 13 this is 15 across and 32.5 down, rounded up to 33.
        const QPoint offset = MapDialogPoint(tmpl.x, tmpl.y, DialogBaseUnitsOf(
            DialogFont(tmpl.pszFontFace, tmpl.nPointSize)));
        QCOMPARE(placed, origin + offset);
    }
};

// Creates the QApplication that widgets need; the application-less main used for tests without
// windows would not do here.
QTEST_MAIN(TestDialog)
#include "tst_dialog.moc"
