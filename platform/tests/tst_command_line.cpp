// SPDX-License-Identifier: MIT
#include "platform/startup/command_line.h"

#include <QTest>

// Each row of parse_data holds one argument list and the three results that parse compares after a
// single run of the parser.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("showSplash");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("fileName");

        QTest::newRow("no arguments") << QStringList{} << true << false << "";
        QTest::newRow("/Embedding") << QStringList{"/Embedding"} << false << false << "";
        QTest::newRow("-Embedding") << QStringList{"-Embedding"} << false << false << "";
        QTest::newRow("/Automation") << QStringList{"/Automation"} << false << false << "";
        QTest::newRow("-Automation") << QStringList{"-Automation"} << false << false << "";
        // Switch names match by exact case: "/embedding" is still taken as a switch, so it opens
        // no file, but it leaves the splash on.
        QTest::newRow("embedding: wrong case") << QStringList{"/embedding"} << true << false
                                              << "";
        QTest::newRow("AUTOMATION: wrong case") << QStringList{"-AUTOMATION"} << true << false
                                               << "";
        // Parsing goes on after the file name is found. "/x" has no second slash and counts as a
        // switch, and "-Automation" in last place still turns the splash off.
        QTest::newRow("switch anywhere") << QStringList{"a.txt", "/x", "-Automation"} << false
                                         << true << "a.txt";
        QTest::newRow("unknown switch") << QStringList{"/Verbose"} << true << false << "";
        QTest::newRow("plain argument") << QStringList{"guide.doc"} << true << true
                                        << "guide.doc";
        QTest::newRow("first plain argument wins") << QStringList{"one", "two"} << true << true
                                                   << "one";
        QTest::newRow("print switch opens its file") << QStringList{"/p", "guide.doc"} << true
                                                     << true << "guide.doc";
        // The file is the first plain argument; "printer" comes second and is ignored.
        QTest::newRow("print-to switch") << QStringList{"-pt", "guide.doc", "printer"} << true
                                         << true << "guide.doc";
        QTest::newRow("dde switch") << QStringList{"/dde"} << true << false << "";
        QTest::newRow("bare dash is a switch") << QStringList{"-"} << true << false << "";
        QTest::newRow("bare slash is a switch") << QStringList{"/"} << true << false << "";
        // A second slash tells a path from a switch: "/home/me/notes.txt" has one, "/Verbose" has
        // none.
        QTest::newRow("absolute path") << QStringList{"/home/me/notes.txt"} << true << true
                                       << "/home/me/notes.txt";
        QTest::newRow("absolute path, then a switch")
            << QStringList{"/tmp/a", "/Embedding"} << false << true << "/tmp/a";
        // The second slash may follow the first directly.
        QTest::newRow("root folder's file") << QStringList{"//x"} << true << true << "//x";
        // The second slash makes a path only where the argument also begins with a slash. The text
        // differs from "-Embedding" as a whole, so the splash stays on.
        QTest::newRow("slash after a dash stays a switch")
            << QStringList{"-Embedding/x"} << true << false << "";
        QTest::newRow("empty argument names no file") << QStringList{""} << true << false << "";
        // An empty argument does not take the place of the first plain one, so "two" is still
        // found.
        QTest::newRow("empty argument, then a file") << QStringList{"", "two"} << true << true
                                                     << "two";
        QTest::newRow("file, then an empty argument") << QStringList{"one", ""} << true << true
                                                      << "one";
        QTest::newRow("double-dash word is a switch") << QStringList{"--verbose"} << true
                                                      << false << "";
    }

    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, showSplash);
        QFETCH(bool, open);
        QFETCH(QString, fileName);

        // Holds the arguments alone, without a program name in front, because the parser gets the
        // list exactly as the row gives it.
        std::vector<std::string> args;
        for (const QString& argument : arguments)
            args.push_back(argument.toStdString());
        // A new object for each row, so that its starting values (splash on, no file) are part of
        // what the rows check.
        CCommandLineInfo info;
        ParseCommandLine(info, args);
        QCOMPARE(info.m_bShowSplash, showSplash);
        // Tells FileOpen from everything else; which other command is set does not matter here.
        QCOMPARE(info.m_nShellCommand == CCommandLineInfo::FileOpen, open);
        QCOMPARE(QString::fromStdString(info.m_strFileName), fileName);
    }
};

QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
