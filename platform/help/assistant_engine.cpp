// SPDX-License-Identifier: MIT
#include "platform/help/assistant_engine.h"

#include "platform/desktop/program_window.h"
#include "platform/help/help_panes.h"
#include "platform/help/text_path.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QProcess>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QWindow>

namespace {

// How long the browser may take to show its window before it counts as failed.
constexpr int kWindowTimeoutMs = 10000;
constexpr int kPollMs = 20;
// How long the browser may take to close its window when asked, before it is ended.
constexpr int kCloseTimeoutMs = 3000;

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

// The screen where the user works now.
QScreen* CurrentScreen()
{
    QWindow* focus = QGuiApplication::focusWindow();
    return focus ? focus->screen() : QGuiApplication::primaryScreen();
}

// Its work area, in the display's pixels.
QRect CurrentWorkArea()
{
    QScreen* screen = CurrentScreen();
    if (!screen)
        return {};
    const QRect area = screen->availableGeometry();
    const qreal ratio = screen->devicePixelRatio();
    return {QPoint(qRound(area.x() * ratio), qRound(area.y() * ratio)),
            QSize(qRound(area.width() * ratio), qRound(area.height() * ratio))};
}

// The display's pixels a unit of the browser takes: it runs at the guide's scale, in the
// environment it is started with.
qreal BrowserRatio()
{
    QScreen* screen = CurrentScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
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
}

CAssistantEngine::~CAssistantEngine()
{
    Quit();
}

QString CAssistantEngine::InstalledProgram()
{
    return QLibraryInfo::path(QLibraryInfo::BinariesPath) + QStringLiteral("/assistant");
}

qint64 CAssistantEngine::ProcessId() const
{
    return m_pProcess && m_pProcess->state() == QProcess::Running ? m_pProcess->processId() : 0;
}

bool CAssistantEngine::WinHelp(const std::string& strHelpFile, UINT uCommand, DWORD dwData)
{
    if (uCommand == HELP_QUIT) {
        Quit();
        return true;
    }
    if (uCommand != HELP_CONTEXT)
        return false;
    bool bRunning = ProcessId() != 0 && strHelpFile == m_strHelpFile;
    // A browser whose window the user has just closed is on its way out.
    if (bRunning && CProgramWindow::CanTell()
        && CProgramWindow::Find(m_pProcess->processId()).IsNull())
        bRunning = false;
    if (!bRunning) {
        const bool bRemembered = HasRememberedWindow(CTextPath(strHelpFile).Text());
        const qreal ratio = BrowserRatio();
        const QRect first = FirstHelpWindowGeometry(CurrentWorkArea(), ratio);
        const CNarrowHelpPanes panes(bRemembered ? 0 : qRound(first.width() / ratio));
        if (!Start(strHelpFile, panes.Arguments()) || !WaitForWindow()) {
            Quit();
            return false;
        }
        if (!bRemembered)
            CProgramWindow::Find(m_pProcess->processId()).Place(first);
    }
    // The browser reads one line each time its input wakes it, and holds back what it
    // is sent before its window is up: the topic and the contents tree opened on it go
    // as one line, once the window shows.
    const QByteArray command
        = "activateIdentifier " + QByteArray::number(dwData) + ";syncContents\n";
    if (m_pProcess->write(command) != command.size() || !m_pProcess->waitForBytesWritten(1000)) {
        Quit();
        return false;
    }
    // Help the user asked for comes up where the user can see it.
    CProgramWindow::Find(m_pProcess->processId()).BringUp();
    return true;
}

bool CAssistantEngine::Start(const std::string& strHelpFile, const QStringList& arguments)
{
    Quit();
    // The browser reads its arguments as text: the path's bytes reach it intact.
    const CTextPath helpFile(strHelpFile);
    // The browser would open a window on nothing for a file it cannot read.
    if (!IsHelpCollection(helpFile.Text()))
        return false;
    m_strHelpFile = strHelpFile;
    m_pProcess = std::make_unique<QProcess>();
    m_pProcess->setProgram(m_strProgram);
    m_pProcess->setArguments(QStringList{QStringLiteral("-collectionFile"), helpFile.Text(),
                                         QStringLiteral("-enableRemoteControl")}
                             + arguments);
    helpFile.HandTo(*m_pProcess);
    // What the browser says is its own business: read and dropped.
    m_pProcess->setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(m_pProcess.get(), &QProcess::readyReadStandardOutput, m_pProcess.get(),
                     [process = m_pProcess.get()] { process->readAllStandardOutput(); });
    m_pProcess->start();
    if (!m_pProcess->waitForStarted(5000)) {
        Quit();
        return false;
    }
    return true;
}

bool CAssistantEngine::WaitForWindow()
{
    // The browser leaves at once, without a window, when it cannot open the collection.
    const QDeadlineTimer deadline(kWindowTimeoutMs);
    const QDeadlineTimer settled(1000);
    while (!deadline.hasExpired()) {
        if (m_pProcess->waitForFinished(kPollMs) || m_pProcess->state() != QProcess::Running)
            return false;
        if (!CProgramWindow::CanTell()) {
            if (settled.hasExpired())
                return true;
        } else if (CProgramWindow::Find(m_pProcess->processId()).IsShown()) {
            return true;
        }
    }
    return false;
}

void CAssistantEngine::Quit()
{
    if (!m_pProcess)
        return;
    // The browser has no command to close and ignores the end of its input; closed as the
    // user closes it, it keeps the size and pages the user left it with.
    if (m_pProcess->state() == QProcess::Running) {
        const CProgramWindow window = CProgramWindow::Find(m_pProcess->processId());
        if (!window.IsNull()) {
            window.RequestClose();
            m_pProcess->waitForFinished(kCloseTimeoutMs);
        }
    }
    if (m_pProcess->state() != QProcess::NotRunning) {
        m_pProcess->terminate();
        if (!m_pProcess->waitForFinished(3000)) {
            m_pProcess->kill();
            m_pProcess->waitForFinished(3000);
        }
    }
    m_pProcess.reset();
    m_strHelpFile.clear();
}
