// SPDX-License-Identifier: MIT
// The help collection check on any file at the help path: it never writes to the file nor
// leaves anything beside it (a journal, a write-ahead log), and it takes only a database
// for a collection.
#include "fuzz/fuzz_check.h"
#include "platform/help/assistant_engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The database driver is a plugin, found through the application object.
    static int s_argc = 1;
    static char s_szName[] = "fuzz_help_collection";
    static char* s_argv[] = {s_szName, nullptr};
    static QCoreApplication s_app(s_argc, s_argv);
    // A name that the collection gives its documents may be anything; the toolkit's
    // warnings about the odd ones would only slow the run.
    static const QtMessageHandler s_previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString&) {});
    (void)s_previous;
    // The document a sound collection names, beside it, in a folder whose name means
    // something in a database address.
    static const QString s_folder = [] {
        const std::string folder = FuzzFolder() + "/odd %41?immutable=0#&; \xc3\xa4";
        FUZZ_CHECK(QDir().mkpath(QString::fromStdString(folder)));
        PutFile(folder + "/fablor.qch", "a help document");
        return QString::fromStdString(folder);
    }();
    const QString path = s_folder + "/fablor.HLP";

    const std::string_view bytes = AsText(data, size);
    PutFile(path.toStdString(), bytes);
    const bool bCollection = IsHelpCollection(path);

    if (bCollection)
        FUZZ_CHECK(bytes.substr(0, 16) == std::string_view("SQLite format 3", 16));
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    FUZZ_CHECK(file.readAll() == QByteArray(bytes.data(), qsizetype(bytes.size())));
    FUZZ_CHECK(QDir(s_folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                        | QDir::NoDotAndDotDot)
               == QStringList({"fablor.HLP", "fablor.qch"}));
    return 0;
}
