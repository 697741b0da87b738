// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sync/RunPayload.h"

#include "core/exam/JsonCursor.h"
#include "core/exam/StrictUtf8.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// Turns a history row into the JSON text that travels between computers and back, and names each
// text by a digest. encode() writes the columns in a fixed order, so that equal content gives
// equal bytes, which versionOf() depends on. decode() tries the streaming readPlain() first and
// falls back to a full JSON document only when that rejects the text. Both directions leave out
// the local id, and a run without its unique code is never returned.
const QString idColumn = QStringLiteral("id");
constexpr int maxDepth = 8;

// The fields of a history row by their column's UTF-8 name.
const std::vector<std::pair<std::string, const RecordField<ExamHistory> *>> &fieldsByColumn()
{
    // Built once, at the first call. The pointers are kept until the program ends, so the
    // container ExamHistory::fields() gives must live as long and not move its elements.
    static const auto byColumn = [] {
        std::vector<std::pair<std::string, const RecordField<ExamHistory> *>> list;
        for (const RecordField<ExamHistory> &field : ExamHistory::fields())
            list.emplace_back(field.column.toStdString(), &field);
        return list;
    }();
    return byColumn;
}

// Reads a payload of the form encode() writes straight into the row. Anything else (another
// order is fine; another type, an unknown column, a byte order mark) is rejected, and the
// general reading below decides.
std::optional<RunPayload> readPlain(const QByteArray &data)
{
    // A leading 0xEF byte is how a UTF-8 byte order mark begins; no JSON object starts with it.
    if (!StrictUtf8::isValid(data.constData(), data.size()) || (!data.isEmpty() && uchar(data.front()) == 0xEF))
        return std::nullopt;
    JsonCursor in(data.constBegin(), data.constEnd(), maxDepth);
    try {
        RunPayload run;
        bool format = false, computer = false, savedAt = false, row = false;
        in.forEachMember([&](std::string_view key) {
            if (key == "format") {
                format = in.integer() == 1;
            } else if (key == "computer") {
                run.computer = in.text();
                computer = true;
            } else if (key == "saved_at") {
                run.savedAt = in.integer();
                savedAt = true;
            } else if (key == "row") {
                row = true;
                in.forEachMember([&](std::string_view column) {
                    // The local id means nothing on another computer. Its value is still read,
                    // since the cursor has to get past it to reach the next column.
                    if (column == "id") {
                        if (!in.takeNull())
                            in.integer();
                        return;
                    }
                    const auto &byColumn = fieldsByColumn();
                    const auto found = std::find_if(byColumn.begin(), byColumn.end(),
                                                    [&](const auto &entry) { return entry.first == column; });
                    if (found == byColumn.end())
                        JsonCursor::reject();
                    const RecordField<ExamHistory> &field = *found->second;
                    // A null column leaves the field as a new ExamHistory has it.
                    if (in.takeNull())
                        return;
                    if (field.holdsInteger())
                        field.setInteger(run.row, in.integer());
                    else
                        field.setText(run.row, in.text());
                });
            } else {
                // Unknown members beside the row are passed over, while an unknown column inside
                // the row rejects the text.
                in.skipValue();
            }
        });
        // Text after the closing brace also counts as another form, as does a format other than 1.
        if (!in.atEnd() || !format || !computer || !savedAt || !row)
            return std::nullopt; // the general reading says what is wrong
        return run;
    } catch (const JsonCursor::Rejected &) {
        return std::nullopt;
    }
}

} // namespace

// Null columns are written as null, not left out. The computer and the save time are part of the
// bytes, so the same row saved at another time gets another version.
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
    // A plain reading is final: when it lacks the unique code, the general reading is not tried.
    if (std::optional<RunPayload> run = readPlain(data)) {
        if (!run->row.exam_test_uniquecode || run->row.exam_test_uniquecode->isEmpty())
            return std::nullopt;
        return run;
    }
    // The last argument turns parse exceptions off; broken text comes back as a discarded value,
    // tested next.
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
        // Nulls stay out of the map. A boolean, a fraction, an array or an object fails the whole
        // run, so no column is dropped silently.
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

// SHA-256 gives 64 hex digits, of which the first 40 (160 bits) are kept.
QString RunPayload::versionOf(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex().left(40));
}

// The random number makes two deletions of the same run differ. The result has 48 characters, 8 of
// prefix and 40 of digest, so it cannot equal the version of a run's content.
QString RunPayload::deletionVersion(const QString &code)
{
    const quint64 nonce = QRandomGenerator::system()->generate64();
    return QStringLiteral("deleted-") + versionOf(code.toUtf8() + QByteArray::number(nonce));
}
