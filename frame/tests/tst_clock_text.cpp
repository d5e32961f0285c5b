// SPDX-License-Identifier: MIT
#include "clock_text.h"

#include <QTest>

#include <clocale>
#include <cstdlib>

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

} // namespace

class TestClockText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setenv("TZ", "UTC", 1);
        tzset();
        // The program runs in the user's locale; the clock must not follow it.
        std::setlocale(LC_ALL, "C.UTF-8");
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
};

QTEST_APPLESS_MAIN(TestClockText)
#include "tst_clock_text.moc"
