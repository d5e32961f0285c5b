// SPDX-License-Identifier: MIT
#include "platform/commands/cmd_target.h"

#include <QTest>

#include <vector>

namespace {

// A base that handles 10 and the range 20-29, and a derived class that takes 10 over
// and adds 30 with its own update handler. The recorded names tell which member ran.
class CBase : public CCmdTarget
{
public:
    // Shared by the handlers of both classes, since CDerived inherits it. Command handlers append
    // here and OnUpdateThirty does not, so an empty list proves that no command handler ran.
    std::vector<std::string> m_calls;

    void OnTen() { m_calls.push_back("base 10"); }
    void OnRange(UINT nID) { m_calls.push_back("range " + std::to_string(nID)); }

    DECLARE_MESSAGE_MAP()
};

class CDerived : public CBase
{
public:
    void OnTen() { m_calls.push_back("derived 10"); }
    void OnThirty() { m_calls.push_back("derived 30"); }
    // Sets the check mark and leaves Enable alone, which is why the row for 30 in updateStates
    // expects enabled to stay at -1.
    void OnUpdateThirty(CCmdUI& cmdUI) { cmdUI.SetCheck(1); }

    DECLARE_MESSAGE_MAP()
};

// OnTen is not virtual, so the maps alone decide which one runs. Id 10 stands in both maps: the
// result "derived 10" shows that the derived map is searched before the base map.
IMPLEMENT_MESSAGE_MAP(CBase, CCmdTarget,
    OnCommand<&CBase::OnTen>(10),
    OnCommandRange<&CBase::OnRange>(20, 29))

IMPLEMENT_MESSAGE_MAP(CDerived, CBase,
    OnCommand<&CDerived::OnTen>(10),
    OnCommand<&CDerived::OnThirty>(30),
    OnUpdateCommandUI<&CDerived::OnUpdateThirty>(30))

class CRecordingCmdUI final : public CCmdUI
{
public:
    using CCmdUI::CCmdUI;
    // The bool becomes 1 or 0 in an int, which keeps -1 free to mean that the call was not made.
    void Enable(bool bOn) override { m_enabled = bOn; }
    void SetCheck(int nCheck) override { m_checked = nCheck; }
    void SetText(const std::string&) override {}

    int m_enabled = -1;  // -1: never told
    int m_checked = -1;
};

} // namespace

// Qt Test runs a slot once for each row of the slot named like it with _data added, so both names
// must change together, and so must the column names in addColumn and QFETCH.
class TestCmdTarget : public QObject
{
    Q_OBJECT

private slots:
    void commandRunsTheMostDerivedHandler_data()
    {
        QTest::addColumn<UINT>("id");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QString>("call");
        QTest::newRow("derived replaces base") << 10u << true << "derived 10";
        QTest::newRow("range start") << 20u << true << "range 20";
        QTest::newRow("range end") << 29u << true << "range 29";
        QTest::newRow("derived only") << 30u << true << "derived 30";
        // Id 30 has a handler of its own, so 31 is the first id above the range that neither map
        // lists.
        QTest::newRow("just past the range") << 31u << false << "";
        QTest::newRow("unknown") << 0u << false << "";
    }

    void commandRunsTheMostDerivedHandler()
    {
        QFETCH(UINT, id);
        QFETCH(bool, handled);
        QFETCH(QString, call);
        CDerived target;
        QCOMPARE(target.OnCmdMsg(id), handled);
        // An empty call means an empty list, not a list holding one empty string. Comparing whole
        // lists also catches a handler that runs twice or a base handler that runs as well.
        const std::vector<std::string> expected =
            call.isEmpty() ? std::vector<std::string>{}
                           : std::vector<std::string>{call.toStdString()};
        QCOMPARE(target.m_calls, expected);
    }

    void probeFindsWithoutRunning()
    {
        CDerived target;
        // 25 lies inside 20-29, so the probe reports a handler although OnRange must not run.
        QVERIFY(target.OnCmdMsg(25, nullptr, true));
        QVERIFY(!target.OnCmdMsg(31, nullptr, true));
        QVERIFY(target.m_calls.empty());
    }

    void updateStates_data()
    {
        QTest::addColumn<UINT>("id");
        QTest::addColumn<int>("enabled");
        QTest::addColumn<int>("checked");
        // An update handler decides alone; a command handler alone enables; nothing
        // at all disables.
        QTest::newRow("update handler") << 30u << -1 << 1;
        QTest::newRow("command handler only") << 10u << 1 << -1;
        QTest::newRow("range command only") << 22u << 1 << -1;
        QTest::newRow("no handler") << 99u << 0 << -1;
    }

    void updateStates()
    {
        QFETCH(UINT, id);
        QFETCH(int, enabled);
        QFETCH(int, checked);
        CDerived target;
        CRecordingCmdUI cmdUI(id);
        // For 22 the probe finds a command handler and enables (1); for 99 it finds nothing and
        // disables (0).
        cmdUI.DoUpdate(target);
        QCOMPARE(cmdUI.m_enabled, enabled);
        QCOMPARE(cmdUI.m_checked, checked);
        QVERIFY(target.m_calls.empty());
    }
};

QTEST_APPLESS_MAIN(TestCmdTarget)
#include "tst_cmd_target.moc"
