// SPDX-License-Identifier: MIT
// The guide's windows as a screen reader finds them on the accessibility bus: the roles,
// names, descriptions and labels that the guide publishes there, read from a bus of the
// suite's own while the guide runs on the test display without a window manager.
#include "guide/episode_record.h"
#include "platform/kernel/display_text.h"
#include "testlib/accessibility_bus.h"
#include "testlib/x11_command.h"
#include "testlib/x11_test.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

using Tree = std::vector<AccessibleNode>;

const QString s_stage = QStringLiteral(FABLOR_STAGE_DIR);

// A loaded machine may take this long to show a window and publish it.
constexpr int kPublishBound = 30000;

bool IsUnder(const Tree& tree, int node, int ancestor)
{
    for (int i = tree[node].parent; i >= 0; i = tree[i].parent)
        if (i == ancestor)
            return true;
    return false;
}

// The nodes under ancestor (anywhere, for -1) with this role, and this name unless null.
std::vector<int> FindAll(const Tree& tree, const QString& role, const QString& name = {},
                         int ancestor = -1)
{
    std::vector<int> found;
    for (int i = 0; i < int(tree.size()); ++i) {
        if (tree[i].role == role && (name.isNull() || tree[i].name == name)
            && (ancestor < 0 || IsUnder(tree, i, ancestor)))
            found.push_back(i);
    }
    return found;
}

int Find(const Tree& tree, const QString& role, const QString& name = {}, int ancestor = -1)
{
    const std::vector<int> found = FindAll(tree, role, name, ancestor);
    return found.empty() ? -1 : found.front();
}

// The names of what labels a node.
QStringList LabelsOf(const Tree& tree, int node)
{
    QStringList names;
    for (const QString& path : tree[node].labelledBy) {
        for (const AccessibleNode& label : tree)
            if (label.path == path)
                names << label.name;
    }
    return names;
}

// The tree as text, for a failure's message.
QString Dump(const Tree& tree)
{
    QStringList lines;
    for (const AccessibleNode& node : tree) {
        int depth = 0;
        for (int i = node.parent; i >= 0; i = tree[i].parent)
            ++depth;
        lines << QString(2 * depth, ' ') + "[" + node.role + "] \"" + node.name + "\"";
    }
    return lines.join('\n');
}

QStringList NamesOf(const Tree& tree, const std::vector<int>& nodes)
{
    QStringList names;
    for (const int i : nodes)
        names << tree[i].name;
    return names;
}

} // namespace

class TestAccessibleTree : public QObject
{
    Q_OBJECT

    // The guide's tree once it holds a window of this role and name; empty when it never
    // does.
    Tree WaitForWindow(const QString& role, const QString& name)
    {
        Tree tree;
        const bool bShown = QTest::qWaitFor(
            [&] {
                tree = m_bus->Tree(m_guide.processId());
                return Find(tree, role, name) >= 0;
            },
            kPublishBound);
        return bShown ? tree : Tree();
    }

    // Closes the dialog that has the keyboard and waits until it is gone from the tree.
    bool Close(const QString& name)
    {
        PressOnDisplay("Escape");
        return QTest::qWaitFor(
            [&] { return Find(m_bus->Tree(m_guide.processId()), "dialog", name) < 0; },
            kPublishBound);
    }

private slots:
    void initTestCase()
    {
        FABLOR_SKIP_WITHOUT_X11();
        m_bus = std::make_unique<AccessibilityBus>();
        QVERIFY2(m_bus->IsUp(), "no accessibility bus (Debian packages dbus-daemon and "
                                "at-spi2-core)");
        const QString program = m_bus->Publishing(FABLOR_BINARY, m_folder.path());
        QVERIFY(!program.isEmpty());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", m_folder.path());
        m_guide.setProcessEnvironment(env);
        m_guide.setWorkingDirectory(s_stage);
        m_guide.start(program, {"-Embedding"});
        QVERIFY2(m_guide.waitForStarted(kPublishBound), qPrintable(m_guide.errorString()));
        QVERIFY2(!WaitForWindow("frame", "Tarnwick - Morvane").empty(), "no main window");
    }

