// SPDX-License-Identifier: MIT
#include "platform/help/assistant_engine.h"

#include "platform/desktop/program_window.h"
#include "platform/help/command_pipe.h"
#include "platform/help/help_failure.h"
#include "platform/help/help_panes.h"
#include "platform/help/text_path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThreadPool>
#include <QWindow>

#include <utility>

namespace {

// How long the browser may take to show its window before it counts as failed.
constexpr int kWindowTimeoutMs = 10000;
// How long the browser may take to close its window when asked, before it is ended.
constexpr int kCloseTimeoutMs = 3000;
// How long the end of the program waits for a browser that it asked to close.
constexpr int kEndTimeoutMs = 1000;

// Runs a query on a collection file, read only; the first column of the first row.
QVariant QueryCollection(const QString& path, const QString& sql, const QVariantList& values)
{
    const QString connection = QStringLiteral("help-collection-query");
    QVariant result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            query.prepare(sql);
            for (const QVariant& value : values)
                query.addBindValue(value);
            if (query.exec() && query.next())
                result = query.value(0);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return result;
}

// The browser keeps what the user did with its window (size, place, pages) in its own
// copy of the collection, in the folder that the collection names for it.
bool HasRememberedWindow(const QString& helpFile)
{
    const QString sql = QStringLiteral("SELECT Value FROM SettingsTable WHERE Key = ?");
    const QString folder
        = QueryCollection(helpFile, sql, {QStringLiteral("CacheDirectory")}).toString();
    if (folder.isEmpty())
        return false;
    const bool bBesideCollection
        = QueryCollection(helpFile, sql, {QStringLiteral("CacheDirRelativeToCollection")})
              .toBool();
    const QString base = bBesideCollection
                             ? QFileInfo(helpFile).absolutePath()
                             : QStandardPaths::writableLocation(
                                   QStandardPaths::GenericDataLocation);
    const QString copy = base + '/' + folder + '/' + QFileInfo(helpFile).fileName();
    return QFileInfo(copy).isFile()
           && !QueryCollection(copy, sql, {QStringLiteral("MainWindowGeometry")})
                   .toByteArray()
                   .isEmpty();
}

QRect Scaled(const QRect& rect, qreal factor)
{
    return {QPoint(qRound(rect.x() * factor), qRound(rect.y() * factor)),
            QSize(qRound(rect.width() * factor), qRound(rect.height() * factor))};
}

// Where the browser's first window opens on the work area where the user works now, in the
// browser's own units, which are this program's, since it runs with this program's scale:
// sized in the display's pixels for a browser whose units take the screen's ratio of them.
// Empty where there is no screen.
QRect FirstWindowRect()
{
    QWindow* focus = QGuiApplication::focusWindow();
    QScreen* screen = focus ? focus->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const qreal ratio = screen->devicePixelRatio();
    return Scaled(FirstHelpWindowGeometry(Scaled(screen->availableGeometry(), ratio), ratio),
                  1 / ratio);
}

// The window's geometry as the browser's toolkit takes it from the command line: the window
// then shows there at once, never moved after it is up.
QString GeometryArgument(const QRect& rect)
{
    QString geometry = QStringLiteral("%1x%2").arg(rect.width()).arg(rect.height());
    if (rect.x() >= 0 && rect.y() >= 0)
        geometry += QStringLiteral("+%1+%2").arg(rect.x()).arg(rect.y());
    return geometry;
}

QByteArray Topic(DWORD dwContext)
{
    return "activateIdentifier " + QByteArray::number(dwContext);
}

// The browser opens its window on the window system that this program runs on, where this
// program can find, place and raise it; left to its own choice on a Wayland session, it
// would go to Wayland while this program is on the session's X display.
QProcessEnvironment BrowserEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QGuiApplication::platformName());
    const QByteArray display = CProgramWindow::DisplayName();
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(display));
    return environment;
}

} // namespace

std::unique_ptr<CHelpEngine> MakeInstalledHelpEngine()
{
    return std::make_unique<CAssistantEngine>();
}

