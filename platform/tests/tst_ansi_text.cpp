// SPDX-License-Identifier: MIT
#include "ansi_text.h"

#include <QTest>

#include <set>
#include <string>

class TestAnsiText : public QObject
{
    Q_OBJECT

private slots:
    void byteDecodes_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<QByteArray>("utf8");
        QTest::newRow("nul") << 0x00 << QByteArray("\0", 1);
        QTest::newRow("ascii letter") << 0x41 << QByteArray("A");
        QTest::newRow("ampersand") << 0x26 << QByteArray("&");
        QTest::newRow("backslash") << 0x5C << QByteArray("\\");
        QTest::newRow("delete") << 0x7F << QByteArray("\x7F");
        QTest::newRow("euro, first of the table") << 0x80 << QByteArray("\xE2\x82\xAC");
        QTest::newRow("undefined 0x81") << 0x81 << QByteArray("\xC2\x81");
        QTest::newRow("low quote") << 0x82 << QByteArray("\xE2\x80\x9A");
        QTest::newRow("ellipsis") << 0x85 << QByteArray("\xE2\x80\xA6");
        QTest::newRow("undefined 0x8D") << 0x8D << QByteArray("\xC2\x8D");
        QTest::newRow("undefined 0x8F") << 0x8F << QByteArray("\xC2\x8F");
        QTest::newRow("undefined 0x90") << 0x90 << QByteArray("\xC2\x90");
        QTest::newRow("right single quote") << 0x92 << QByteArray("\xE2\x80\x99");
        QTest::newRow("em dash") << 0x97 << QByteArray("\xE2\x80\x94");
        QTest::newRow("trade mark") << 0x99 << QByteArray("\xE2\x84\xA2");
        QTest::newRow("undefined 0x9D") << 0x9D << QByteArray("\xC2\x9D");
        QTest::newRow("Y diaeresis, last of the table") << 0x9F << QByteArray("\xC5\xB8");
        QTest::newRow("no-break space, Latin-1 again") << 0xA0 << QByteArray("\xC2\xA0");
        QTest::newRow("e acute") << 0xE9 << QByteArray("\xC3\xA9");
        QTest::newRow("y diaeresis") << 0xFF << QByteArray("\xC3\xBF");
    }

    void byteDecodes()
    {
        QFETCH(int, byte);
        QFETCH(QByteArray, utf8);
        const std::string ansi(1, static_cast<char>(byte));
        QCOMPARE(QByteArray::fromStdString(AnsiToUtf8(ansi)), utf8);
        bool bLossless = false;
        QCOMPARE(Utf8ToAnsi(utf8.toStdString(), &bLossless), ansi);
        QVERIFY(bLossless);
    }

    void allBytesRoundTrip()
    {
        std::string all;
        for (int b = 0; b < 256; ++b)
            all += static_cast<char>(b);
        const std::string utf8 = AnsiToUtf8(all);

        // Distinct characters for distinct bytes: no two bytes share a decoding.
        std::set<std::string> seen;
        for (int b = 0; b < 256; ++b)
            seen.insert(AnsiToUtf8(all.substr(b, 1)));
        QCOMPARE(seen.size(), std::size_t(256));

        bool bLossless = false;
        QCOMPARE(Utf8ToAnsi(utf8, &bLossless), all);
        QVERIFY(bLossless);
    }

    void unmappableBecomesQuestionMark_data()
    {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QByteArray>("ansi");
        QTest::addColumn<bool>("lossless");
        QTest::newRow("plain text") << QByteArray("Tip & trick") << QByteArray("Tip & trick")
                                    << true;
        QTest::newRow("mixed table and Latin-1") << QByteArray("\xE2\x80\x9C" "caf\xC3\xA9"
                                                               "\xE2\x80\x9D")
                                                 << QByteArray("\x93" "caf\xE9\x94") << true;
        QTest::newRow("check mark, no byte") << QByteArray("a\xE2\x9C\x93" "b")
                                             << QByteArray("a?b") << false;
        QTest::newRow("C1 control the table replaces") << QByteArray("\xC2\x80")
                                                       << QByteArray("?") << false;
        QTest::newRow("four-byte character is one mark") << QByteArray("\xF0\x9F\x98\x80")
                                                         << QByteArray("?") << false;
        QTest::newRow("lone Latin-1 byte") << QByteArray("caf\xE9") << QByteArray("caf?")
                                           << false;
        QTest::newRow("truncated sequence is one mark") << QByteArray("\xE2\x82" "x")
                                                        << QByteArray("?x") << false;
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << QByteArray("??")
                                        << false;
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << QByteArray("???")
                                   << false;
        QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80")
                                       << QByteArray("????") << false;
        QTest::newRow("empty") << QByteArray() << QByteArray() << true;
    }

    void unmappableBecomesQuestionMark()
    {
        QFETCH(QByteArray, utf8);
        QFETCH(QByteArray, ansi);
        QFETCH(bool, lossless);
        bool bLossless = !lossless;
        QCOMPARE(QByteArray::fromStdString(Utf8ToAnsi(utf8.toStdString(), &bLossless)), ansi);
        QCOMPARE(bLossless, lossless);
        QCOMPARE(QByteArray::fromStdString(Utf8ToAnsi(utf8.toStdString())), ansi);
    }
};

QTEST_APPLESS_MAIN(TestAnsiText)
#include "tst_ansi_text.moc"
