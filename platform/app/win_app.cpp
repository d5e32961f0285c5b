// SPDX-License-Identifier: MIT
#include "platform/app/win_app.h"

#include "platform/app/doc_template.h"
#include "platform/app/doc_view.h"
#include "platform/app/frame_wnd.h"
#include "platform/app/kept_profile_writer.h"
#include "platform/bars/floating_bar.h"
#include "platform/desktop/accessibility_guard.h"
#include "platform/desktop/manager_stand_in.h"
#include "platform/dialogs/message_box.h"
#include "platform/help/help_engine.h"
#include "platform/help/help_failure.h"
#include "platform/settings/profile_file.h"
#include "platform/startup/window_system.h"
#include "platform/system/file_path.h"
#include "platform/system/program_file.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>
#include <QToolBar>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

CWinApp* s_pApp = nullptr;

// When help readies itself: after the main window is up, before anyone presses F1.
constexpr int kHelpReadyDelayMs = 250;

bool IsPreTranslated(QEvent::Type type)
{
    switch (type) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

// What can change the state that the idle pass shows: the user's input, a timer, a window
// shown, hidden or (de)activated. Painting, layout and the pass's own changes are not
// among them, so a pass never asks for the next one.
bool IsActivity(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::ContextMenu:
    case QEvent::Timer:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::WindowStateChange:
        return true;
    default:
        return false;
    }
}

// Hands the presses aimed at widgets to the application's pre-filter. Each press also
// reaches its widget's window object, which is not looked at, so it is seen once. Every
// event that counts as activity asks for an idle pass. A message box runs a loop of its
// own that offers nothing to the pre-filter: its keys and clicks are its own at once, and
// only its help key and its close key are the platform's. A window that becomes active
// comes up over the others where no window manager brings it up.
class CMessageFilter final : public QObject
{
public:
    explicit CMessageFilter(CWinApp& app) : m_app(app) {}

    bool eventFilter(QObject* pTarget, QEvent* pEvent) override
    {
        if (IsActivity(pEvent->type()))
            m_app.RequestIdleUpdate();
        if (!pTarget->isWidgetType())
            return false;
        auto* pWidget = static_cast<QWidget*>(pTarget);
        if (pEvent->type() == QEvent::WindowActivate && pWidget->isWindow())
            BringUpActiveWindow(*pWidget);
        if (!IsPreTranslated(pEvent->type()))
            return false;
        MSG msg{pTarget, pEvent};
        if (qobject_cast<const QMessageBox*>(pWidget->window()))
            return m_app.ProcessHelpKey(msg) || m_app.ProcessCloseKey(msg);
        return m_app.PreTranslateMessage(msg);
    }

private:
    CWinApp& m_app;
};

// A termination signal (the desktop ending the session, Ctrl+C in the terminal) ends the
// program at once, without the exit question; the handler only writes to a pipe that the
// event loops watch. Caught from the first moment, so a signal before any loop runs waits
// in the pipe.
int s_signalPipe[2] = {-1, -1};

// While the toolkit connects to the window system no loop runs, and a display that takes
// the connection but never answers holds it for as long as that display lives: a signal
// then ends the program at once, as a display that cannot be reached does (below).
std::atomic<bool> s_bConnecting = false;
static_assert(std::atomic<bool>::is_always_lock_free, "read in a signal handler");
std::string s_strNoWindowSystem;  // the one line, made before connecting
int s_nStandardError = STDERR_FILENO;

void SayNoWindowSystem()
{
    [[maybe_unused]] const ssize_t written =
        write(s_nStandardError, s_strNoWindowSystem.data(), s_strNoWindowSystem.size());
}

void OnTerminationSignal(int)
{
    if (s_bConnecting) {
        SayNoWindowSystem();
        ::_exit(EXIT_FAILURE);
    }
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(s_signalPipe[1], &byte, 1);
    errno = savedErrno;
}

// A bar dragged off its frame is a window of its own, yet still one of the frame's bars.
bool IsFloatingControlBar(const QWidget* widget)
{
    return (qobject_cast<const QToolBar*>(widget) || qobject_cast<const CFloatingBar*>(widget))
           && widget->parentWidget();
}

