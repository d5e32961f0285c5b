// SPDX-License-Identifier: MIT
// The start-up splash on a real X display, under a window manager that puts windows on the
// screen only when the test says so, as a slow or stopped one does.
#include "testlib/app_fixture.h"
#include "testlib/wait_until.h"
#include "testlib/x11_test.h"

#include <QAbstractEventDispatcher>
#include <QPointer>
#include <QWindow>

#include <X11/Xlib.h>

namespace {

// Takes the requests to map and configure windows, as a window manager does, and carries
// them out only in Grant().
class CHeldWindowManager
{
public:
    CHeldWindowManager() : m_pDisplay(XOpenDisplay(nullptr))
    {
        if (!m_pDisplay)
            return;
        // Only one client may take the requests: another manager makes this fail.
        s_bRefused = false;
        const XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) {
            s_bRefused = true;
            return 0;
        });
        XSelectInput(m_pDisplay, DefaultRootWindow(m_pDisplay), SubstructureRedirectMask);
        XSync(m_pDisplay, False);
        XSetErrorHandler(previous);
        m_bTaken = !s_bRefused;
    }

    ~CHeldWindowManager()
    {
        if (!m_pDisplay)
            return;
        Grant();
        XCloseDisplay(m_pDisplay);
    }

    CHeldWindowManager(const CHeldWindowManager&) = delete;
    CHeldWindowManager& operator=(const CHeldWindowManager&) = delete;

    bool IsHolding() const { return m_bTaken; }

    // Carries out what was asked so far.
    void Grant()
    {
        while (XPending(m_pDisplay)) {
            XEvent event;
            XNextEvent(m_pDisplay, &event);
            if (event.type == MapRequest) {
                XMapWindow(m_pDisplay, event.xmaprequest.window);
            } else if (event.type == ConfigureRequest) {
                const XConfigureRequestEvent& request = event.xconfigurerequest;
                XWindowChanges changes = {request.x, request.y, request.width, request.height,
                                          request.border_width, request.above, request.detail};
                XConfigureWindow(m_pDisplay, request.window,
                                 static_cast<unsigned>(request.value_mask), &changes);
            }
        }
        XFlush(m_pDisplay);
    }

private:
    static inline bool s_bRefused = false;
    Display* m_pDisplay;
    bool m_bTaken = false;
};

} // namespace

class TestSplashDisplay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        FABLOR_SKIP_WITHOUT_X11();
    }

    // The splash is painted as the window system puts it on the screen, from the event
    // loop: start-up goes on without waiting for that (a wait there holds back the user's
    // keys and the window manager's pings), and the splash comes up once the manager
    // maps it.
    void startUpNeverWaitsForTheSplash()
    {
        CHeldWindowManager manager;
        QVERIFY2(manager.IsHolding(), "another window manager runs on the display");
        AppFixture fixture;
        fixture.m_bKeepSplash = true;
        QObject context;
        int nWaits = 0;
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                &context, [&nWaits] { ++nWaits; });
        QVERIFY(fixture.Start());
        QCOMPARE(nWaits, 0);
        QPointer<CSplashScreenWnd> splash = CSplashScreenWnd::ActiveSplash();
        QVERIFY(splash);
        QVERIFY(!splash->windowHandle()->isExposed());
        // Its three seconds may be over on a loaded machine before it is seen.
        QTRY_VERIFY_WITH_TIMEOUT((manager.Grant(), !splash || splash->windowHandle()->isExposed()),
                                 kHangBoundMs);
    }
};

FABLOR_X11_TEST_MAIN(TestSplashDisplay)

#include "tst_splash_display.moc"
