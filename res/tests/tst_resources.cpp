// SPDX-License-Identifier: MIT
#include "platform/resources/string_table.h"
#include "res/episode_catalogue.h"
#include "res/program_tables.h"
#include "res/resource_ids.h"

#include <QTest>

namespace {

// A menu tree as lines: "label = id" for commands, "label {" ... "}" for pop-ups and
// "-" for separators, so a whole tree compares at once and a difference shows its place.
void Flatten(const std::vector<MenuItemDef>& items, QStringList& lines, const QString& indent)
{
    // A kind outside these three cases adds no line. The braces mark where a pop-up begins and
    // ends, so an item moved into a neighbouring pop-up changes the list even if its text stays
    // the same.
    for (const MenuItemDef& item : items) {
        const QString label = QString::fromStdString(item.strLabel);
        switch (item.kind) {
        case MenuItemDef::Separator:
            lines << indent + "-";
            break;
        case MenuItemDef::Command:
            lines << indent + label + " = " + QString::number(item.nID);
            break;
        case MenuItemDef::Popup:
            lines << indent + label + " {";
            // Children stand two blanks deeper: a command in "&View" inside "_POPUP_" gets four
            // blanks in front.
            Flatten(item.children, lines, indent + "  ");
            lines << indent + "}";
            break;
        }
    }
}

// Takes a menu's resource number and starts the recursion without indent. A number that has no
// menu gives an empty list.
QStringList Flatten(unsigned nMenu)
{
    QStringList lines;
    Flatten(LoadMenuResource(nMenu), lines, QString());
    return lines;
}

// The expected pop-up is built from the catalogue rather than written out, so the menu tests check
// that labels, identifiers and order agree with it. An entry whose season is neither 1 nor 2 gets
// no line here.
QStringList EpisodeLines(const QString& indent)
{
    QStringList lines;
    lines << indent + "&Episodes {";
    for (int season = 1; season <= 2; ++season) {
        lines << indent + "  Season &" + QString::number(season) + " {";
        // The whole catalogue is read once per season, so its entries need not be grouped by
        // season; within a season their order is kept.
        for (const EpisodeEntry& entry : EpisodeCatalogue())
            if (entry.nSeason == season)
                lines << indent + "    " + QString::fromStdString(EpisodeMenuLabel(entry))
                             + " = " + QString::number(entry.nCommandId);
        lines << indent + "  }";
    }
    lines << indent + "}";
    return lines;
}

// The text of the about item is a parameter because the two menus pad it differently: three blanks
// follow "F6" in the menu bar and five in the context menu.
QStringList HelpLines(const QString& indent, const QString& about)
{
    // Blanks after the key belong to the label and are compared too. Flatten adds one blank of its
    // own before "=", so "F4  = 4002" stands for a label ending in "F4 " and "F7 = 4004" for one
    // without padding.
    return {
        indent + "&Help {",
        indent + "  &Online Help\tF1         = 57670",
        indent + "  &Weasely Disclaimer\tF4  = 4002",
        indent + "  &More Program Info\tF5   = 4003",
        indent + "  " + about + " = 57664",
        indent + "  Tarnwick &Programs\tF7 = 4004",
        indent + "  &Tip of the Day\tF8      = 108",
        indent + "}",
    };
}

// Every command the program has: the routing table's identifiers.
QList<unsigned> AllCommands()
{
    // The fixed commands are spelled out as numbers, so a changed constant in the resource
    // identifiers shows up as a difference. Their order has no meaning, as the list is compared as
    // a set.
    QList<unsigned> ids{501, 502, 503, 504, 57665, 59392, 59393, 57670, 4002, 4003, 57664,
                        4004, 108};
    for (const EpisodeEntry& entry : EpisodeCatalogue())
        ids << entry.nCommandId;
    return ids;
}

// Adds to ids without clearing it. Separators and pop-ups give no identifier of their own, but the
// children of each item are searched, so the depth of a command does not matter. A command that
// appears twice counts once.
void CollectCommands(const std::vector<MenuItemDef>& items, QSet<unsigned>& ids)
{
    for (const MenuItemDef& item : items) {
        if (item.kind == MenuItemDef::Command)
            ids.insert(item.nID);
        CollectCommands(item.children, ids);
    }
}

// The menu items whose labels name a shortcut after "\t", as "menu: label" and command.
void CollectShortcutLabels(const std::vector<MenuItemDef>& items, const QString& menu,
                           QList<std::pair<QString, unsigned>>& labels)
{
    // The tab divides the label from its shortcut, so a command without one is passed over. The
    // menu name goes down unchanged: it tells which menu the label came from, not which pop-up.
    for (const MenuItemDef& item : items) {
        if (item.kind == MenuItemDef::Command && item.strLabel.find('\t') != std::string::npos)
            labels.append({menu + ": " + QString::fromStdString(item.strLabel), item.nID});
        CollectShortcutLabels(item.children, menu, labels);
    }
}

// Both menus are read because each holds label texts of its own. The prefix keeps equal labels
// apart, as in "menu bar: &Toolbar" and "context menu: &Toolbar".
QList<std::pair<QString, unsigned>> ShortcutLabels()
{
    QList<std::pair<QString, unsigned>> labels;
    CollectShortcutLabels(LoadMenuResource(IDR_MAINFRAME), "menu bar", labels);
    CollectShortcutLabels(LoadMenuResource(IDR_CONTEXT_MENU), "context menu", labels);
    return labels;
}

// The accelerator key a shortcut text names ("Ctrl+T", "F9"; blanks after it are padding);
// false for a text of another form.
bool ParseShortcut(QString text, unsigned& nVirtKey, bool& bControl)
{
    // The padding has to go first, or "F6   " would not read as a number after the "F".
    text = text.trimmed();
    bControl = text.startsWith("Ctrl+");
    if (bControl)
        text = text.mid(5);
    // The virtual key code of a capital letter is its character code, so "Ctrl+T" gives 'T' with
    // bControl set. A lone "F" is also taken here, as a letter and not as a function key.
    if (text.size() == 1 && text.at(0) >= 'A' && text.at(0) <= 'Z') {
        nVirtKey = text.at(0).unicode();
        return true;
    }
    bool bNumber = false;
    // bNumber stays false unless the rest after "F" is a whole number, so "F9x" and "Home" are
    // both turned down.
    const unsigned n = text.startsWith('F') ? text.mid(1).toUInt(&bNumber) : 0;
    // Function key codes follow one another: "F9" gives n = 9 and VK_F1 + 8. The value is stored
    // before the range check, so callers may use nVirtKey only when the result is true.
    nVirtKey = VK_F1 + n - 1;
    return bNumber && n >= 1 && n <= 24;
}

} // namespace