// F1 with no Shift, Ctrl or Alt: the system's request for help.
bool IsHelpKey(const QEvent& event)
{
    if (event.type() != QEvent::KeyPress)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    const Qt::KeyboardModifiers modifiers =
        key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return key.key() == Qt::Key_F1 && modifiers == Qt::NoModifier;
}

// Shows the wait cursor for as long as it lives.
class CWaitCursor
{
public:
    CWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QApplication::restoreOverrideCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

void CatchTerminationSignals()
{
    if (s_signalPipe[0] >= 0 || pipe2(s_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    // Started with interrupts ignored (in the background of a script), the program keeps
    // ignoring them, as whoever started it asked.
    struct sigaction previous = {};
    if (sigaction(SIGINT, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN)
        sigaction(SIGINT, &action, nullptr);
}

// While the toolkit connects to the window system, it and the libraries below it stay
// quiet (they write to the standard error themselves); a failure that would abort the
// program is said in one line on the real standard error and ends it with status 1.
const char* s_pszProgram = "fablor";

void OnWindowSystemStartMessage(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type != QtFatalMsg)
        return;
    s_bConnecting = false;
    SayNoWindowSystem();
    std::_Exit(EXIT_FAILURE);
}

class CQuietWindowSystemStart
{
public:
    CQuietWindowSystemStart()
    {
        std::fflush(stderr);
        const int nNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        s_nStandardError = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
        if (nNull >= 0 && s_nStandardError >= 0)
            ::dup2(nNull, STDERR_FILENO);
        if (nNull >= 0)
            ::close(nNull);
        m_previousHandler = qInstallMessageHandler(OnWindowSystemStartMessage);
        s_strNoWindowSystem = std::string(s_pszProgram)
            + ": no window system answers on this display (check DISPLAY, WAYLAND_DISPLAY "
              "and QT_QPA_PLATFORM)\n";
        s_bConnecting = true;
    }

    ~CQuietWindowSystemStart()
    {
        s_bConnecting = false;
        qInstallMessageHandler(m_previousHandler);
        if (s_nStandardError >= 0 && s_nStandardError != STDERR_FILENO) {
            ::dup2(s_nStandardError, STDERR_FILENO);
            ::close(s_nStandardError);
        }
        s_nStandardError = STDERR_FILENO;
    }

    CQuietWindowSystemStart(const CQuietWindowSystemStart&) = delete;
    CQuietWindowSystemStart& operator=(const CQuietWindowSystemStart&) = delete;

private:
    QtMessageHandler m_previousHandler = nullptr;
};

// The toolkit's application, made quietly.
std::unique_ptr<QApplication> StartWindowSystem(int& rArgc, char** argv)
{
    const CQuietWindowSystemStart quiet;
    return std::make_unique<QApplication>(rArgc, argv);
}

// Everything of the program's own is done: the settings written, the help engine closed.
// The toolkit's Wayland connection can hang in its own teardown (its event threads waiting
// on each other, seen under a loaded compositor): there the program ends without it, its
// standard streams flushed. Elsewhere the toolkit ends as it always does.
int EndProgram(CWinApp& app, int nStatus)
{
    app.FinishProfile();
    SetHelpEngine(nullptr);
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(nStatus);
    }
    return nStatus;
}

} // namespace

struct CWinApp::Impl
{
    std::unique_ptr<CSingleDocTemplate> pDocTemplate;
    std::unique_ptr<CProfileFile> pProfile;
    std::unique_ptr<CKeptProfileWriter> pKeptWriter;
    std::unique_ptr<CMessageFilter> pFilter;
    std::unique_ptr<QSocketNotifier> pSignalNotifier;
    QObject connections;  // ends the toolkit connections with the application object
};

IMPLEMENT_MESSAGE_MAP(CWinApp, CWinThread,
    OnCommand<&CWinApp::OnAppExit>(ID_APP_EXIT))

CWinApp::CWinApp() : m_pImpl(std::make_unique<Impl>())
{
    s_pApp = this;
}

CWinApp::~CWinApp()
{
    if (m_pImpl->pFilter && qApp)
        qApp->removeEventFilter(m_pImpl->pFilter.get());
    if (s_pApp == this) {
        SetHelpFailureHandler({});
        s_pApp = nullptr;
    }
}

CWinApp* AfxGetApp()
{
    return s_pApp;
}

CFrameWnd* CWinApp::MainFrame() const
{
    return static_cast<CFrameWnd*>(m_pMainWnd.data());
}

void CWinApp::Attach(const std::string& programPath, std::vector<std::string> arguments)
{
    m_arguments = std::move(arguments);
    m_strExeName = SplitPath(programPath).strStem;
    m_strHelpFilePath = HelpFilePath(programPath);
    m_pImpl->pProfile = std::make_unique<CProfileFile>(DefaultProfilePath(m_strExeName));
    m_pImpl->pKeptWriter = std::make_unique<CKeptProfileWriter>(*m_pImpl->pProfile);

    m_pImpl->pFilter = std::make_unique<CMessageFilter>(*this);
    qApp->installEventFilter(m_pImpl->pFilter.get());
    QObject::connect(QAbstractEventDispatcher::instance(),
                     &QAbstractEventDispatcher::aboutToBlock, &m_pImpl->connections,
                     [this] {
                         if (!m_bIdlePending)
                             return;
                         m_bIdlePending = false;
                         OnIdle();
                     });
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &m_pImpl->connections,
                     [this](QSessionManager&) { EndSession(); });
    qApp->setQuitOnLastWindowClosed(false);
    // Help fails later than the command that asked for it while the engine starts; once
    // the main window has gone, nobody is waiting for it.
    SetHelpFailureHandler([this] {
        if (m_pMainWnd)
            OnHelpFailed();
    });
    // What the first F1 needs is readied once the guide is up, so that F1 does not wait for
    // it: the engine readies itself, and the wait cursor loads its picture the first time
    // it shows.
    QTimer::singleShot(kHelpReadyDelayMs, &m_pImpl->connections, [] {
        AfxHelpEngine().Prepare();
        const CWaitCursor loaded;
    });
}

