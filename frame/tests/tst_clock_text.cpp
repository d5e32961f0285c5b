// SPDX-License-Identifier: MIT
#include "frame/clock_text.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cstdlib>
#include <ctime>

namespace {

std::time_t Utc(int year, int month, int day, int hour, int minute, int second)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return timegm(&tm);
}

// A locale of the test's own whose date and time formats differ from "C"'s in every
// character that matters, so a clock that follows the process locale shows. (The locales a
// machine happens to have, "C.UTF-8" among them, mostly write "%x" as "C" does.)
constexpr char kTestLocaleSource[] = R"(LC_CTYPE
copy "POSIX"
END LC_CTYPE
LC_COLLATE
copy "POSIX"
END LC_COLLATE
LC_NUMERIC
copy "POSIX"
END LC_NUMERIC
LC_MONETARY
copy "POSIX"
END LC_MONETARY
LC_MESSAGES
copy "POSIX"
END LC_MESSAGES
LC_TIME
abday "Sun";"Mon";"Tue";"Wed";"Thu";"Fri";"Sat"
day "Sunday";"Monday";"Tuesday";"Wednesday";"Thursday";"Friday";"Saturday"
abmon "Jan";"Feb";"Mar";"Apr";"May";"Jun";"Jul";"Aug";"Sep";"Oct";"Nov";"Dec"
mon "January";"February";"March";"April";"May";"June";"July";"August";"September";"October";"November";"December"
d_t_fmt "%Y-%m-%d %H.%M.%S"
d_fmt "%Y-%m-%d"
t_fmt "%H.%M.%S"
am_pm "AM";"PM"
t_fmt_ampm "%I.%M.%S %p"
END LC_TIME
)";
constexpr char kTestLocaleName[] = "fablor_clock_test";

} // namespace

class TestClockText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setenv("TZ", "UTC", 1);
        tzset();
        // The program runs in the user's locale; the clock must not follow it. The locale is
        // compiled here into a private folder, which needs no root and no locale installed.
        QVERIFY(m_locales.isValid());
        QFile source(m_locales.filePath("source"));
        QVERIFY(source.open(QIODevice::WriteOnly));
        QVERIFY(source.write(kTestLocaleSource) == qint64(sizeof kTestLocaleSource - 1));
        source.close();
        QProcess localedef;
        localedef.setProcessChannelMode(QProcess::MergedChannels);
        // Forced: the categories a clock never reads are left out, which localedef warns of.
        localedef.start("localedef", {"--force", "-i", source.fileName(), "-f", "ANSI_X3.4-1968",
                                      m_locales.filePath(kTestLocaleName)});
        QVERIFY2(localedef.waitForFinished(60000), qPrintable(localedef.errorString()));
        setenv("LOCPATH", qPrintable(m_locales.path()), 1);
        QVERIFY2(std::setlocale(LC_ALL, kTestLocaleName) != nullptr,
                 localedef.readAll().constData());
        // The fixture itself: the process locale writes the test's formats.
        char buffer[64];
        const std::time_t t = Utc(1996, 2, 5, 9, 5, 7);
        std::tm local{};
        QVERIFY(localtime_r(&t, &local) != nullptr);
        QCOMPARE(QString::fromLatin1(buffer, int(std::strftime(buffer, sizeof buffer,
                                                               "%x %X", &local))),
                 "1996-02-05 09.05.07");
    }

    void texts_data()
    {
        QTest::addColumn<qint64>("time");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("clock");
        QTest::newRow("morning keeps its leading zero")
            << qint64(Utc(1996, 2, 5, 9, 5, 7)) << "02/05/96" << "09:05:07";
        QTest::newRow("evening on the 24-hour clock")
            << qint64(Utc(1996, 2, 5, 21, 5, 7)) << "02/05/96" << "21:05:07";
        QTest::newRow("last second of a year")
            << qint64(Utc(1999, 12, 31, 23, 59, 59)) << "12/31/99" << "23:59:59";
        QTest::newRow("first second of the next")
            << qint64(Utc(1999, 12, 31, 23, 59, 59) + 1) << "01/01/00" << "00:00:00";
        QTest::newRow("this century") << qint64(Utc(2026, 12, 18, 14, 0, 0)) << "12/18/26"
                                      << "14:00:00";
    }

    void texts()
    {
        QFETCH(qint64, time);
        QFETCH(QString, date);
        QFETCH(QString, clock);
        QCOMPARE(QString::fromStdString(FormatClockText(time, kClockDateFormat)), date);
        QCOMPARE(QString::fromStdString(FormatClockText(time, kClockTimeFormat)), clock);
    }

    void followsTheLocalTimeZone()
    {
        setenv("TZ", "EST5", 1);
        tzset();
        const std::string text = FormatClockText(Utc(2000, 1, 1, 2, 0, 0), kClockTimeFormat);
        setenv("TZ", "UTC", 1);
        tzset();
        QCOMPARE(QString::fromStdString(text), "21:00:00");
    }

private:
    QTemporaryDir m_locales;
};

QTEST_APPLESS_MAIN(TestClockText)
#include "tst_clock_text.moc"
