// SPDX-License-Identifier: MIT
// A dark desktop theme's colours, put on the whole program for one test.
#pragma once

#include <QApplication>
#include <QPalette>

// Light text on dark surfaces, as a dark desktop theme gives.
inline QPalette DarkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(45, 45, 48));
    palette.setColor(QPalette::WindowText, QColor(220, 220, 220));
    palette.setColor(QPalette::Base, QColor(30, 30, 30));
    palette.setColor(QPalette::Text, QColor(220, 220, 220));
    palette.setColor(QPalette::Button, QColor(60, 60, 64));
    palette.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    return palette;
}

// The program's palette for the life of this object; the old one comes back after.
class DarkDesktop
{
public:
    DarkDesktop() : m_old(QApplication::palette()) { QApplication::setPalette(DarkPalette()); }
    ~DarkDesktop() { QApplication::setPalette(m_old); }
    DarkDesktop(const DarkDesktop&) = delete;
    DarkDesktop& operator=(const DarkDesktop&) = delete;

private:
    QPalette m_old;
};
