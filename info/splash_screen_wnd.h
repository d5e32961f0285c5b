// SPDX-License-Identifier: MIT
// The start-up splash: a borderless title card above the main window that goes after
// three seconds, or with the first key or mouse-button press anywhere in the program,
// which it uses up.
#pragma once

#include "platform/kernel/wnd.h"

#include <QImage>
#include <QWidget>

class QPainter;
class QRegion;

class CSplashScreenWnd : public QWidget, public CWnd
{
    Q_OBJECT

public:
    // Clears the reference to the splash that exists.
    ~CSplashScreenWnd() override;

    QWidget* GetWidget() override { return this; }

    // Whether a splash may be shown at all; the command line decides, first thing.
    static void SetSplashAllowed(bool bAllowed);
    // Shows the splash over pOwner (may be null) and paints it at once, when allowed and
    // none exists yet.
    static void ShowSplash(QWidget* pOwner);
    // True when the message was a press that removed the splash, or the rest of such a
    // press: it must then go no further.
    static bool FilterAppMessage(MSG& msg);

    // The splash that exists, or null.
    static CSplashScreenWnd* ActiveSplash() { return s_pActiveSplash; }

    // Destroys the window (the object follows) and repaints the main window at once.
    void HideSplash();
    // Makes the window, owned by pOwner; false when the picture or the window cannot be
    // made.
    bool Create(QWidget* pOwner);

    void OnTimer(UINT nIDEvent) override;

protected:
    // Centres the window and starts its timer; -1 fails the creation.
    int OnCreate();
    void paintEvent(QPaintEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    // After the window has gone: the object deletes itself.
    void PostNcDestroy();
    // Once the owner stands on the screen: the splash stands directly above it.
    void OnOwnerShown();

private:
    CSplashScreenWnd() = default;

    void DestroyWindow();
    // Paints the picture's pixels into the painter's image where that is the window's
    // pixels one for one; false where the painter must draw it.
    bool PaintPictureInPlace(QPainter& painter, const QRegion& region);

    QImage m_picture;
    QImage m_scaled;        // the picture at the window's size in screen pixels
    QWidget* m_pOwner = nullptr;
    bool m_bHasWindow = false;
    bool m_bOwnerShown = false;

    static bool s_bSplashAllowed;
    static CSplashScreenWnd* s_pActiveSplash;
};