    // A dialog that a failed test left open would hold the next test's keys.
    void cleanup()
    {
        for (int n = 0; n < 3 && Find(m_bus->Tree(m_guide.processId()), "dialog") >= 0; ++n) {
            PressOnDisplay("Escape");
            QTest::qWait(500);
        }
    }

    void cleanupTestCase()
    {
        m_guide.terminate();
        if (!m_guide.waitForFinished(kPublishBound))
            m_guide.kill();
        m_bus.reset();
    }

    // The page holds the keyboard and is named by the document; the status bar's panes
    // are named by their texts, an indicator by its own while it shows nothing, and then
    // hidden; the toolbar's gaps are separators and its extension button is named.
    void mainWindowNamesItsParts()
    {
        const Tree tree = WaitForWindow("frame", "Tarnwick - Morvane");
        const int frame = Find(tree, "frame", "Tarnwick - Morvane");
        const int page = Find(tree, "panel", "Tarnwick", frame);
        QVERIFY(page >= 0);
        QVERIFY(tree[page].Has(AccessibleNode::Focused));

        const int bar = Find(tree, "status bar", {}, frame);
        QVERIFY(bar >= 0);
        const std::vector<int> panes = FindAll(tree, "label", {}, bar);
        QVERIFY2(panes.size() == 6u, qPrintable(Dump(tree)));
        QCOMPARE(tree[panes[0]].name, "Win32 Fablor");
        QCOMPARE(NamesOf(tree, {panes[1], panes[2], panes[3]}),
                 (QStringList{"CAP", "NUM", "SCR"}));
        // The test display starts with its locks off.
        QVERIFY(!tree[panes[1]].Has(AccessibleNode::Visible));
        QVERIFY(!tree[panes[3]].Has(AccessibleNode::Visible));
        QVERIFY(QRegularExpression(R"(^\d\d/\d\d/\d\d$)").match(tree[panes[4]].name).hasMatch());
        QVERIFY(QRegularExpression(R"(^\d\d:\d\d:\d\d$)").match(tree[panes[5]].name).hasMatch());

        const int toolbar = Find(tree, "tool bar", {}, frame);
        QVERIFY(toolbar >= 0);
        QCOMPARE(FindAll(tree, "separator", {}, toolbar).size(), 2u);
        QCOMPARE(FindAll(tree, "filler", {}, toolbar).size(), 0u);
        QVERIFY(Find(tree, "check box", "More Buttons", toolbar) >= 0);
    }

    // Every value is labelled by its caption, and the dialog's description reads the
    // record whole, each value after its caption.
    void episodeWindowLabelsEveryValue()
    {
        const QString previous = QDir::currentPath();
        QDir::setCurrent(s_stage);
        const EpisodeRecordLoad load = LoadEpisodeRecord(101);
        QDir::setCurrent(previous);
        QVERIFY(std::holds_alternative<EpisodeRecord>(load));
        QStringList fields;
        for (const std::string& field : std::get<EpisodeRecord>(load).fields)
            fields << AnsiToQString(field);

        PressOnDisplay("ctrl+r");
        const Tree tree = WaitForWindow("dialog", "Morvane Fablor v2.0");
        const int dialog = Find(tree, "dialog", "Morvane Fablor v2.0");
        QVERIFY(dialog >= 0);
        const QStringList captions{"Episode #:", "Title:", "AirDate:", "Writer: ", "Director:",
                                   "Cast:", "StarDate:", "Plot:", "Plot:", "Plot:", "Plot:"};
        for (int n = 0; n < fields.size(); ++n) {
            const int value = Find(tree, "label", fields[n], dialog);
            QVERIFY2(value >= 0, qPrintable(fields[n]));
            QCOMPARE(LabelsOf(tree, value), QStringList{captions[n]});
        }
        QCOMPARE(tree[dialog].description,
                 QStringList({"Episode Information", "Episode #: " + fields[0],
                              "Title: " + fields[1], "AirDate: " + fields[2],
                              "Technical Information", "Writer: " + fields[3],
                              "Director: " + fields[4], "Cast: " + fields[5],
                              "Plot Information", "StarDate: " + fields[6],
                              "Plot: " + fields.mid(7).join(' ')})
                     .join('\n'));
        QVERIFY(Close("Morvane Fablor v2.0"));
    }

