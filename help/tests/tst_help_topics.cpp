// SPDX-License-Identifier: MIT
// The built help file has a topic for every help context the guide can ask for: the
// main window, each command with a prompt, each dialog on a numeric template, each message
// shown by its string; the keys the topics name are the keys of the accelerator table,
// the menus and the dialogs; and the topics speak of every command, every toolbar button,
// every item of the pop-up menu and every start switch. The contexts, keys, commands and
// switches come from the program's own tables.
#include "app/info_switches.h"
#include "platform/commands/afx_types.h"
#include "platform/resources/accelerator_table.h"
#include "platform/resources/string_table.h"
#include "platform/resources/toolbar_table.h"
#include "res/dialog_templates.h"
#include "res/program_tables.h"
#include "res/resource_ids.h"

#include "help/tests/help_index.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <map>
#include <set>

namespace {

void AddCommands(const std::vector<MenuItemDef>& items, std::map<DWORD, QString>& contexts)
{
    for (const MenuItemDef& item : items) {
        if (item.kind == MenuItemDef::Popup)
            AddCommands(item.children, contexts);
        else if (item.kind == MenuItemDef::Command && !CommandPrompt(item.nID).empty())
            contexts[HID_BASE_COMMAND + item.nID] = QString::fromStdString(item.strLabel);
    }
}

// Every context the guide can ask for, with what it belongs to.
std::map<DWORD, QString> AskedContexts()
{
    std::map<DWORD, QString> contexts;
    contexts[HID_BASE_RESOURCE + IDR_MAINFRAME] = "the main window";
    AddCommands(LoadMenuResource(IDR_MAINFRAME), contexts);
    AddCommands(LoadMenuResource(IDR_CONTEXT_MENU), contexts);
    for (const ToolbarButtonDef& button : ToolbarButtons()) {
        if (button.nCommand != 0 && !CommandPrompt(button.nCommand).empty())
            contexts[HID_BASE_COMMAND + button.nCommand] = "toolbar button";
    }
    for (const DialogTemplate* pTemplate : {&SearchTemplate(), &TipOfDayTemplate(),
                                            &AboutBoxTemplate(), &OtherProgramsTemplate()}) {
        if (pTemplate->nID != 0)
            contexts[HID_BASE_RESOURCE + pTemplate->nID] = pTemplate->pszCaption;
    }
    // The message boxes the guide shows by their string.
    for (const UINT nID : {IDS_TIPS_FILE_TROUBLE})
        contexts[HID_BASE_PROMPT + nID] = QString::fromStdString(*FindResString(nID));
    return contexts;
}

// The key as the topics write it: "F6", "Ctrl+T".
QString KeyText(const AcceleratorDef& accel)
{
    const QString key = accel.nVirtKey >= VK_F1 && accel.nVirtKey < VK_F1 + 24
                            ? "F" + QString::number(accel.nVirtKey - VK_F1 + 1)
                            : QString(QChar(accel.nVirtKey));
    return accel.bControl ? "Ctrl+" + key : key;
}

QString TopicSource(const QString& page)
{
    QFile file(QStringLiteral(FABLOR_HELP_SOURCE_DIR) + "/" + page);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The heading of a topic: of its section when the link names one, else the page's.
QString TopicHeading(const QString& page, const QString& anchor)
{
    const QString pattern = anchor.isEmpty()
                                ? QString("<h1>(.*?)</h1>")
                                : QString("<h[1-6] id=\"%1\">(.*?)</h[1-6]>")
                                      .arg(QRegularExpression::escape(anchor));
    return QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption)
        .match(TopicSource(page))
        .captured(1)
        .simplified();
}

// The text of a piece of a topic as a reader sees it: without its tags, blanks made one.
QString ReadText(QString html)
{
    html.replace(QRegularExpression("<[^>]*>"), " ");
    html.replace("&lt;", "<").replace("&gt;", ">").replace("&#x27;", "'").replace("&amp;", "&");
    return html.simplified();
}

// Every topic's text, one after the other.
QString AllTopicsText()
{
    QString text;
    const QDir folder(QStringLiteral(FABLOR_HELP_SOURCE_DIR));
    for (const QString& page : folder.entryList({"*.html"}, QDir::Files))
        text += ReadText(TopicSource(page)) + "\n";
    return text;
}

// A part of a topic: from the heading with this id to the first end tag given after it.
QString TopicPart(const QString& page, const QString& id, const QString& endTag)
{
    const QString source = TopicSource(page);
    const qsizetype start = source.indexOf(QString("<h2 id=\"%1\">").arg(id));
    if (start < 0)
        return {};
    return source.mid(start, source.indexOf(endTag, start) - start);
}

// A menu label as the user reads it: no mnemonic marker, no shortcut, no trailing blanks.
QString PlainLabel(const std::string& label)
{
    QString text = QString::fromLatin1(label.substr(0, label.find('\t')));
    text.replace("&&", "\x01").remove('&').replace('\x01', '&');
    return text.trimmed();
}

// The letter after a single "&", upper case; none when the label has no mnemonic.
QChar Mnemonic(const QString& label)
{
    for (qsizetype i = 0; i + 1 < label.size(); ++i) {
        if (label[i] == '&') {
            if (label[i + 1] != '&')
                return label[i + 1].toUpper();
            ++i;
        }
    }
    return {};
}

void AddLabels(const std::vector<MenuItemDef>& items, QStringList& labels)
{
    for (const MenuItemDef& item : items) {
        if (item.kind == MenuItemDef::Separator)
            continue;
        labels << PlainLabel(item.strLabel);
        AddLabels(item.children, labels);
    }
}

} // namespace

