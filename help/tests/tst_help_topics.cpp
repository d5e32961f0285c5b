// SPDX-License-Identifier: MIT
// The built help file has a topic for every help context the guide can ask for: the
// main window, each command with a prompt, each dialog on a numeric template, each message
// shown by its string; and the keys the topics name are the keys of the accelerator
// table. The contexts and keys come from the program's own tables.
#include "platform/commands/afx_types.h"
#include "platform/resources/accelerator_table.h"
#include "platform/resources/string_table.h"
#include "res/dialog_templates.h"
#include "res/program_tables.h"
#include "res/resource_ids.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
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

// The page and section of the topic with this identifier in the built help.
std::pair<QString, QString> TopicOf(DWORD dwContext)
{
    std::pair<QString, QString> topic;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "topic");
        db.setDatabaseName(FABLOR_HELP_DOCS);
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        if (db.open()) {
            QSqlQuery query(db);
            query.prepare("SELECT FileNameTable.Name, IndexTable.Anchor FROM IndexTable JOIN "
                          "FileNameTable ON FileNameTable.FileId = IndexTable.FileId "
                          "WHERE IndexTable.Identifier = ?");
            query.addBindValue(QString::number(dwContext));
            if (query.exec() && query.next())
                topic = {query.value(0).toString(), query.value(1).toString()};
        }
    }
    QSqlDatabase::removeDatabase("topic");
    return topic;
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
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "docs");
            db.setDatabaseName(FABLOR_HELP_DOCS);
            db.setConnectOptions("QSQLITE_OPEN_READONLY");
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec("SELECT IndexTable.Identifier, FileNameTable.Name FROM IndexTable "
                               "JOIN FileNameTable ON FileNameTable.FileId = IndexTable.FileId"));
            while (query.next())
                topics[query.value(0).toString()] = query.value(1).toString();
        }
        QSqlDatabase::removeDatabase("docs");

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
        const auto [page, anchor] = TopicOf(HID_BASE_COMMAND + command);
        QVERIFY2(!page.isEmpty(), "no topic");
        const QString heading = TopicHeading(page, anchor);
        QVERIFY2(heading.endsWith("(" + key + ")"),
                 qPrintable(page + "#" + anchor + ": " + heading));
    }

    // The overview's list of keys holds the keys of the accelerator table and the two
    // menu keys, no more and no fewer.
    void overviewListsTheShortcuts()
    {
        const QString source = TopicSource("main.html");
        const qsizetype start = source.indexOf("<h2 id=\"keys\">");
        QVERIFY(start >= 0);
        const QString table = source.mid(start, source.indexOf("</table>", start) - start);
        QStringList listed;
        for (const QRegularExpressionMatch& match :
             QRegularExpression("<kbd>(.*?)</kbd>").globalMatch(table))
            listed << match.captured(1);
        QStringList expected{"F10", "Shift+F10"};
        for (const AcceleratorDef& accel : AcceleratorTable())
            expected << KeyText(accel);
        listed.sort();
        expected.sort();
        QCOMPARE(listed, expected);
    }
};

QTEST_GUILESS_MAIN(TestHelpTopics)
#include "tst_help_topics.moc"
