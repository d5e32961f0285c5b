// SPDX-License-Identifier: MIT
// The topic on using the guide with a screen reader: in the built help's index and in its
// contents, and true to the program's own texts, which are what a screen reader says: the
// names of the main window and its page, the episode window's captions in their order,
// and the keys of the tip's controls.
#include "platform/commands/afx_types.h"
#include "platform/resources/string_table.h"
#include "res/dialog_templates.h"
#include "res/program_tables.h"
#include "res/resource_ids.h"

#include "help/tests/help_index.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

QString Source(const QString& name)
{
    QFile file(QStringLiteral(FABLOR_HELP_SOURCE_DIR) + "/" + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A section of the topic, from its heading to the next.
QString Section(const QString& id)
{
    const QString topic = Source("screenreader.html");
    const qsizetype start = topic.indexOf("<h2 id=\"" + id + "\">");
    return start < 0 ? QString() : topic.mid(start, topic.indexOf("<h2", start + 1) - start);
}

QString Text(const std::string& ansi)
{
    return QString::fromLatin1(ansi.c_str());
}

} // namespace

class TestHelpScreenReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { AfxSetResourceTables(&ProgramTables()); }

    void inTheIndexAndTheContents()
    {
        QCOMPARE(HelpTopicOf("screen-reader").first, "screenreader.html");
        QVERIFY(Source("fablor.qhp").contains("ref=\"screenreader.html\"/>"));
    }

    void namesTheMainWindowAsTheProgramDoes()
    {
        const std::string frame = LoadResString(IDR_MAINFRAME);
        const QString document = Text(LoadResString(AFX_IDS_UNTITLED));
        const QString caption = document + " - " + Text(frame.substr(0, frame.find('\n')));
        const QString section = Section("main");
        QVERIFY(section.contains("\"" + caption + "\""));
        QVERIFY(section.contains("page \"" + document + "\""));
        QVERIFY(section.contains("\"" + Text(LoadResString(AFX_IDS_IDLEMESSAGE)) + "\""));
        QVERIFY(Section("start").contains("\"" + Text(LoadResString(AFX_IDS_APP_TITLE)) + "\""));
    }

    // The captions, in the window's order, as the topic quotes them.
    void namesTheEpisodeCaptionsInOrder()
    {
        QStringList captions;
        for (const DialogControl& control : SearchTemplate().controls) {
            if (control.kind == ControlKind::LeftText && control.nID == IDC_STATIC)
                captions << QString::fromLatin1(control.pszText).trimmed();
        }
        QStringList quoted;
        for (const QRegularExpressionMatch& match :
             QRegularExpression("\"([^\"]+:)\"").globalMatch(Section("episode")))
            quoted << match.captured(1);
        QCOMPARE(quoted, captions);
    }

    // Each control of the tip with a mnemonic is named with its Alt key.
    void givesTheTipsKeys()
    {
        const QString section = Section("tip");
        for (const DialogControl& control : TipOfDayTemplate().controls) {
            const QString label = QString::fromLatin1(control.pszText);
            const qsizetype amp = label.indexOf('&');
            if (amp < 0)
                continue;
            const QString shown = QString(label).remove('&');
            const QString key = "Alt+" + label.mid(amp + 1, 1).toUpper();
            QVERIFY2(section.contains(shown) && section.contains("<kbd>" + key + "</kbd>"),
                     qPrintable(shown + ", " + key));
        }
    }
};

QTEST_GUILESS_MAIN(TestHelpScreenReader)
#include "tst_help_screen_reader.moc"
