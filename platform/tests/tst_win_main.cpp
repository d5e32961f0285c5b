// SPDX-License-Identifier: MIT
// The entry point run in this process, on the offscreen platform: what the toolkit is
// given, and how a termination signal or an interrupt ends a start-up that is still in a
// dialog.
#include "platform/app/win_app.h"

#include <QApplication>
#include <QDialog>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <csignal>

namespace {

// Records what the toolkit made of the start, and goes no further.
class CProbeApp : public CWinApp
{
public:
    bool InitInstance() override
    {
        m_toolkitArguments = QCoreApplication::arguments();
        m_direction = QGuiApplication::layoutDirection();
        m_strStyle = QApplication::style()->name();
        m_strPlatform = QGuiApplication::platformName();
        return false;
    }

    QStringList m_toolkitArguments;
    Qt::LayoutDirection m_direction = Qt::LayoutDirectionAuto;
    QString m_strStyle;
    QString m_strPlatform;
};

// Raises the signal while a modal dialog runs inside start-up, before the main loop. A
// timer that keeps ending loops with status 3 stands in for a user who gives up, so a
// lost signal shows as status 3, not as a test that never ends.
class CSignalledApp : public CWinApp
{
public:
    explicit CSignalledApp(int nSignal) : m_nSignal(nSignal) {}

    bool InitInstance() override
    {
        auto* giveUp = new QTimer(qApp);
        QObject::connect(giveUp, &QTimer::timeout, [] { QCoreApplication::exit(3); });
        giveUp->start(3000);
        QDialog dialog;
        QTimer::singleShot(0, [this] { ::raise(m_nSignal); });
        dialog.exec();
        m_bDialogEnded = true;
        return true;
    }

    int m_nSignal;
    bool m_bDialogEnded = false;
};

int RunMain(QStringList arguments)
{
    arguments.prepend("/opt/fablor/fablor");
    std::vector<QByteArray> bytes;
    for (const QString& argument : arguments)
        bytes.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& argument : bytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    return AfxWinMain(int(bytes.size()), argv.data());
}

} // namespace

class TestWinMain : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        CProbeApp app;
        RunMain({});
        m_strDefaultStyle = app.m_strStyle;
        QCOMPARE(app.m_strPlatform, "offscreen");
    }

    // The toolkit's own options, had it seen them, would mirror the window, change its
    // style or platform, or take the next argument away from the program.
    void toolkitGetsNoArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("-reverse") << QStringList{"-reverse"};
        QTest::newRow("-qwindowtitle") << QStringList{"-qwindowtitle", "Hello"};
        QTest::newRow("-session") << QStringList{"-session", "X", "notes.txt"};
        QTest::newRow("-style") << QStringList{"-style", "windows"};
        QTest::newRow("-platform") << QStringList{"-platform", "minimal"};
        QTest::newRow("-display") << QStringList{"-display", ":213", "-Embedding"};
        QTest::newRow("-qwindowgeometry") << QStringList{"-qwindowgeometry", "10x10+0+0"};
    }

    void toolkitGetsNoArguments()
    {
        QFETCH(QStringList, arguments);
        CProbeApp app;
        QCOMPARE(RunMain(arguments), EXIT_FAILURE);
        QCOMPARE(app.m_toolkitArguments, QStringList{"/opt/fablor/fablor"});
        QCOMPARE(app.m_direction, Qt::LeftToRight);
        QCOMPARE(app.m_strStyle, m_strDefaultStyle);
        QCOMPARE(app.m_strPlatform, "offscreen");
        QStringList parsed;
        for (const std::string& argument : app.m_arguments)
            parsed << QString::fromStdString(argument);
        QCOMPARE(parsed, arguments);
    }

    void terminationSignalBeforeTheMainLoop_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGINT") << int(SIGINT);
    }

    void terminationSignalBeforeTheMainLoop()
    {
        QFETCH(int, signal);
        CSignalledApp app(signal);
        QCOMPARE(RunMain({}), 0);
        QVERIFY(app.m_bDialogEnded);
        QVERIFY(app.m_bSessionEnded);
    }

private:
    QString m_strDefaultStyle;
};

int main(int argc, char** argv)
{
    // As a terminal starts a program: interrupts are not ignored.
    std::signal(SIGINT, SIG_DFL);
    TestWinMain test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_win_main.moc"