// Qt Test runs initTestCase first, which sets the tables that the lookups in the other slots read.
// A slot ending in _data fills the rows for the slot of the same name, which then runs once per
// row. Apart from the episodes, expected values are literals, so a change to the program's tables
// has to be repeated here on purpose.
class TestResources : public QObject
{
    Q_OBJECT

private slots:
    // Read as the platform reads them.
    void initTestCase() { AfxSetResourceTables(&ProgramTables()); }

    // The first pop-up and its last command share the label "E&xit"; only the command line carries
    // an identifier.
    void menuBar()
    {
        QStringList expected{
            "E&xit {",
            "  &Previous Episode\tCtrl+L = 501",
            "  &Next Episode\tCtrl+R = 502",
            "  Previous &Season\tCtrl+U = 503",
            "  Next Seas&on\tCtrl+D = 504",
            "  E&xit\tF9 = 57665",
            "}",
            "&View {",
            "  &Status Bar\tCtrl+S = 59393",
            "  &Toolbar\tCtrl+T = 59392",
            "}",
        };
        // Episodes come before Help here, while the context menu has them the other way round.
        expected << EpisodeLines("") << HelpLines("", "&About the F.B.L.\tF6   ");
        QCOMPARE(Flatten(IDR_MAINFRAME), expected);
    }

    // Everything lies inside one outer pop-up, so the shared parts are indented by two blanks and
    // the last line closes it. The toolbar item precedes the status bar item, unlike in the menu
    // bar.
    void contextMenu()
    {
        QStringList expected{
            "_POPUP_ {",
            "  &View {",
            "    &Toolbar\tCtrl+T = 59392",
            "    &Status Bar\tCtrl+S = 59393",
            "  }",
        };
        expected << HelpLines("  ", "&About the F.B.L.\tF6     ") << EpisodeLines("  ");
        // The jump commands stand directly in the outer pop-up, set off by separators, not in a
        // pop-up of their own as in the menu bar.
        expected << "  -"
                 << "  &Previous Episode\tCtrl+L = 501"
                 << "  &Next Episode\tCtrl+R = 502"
                 << "  Previous &Season\tCtrl+U = 503"
                 << "  Next Seas&on\tCtrl+D = 504"
                 << "  -"
                 << "  E&xit\tF9 = 57665"
                 << "}";
        QCOMPARE(Flatten(IDR_CONTEXT_MENU), expected);
    }

    // Loading a menu that does not exist must give an empty list that callers can walk.
    void unknownMenuIsEmpty()
    {
        QVERIFY(LoadMenuResource(129).empty());
    }

