#pragma once

#include "core/store/DbRow.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

// Runs one SELECT on the SQLite connection behind a Qt SQL database and reads every row with
// each value's stored type: integer as qint64, real as double, text as QString, blob as
// QByteArray, NULL as a null QVariant. Reads text as UTF-8 straight from the library; the Qt
// driver has SQLite convert every text to UTF-16 first, which dominates reading long texts.
// Throws StoreError.
class SqliteRowReader
{
public:
    static QList<DbRow> select(const QSqlDatabase &database, const QString &sql, const QVariantList &arguments);
};
