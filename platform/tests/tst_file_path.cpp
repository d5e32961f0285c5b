// SPDX-License-Identifier: MIT
// A path's folder, name and stem, and the help file beside the program. Paths are bytes:
// the rows with "\xE9" alone, which is no UTF-8, must come back byte for byte.
#include "platform/system/file_path.h"

#include <QTest>

// Runs SplitPath and HelpFilePath over tables of paths and compares each result byte by byte. Qt
// Test calls a test function once for each row its _data function adds, and QFETCH picks the row's
// columns by name, so a row must fill its columns in the order they were added. Inputs go from
// QByteArray to std::string and results come back the same way, so no text decoding can change a
// byte on the way.
class TestFilePath : public QObject
{
    Q_OBJECT

private slots:
    void split_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("stem");
        QTest::newRow("absolute") << QByteArray("/opt/fablor/fablor") << QByteArray("/opt/fablor")
                                  << QByteArray("fablor") << QByteArray("fablor");
        // Without a slash the folder is "." and not empty, so that folder, slash and name put
        // together still lead to the same file.
        QTest::newRow("bare name") << QByteArray("fablor.INI") << QByteArray(".")
                                   << QByteArray("fablor.INI") << QByteArray("fablor");
        // The slash is kept here: cutting "/fablor" before its last slash would leave an empty
        // folder, which no longer says root.
        QTest::newRow("file at the root") << QByteArray("/fablor") << QByteArray("/")
                                          << QByteArray("fablor") << QByteArray("fablor");
        QTest::newRow("relative") << QByteArray("../bin/fablor") << QByteArray("../bin")
                                  << QByteArray("fablor") << QByteArray("fablor");
        // Only a dot after the last slash can begin an extension; a search through the whole path
        // would cut at the dot of "v2.0".
        QTest::newRow("dot in a folder") << QByteArray("/opt/v2.0/fablor")
                                         << QByteArray("/opt/v2.0") << QByteArray("fablor")
                                         << QByteArray("fablor");
        QTest::newRow("last dot only") << QByteArray("/opt/fab.lor.x") << QByteArray("/opt")
                                       << QByteArray("fab.lor.x") << QByteArray("fab.lor");
        // A dot that opens the name begins no extension, or the stem would be empty.
        QTest::newRow("hidden file") << QByteArray("/home/me/.fablor") << QByteArray("/home/me")
                                     << QByteArray(".fablor") << QByteArray(".fablor");
        QTest::newRow("trailing dot") << QByteArray("/opt/fablor.") << QByteArray("/opt")
                                      << QByteArray("fablor.") << QByteArray("fablor");
        QTest::newRow("trailing slash") << QByteArray("/opt/fablor/") << QByteArray("/opt/fablor")
                                        << QByteArray() << QByteArray();
        // The escape ends at the g, which is no hex digit; a letter from a to f there would be
        // read into it.
        QTest::newRow("folder that is no UTF-8")
            << QByteArray("/tmp/st\xE9ge/fablor") << QByteArray("/tmp/st\xE9ge")
            << QByteArray("fablor") << QByteArray("fablor");
        QTest::newRow("name that is no UTF-8")
            << QByteArray("/tmp/f\xE9.bin") << QByteArray("/tmp") << QByteArray("f\xE9.bin")
            << QByteArray("f\xE9");
    }

    void split()
    {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, folder);
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, stem);
        const PathParts parts = SplitPath(path.toStdString());
        QCOMPARE(QByteArray::fromStdString(parts.strFolder), folder);
        QCOMPARE(QByteArray::fromStdString(parts.strName), name);
        QCOMPARE(QByteArray::fromStdString(parts.strStem), stem);
    }

    void helpFilePath_data()
    {
        QTest::addColumn<QByteArray>("program");
        QTest::addColumn<QByteArray>("helpFile");
        QTest::newRow("no extension") << QByteArray("/opt/fablor/fablor")
                                      << QByteArray("/opt/fablor/fablor.HLP");
        QTest::newRow("extension replaced") << QByteArray("/opt/fablor/fablor.bin")
                                            << QByteArray("/opt/fablor/fablor.HLP");
        QTest::newRow("dot in a folder") << QByteArray("/opt/v2.0/fablor")
                                         << QByteArray("/opt/v2.0/fablor.HLP");
        QTest::newRow("last dot only") << QByteArray("/opt/fablor/fab.lor.x")
                                       << QByteArray("/opt/fablor/fab.lor.HLP");
        // The stem is the whole ".fablor", so the new extension is added after it instead of
        // taking its place.
        QTest::newRow("hidden file") << QByteArray("/opt/fablor/.fablor")
                                     << QByteArray("/opt/fablor/.fablor.HLP");
        QTest::newRow("hidden file, bare") << QByteArray(".fablor") << QByteArray(".fablor.HLP");
        // SplitPath gives "." as the folder of a bare name, yet the help file must come back
        // without a "./" before it.
        QTest::newRow("bare name") << QByteArray("fablor") << QByteArray("fablor.HLP");
        QTest::newRow("folder that is no UTF-8") << QByteArray("/tmp/st\xE9ge/fablor")
                                                 << QByteArray("/tmp/st\xE9ge/fablor.HLP");
    }

    void helpFilePath()
    {
        QFETCH(QByteArray, program);
        QFETCH(QByteArray, helpFile);
        QCOMPARE(QByteArray::fromStdString(HelpFilePath(program.toStdString())), helpFile);
    }
};

QTEST_APPLESS_MAIN(TestFilePath)
#include "tst_file_path.moc"