    // Only commands are compared, not picture names. The zeros are the separators, and 504 before
    // 503 is intended.
    void toolbarOrder()
    {
        QList<unsigned> order;
        for (const ToolbarButtonDef& button : ToolbarButtons())
            order << button.nCommand;
        const QList<unsigned> expected{57665, 57670, 4002, 4003, 57664, 4004, 108, 0,
                                       59392, 59393, 0, 501, 502, 504, 503};
        QCOMPARE(order, expected);
    }

    void accelerators_data()
    {
        QTest::addColumn<unsigned>("key");
        QTest::addColumn<bool>("control");
        QTest::addColumn<unsigned>("command");
        // The first pair names its type because the type of the list is deduced from it; the bare
        // braces after it could not supply one.
        for (auto [n, command] : {std::pair{1u, 57670u}, {4u, 4002u}, {5u, 4003u},
                                  {6u, 57664u}, {7u, 4004u}, {8u, 108u}, {9u, 57665u}})
            QTest::addRow("F%u", n) << VK_F1 + n - 1 << false << command;
        for (auto [letter, command] : {std::pair{'T', 59392u}, {'S', 59393u}, {'L', 501u},
                                       {'R', 502u}, {'U', 503u}, {'D', 504u}})
            QTest::addRow("Ctrl+%c", letter) << unsigned(letter) << true << command;
        // The near misses expect 0, the answer for no match. They show that Ctrl must agree in
        // both directions and that gaps between the function keys stay unassigned.
        QTest::newRow("F9 with Ctrl is nothing") << VK_F1 + 8 << true << 0u;
        QTest::newRow("T without Ctrl is nothing") << unsigned('T') << false << 0u;
        QTest::newRow("F10 is not in the table") << VK_F10 << false << 0u;
        QTest::newRow("F2 is not in the table") << VK_F1 + 1 << false << 0u;
    }

    void accelerators()
    {
        QFETCH(unsigned, key);
        QFETCH(bool, control);
        QFETCH(unsigned, command);
        QCOMPARE(FindAccelerator(key, control), command);
    }

    // The shortcut a label shows is the key that gives its command.
    void shortcutTextsMatchTheAccelerators_data()
    {
        // The row name shows the shortcut trimmed, as in "menu bar: &Toolbar | Ctrl+T", but the
        // test gets the label with its padding.
        QTest::addColumn<QString>("label");
        QTest::addColumn<unsigned>("command");
        for (const auto& [label, command] : ShortcutLabels())
            QTest::newRow(qPrintable(label.section('\t', 0, 0) + " | "
                                     + label.section('\t', 1).trimmed()))
                << label << command;
    }

    // "menu bar: E&xit\tF9" is cut to "F9", parsed to VK_F1 + 8 without Ctrl, and must find 57665.
    // The parse is verified first because the key means nothing after a failure.
    void shortcutTextsMatchTheAccelerators()
    {
        QFETCH(QString, label);
        QFETCH(unsigned, command);
        unsigned nVirtKey = 0;
        bool bControl = false;
        QVERIFY(ParseShortcut(label.section('\t', 1), nVirtKey, bControl));
        QCOMPARE(FindAccelerator(nVirtKey, bControl), command);
    }

    // And the other way round: no accelerator that the menus keep to themselves.
    void everyAcceleratorIsShownInTheMenus()
    {
        // Key and Ctrl are kept as a pair, since T alone and Ctrl+T are different shortcuts. A
        // label that does not parse adds nothing here; shortcutTextsMatchTheAccelerators fails for
        // it.
        QSet<std::pair<unsigned, bool>> shown;
        for (const auto& [label, command] : ShortcutLabels()) {
            unsigned nVirtKey = 0;
            bool bControl = false;
            if (ParseShortcut(label.section('\t', 1), nVirtKey, bControl))
                shown.insert({nVirtKey, bControl});
        }
        for (const AcceleratorDef& accel : AcceleratorTable())
            QVERIFY2(shown.contains({accel.nVirtKey, accel.bControl}),
                     qPrintable(QString::number(accel.nCommand)));
    }

    void ctrlAcceleratorsDoNotHighlightMenus()
    {
        // Seven function keys and six Ctrl letters make 13. An added entry must also be added to
        // the rows of accelerators_data, and the count is the reminder.
        QCOMPARE(AcceleratorTable().size(), std::size_t(13));
        for (const AcceleratorDef& accel : AcceleratorTable())
            QCOMPARE(accel.bNoInvert, accel.bControl);
    }