class TestHelpTopics : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { AfxSetResourceTables(&ProgramTables()); }

    void everyContextHasATopic()
    {
        QVERIFY2(QFileInfo(FABLOR_HELP_DOCS).isFile(), FABLOR_HELP_DOCS);
        std::map<QString, QString> topics;   // identifier -> page
        QVERIFY(ReadHelpIndex(topics));

        const std::map<DWORD, QString> contexts = AskedContexts();
        // The guide's 19 + 22 episodes, 4 steps, 5 information commands, Tip of the Day,
        // Exit, two bars; the main window, three dialogs, one message.
        QVERIFY(contexts.size() >= 57);
        QStringList missing;
        for (const auto& [dwContext, what] : contexts) {
            if (!topics.count(QString::number(dwContext)))
                missing << QString("%1 (%2)").arg(dwContext).arg(what);
        }
        QVERIFY2(missing.isEmpty(), qPrintable("no topic for " + missing.join(", ")));
        QCOMPARE(topics.at(QString::number(HID_BASE_RESOURCE + IDR_MAINFRAME)), "main.html");
    }

    // The topic of each command with a shortcut names that shortcut in its heading, as
    // "Next Episode (Ctrl+R)".
    void topicHeadingsNameTheShortcut_data()
    {
        QTest::addColumn<unsigned>("command");
        QTest::addColumn<QString>("key");
        for (const AcceleratorDef& accel : AcceleratorTable()) {
            QTest::addRow("%s for %u", qPrintable(KeyText(accel)), accel.nCommand)
                << accel.nCommand << KeyText(accel);
        }
    }

    void topicHeadingsNameTheShortcut()
    {
        QFETCH(unsigned, command);
        QFETCH(QString, key);
        const auto [page, anchor] = HelpTopicOf(QString::number(HID_BASE_COMMAND + command));
        QVERIFY2(!page.isEmpty(), "no topic");
        const QString heading = TopicHeading(page, anchor);
        QVERIFY2(heading.endsWith("(" + key + ")"),
                 qPrintable(page + "#" + anchor + ": " + heading));
    }

    // The overview's list of keys (the first cell of each row) holds the keys of the
    // accelerator table and the menu keys, no more and no fewer.
    void overviewListsTheShortcuts()
    {
        const QString table = TopicPart("main.html", "keys", "</table>");
        QVERIFY(!table.isEmpty());
        QStringList listed;
        for (const QRegularExpressionMatch& row :
             QRegularExpression("<tr><td>(.*?)</td>").globalMatch(table)) {
            for (const QRegularExpressionMatch& match :
                 QRegularExpression("<kbd>(.*?)</kbd>").globalMatch(row.captured(1)))
                listed << match.captured(1);
        }
        QStringList expected{"F10", "Shift+F10", "Menu"};
        for (const AcceleratorDef& accel : AcceleratorTable())
            expected << KeyText(accel);
        listed.sort();
        expected.sort();
        QCOMPARE(listed, expected);
    }

    // A function key, a Ctrl key or an Alt key that any topic names is one of the guide's:
    // an accelerator, the menu bar's F10, the window's Alt+F4, or the underlined letter of
    // a menu title or of a dialog's control. Other keys (Enter, Tab, the arrows) are the
    // dialogs' and menus' own.
    void topicsNameOnlyTheGuidesKeys()
    {
        QStringList keys{"F10", "Shift+F10", "Alt+F4"};
        for (const AcceleratorDef& accel : AcceleratorTable())
            keys << KeyText(accel);
        for (const MenuItemDef& title : LoadMenuResource(IDR_MAINFRAME))
            keys << QString("Alt+") + Mnemonic(QString::fromLatin1(title.strLabel));
        for (const DialogTemplate* pTemplate : {&TipOfDayTemplate(), &AboutBoxTemplate(),
                                                &OtherProgramsTemplate(), &SearchTemplate()}) {
            for (const DialogControl& control : pTemplate->controls) {
                const QChar letter = Mnemonic(QString::fromLatin1(control.pszText));
                if (!letter.isNull())
                    keys << QString("Alt+") + letter;
            }
        }
        const QRegularExpression guideKey(R"(^(F\d+|Ctrl\+.*|Alt\+.*|Shift\+F\d+)$)");
        QStringList unknown;
        const QDir folder(QStringLiteral(FABLOR_HELP_SOURCE_DIR));
        for (const QString& page : folder.entryList({"*.html"}, QDir::Files)) {
            for (const QRegularExpressionMatch& match :
                 QRegularExpression("<kbd>(.*?)</kbd>").globalMatch(TopicSource(page))) {
                const QString key = match.captured(1);
                if (guideKey.match(key).hasMatch() && !keys.contains(key))
                    unknown << page + ": " + key;
            }
        }
        QVERIFY2(unknown.isEmpty(), qPrintable("not a key of the guide: " + unknown.join(", ")));
    }

    // Every command of the menus, the pop-up menu and the toolbar, every title of a menu
    // and every episode is named in some topic.
    void topicsSpeakOfEveryCommand()
    {
        QStringList labels;
        AddLabels(LoadMenuResource(IDR_MAINFRAME), labels);
        for (const MenuItemDef& popup : LoadMenuResource(IDR_CONTEXT_MENU))
            AddLabels(popup.children, labels);
        for (const ToolbarButtonDef& button : ToolbarButtons()) {
            if (button.nCommand != 0)
                labels << QString::fromStdString(CommandTooltip(button.nCommand));
        }
        QVERIFY(labels.size() > 41);
        const QString text = AllTopicsText();
        QStringList missing;
        for (const QString& label : labels) {
            if (!text.contains(label))
                missing << label;
        }
        QVERIFY2(missing.isEmpty(), qPrintable("no topic names " + missing.join(", ")));
    }

    // The overview's toolbar section has a row for each button, in the toolbar's order:
    // its letters, where its picture is letters, and its tooltip.
    void toolbarButtonsInOrder()
    {
        QStringList rows;
        for (const QRegularExpressionMatch& row : QRegularExpression("<tr>(.*?)</tr>")
                 .globalMatch(TopicPart("main.html", "buttons", "</table>")))
            rows << ReadText(row.captured(1));
        qsizetype nRow = 0;
        for (const ToolbarButtonDef& button : ToolbarButtons()) {
            if (button.nCommand == 0)
                continue;
            QVERIFY2(nRow < rows.size(), "fewer rows than buttons");
            const QString row = rows[nRow++];
            const QString letters = QString::fromLatin1(button.pszImage);
            const QString tooltip = QString::fromStdString(CommandTooltip(button.nCommand));
            const bool bLetters = !letters.contains(QRegularExpression("[^A-Z]"));
            QVERIFY2((!bLetters || row.startsWith(letters + " ")) && row.contains(tooltip),
                     qPrintable(QString("\"%1\" for %2, %3").arg(row, letters, tooltip)));
        }
        QCOMPARE(nRow, rows.size());
    }

    // The overview's section on the pop-up menu names its items in their order.
    void popupMenuItemsInOrder()
    {
        const QString text = ReadText(TopicPart("main.html", "popup", "</ul>"));
        QVERIFY(!text.isEmpty());
        qsizetype at = 0;
        for (const MenuItemDef& popup : LoadMenuResource(IDR_CONTEXT_MENU)) {
            for (const MenuItemDef& item : popup.children) {
                if (item.kind == MenuItemDef::Separator)
                    continue;
                const QString label = PlainLabel(item.strLabel);
                at = text.indexOf(label, at);
                QVERIFY2(at >= 0, qPrintable(label + " is not named, or not in its place"));
                at += label.size();
            }
        }
    }

    // The switches of the guide's command line, as its usage text lists them, are each
    // named in the topics.
    void topicsSpeakOfEveryStartSwitch()
    {
        const std::optional<std::string> usage = InfoSwitchAnswer("/usr/bin/fablor", {"--help"});
        QVERIFY(usage);
        QStringList switches;
        for (const QString& line : QString::fromStdString(*usage).split('\n')) {
            if (line.startsWith("  -"))
                switches << line.trimmed().section(' ', 0, 0);
        }
        QVERIFY(switches.contains("-Embedding"));
        const QString text = AllTopicsText();
        QStringList missing;
        for (const QString& name : switches) {
            if (!text.contains(name))
                missing << name;
        }
        QVERIFY2(missing.isEmpty(), qPrintable("no topic names " + missing.join(", ")));
    }
};

QTEST_GUILESS_MAIN(TestHelpTopics)
#include "tst_help_topics.moc"
