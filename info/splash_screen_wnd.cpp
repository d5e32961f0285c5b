// SPDX-License-Identifier: MIT
#include "info/splash_screen_wnd.h"

#include "info/indexed_image_copy.h"
#include "platform/desktop/center_window.h"
#include "platform/desktop/update_window.h"
#include "platform/desktop/window_manager_hints.h"
#include "platform/kernel/display_text.h"
#include "platform/kernel/picture_drawing.h"
#include "platform/resources/string_table.h"
#include "res/res_images.h"
#include "res/resource_ids.h"

#include <QIcon>
#include <QIconEngine>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QWindow>

#include <cmath>

#include <utility>

namespace {

constexpr UINT kSplashTimer = 1;
constexpr UINT kSplashMilliseconds = 3000;

// No icon at all: a window with no frame and no place in the task bar shows none, and the
// program's, which the toolkit gives every window that has none of its own, would be
// converted and sent to the window system for nothing.
class CNoIconEngine final : public QIconEngine
{
public:
    void paint(QPainter*, const QRect&, QIcon::Mode, QIcon::State) override {}
    QPixmap pixmap(const QSize&, QIcon::Mode, QIcon::State) override { return {}; }
    QIconEngine* clone() const override { return new CNoIconEngine; }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {}; }
    bool isNull() override { return false; } // else the program's icon stands in for it
};

// One press reaches the program as several events: a key as ShortcutOverride and then
// KeyPress, a right click as the press and then the context-menu request. When the first
// of them removed the splash, the rest are used up with it. A modifier that goes down is
// a press of its own: the keys pressed while it is held are new presses, except in the
// chords that are one key to the user, a menu key (Alt and a letter) and the context-menu
// key (Shift+F10), whose first key goes with the modifier.
struct SwallowedPress
{
    int nKey = 0;                   // the key whose KeyPress comes next
    int nModifierKey = 0;           // the modifier that went down, while it may be held
    bool bContextMenu = false;      // the context-menu request of the press is to come
};

SwallowedPress s_swallowed;

Qt::KeyboardModifier ModifierOfKey(int key)
{
    switch (key) {
    case Qt::Key_Shift: return Qt::ShiftModifier;
    case Qt::Key_Control: return Qt::ControlModifier;
    case Qt::Key_Alt: return Qt::AltModifier;
    case Qt::Key_Meta: return Qt::MetaModifier;
    default: return Qt::NoModifier;
    }
}

// Whether a key pressed while the modifier is held makes one key with it.
bool IsOneKeyChord(int nModifierKey, const QKeyEvent& key)
{
    const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
    if (nModifierKey == Qt::Key_Alt)
        return held & Qt::AltModifier;
    if (nModifierKey == Qt::Key_Shift)
        return key.key() == Qt::Key_F10 && held == Qt::ShiftModifier;
    return false;
}

bool IsPress(QEvent::Type type)
{
    switch (type) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
        return true;
    default:
        return false;
    }
}

void RememberPress(const QEvent& event)
{
    s_swallowed = {};
    if (event.type() == QEvent::ShortcutOverride || event.type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(event);
        if (event.type() == QEvent::ShortcutOverride)
            s_swallowed.nKey = key.key();
        if (ModifierOfKey(key.key()) != Qt::NoModifier)
            s_swallowed.nModifierKey = key.key();
        s_swallowed.bContextMenu = key.key() == Qt::Key_Menu;
    } else {
        const auto& mouse = static_cast<const QMouseEvent&>(event);
        s_swallowed.bContextMenu = mouse.button() == Qt::RightButton;
    }
}