    void promptsAndTooltips_data()
    {
        QTest::addColumn<unsigned>("id");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("tooltip");
        // The u suffix is needed: the column is unsigned, and Qt Test refuses an int in it at run
        // time.
        QTest::newRow("108") << 108u << "Displays a Tip of the Day" << "Tip of the Day";
        QTest::newRow("501") << 501u << "Jump To Previous Episode" << "Previous Episode";
        QTest::newRow("502") << 502u << "Jump To Next Episode" << "Next Episode";
        QTest::newRow("503") << 503u << "Jump To First Episode of Previous Season"
                             << "Previous Season";
        QTest::newRow("504") << 504u << "Jump To First Episode of Next Season"
                             << "Next Season";
        QTest::newRow("4002") << 4002u << "Standard Weasely Disclaimer" << "Weasely Disclaimer";
        QTest::newRow("4003") << 4003u << "More Program Information" << "More Info";
        QTest::newRow("4004") << 4004u << "Other Programs From Tarnwick Inc."
                              << "Other Programs";
        QTest::newRow("57664") << 57664u << "About the Win32 Fablor" << "About the F.B.L.";
        QTest::newRow("57665") << 57665u << "Exit the Fablor" << "Exit the F.B.L.";
        QTest::newRow("57670") << 57670u << "F.B.L. Online Help System" << "Online Help";
        QTest::newRow("59392") << 59392u << "Show or hide the toolbar" << "Toggle ToolBar";
        QTest::newRow("59393") << 59393u << "Show or hide the status bar" << "Toggle StatusBar";
        // An episode has a prompt but an empty tooltip, and the blanks at the end of its prompt
        // are part of the text.
        QTest::newRow("episode: prompt only") << 1003u << "#103 The Glass Tide    " << "";
        // An identifier without a string gives two empty texts, not an error.
        QTest::newRow("no string") << 9999u << "" << "";
    }

    void promptsAndTooltips()
    {
        QFETCH(unsigned, id);
        QFETCH(QString, prompt);
        QFETCH(QString, tooltip);
        QCOMPARE(QString::fromStdString(CommandPrompt(id)), prompt);
        QCOMPARE(QString::fromStdString(CommandTooltip(id)), tooltip);
    }

    void shellStrings_data()
    {
        QTest::addColumn<unsigned>("id");
        QTest::addColumn<QString>("text");
        // Seven parts divided by newlines. The empty ones hold the places of those after them, so
        // none may be dropped.
        QTest::newRow("template") << 128u
                                  << "Morvane\n\nZIZI32\n\n\nDialog01.Document\nDialog Document";
        QTest::newRow("title") << 57344u << "Win32 Fablor";
        QTest::newRow("idle") << 57345u << "Win32 Fablor";
        QTest::newRow("caps") << 59137u << "CAP";
        QTest::newRow("num") << 59138u << "NUM";
        QTest::newRow("scroll") << 59139u << "SCR";
        QTest::newRow("date") << 104u << "Date";
        QTest::newRow("time") << 105u << "Time";
        QTest::newRow("untitled") << 61443u << "Tarnwick";
        QTest::newRow("size") << 61184u << "Change the window size";
        QTest::newRow("close") << 61190u
                               << "Close the active window and prompts to save the documents";
        QTest::newRow("task list") << 61203u << "Activate Task List";
        QTest::newRow("failed start") << 61700u << "Failed to create empty document.";
    }

    void shellStrings()
    {
        QFETCH(unsigned, id);
        QFETCH(QString, text);
        // QVERIFY leaves the function on a null pointer, so the dereference below is reached only
        // with a string. This also tells a missing string from an empty one.
        const std::string* found = FindResString(id);
        QVERIFY(found);
        QCOMPARE(QString::fromStdString(*found), text);
    }

    // Each command has its prompt, and each is reachable from the menu bar; the context
    // menu holds the same set.
    void everyCommandHasItsStringAndItem()
    {
        QSet<unsigned> bar;
        QSet<unsigned> context;
        CollectCommands(LoadMenuResource(IDR_MAINFRAME), bar);
        CollectCommands(LoadMenuResource(IDR_CONTEXT_MENU), context);
        const QList<unsigned> all = AllCommands();
        // Comparing sets for equality catches both a command missing from the menu and an item
        // whose command is not in the list.
        QCOMPARE(bar, QSet<unsigned>(all.begin(), all.end()));
        QCOMPARE(context, bar);
        for (unsigned id : all)
            QVERIFY2(!CommandPrompt(id).empty(), qPrintable(QString::number(id)));
        // Tooltips are asked only of toolbar commands, since episodes have none; the separators'
        // zero is skipped.
        for (const ToolbarButtonDef& button : ToolbarButtons())
            if (button.nCommand)
                QVERIFY(!CommandTooltip(button.nCommand).empty());
    }
};

// No application object is created, so tests added here must not need widgets, pixmaps or a
// display.
QTEST_APPLESS_MAIN(TestResources)
#include "tst_resources.moc"
