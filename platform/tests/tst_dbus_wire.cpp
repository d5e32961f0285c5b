// SPDX-License-Identifier: MIT
// The message bus's wire form as the guide writes and reads it, and a probe that asks a
// real bus (Debian's dbus-daemon, started here) and never waits past its deadline.
#include "platform/bus/bus_probe.h"
#include "platform/bus/dbus_wire.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

using namespace std::chrono_literals;

CBusProbe::Deadline In(std::chrono::milliseconds span)
{
    return std::chrono::steady_clock::now() + span;
}

const DbusCall s_getId{"org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                       "GetId", {}};

DbusCall NameHasOwner(const char* pszName)
{
    return {"org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "NameHasOwner", {pszName}};
}

} // namespace

class TestDbusWire : public QObject
{
    Q_OBJECT

    // A bus of the test's own; its address, or empty.
    QString StartBus()
    {
        m_bus.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        if (!m_bus.waitForReadyRead(10000))
            return {};
        return QString::fromLatin1(m_bus.readLine()).trimmed();
    }

private slots:
    void addresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("socket");     // empty: none
        QTest::addColumn<bool>("abstract");
        QTest::newRow("path") << "unix:path=/run/user/1000/bus" << "/run/user/1000/bus" << false;
        QTest::newRow("with a guid") << "unix:path=/tmp/b,guid=12ab" << "/tmp/b" << false;
        QTest::newRow("abstract") << "unix:guid=1,abstract=/tmp/dbus-x" << "/tmp/dbus-x" << true;
        QTest::newRow("escaped") << "unix:path=/tmp/a%2cb%20c" << "/tmp/a,b c" << false;
        QTest::newRow("the first that is local")
            << "tcp:host=localhost,port=1;unix:path=/tmp/b" << "/tmp/b" << false;
        QTest::newRow("tcp alone") << "tcp:host=localhost,port=1" << "" << false;
        QTest::newRow("broken escape") << "unix:path=/tmp/a%2" << "" << false;
        QTest::newRow("empty path") << "unix:path=" << "" << false;
        QTest::newRow("nothing") << "" << "" << false;
    }

    void addresses()
    {
        QFETCH(QString, address);
        QFETCH(QString, socket);
        QFETCH(bool, abstract);
        const std::optional<DbusAddress> parsed = ParseDbusAddress(address.toStdString());
        QCOMPARE(parsed.has_value(), !socket.isEmpty());
        if (parsed) {
            QCOMPARE(QString::fromStdString(parsed->strSocket), socket);
            QCOMPARE(parsed->bAbstract, abstract);
        }
    }

    void authRequestNamesTheUser()
    {
        QCOMPARE(DbusAuthRequest(1000), std::string("\0AUTH EXTERNAL 31303030\r\n", 25));
    }

    // A call reads back as written, and no shorter piece of it reads at all.
    void callReadsBackWhole()
    {
        const std::vector<unsigned char> call = MarshalDbusCall(
            {"org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Get",
             {"org.a11y.Status", "IsEnabled"}},
            7);
        QCOMPARE(DbusMessageSize(call), std::optional<std::size_t>(call.size()));
        const std::optional<DbusReply> read = ParseDbusReply(call);
        QVERIFY(read);
        QVERIFY(!read->bError);
        QCOMPARE(read->nReplySerial, 0u);
        QCOMPARE(read->strFirst, std::optional<std::string>("org.a11y.Status"));
        for (std::size_t size = 0; size < call.size(); ++size)
            QVERIFY(!ParseDbusReply(std::span(call).first(size)));
    }

    // Answers of every kind from a real bus: a string, a boolean, an error.
    void asksARealBus()
    {
        const QString address = StartBus();
        QVERIFY2(!address.isEmpty(), "dbus-daemon did not start (Debian package dbus-daemon)");
        CBusProbe probe;
        QVERIFY(probe.Open(*ParseDbusAddress(address.toStdString()), In(10s)));
        const std::optional<DbusReply> id = probe.Call(s_getId, In(10s));
        QVERIFY(id && !id->bError);
        QCOMPARE(id->strFirst.value_or("").size(), 32u);
        const std::optional<DbusReply> owned = probe.Call(NameHasOwner("org.freedesktop.DBus"),
                                                          In(10s));
        QVERIFY(owned && owned->bFirst == true);
        const std::optional<DbusReply> absent = probe.Call(NameHasOwner("org.a11y.Bus"), In(10s));
        QVERIFY(absent && absent->bFirst == false);
        // Asked of a service that is not running, which the call never starts.
        const std::optional<DbusReply> error = probe.Call(
            {"org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", {}}, In(10s));
        QVERIFY(error && error->bError);
    }

    // A bus that is there and silent costs the deadline and no more; one that is not
    // there fails at once.
    void neverWaitsPastItsDeadline()
    {
        const QString address = StartBus();
        QVERIFY(!address.isEmpty());
        ::kill(pid_t(m_bus.processId()), SIGSTOP);
        QElapsedTimer timer;
        timer.start();
        CBusProbe stopped;
        const bool bOpened = stopped.Open(*ParseDbusAddress(address.toStdString()), In(300ms));
        const qint64 elapsed = timer.elapsed();
        ::kill(pid_t(m_bus.processId()), SIGCONT);
        QVERIFY(!bOpened);
        QVERIFY(stopped.TimedOut());
        QVERIFY2(elapsed >= 250 && elapsed < 5000, qPrintable(QString::number(elapsed)));

        QTemporaryDir folder;
        CBusProbe absent;
        QVERIFY(!absent.Open({folder.filePath("bus").toStdString()}, In(10s)));
        QVERIFY(!absent.TimedOut());
    }

    void cleanup()
    {
        m_bus.kill();
        m_bus.waitForFinished();
    }

private:
    QProcess m_bus;
};

QTEST_GUILESS_MAIN(TestDbusWire)
#include "tst_dbus_wire.moc"