// Whether the event belongs to the press that removed the splash; forgets that press
// once an event shows it is over.
bool IsRestOfSwallowedPress(QEvent& event)
{
    switch (event.type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        auto& key = static_cast<QKeyEvent&>(event);
        const bool bOverride = event.type() == QEvent::ShortcutOverride;
        if (!bOverride && s_swallowed.nKey == key.key()) {
            s_swallowed.nKey = 0;
            return true;
        }
        s_swallowed.nKey = 0;
        s_swallowed.bContextMenu = false;
        const int nModifierKey = std::exchange(s_swallowed.nModifierKey, 0);
        if (nModifierKey == 0)
            return false;
        // The modifier's own repeats while it is held.
        if (key.key() == nModifierKey && key.isAutoRepeat()) {
            s_swallowed.nModifierKey = nModifierKey;
            return true;
        }
        if (!IsOneKeyChord(nModifierKey, key))
            return false;
        // No shortcut runs for a key used up here, and its KeyPress follows.
        if (bOverride) {
            event.accept();
            s_swallowed.nKey = key.key();
        }
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
        s_swallowed = {};
        return false;
    case QEvent::ContextMenu:
        if (!s_swallowed.bContextMenu)
            return false;
        s_swallowed.bContextMenu = false;
        return true;
    default:
        return false;
    }
}

} // namespace

bool CSplashScreenWnd::s_bSplashAllowed = false;
CSplashScreenWnd* CSplashScreenWnd::s_pActiveSplash = nullptr;

CSplashScreenWnd::~CSplashScreenWnd()
{
    s_pActiveSplash = nullptr;
}

void CSplashScreenWnd::SetSplashAllowed(bool bAllowed)
{
    s_bSplashAllowed = bAllowed;
}

void CSplashScreenWnd::ShowSplash(QWidget* pOwner)
{
    if (!s_bSplashAllowed || s_pActiveSplash)
        return;
    s_pActiveSplash = new CSplashScreenWnd;
    if (!s_pActiveSplash->Create(pOwner)) {
        // The destructor clears the reference, so it is read again.
        if (s_pActiveSplash)
            delete s_pActiveSplash;
        return;
    }
    // Now, not from the event loop, which starts only when start-up is done.
    UpdateWindow(*s_pActiveSplash);
}

bool CSplashScreenWnd::Create(QWidget* pOwner)
{
    m_picture = LoadResBitmap(IDB_SPLASH);
    if (m_picture.isNull())
        return false;

    // A window of its own above its owner, with no frame, no focus and no place in the
    // task bar; the arrow cursor, and no background: the picture covers it all. Above its
    // owner only, never above everything: a window the user must answer (the start-up
    // tip, a start-up box) stands over it.
    setParent(pOwner, Qt::SplashScreen | Qt::FramelessWindowHint
                          | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setWindowIcon(QIcon(new CNoIconEngine));
    // Also to a window manager that knows no splash windows and would give it a title bar.
    winId();
    DeclareNoDecorations(*this);
    // The card names the program; so does the window, for a screen reader.
    setAccessibleName(AnsiToQString(LoadResString(AFX_IDS_APP_TITLE)));
    m_pOwner = pOwner;
    // The picture's size in the toolkit's pixels: beside the windows around it the splash
    // is as large at every scale as at 100 %. A work area too small for it gets its
    // top-left corner, as a work area too small for the picture at 100 % does.
    setGeometry(0, 0, m_picture.width(), m_picture.height());
    setFixedSize(m_picture.size());
    m_bHasWindow = true;
    if (OnCreate() == -1) {
        DestroyWindow();
        return false;
    }
    // Visible only now that it has its place: it never shows at (0, 0).
    show();
    if (m_pOwner && m_pOwner->windowHandle()->isExposed()) {
        m_bOwnerShown = true;
        StackAboveOwner(*this, *m_pOwner);
    }
    return true;
}

int CSplashScreenWnd::OnCreate()
{
    CenterWindow(*this, m_pOwner);
    if (m_pOwner) {
        m_pOwner->installEventFilter(this);
        // The owner's window exists from now on, so the window system learns the owner
        // with the splash; its exposure says when it stands on the screen.
        m_pOwner->winId();
        m_pOwner->windowHandle()->installEventFilter(this);
    }
    // Without the timer the splash stays until the first press.
    SetTimer(kSplashTimer, kSplashMilliseconds);
    return 0;
}

void CSplashScreenWnd::paintEvent(QPaintEvent* pEvent)
{
    QPainter painter(this);
    if (PaintPictureInPlace(painter, pEvent->region()))
        return;
    // The whole window, to its last screen pixel, at whatever size the scale gives it;
    // scaled once, as the first paint needs it.
    const QRect pixels = DevicePixels(painter, rect());
    if (m_scaled.size() != pixels.size())
        m_scaled = ScaledByPixelAreas(m_picture, pixels.size())
                       .convertToFormat(QImage::Format_RGB32);
    DrawAtDevicePixels(painter, pixels, m_scaled);
}

bool CSplashScreenWnd::PaintPictureInPlace(QPainter& painter, const QRegion& region)
{
    // At one screen pixel a picture pixel, the picture's colours go straight into the
    // window's pixels: no converted copy of it, no second pass over it.
    if (m_picture.format() != QImage::Format_Indexed8 || m_picture.size() != size())
        return false;
    QPaintEngine* pEngine = painter.paintEngine();
    QPaintDevice* pDevice = pEngine ? pEngine->paintDevice() : nullptr;
    if (!pDevice || pDevice->devType() != QInternal::Image)
        return false;
    auto& target = *static_cast<QImage*>(pDevice);
    const QTransform transform = painter.deviceTransform();
    if (target.devicePixelRatio() != 1.0 || transform.type() > QTransform::TxTranslate
        || transform.dx() != std::floor(transform.dx())
        || transform.dy() != std::floor(transform.dy()))
        return false;
    const QPoint offset(static_cast<int>(transform.dx()), static_cast<int>(transform.dy()));
    QRegion area = region.translated(offset);
    if (!pEngine->systemClip().isEmpty())
        area &= pEngine->systemClip();
    return CopyIndexedImage(m_picture, target, offset, area);
}

bool CSplashScreenWnd::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (!m_bHasWindow || !m_pOwner)
        return QWidget::eventFilter(pWatched, pEvent);
    if (pWatched == m_pOwner->windowHandle() && pEvent->type() == QEvent::Expose
        && m_pOwner->windowHandle()->isExposed() && !m_bOwnerShown) {
        m_bOwnerShown = true;
        OnOwnerShown();
    } else if (pWatched == m_pOwner && pEvent->type() == QEvent::WindowActivate) {
        // An owned window stays above its owner, also where no window manager sees to it.
        StackAboveOwner(*this, *m_pOwner);
    }
    return QWidget::eventFilter(pWatched, pEvent);
}

