// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sync/RunPayload.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

const QString idColumn = QStringLiteral("id");

} // namespace

QByteArray RunPayload::encode() const
{
    Json columns = Json::object();
    for (const RecordField<ExamHistory> &field : ExamHistory::fields()) {
        if (field.column == idColumn)
            continue;
        const QVariant value = field.valueOf(row);
        if (value.isNull())
            columns[field.column.toStdString()] = nullptr;
        else if (value.typeId() == QMetaType::QString)
            columns[field.column.toStdString()] = value.toString().toStdString();
        else
            columns[field.column.toStdString()] = value.toLongLong();
    }
    const Json payload{{"format", 1}, {"computer", computer.toStdString()}, {"saved_at", savedAt}, {"row", std::move(columns)}};
    return QByteArray::fromStdString(payload.dump());
}

std::optional<RunPayload> RunPayload::decode(const QByteArray &data)
{
    const Json payload = Json::parse(data.constBegin(), data.constEnd(), nullptr, false);
    if (payload.is_discarded() || !payload.is_object() || payload.value("format", 0) != 1)
        return std::nullopt;
    const auto columns = payload.find("row");
    const auto computer = payload.find("computer");
    const auto savedAt = payload.find("saved_at");
    if (columns == payload.end() || !columns->is_object() || computer == payload.end() || !computer->is_string()
        || savedAt == payload.end() || !savedAt->is_number_integer())
        return std::nullopt;
    DbRow values;
    for (const auto &[column, value] : columns->items()) {
        const QString name = QString::fromStdString(column);
        if (name == idColumn)
            continue;
        if (value.is_string())
            values.insert(name, QString::fromStdString(value.get<std::string>()));
        else if (value.is_number_integer())
            values.insert(name, value.get<qint64>());
        else if (!value.is_null())
            return std::nullopt;
    }
    RunPayload run;
    try {
        run.row = ExamHistory::fromMap(values);
    } catch (const std::exception &) {
        return std::nullopt;
    }
    if (!run.row.exam_test_uniquecode || run.row.exam_test_uniquecode->isEmpty())
        return std::nullopt;
    run.computer = QString::fromStdString(computer->get<std::string>());
    run.savedAt = savedAt->get<qint64>();
    return run;
}

QString RunPayload::versionOf(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex().left(40));
}

QString RunPayload::deletionVersion(const QString &code)
{
    const quint64 nonce = QRandomGenerator::system()->generate64();
    return QStringLiteral("deleted-") + versionOf(code.toUtf8() + QByteArray::number(nonce));
}
