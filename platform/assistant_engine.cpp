// SPDX-License-Identifier: MIT
#include "assistant_engine.h"

#include "text_path.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// How long the browser may take to show its window before it counts as failed.
constexpr int kWindowTimeoutMs = 10000;
constexpr int kPollMs = 20;

// Whether w, or a window inside it (a window manager's frame), is a mapped top-level
// window of process pid.
bool HasMappedWindowOf(Display* display, Window w, qint64 pid, Atom pidAtom, int depth)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool bFound = false;
    if (XGetWindowProperty(display, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success && data) {
        if (format == 32 && count == 1)
            bFound = static_cast<qint64>(*reinterpret_cast<unsigned long*>(data)) == pid;
        XFree(data);
    }
    if (bFound) {
        XWindowAttributes attributes;
        return XGetWindowAttributes(display, w, &attributes)
               && attributes.map_state == IsViewable;
    }
    if (depth == 0)
        return false;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int nChildren = 0;
    if (!XQueryTree(display, w, &root, &parent, &children, &nChildren))
        return false;
    for (unsigned int i = 0; i < nChildren && !bFound; ++i)
        bFound = HasMappedWindowOf(display, children[i], pid, pidAtom, depth - 1);
    if (children)
        XFree(children);
    return bFound;
}

// True when the window is up; false where the window system cannot tell.
bool IsWindowShown(qint64 pid, bool& bCanTell)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                        : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    bCanTell = display != nullptr;
    if (!display)
        return false;
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    return pidAtom != None
           && HasMappedWindowOf(display, DefaultRootWindow(display), pid, pidAtom, 2);
}

} // namespace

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
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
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
    const bool bRunning = ProcessId() != 0 && strHelpFile == m_strHelpFile;
    if (!bRunning && !Start(strHelpFile))
        return false;
    // The topic, and the contents tree opened on it.
    QByteArray command = "activateIdentifier " + QByteArray::number(dwData) + "\nsyncContents\n";
    if (!bRunning)
        command.prepend("expandToc 1\n");
    if (m_pProcess->write(command) != command.size() || !m_pProcess->waitForBytesWritten(1000)) {
        Quit();
        return false;
    }
    if (bRunning)
        return true;
    if (!WaitForWindow()) {
        Quit();
        return false;
    }
    return true;
}

bool CAssistantEngine::Start(const std::string& strHelpFile)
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
    m_pProcess->setArguments({QStringLiteral("-collectionFile"), helpFile.Text(),
                              QStringLiteral("-enableRemoteControl")});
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
        bool bCanTell = false;
        if (IsWindowShown(m_pProcess->processId(), bCanTell))
            return true;
        if (!bCanTell && settled.hasExpired())
            return true;
    }
    return false;
}

void CAssistantEngine::Quit()
{
    if (!m_pProcess)
        return;
    // The browser has no command to close and ignores the end of its input.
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