    // The icons are named by the texts beside them, which label them, and the description
    // holds every line.
    void aboutBoxNamesItsIcons()
    {
        PressOnDisplay("F6");
        const Tree tree = WaitForWindow("dialog", "About the Win32 Fablor");
        const int dialog = Find(tree, "dialog", "About the Win32 Fablor");
        QVERIFY(dialog >= 0);
        const std::vector<int> icons = FindAll(tree, "graphic", {}, dialog);
        QVERIFY2(icons.size() == 2u, qPrintable(Dump(tree)));
        QCOMPARE(NamesOf(tree, icons), (QStringList{"Fablor v2.0", "Tarnwick Incorporated"}));
        QCOMPARE(LabelsOf(tree, icons[1]), QStringList{"               Tarnwick Incorporated"});
        QCOMPARE(LabelsOf(tree, icons[0]).size(), 4);
        QCOMPARE(tree[dialog].description.split('\n'),
                 (QStringList{"The Quenlar: Morvane", "Fablor v2.0",
                              "32 bit Windows / Win95 / WinNT Version",
                              QString::fromUtf8("Copyright \u00A9 1996 Tarnwick Inc."),
                              "Tarnwick Incorporated"}));
        QVERIFY(Close("About the Win32 Fablor"));
    }

    // Each title is labelled by the group it stands in, and so is the icon beside it.
    void otherProgramsLabelsByGroup()
    {
        PressOnDisplay("F7");
        const QString name = "Other Programs By Tarnwick Incorporated";
        const Tree tree = WaitForWindow("dialog", name);
        const int dialog = Find(tree, "dialog", name);
        QVERIFY(dialog >= 0);
        const std::vector<int> groups = FindAll(tree, "panel", {}, dialog);
        QCOMPARE(groups.size(), 2u);
        const std::vector<int> titles = FindAll(tree, "label", {}, dialog);
        QCOMPARE(titles.size(), 11u);
        for (int n = 0; n < 11; ++n)
            QCOMPARE(LabelsOf(tree, titles[n]), QStringList{tree[groups[n < 10 ? 0 : 1]].name});
        const std::vector<int> icons = FindAll(tree, "graphic", {}, dialog);
        QCOMPARE(NamesOf(tree, icons),
                 (QStringList{tree[groups[0]].name.trimmed(), tree[groups[1]].name.trimmed()}));
        const QStringList description = tree[dialog].description.split('\n');
        QCOMPARE(description.size(), 13);
        QCOMPARE(description.first(), tree[groups[0]].name.trimmed());
        QVERIFY(Close(name));
    }

    // The tip text is a notification, which a screen reader speaks as it shows, and
    // "&Next Tip" shows the next tip in it.
    void tipIsANotification()
    {
        PressOnDisplay("F8");
        Tree tree = WaitForWindow("dialog", "Tip of the Day");
        int dialog = Find(tree, "dialog", "Tip of the Day");
        QVERIFY(dialog >= 0);
        const int tip = Find(tree, "notification", {}, dialog);
        QVERIFY(tip >= 0);
        const QString first = tree[tip].name;
        QVERIFY(!first.isEmpty());
        PressOnDisplay("alt+n");
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                tree = m_bus->Tree(m_guide.processId());
                const int now = Find(tree, "notification");
                return now >= 0 && !tree[now].name.isEmpty() && tree[now].name != first;
            }(),
            kPublishBound);
        QVERIFY(Close("Tip of the Day"));
    }

private:
    std::unique_ptr<AccessibilityBus> m_bus;
    QTemporaryDir m_folder;
    QProcess m_guide;
};

FABLOR_X11_TEST_MAIN(TestAccessibleTree)
#include "tst_accessible_tree.moc"
