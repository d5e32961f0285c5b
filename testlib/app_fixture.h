// SPDX-License-Identifier: MIT
// Starts the real application in a test: own settings folder and working folder,
// message boxes answered from a queue and recorded.
#pragma once

#include "app/guide_app.h"
#include "frame/main_frame.h"
#include "info/splash_screen_wnd.h"
#include "platform/dialogs/message_box.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

class AppFixture
{
public:
    AppFixture()
    {
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        m_oldWorkingDir = QDir::currentPath();
        QDir::setCurrent(m_work.path());
        SetMessageBoxHook([this](const MessageBoxRequest& request) {
            m_boxes.push_back(request);
            if (m_onBox)
                m_onBox(request);
            if (m_answers.empty())
                return request.nType & MB_YESNO ? IDNO : IDOK;
            const int answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        });
    }

    ~AppFixture()
    {
        if (CMainFrame* frame = Frame())
            frame->DestroyWindow();
        FlushDeletes();
        m_app.reset();
        SetMessageBoxHook({});
        QDir::setCurrent(m_oldWorkingDir);
    }

    AppFixture(const AppFixture&) = delete;
    AppFixture& operator=(const AppFixture&) = delete;

    // Runs the start-up with these arguments; true when it succeeded.
    // TApp: the application class, a CGuideApp or one derived from it for a test.
    template <class TApp = CGuideApp>
    bool Start(const QStringList& arguments = {})
    {
        if (m_settings) {
            QFile file(ConfigPath("fablor.INI"));
            if (!file.open(QIODevice::WriteOnly) || file.write(*m_settings) != m_settings->size())
                return false;
        }
        m_app = std::make_unique<TApp>();
        std::vector<std::string> args;
        for (const QString& argument : arguments)
            args.push_back(argument.toStdString());
        m_app->Attach(m_programPath, args);
        const bool bStarted = m_app->InitInstance();
        // As its timer would, unless the test looks at the splash: the first press of a
        // test is then its own.
        CSplashScreenWnd* splash = CSplashScreenWnd::ActiveSplash();
        if (splash && !m_bKeepSplash) {
            splash->HideSplash();
            FlushDeletes();
        }
        return bStarted;
    }

    // Runs the start-up without the start-up Tip of the Day, as a start for automation
    // does: the tips file and its settings stay untouched until the test opens the tip.
    template <class TApp = CGuideApp>
    bool StartWithoutTip(QStringList arguments = {})
    {
        arguments.prepend("-Embedding");
        return Start<TApp>(arguments);
    }

    CGuideApp& App() { return *m_app; }
    CMainFrame* Frame() const
    {
        return m_app ? static_cast<CMainFrame*>(m_app->m_pMainWnd.data()) : nullptr;
    }

    static void FlushDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString WorkPath(const QString& name) const { return m_work.filePath(name); }
    QString ConfigPath(const QString& name) const { return m_config.filePath(name); }

    // The settings file that Start writes first; null writes none. The default keeps the
    // start-up Tip of the Day, a modal dialog, from waiting for an answer.
    std::optional<QByteArray> m_settings = QByteArray("[Tip]\nStartUp=1\n");
    // The program file the application takes its help file path from.
    std::string m_programPath = "/opt/fablor/fablor";
    // Leaves the start-up splash up after Start.
    bool m_bKeepSplash = false;
    std::vector<MessageBoxRequest> m_boxes;
    std::deque<int> m_answers;
    std::function<void(const MessageBoxRequest&)> m_onBox;

private:
    QTemporaryDir m_config;
    QTemporaryDir m_work;
    QString m_oldWorkingDir;
    std::unique_ptr<CGuideApp> m_app;
};
