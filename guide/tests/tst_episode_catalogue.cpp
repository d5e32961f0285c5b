// SPDX-License-Identifier: MIT
#include "guide/episode_navigation.h"
#include "guide/episode_selection.h"
#include "res/episode_catalogue.h"

#include <QSet>
#include <QTest>

namespace {

// Checks the episode catalogue against its numbering, label and navigation rules, with no window
// and no record file involved. Rows with hand-written values stand beside loops that apply the
// same rules to every entry from command 1002 to 1042. The label and prompt helpers dereference
// the entry they look up at once, so they take only identifiers that the catalogue holds. Qt Test
// runs a slot once for each row that the matching _data slot adds. No state passes from one test
// to the next.
QString Label(unsigned nID)
{
    return QString::fromStdString(EpisodeMenuLabel(*FindEpisodeEntry(nID)));
}

QString Prompt(unsigned nID)
{
    return QString::fromStdString(EpisodePrompt(*FindEpisodeEntry(nID)));
}

} // namespace

class TestEpisodeCatalogue : public QObject
{
    Q_OBJECT

private slots:
    // The rows stand where the rules change: both ends of the range, the two sides of the season
    // break, and the opener, whose label carries two production numbers.
    void recordFileNumbers_data()
    {
        QTest::addColumn<unsigned>("id");
        QTest::addColumn<int>("season");
        QTest::addColumn<QString>("production");
        QTest::addColumn<int>("record");
        QTest::newRow("opener") << 1002u << 1 << "#101/102" << 101;
        QTest::newRow("second") << 1003u << 1 << "#103" << 103;
        QTest::newRow("last of season 1") << 1020u << 1 << "#120" << 120;
        QTest::newRow("first of season 2") << 1021u << 2 << "#121" << 201;
        QTest::newRow("middle of season 2") << 1035u << 2 << "#135" << 215;
        QTest::newRow("last") << 1042u << 2 << "#142" << 222;
    }

    void recordFileNumbers()
    {
        QFETCH(unsigned, id);
        QFETCH(int, season);
        QFETCH(QString, production);
        QFETCH(int, record);
        const EpisodeEntry* entry = FindEpisodeEntry(id);
        // A failed QVERIFY returns from the test, so the lines below never dereference a null
        // entry.
        QVERIFY(entry);
        QCOMPARE(entry->nCommandId, id);
        QCOMPARE(entry->nSeason, season);
        QCOMPARE(QString(entry->pszProductionLabel), production);
        QCOMPARE(entry->nRecordFileNumber, record);
    }

    void everyEntryFollowsTheNumberingRules()
    {
        QCOMPARE(EpisodeCatalogue().size(), std::size_t(41));
        unsigned expected = kFirstEpisodeCommand;
        for (const EpisodeEntry& entry : EpisodeCatalogue()) {
            // Counting up from the first command also proves that the entries are in ascending
            // order, with no gap and no duplicate.
            QCOMPARE(unsigned(entry.nCommandId), expected++);
            const int production = entry.nCommandId - 900;
            QCOMPARE(entry.nSeason, entry.nCommandId < kFirstSeason2Command ? 1 : 2);
            // The plain rule would give "#102" for the opener, which is labelled "#101/102";
            // recordFileNumbers checks that label.
            if (entry.nCommandId != kFirstEpisodeCommand)
                QCOMPARE(QString(entry.pszProductionLabel), "#" + QString::number(production));
            // Season 1 files carry the production number, so 1003 gives 103, but the opener uses
            // 101 and not 102. Season 2 files count from 201: 1021 - 820 = 201 and 1042 - 820 =
            // 222.
            QCOMPARE(entry.nRecordFileNumber,
                     entry.nSeason == 1 ? (entry.nCommandId == 1002 ? 101 : production)
                                        : entry.nCommandId - 820);
        }
    }

    void noEntryOutsideTheRange()
    {
        QVERIFY(!FindEpisodeEntry(kNoEpisodeCommand));
        // 1043 lies directly past the last command, so an upper bound taken one too far shows
        // here.
        QVERIFY(!FindEpisodeEntry(1043));
        QVERIFY(!FindEpisodeEntry(0));
    }

    // The trailing blanks are part of the expected text: a change in the padding fails a row even
    // when the words still match.
    void labelsAndPrompts_data()
    {
        QTest::addColumn<unsigned>("id");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("opener: second number's last digit, prompt with one blank")
            << 1002u << "#101/10&2 First Harbor  " << "#101/102 First Harbor ";
        QTest::newRow("digit mnemonic") << 1003u << "#10&3 The Glass Tide    "
                                        << "#103 The Glass Tide    ";
        QTest::newRow("#110 takes its 0") << 1010u << "#11&0 Tessera           "
                                          << "#110 Tessera           ";
        QTest::newRow("letter mnemonic") << 1012u << "#112 &Brine and Iron    "
                                         << "#112 Brine and Iron    ";
        QTest::newRow("season 2 digit") << 1021u << "#12&1 The Tidewright         "
                                        << "#121 The Tidewright        ";
        QTest::newRow("season 2 letter") << 1042u << "#142 &Vigil's End            "
                                         << "#142 Vigil's End           ";
    }