bool IsHelpCollection(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable() || info.size() == 0)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.read(16) != QByteArray("SQLite format 3", 16))
        return false;
    file.close();

    const QString connection = QStringLiteral("help-collection-check");
    bool bOk = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        // Immutable: a look must not leave a write-ahead log or its index beside the file,
        // as opening a database in that mode otherwise does, even read-only.
        db.setDatabaseName(QStringLiteral("file:")
                           + QString::fromLatin1(QFile::encodeName(path).toPercentEncoding("/"))
                           + QStringLiteral("?immutable=1"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT FilePath FROM NamespaceTable"))) {
                int nDocs = 0;
                bOk = true;
                while (query.next()) {
                    ++nDocs;
                    const QFileInfo doc(info.dir(), query.value(0).toString());
                    bOk = bOk && doc.isFile() && doc.isReadable() && doc.size() > 0;
                }
                bOk = bOk && nDocs > 0;
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return bOk;
}

CAssistantEngine::CAssistantEngine(QString strProgram) : m_strProgram(std::move(strProgram))
{
    m_windowDeadline.setSingleShot(true);
    QObject::connect(&m_windowDeadline, &QTimer::timeout, &m_events, [this] { Fail(); });
    m_closeDeadline.setSingleShot(true);
    QObject::connect(&m_closeDeadline, &QTimer::timeout, &m_events, [this] {
        if (m_pProcess)
            m_pProcess->kill();
    });
}

CAssistantEngine::~CAssistantEngine()
{
    if (!m_pProcess)
        return;
    m_pProcess->disconnect();
    if (m_eState != EState::Closing)
        Close(true);
    // The program is ending: a browser asked to close has a moment to do so in its own
    // way, and none is left behind.
    if (!m_pProcess->waitForFinished(kEndTimeoutMs)) {
        m_pProcess->kill();
        m_pProcess->waitForFinished(kEndTimeoutMs);
    }
}

void CAssistantEngine::Prepare()
{
    // Once a library is loaded it stays: the first F1 then reads the help file without
    // waiting for it to load.
    static bool s_bLoaded = false;
    if (std::exchange(s_bLoaded, true))
        return;
    QThreadPool::globalInstance()->start([] {
        const QString connection = QStringLiteral("help-driver-load");
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        QSqlDatabase::removeDatabase(connection);
    });
}

QString CAssistantEngine::InstalledProgram()
{
    return QLibraryInfo::path(QLibraryInfo::BinariesPath) + QStringLiteral("/assistant");
}

qint64 CAssistantEngine::ProcessId() const
{
    return m_pProcess && m_pProcess->state() != QProcess::NotRunning ? m_pProcess->processId()
                                                                      : 0;
}

bool CAssistantEngine::WinHelp(const std::string& strHelpFile, UINT uCommand, DWORD dwData)
{
    if (uCommand == HELP_QUIT) {
        m_next.reset();
        Close(true);
        return true;
    }
    if (uCommand != HELP_CONTEXT)
        return false;
    const Request request{strHelpFile, dwData};
    switch (m_eState) {
    case EState::Idle:
        return Start(request);
    case EState::Closing:
        m_next = request;
        return true;
    case EState::Starting:
    case EState::Shown:
        break;
    }
    // A browser whose window the user has just closed is on its way out.
    const bool bWindowGone = m_pWindow && m_pWindow->IsWatching() && m_pWindow->IsNull();
    if (strHelpFile != m_strHelpFile || (m_eState == EState::Shown && bWindowGone)) {
        m_next = request;
        Close(strHelpFile != m_strHelpFile);
        return true;
    }
    // Until the window is up, the latest topic asked for is the one it opens on.
    m_dwWanted = dwData;
    if (m_eState == EState::Shown) {
        m_dwSent = dwData;
        m_pInput->Send(Topic(dwData) + ";syncContents\n");
        // Help the user asked for comes up where the user can see it.
        if (m_pWindow)
            m_pWindow->BringUp();
    }
    return true;
}

bool CAssistantEngine::Start(const Request& request)
{
    // The browser reads its arguments as text: the path's bytes reach it intact.
    const CTextPath helpFile(request.strHelpFile);
    // The browser would open a window on nothing for a file it cannot read.
    if (!IsHelpCollection(helpFile.Text()))
        return false;
    auto pInput = std::make_unique<CCommandPipe>();
    if (!pInput->IsOpen())
        return false;
    QStringList arguments = {QStringLiteral("-collectionFile"), helpFile.Text(),
                             QStringLiteral("-enableRemoteControl")};
    // The window the user left is the browser's to restore; a first window on a narrow
    // work area keeps most of its width for the topic.
    m_pPanes.reset();
    if (const QRect first = FirstWindowRect();
        !first.isEmpty() && !HasRememberedWindow(helpFile.Text())) {
        arguments << QStringLiteral("-qwindowgeometry") << GeometryArgument(first);
        m_pPanes = std::make_unique<CNarrowHelpPanes>(first.width());
        arguments << m_pPanes->Arguments();
    }
    m_pProcess = std::make_unique<QProcess>();
    m_pProcess->setProgram(m_strProgram);
    m_pProcess->setArguments(arguments);
    m_pProcess->setProcessEnvironment(BrowserEnvironment());
    m_pProcess->setStandardInputFile(pInput->ReadEndPath());
    // What the browser says is its own business.
    m_pProcess->setStandardOutputFile(QProcess::nullDevice());
    m_pProcess->setStandardErrorFile(QProcess::nullDevice());
    helpFile.HandTo(*m_pProcess);
    // Queued: the calls come from the event loop, never from inside the process's own.
    QObject::connect(m_pProcess.get(), &QProcess::finished, &m_events, [this] { OnFinished(); },
                     Qt::QueuedConnection);
    QObject::connect(m_pProcess.get(), &QProcess::errorOccurred, &m_events,
                     [this](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart)
                             Fail();
                     },
                     Qt::QueuedConnection);
    m_pInput = std::move(pInput);
    m_pInput->m_onDrained = [this] { OnDrained(); };
    m_strHelpFile = request.strHelpFile;
    m_eState = EState::Starting;
    m_pProcess->start();
    m_pInput->CloseReadEnd();
    if (CProgramWindow::CanTell() && m_pProcess->processId() > 0) {
        m_pWindow = std::make_unique<CProgramWindow>(m_pProcess->processId());
        m_pWindow->m_onChange = [this] { OnWindowChange(); };
    }
    // The browser holds back what it is sent until its window is up, then opens the topic:
    // sent now, it shows as soon as the browser alone would show it. The contents tree
    // can follow only once that window is up.
    m_dwSent = m_dwWanted = request.dwContext;
    m_pInput->Send(Topic(request.dwContext) + '\n');
    m_windowDeadline.start(kWindowTimeoutMs);
    return true;
}

