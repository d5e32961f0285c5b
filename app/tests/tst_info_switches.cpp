// SPDX-License-Identifier: MIT
#include "app/info_switches.h"

#include <QTest>

// Checks InfoSwitchAnswer, which takes the path the program was started by and its arguments, and
// gives a text for --help or --version or no value at all. The rows of answer_data reach answer
// one at a time, with an empty expected string standing for no value. The wording of the usage is
// tested apart, under another executable name. Nothing here needs an application object or a
// display.
class TestInfoSwitches : public QObject
{
    Q_OBJECT

private slots:
    void answer_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("answer");  // "usage", the version line, or empty

        QTest::newRow("no arguments") << QStringList{} << "";
        QTest::newRow("--help") << QStringList{"--help"} << "usage";
        QTest::newRow("--version") << QStringList{"--version"} << "fablor 2.0\n";
        // An argument that is no switch does not end the search.
        QTest::newRow("after a file") << QStringList{"notes.txt", "--version"}
                                      << "fablor 2.0\n";
        QTest::newRow("the first of the two") << QStringList{"--help", "--version"} << "usage";
        QTest::newRow("the program's own switches") << QStringList{"-help", "/help", "-version"}
                                                    << "";
        QTest::newRow("letter case counts") << QStringList{"--Help", "--VERSION"} << "";
        QTest::newRow("a longer word") << QStringList{"--helpful"} << "";
    }

    void answer()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, answer);
        std::vector<std::string> args;
        for (const QString& argument : arguments)
            args.push_back(argument.toStdString());

        const auto text = InfoSwitchAnswer("/usr/games/fablor", args);

        // A mismatch returns from the test here, so "usage" below is compared only when text holds
        // a value.
        QCOMPARE(text.has_value(), !answer.isEmpty());
        if (answer == "usage")
            QVERIFY(text->starts_with("Usage: fablor [-Embedding | -Automation] [FILE]\n"));
        else if (text)
            QCOMPARE(QString::fromStdString(*text), answer);
    }

    // The usage names every switch and file under the names this executable uses.
    void usageNamesSwitchesAndFiles()
    {
        // Directory and suffix both go: "/opt/x/guide.bin" must give "guide", also in guide.INI
        // and guide.HLP.
        const QString text = QString::fromStdString(*InfoSwitchAnswer("/opt/x/guide.bin",
                                                                      {"--help"}));
        QVERIFY2(text.startsWith("Usage: guide "), qPrintable(text));
        for (const char* name : {"FILE", "-Embedding", "-Automation", "--help", "--version",
                                 "zizi32dt/ep101.dat", "tips.txt", "$XDG_CONFIG_HOME/guide.INI",
                                 "~/.config", "guide.HLP"})
            QVERIFY2(text.contains(QLatin1String(name)), name);
        QVERIFY(text.endsWith('\n'));
        // The final newline leaves an empty last piece, which passes; the longest line allowed is
        // 79 characters.
        for (const QString& line : text.split('\n'))
            QVERIFY2(line.size() < 80, qPrintable(line));
    }
};

QTEST_APPLESS_MAIN(TestInfoSwitches)
#include "tst_info_switches.moc"
