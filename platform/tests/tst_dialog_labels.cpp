// SPDX-License-Identifier: MIT
// Which control names which, found from a template's rectangles alone.
#include "platform/resources/dialog_labels.h"

#include <QStringList>
#include <QTest>

#include <vector>

namespace {

using K = ControlKind;

// Every text is 40 by 8, so it ends at x + 40 and its vertical centre is y + 4. The expected
// labels rest on these sizes, so changing them can change which control is nearest.
DialogControl Text(UINT nID, int x, int y)
{
    return {K::LeftText, nID, "", x, y, 40, 8, 0};
}

// With a height of 20 the vertical centre is y + 10, and the right edge is x + 18.
DialogControl Icon(int x, int y)
{
    return {K::Icon, IDC_STATIC, "", x, y, 18, 20, 0, 1};
}

DialogControl Group(int x, int y, int cx, int cy)
{
    return {K::GroupBox, IDC_STATIC, "", x, y, cx, cy, 0};
}

// "label>control kind", in the order found: C caption, G group, L legend.
QString Described(const std::vector<ControlLabel>& labels)
{
    QStringList parts;
    for (const ControlLabel& label : labels) {
        // Any kind other than Caption and Group prints as L.
        const char kind = label.kind == LabelKind::Caption ? 'C'
                          : label.kind == LabelKind::Group ? 'G' : 'L';
        parts << QStringLiteral("%1>%2 %3").arg(label.nLabel).arg(label.nControl).arg(kind);
    }
    // No labels give an empty string, which is what the rows expecting "" compare with.
    return parts.join(", ");
}

} // namespace

// Lets the control list travel as a test data column; the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(std::vector<DialogControl>)

class TestDialogLabels : public QObject
{
    Q_OBJECT

private slots:
    // QTest pairs this with labels() by the _data suffix and runs that slot once per row. Numbers
    // in the expected strings are positions in the row's vector, not control IDs.
    void labels_data()
    {
        QTest::addColumn<std::vector<DialogControl>>("controls");
        QTest::addColumn<QString>("labels");
        // Both texts share the value's line and end left of it, at 50 and 70, so the one ending at
        // 70 wins.
        QTest::newRow("the caption nearest to the left")
            << std::vector{Text(IDC_STATIC, 10, 10), Text(IDC_STATIC, 30, 10), Text(7, 80, 10)}
            << "1>2 C";
        QTest::newRow("no caption on another line")
            << std::vector{Text(IDC_STATIC, 10, 20), Text(7, 80, 10)} << "";
        // Only 1 has a caption of its own; 2 and 3 continue it, whatever their order.
        QTest::newRow("lines under a value continue it")
            << std::vector{Text(IDC_STATIC, 10, 10), Text(7, 80, 10), Text(9, 80, 30),
                           Text(8, 80, 20)}
            << "0>1 C, 0>2 C, 0>3 C";
        // The second line starts at 81 instead of 80, and one unit is enough to break the
        // continuation.
        QTest::newRow("a line elsewhere continues nothing")
            << std::vector{Text(IDC_STATIC, 10, 10), Text(7, 80, 10), Text(8, 81, 20)}
            << "0>1 C";
        // The box spans 30 to 230 across and 5 to 55 down. The text at y 80 lies below it and gets
        // no label, while the icon is named by the group despite lying outside.
        QTest::newRow("a text in a group box, an icon beside it")
            << std::vector{Icon(0, 10), Group(30, 5, 200, 50), Text(IDC_STATIC, 40, 20),
                           Text(IDC_STATIC, 40, 80)}
            << "1>0 G, 1>2 G";
        // The icons' vertical centres are 20 and 60; the texts' 9, 19 and 54.
        QTest::newRow("free texts by the icon nearest to them, nearest first")
            << std::vector{Icon(0, 10), Icon(0, 50), Text(IDC_STATIC, 30, 5),
                           Text(IDC_STATIC, 30, 15), Text(IDC_STATIC, 30, 50)}
            << "3>0 L, 2>0 L, 4>1 L";
        QTest::newRow("no icon, no legend")
            << std::vector{Text(IDC_STATIC, 30, 5), Text(7, 30, 40)} << "";
    }

    void labels()
    {
        QFETCH(std::vector<DialogControl>, controls);
        QFETCH(QString, labels);
        // Comparing one joined string checks the order of the labels as well as their content.
        QCOMPARE(Described(LabelControls(controls)), labels);
    }
};

QTEST_APPLESS_MAIN(TestDialogLabels)
#include "tst_dialog_labels.moc"
