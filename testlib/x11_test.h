// SPDX-License-Identifier: MIT
// What the suites that need a real X display share: the display they run on and the keys
// pressed there as a user presses them.
#pragma once

#include "testlib/x11_command.h"

#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <QTest>
#include <QWidget>

// Keys pressed on the X display through the window system, by their keysym names, one
// after the other when separated by blanks ("shift Escape", "alt+F4"); a key that cannot
// be pressed fails the test.
inline void PressOnDisplay(const QString& keys)
{
    RunForOutput(QStringList{"xdotool", "key"} + keys.split(' '));
}

// The pointer moved on the X display to a point in the display's pixels, once it is there.
// xdotool waits for a move that never comes when the pointer is there already.
inline void MovePointerOnDisplay(QPoint global)
{
    const QString location = RunForOutput({"xdotool", "getmouselocation", "--shell"});
    if (location.startsWith(QString("X=%1\nY=%2\n").arg(global.x()).arg(global.y())))
        return;
    RunForOutput({"xdotool", "mousemove", "--sync", QString::number(global.x()),
                  QString::number(global.y())});
}

// A click of the left button on the X display through the window system, at a point of
// a widget (its centre by default), the pointer moved there first.
inline void ClickOnDisplay(const QWidget& widget, QPoint point = QPoint(-1, -1))
{
    MovePointerOnDisplay(widget.mapToGlobal(point.x() < 0 ? widget.rect().center() : point));
    RunForOutput({"xdotool", "click", "1"});
}

// In initTestCase: the suite skips when it is not on the test command's X display.
#define FABLOR_SKIP_WITHOUT_X11()                                                            \
    do {                                                                                     \
        if (QGuiApplication::platformName() != "xcb")                                        \
            QSKIP("needs the X display that the test command starts");                      \
    } while (false)

// The suite's main(): on the test command's X display when there is one; otherwise the
// suite skips in initTestCase.
#define FABLOR_X11_TEST_MAIN(TestClass)                                                      \
    int main(int argc, char** argv)                                                          \
    {                                                                                        \
        const QByteArray display = qgetenv("FABLOR_TEST_DISPLAY");                           \
        if (!display.isEmpty()) {                                                            \
            qputenv("QT_QPA_PLATFORM", "xcb");                                               \
            qputenv("DISPLAY", display);                                                     \
        }                                                                                    \
        QApplication application(argc, argv);                                                \
        TestClass test;                                                                      \
        return QTest::qExec(&test, argc, argv);                                              \
    }
