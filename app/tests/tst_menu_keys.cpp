// SPDX-License-Identifier: MIT
// The menu bar from the keyboard on a real X display without a window manager: the title
// that F10 highlights is seen highlighted, as each style draws it, and the message pane
// is empty while a title is highlighted, as it is for any item without a prompt.
#include "testlib/app_fixture.h"
#include "testlib/x11_test.h"

#include "platform/bars/status_bar.h"

#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>

#include <memory>

namespace {

// The guide without its start-up windows, its main window on the screen with the keyboard,
// and the pointer on its page, away from the menu bar.
bool StartWithTheKeyboard(AppFixture& fixture)
{
    if (!fixture.Start({"-Embedding"}) || !QTest::qWaitForWindowExposed(fixture.Frame()))
        return false;
    if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == fixture.Frame(); }))
        return false;
    const QWidget& view = *fixture.Frame()->GetActiveView();
    MovePointerOnDisplay(view.mapToGlobal(view.rect().center()));
    return true;
}

QString HighlightedTitle(const QMenuBar& bar)
{
    return bar.activeAction() ? bar.activeAction()->text() : QString();
}

QString OpenedMenu()
{
    const auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return popup ? popup->title() : QString();
}

// The menu bar's first title as the display shows it now.
QImage FirstTitle(const QMenuBar& bar)
{
    const QRect title = bar.actionGeometry(bar.actions().first());
    const QPoint corner = bar.mapToGlobal(title.topLeft());
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, corner.x(), corner.y(), title.width(), title.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestMenuKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        FABLOR_SKIP_WITHOUT_X11();
        m_style = QApplication::style()->name();
    }

    void cleanup() { QApplication::setStyle(m_style); }

    // F10 puts the menu bar in its keyboard mode with the first title highlighted and no
    // menu open: that title must look other than it does before F10, whether the style
    // raises it or fills it with the highlight. A style that draws the keyboard mode as
    // nothing at all fails here.
    void f10HighlightsTheTitle_data()
    {
        QTest::addColumn<QString>("style");     // empty: the one the desktop's theme gives
        QTest::newRow("Fusion") << "Fusion";
        QTest::newRow("Windows") << "Windows";
        QTest::newRow("desktop theme") << "";
    }

    void f10HighlightsTheTitle()
    {
        QFETCH(QString, style);
        if (style.isEmpty() && qEnvironmentVariable("QT_QPA_PLATFORMTHEME") == "gtk3"
            && !QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath)
                                  + "/platformthemes/libqgtk3.so"))
            QSKIP("no GTK platform theme here (Debian package qt6-gtk-platformtheme)");
        if (!style.isEmpty())
            QApplication::setStyle(style);
        AppFixture fixture;
        QVERIFY(StartWithTheKeyboard(fixture));
        QMenuBar& bar = *fixture.Frame()->menuBar();
        const QImage before = FirstTitle(bar);

        PressOnDisplay("F10");
        QTRY_COMPARE(HighlightedTitle(bar), "E&xit");
        QTRY_VERIFY(bar.hasFocus());
        QCOMPARE(OpenedMenu(), QString());
        QTRY_VERIFY2(FirstTitle(bar) != before,
                     qPrintable(QApplication::style()->name() + " shows the title as before"));

        PressOnDisplay("Escape");
        QTRY_COMPARE(HighlightedTitle(bar), QString());
        QTRY_COMPARE(FirstTitle(bar), before);
    }

    // The message pane says nothing while a title is highlighted, whether F10, a click or
    // Escape from its menu put it there; it says "Win32 Fablor" again once the bar is left,
    // and a highlighted item's prompt as ever. Each step: the keys pressed on the display
    // ("click": on the first title), then the title highlighted, the menu open and the
    // pane's text that they lead to.
    void messagePaneWhileATitleIsHighlighted_data()
    {
        QTest::addColumn<QStringList>("steps");     // keys|highlighted|opened|pane
        QTest::newRow("F10") << QStringList{"F10|E&xit||"};
        QTest::newRow("F10, Right") << QStringList{"F10|E&xit||", "Right|&View||"};
        QTest::newRow("F10, Down, Escape")
            << QStringList{"F10|E&xit||", "Down|E&xit|E&xit|Jump To Previous Episode",
                           "Escape|E&xit||"};
        QTest::newRow("click, Escape, Escape")
            << QStringList{"click|E&xit|E&xit|", "Escape|E&xit||", "Escape|||Win32 Fablor"};
        QTest::newRow("F10, F10") << QStringList{"F10|E&xit||", "F10|||Win32 Fablor"};
        QTest::newRow("F10, Escape") << QStringList{"F10|E&xit||", "Escape|||Win32 Fablor"};
    }

    void messagePaneWhileATitleIsHighlighted()
    {
        QFETCH(QStringList, steps);
        AppFixture fixture;
        QVERIFY(StartWithTheKeyboard(fixture));
        CMainFrame* frame = fixture.Frame();
        QMenuBar& bar = *frame->menuBar();
        QCOMPARE(frame->StatusBar()->MessageText(), "Win32 Fablor");

        for (const QString& step : steps) {
            const QStringList parts = step.split('|');
            if (parts[0] == "click")
                ClickOnDisplay(bar, bar.actionGeometry(bar.actions().first()).center());
            else
                PressOnDisplay(parts[0]);
            // The bar first, then the pane: a pane that has not caught up yet is waited for.
            QTRY_COMPARE(HighlightedTitle(bar), parts[1]);
            QTRY_COMPARE(OpenedMenu(), parts[2]);
            QTRY_COMPARE(frame->StatusBar()->MessageText(), parts[3]);
        }
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }

private:
    QString m_style;
};

FABLOR_X11_TEST_MAIN(TestMenuKeys)

#include "tst_menu_keys.moc"