    void labelsAndPrompts()
    {
        QFETCH(unsigned, id);
        QFETCH(QString, label);
        QFETCH(QString, prompt);
        QCOMPARE(Label(id), label);
        QCOMPARE(Prompt(id), prompt);
    }

    // Widths and mnemonics for all 41: a too-long title or a clash in a submenu shows here.
    void everyLabelFitsItsSeason()
    {
        // Indexed by season number, so slot 0 stays empty. The same mnemonic may occur once in
        // each season, but not twice in one.
        QSet<QChar> mnemonics[3];
        for (const EpisodeEntry& entry : EpisodeCatalogue()) {
            const QString label = Label(entry.nCommandId);
            const QString prompt = Prompt(entry.nCommandId);
            QCOMPARE(label.count('&'), 1);
            const QString visible = QString(label).remove('&');
            // The ampersand is a marker and takes no width, so it is removed first: "#103 The
            // Glass Tide" has 19 characters and needs 4 blanks to reach 23.
            QCOMPARE(visible.size(), entry.nSeason == 1 ? 23 : 28);
            QVERIFY2(visible.endsWith(' '), qPrintable(label));
            QVERIFY(prompt.endsWith(' '));
            // The opener's prompt ends in a single blank and has 22 characters, so the width rule
            // leaves it out. In season 2 the prompt is one blank shorter than the label, 27
            // against 28, hence a prefix test and not equality.
            if (entry.nCommandId != kFirstEpisodeCommand) {
                QCOMPARE(prompt.size(), entry.nSeason == 1 ? 23 : 27);
                QVERIFY(visible.startsWith(prompt));
            }
            // Upper case, because menu mnemonics ignore case and "&b" would clash with "&B".
            const QChar mnemonic = label.at(label.indexOf('&') + 1).toUpper();
            QVERIFY(mnemonic.isLetterOrNumber());
            QVERIFY2(!mnemonics[entry.nSeason].contains(mnemonic), qPrintable(label));
            mnemonics[entry.nSeason].insert(mnemonic);
            // Digits for the first ten of each season, a letter of the title after.
            const int position = entry.nCommandId - (entry.nSeason == 1 ? 1002 : 1021);
            // Ten consecutive numbers end in ten different digits: commands 1002 to 1011 use 2 to
            // 9, then 0 and 1. From the eleventh on a digit would repeat.
            QCOMPARE(mnemonic.isDigit(), position < 10);
            // The letter must come from the title: in "#112 &Brine and Iron" the ampersand is at
            // index 5, just past the four-character number and its blank.
            if (!mnemonic.isDigit())
                QVERIFY(label.indexOf('&') >= QString(entry.pszProductionLabel).size() + 1);
        }
    }

    // 1001 is one below the first command, so NextEpisodeCommand reaches 1002 from it by plain
    // addition.
    void selectionStartsBeforeTheFirstEpisode()
    {
        EpisodeSelection selection;
        QCOMPARE(selection.nCommandId, 1001);
        QCOMPARE(selection.nRecordFileNumber, 0);
        selection.Select(*FindEpisodeEntry(1021));
        QCOMPARE(selection.nCommandId, 1021);
        QCOMPARE(selection.nRecordFileNumber, 201);
    }

    // The season column holds the command that OtherSeasonCommand gives, not a season number.
    void navigation_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("season");
        // The rows beside each end show an end taken one step too early: the second
        // episode must go back to the first, the last but one on to the last.
        QTest::newRow("no episode yet") << 1001 << 1002 << 1042 << 1021;
        QTest::newRow("first wraps back to last") << 1002 << 1003 << 1042 << 1021;
        QTest::newRow("second goes back to first") << 1003 << 1004 << 1002 << 1021;
        QTest::newRow("inside season 1") << 1010 << 1011 << 1009 << 1021;
        // Next and previous cross the season break like any other step, 1020 to 1021 and back.
        QTest::newRow("end of season 1") << 1020 << 1021 << 1019 << 1021;
        QTest::newRow("start of season 2") << 1021 << 1022 << 1020 << 1002;
        QTest::newRow("inside season 2") << 1035 << 1036 << 1034 << 1002;
        QTest::newRow("last but one goes on to last") << 1041 << 1042 << 1040 << 1002;
        QTest::newRow("last wraps on to first") << 1042 << 1002 << 1041 << 1002;
    }

    void navigation()
    {
        QFETCH(int, before);
        QFETCH(int, next);
        QFETCH(int, previous);
        QFETCH(int, season);
        QCOMPARE(NextEpisodeCommand(before), next);
        QCOMPARE(PreviousEpisodeCommand(before), previous);
        QCOMPARE(OtherSeasonCommand(before), season);
    }
};

QTEST_APPLESS_MAIN(TestEpisodeCatalogue)
#include "tst_episode_catalogue.moc"
