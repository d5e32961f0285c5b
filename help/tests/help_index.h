// SPDX-License-Identifier: MIT
// The built help file's index, as the browser reads it: each identifier with its topic.
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <map>
#include <utility>

// False when the help file cannot be read.
inline bool ReadHelpIndex(std::map<QString, QString>& rIndex)
{
    bool bRead = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "docs");
        db.setDatabaseName(FABLOR_HELP_DOCS);
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        if (db.open()) {
            QSqlQuery query(db);
            bRead = query.exec("SELECT IndexTable.Identifier, FileNameTable.Name FROM "
                               "IndexTable JOIN FileNameTable "
                               "ON FileNameTable.FileId = IndexTable.FileId");
            while (bRead && query.next())
                rIndex[query.value(0).toString()] = query.value(1).toString();
        }
    }
    QSqlDatabase::removeDatabase("docs");
    return bRead;
}

// The page and anchor of the topic with this identifier; empty when there is none.
inline std::pair<QString, QString> HelpTopicOf(const QString& identifier)
{
    std::pair<QString, QString> topic;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "topic");
        db.setDatabaseName(FABLOR_HELP_DOCS);
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        if (db.open()) {
            QSqlQuery query(db);
            query.prepare("SELECT FileNameTable.Name, IndexTable.Anchor FROM IndexTable JOIN "
                          "FileNameTable ON FileNameTable.FileId = IndexTable.FileId "
                          "WHERE IndexTable.Identifier = ?");
            query.addBindValue(identifier);
            if (query.exec() && query.next())
                topic = {query.value(0).toString(), query.value(1).toString()};
        }
    }
    QSqlDatabase::removeDatabase("topic");
    return topic;
}
