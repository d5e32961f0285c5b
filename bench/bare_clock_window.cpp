// SPDX-License-Identifier: MIT
// The floor for figures at rest: a plain Qt main window with bars like the guide's (four
// menus, a toolbar of thirteen buttons, a status bar with a message and five panes) and a
// 1 Hz clock written into a QLabel of its status bar, and nothing of the guide.
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    for (const char* title : {"E&xit", "&View", "&Episodes", "&Help"})
        window.menuBar()->addMenu(title)->addAction("Item");
    QToolBar* toolBar = window.addToolBar("Toolbar");
    for (const char* button : {"EXIT", "HELP", "DISC", "INFO", "ABT", "TWK", "TIPS", "",
                               "TOOL", "STAT", "", "<", ">", "v", "^"}) {
        if (*button)
            toolBar->addAction(button);
        else
            toolBar->addSeparator();
    }
    window.statusBar()->addWidget(new QLabel("Ready"), 1);
    for (const char* pane : {"CAP", "NUM", "SCR"})
        window.statusBar()->addPermanentWidget(new QLabel(pane));
    auto* date = new QLabel("Date");
    auto* time = new QLabel("Time");
    window.statusBar()->addPermanentWidget(date);
    window.statusBar()->addPermanentWidget(time);
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, [date, time] {
        const QDateTime now = QDateTime::currentDateTime();
        date->setText(now.toString("MM/dd/yy"));
        time->setText(now.toString("HH:mm:ss"));
    });
    clock.start(1000);
    window.setWindowTitle("Bare clock window");
    window.resize(720, 540);
    window.show();
    return application.exec();
}