void CAssistantEngine::OnWindowChange()
{
    if (m_eState == EState::Starting && m_pWindow->IsShown())
        OnShown();
}

void CAssistantEngine::OnDrained()
{
    // Where no window can be seen, the browser's reading its first line tells that it
    // runs its window: it shows the window before it reads.
    if (m_eState == EState::Starting && !(m_pWindow && m_pWindow->IsWatching()))
        OnShown();
}

void CAssistantEngine::OnShown()
{
    m_windowDeadline.stop();
    m_eState = EState::Shown;
    if (m_pWindow)
        m_pWindow->BringUp();
    const QByteArray topic = m_dwWanted != m_dwSent ? Topic(m_dwWanted) + ';' : QByteArray();
    m_dwSent = m_dwWanted;
    m_pInput->Send(topic + "syncContents\n");
}

void CAssistantEngine::OnFinished()
{
    if (!m_pProcess || m_pProcess->state() != QProcess::NotRunning)
        return;
    // The browser left without a window: it could not open the collection.
    const bool bFailed = m_eState == EState::Starting;
    m_windowDeadline.stop();
    m_closeDeadline.stop();
    m_pWindow.reset();
    m_pInput.reset();
    m_pProcess.reset();
    m_strHelpFile.clear();
    m_eState = EState::Idle;
    if (bFailed)
        ReportHelpFailure();
    if (m_next) {
        const Request next = *m_next;
        m_next.reset();
        if (!Start(next))
            ReportHelpFailure();
    }
}

void CAssistantEngine::Fail()
{
    if (m_eState != EState::Starting)
        return;
    ReportHelpFailure();
    m_windowDeadline.stop();
    if (m_pProcess->state() == QProcess::NotRunning) {
        m_eState = EState::Closing;
        OnFinished();
        return;
    }
    m_eState = EState::Closing;
    m_pProcess->kill();
}

void CAssistantEngine::Close(bool bAsk)
{
    if (!m_pProcess || m_eState == EState::Closing)
        return;
    m_windowDeadline.stop();
    m_eState = EState::Closing;
    // The browser has no command to close and ignores the end of its input; closed as the
    // user closes it, it keeps the size and pages the user left it with.
    if (bAsk && m_pWindow && !m_pWindow->IsNull())
        m_pWindow->RequestClose();
    else if (bAsk)
        m_pProcess->terminate();
    m_closeDeadline.start(kCloseTimeoutMs);
}