void CWinApp::WatchTerminationSignals()
{
    CatchTerminationSignals();
    if (s_signalPipe[0] < 0)
        return;
    m_pImpl->pSignalNotifier =
        std::make_unique<QSocketNotifier>(s_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(m_pImpl->pSignalNotifier.get(), &QSocketNotifier::activated,
                     &m_pImpl->connections, [this] {
                         char byte;
                         while (read(s_signalPipe[0], &byte, 1) > 0) {
                         }
                         EndSession();
                     });
}

void CWinApp::EndSession()
{
    m_bSessionEnded = true;
    if (m_pMainWnd)
        MainFrame()->DestroyWindow();
    // Ends every loop that runs (a start-up dialog's or message box's too), and any that
    // would start later; the main loop is then never entered.
    QCoreApplication::exit(0);
}

bool CWinApp::InitInstance()
{
    return true;
}

int CWinApp::ExitInstance()
{
    return 0;
}

bool CWinApp::ProcessHelpKey(MSG& msg)
{
    if (!m_pMainWnd)
        return false;
    const QWidget* window = static_cast<QWidget*>(msg.pTarget)->window();
    // A help request inside a menu or one of the program's dialogs becomes the main
    // window's help command; the main window's own accelerators serve it there.
    if (!IsHelpKey(*msg.pEvent) || window == m_pMainWnd || IsFloatingControlBar(window))
        return false;
    MainFrame()->SendCommand(ID_HELP);
    return true;
}

bool CWinApp::ProcessCloseKey(MSG& msg)
{
    return CloseWindowOnCloseKey(*static_cast<QWidget*>(msg.pTarget), *msg.pEvent);
}

bool CWinApp::PreTranslateMessage(MSG& msg)
{
    if (ProcessCloseKey(msg))
        return true;
    if (!m_pMainWnd)
        return false;
    if (ProcessHelpKey(msg))
        return true;
    auto* target = static_cast<QWidget*>(msg.pTarget);
    // From the target up to the main window; another top-level window (a dialog, a
    // menu) keeps its own keyboard handling, but a floating bar is still the frame's.
    for (QWidget* widget = target; widget;
         widget = widget->parentWidget()) {
        if (auto* wnd = dynamic_cast<CWnd*>(widget); wnd && wnd->PreTranslateMessage(msg))
            return true;
        if (widget == m_pMainWnd || (widget->isWindow() && !IsFloatingControlBar(widget)))
            break;
    }
    return false;
}

void CWinApp::OnIdle()
{
    if (m_pMainWnd)
        MainFrame()->OnIdleUpdateCmdUI();
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) const
{
    ::ParseCommandLine(rCmdInfo, m_arguments);
}

void CWinApp::AddDocTemplate(std::unique_ptr<CSingleDocTemplate> pTemplate)
{
    m_pImpl->pDocTemplate = std::move(pTemplate);
}

bool CWinApp::ProcessShellCommand(const CCommandLineInfo& rCmdInfo)
{
    if (!m_pImpl->pDocTemplate)
        return false;
    const bool bOpen = rCmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen;
    return m_pImpl->pDocTemplate->OpenDocumentFile(bOpen ? &rCmdInfo.m_strFileName
                                                         : nullptr) != nullptr;
}

CProfileFile& CWinApp::Profile()
{
    return *m_pImpl->pProfile;
}

void CWinApp::FinishProfile()
{
    if (m_pImpl->pKeptWriter)
        m_pImpl->pKeptWriter->Finish();
}

void CWinApp::WinHelp(DWORD dwData, UINT nCmd)
{
    bool bStarted = false;
    {
        const CWaitCursor wait;
        if (m_pMainWnd)
            MainFrame()->SendCancelMode();
        bStarted = ::WinHelp(m_strHelpFilePath, nCmd, dwData);
    }
    if (!bStarted)
        OnHelpFailed();
}

void CWinApp::OnHelpFailed()
{
    AfxMessageBox(AFX_IDP_FAILED_TO_LAUNCH_HELP, MB_OK | MB_ICONEXCLAMATION);
}

void CWinApp::OnAppExit()
{
    // Every way out goes through the main window's close request.
    if (m_pMainWnd)
        m_pMainWnd->close();
}

int AfxWinMain(int argc, char** argv)
{
    CatchTerminationSignals();
    CWinApp* app = AfxGetApp();
    if (!app)
        return EXIT_FAILURE;
    char szDefaultName[] = "fablor";
    char* pszProgram = argc > 0 && argv[0] ? argv[0] : szDefaultName;
    s_pszProgram = pszProgram;
    const SessionDisplays session{std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"),
                                  std::getenv("WAYLAND_DISPLAY")};
    if (HasNoDisplay(session)) {
        std::fprintf(stderr, "%s: no display to open a window on (set DISPLAY, or run it "
                             "under xvfb-run)\n", pszProgram);
        return EXIT_FAILURE;
    }
    // The command line belongs to the program: the toolkit gets only the program's name,
    // so its own options (-platform, -reverse, -session ...) never act. Its settings come
    // from the environment, and our own choice of window system from here, so that what
    // the program starts (the help engine) sees the session's environment as it was.
    std::string platformList = ChooseToolkitPlatform(session);
    char szPlatformOption[] = "-platform";
    std::vector<char*> toolkitArgv{pszProgram};
    if (!platformList.empty())
        toolkitArgv.insert(toolkitArgv.end(), {szPlatformOption, platformList.data()});
    int nToolkitArgc = static_cast<int>(toolkitArgv.size());
    toolkitArgv.push_back(nullptr);
    const std::unique_ptr<QApplication> application =
        StartWindowSystem(nToolkitArgc, toolkitArgv.data());
    KeepAccessibilityFromStalling();

    // The program file itself, wherever it was started from: the help file lies beside it.
    // Its bytes as they are: a folder name that is no text would not survive decoding.
    app->Attach(ProgramFilePath(pszProgram),
                std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    app->WatchTerminationSignals();
    const bool bStarted = app->InitInstance();
    if (!bStarted || app->m_bSessionEnded) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return EndProgram(*app, app->m_bSessionEnded ? app->ExitInstance() : EXIT_FAILURE);
    }
    const int status = application->exec();
    const int exitStatus = app->ExitInstance();
    return EndProgram(*app, status != 0 ? status : exitStatus);
}
