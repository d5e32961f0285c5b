// SPDX-License-Identifier: MIT
// The floor for start-up figures: a plain Qt main window with a menu bar, a toolbar
// and a status bar, and nothing of the guide.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    for (const char* title : {"E&xit", "&View", "&Episodes", "&Help"})
        window.menuBar()->addMenu(title)->addAction("Item");
    window.addToolBar("Toolbar")->addAction("Button");
    window.statusBar()->addWidget(new QLabel("Ready"), 1);
    window.setWindowTitle("Bare main window");
    window.resize(720, 540);
    window.show();
    return application.exec();
}