void CSplashScreenWnd::OnOwnerShown()
{
    if (CanPlaceWindows()) {
        StackAboveOwner(*this, *m_pOwner);
        return;
    }
    // A compositor keeps a window with its parent only when it is told of the parent as
    // the window appears, and the owner had no surface when the splash did: it appears
    // again, now as the owner's child.
    hide();
    show();
}

void CSplashScreenWnd::OnTimer(UINT)
{
    HideSplash();
}

void CSplashScreenWnd::HideSplash()
{
    DestroyWindow();
    // Nothing of this object is used from here on: it is on its way out.
    if (QWidget* pMainWnd = AfxGetMainWnd())
        pMainWnd->repaint();
}

void CSplashScreenWnd::DestroyWindow()
{
    if (!m_bHasWindow)
        return;
    m_bHasWindow = false;
    KillTimer(kSplashTimer);
    if (m_pOwner) {
        m_pOwner->removeEventFilter(this);
        if (QWindow* pOwnerWindow = m_pOwner->windowHandle())
            pOwnerWindow->removeEventFilter(this);
    }
    hide();
    PostNcDestroy();
}

void CSplashScreenWnd::PostNcDestroy()
{
    // Deleted from the event loop: the press that ends the splash may be on its way to
    // this very window.
    deleteLater();
}

bool CSplashScreenWnd::FilterAppMessage(MSG& msg)
{
    if (IsRestOfSwallowedPress(*msg.pEvent))
        return true;
    if (!s_pActiveSplash || !s_pActiveSplash->m_bHasWindow || !IsPress(msg.pEvent->type()))
        return false;
    RememberPress(*msg.pEvent);
    // Accepted, the override keeps every shortcut from the key, and the key's KeyPress
    // follows to be used up too.
    if (msg.pEvent->type() == QEvent::ShortcutOverride)
        msg.pEvent->accept();
    s_pActiveSplash->HideSplash();
    return true;
}
