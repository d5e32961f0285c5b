// SPDX-License-Identifier: MIT
// The built help file has a topic for every help context the guide can ask for: the
// main window, each command with a prompt, each dialog on a numeric template, each message
// shown by its string. The contexts come from the program's own tables.
#include "afx_types.h"
#include "dialog_templates.h"
#include "program_tables.h"
#include "resource_ids.h"
#include "string_table.h"

#include <QFileInfo>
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
};

QTEST_GUILESS_MAIN(TestHelpTopics)
#include "tst_help_topics.moc"
