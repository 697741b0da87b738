// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/banks/BankQuestionStore.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cstring>

namespace {

// Records are laid end to end in blocks, the first small, each next twice the last, up to this
// size; a record larger than a quarter of it has a block of its own.
constexpr qsizetype firstBlockBytes = 4 * 1024;
constexpr qsizetype blockBytes = 1024 * 1024;
// 64 bits in groups of 7 need ten bytes: nine hold only 63.
constexpr qsizetype maxCountBytes = 10; // a 64-bit count, 7 bits a byte

// Writes the lowest 7 bits first and sets the high bit of each byte that has another after it: 300
// becomes AC 02. Returns the place behind the last byte; the caller provides the room, up to
// maxCountBytes.
char *putCount(char *out, quint64 count)
{
    while (count >= 0x80) {
        *out++ = char((count & 0x7F) | 0x80);
        count >>= 7;
    }
    *out++ = char(count);
    return out;
}

// Appends to a record that keeps its room between questions (resize never gives room back).
class RecordWriter
{
public:
    explicit RecordWriter(QByteArray &record) : m_record(record) { m_record.resize(0); }

    void byte(char value) { m_record.append(value); }

    void count(quint64 value)
    {
        char bytes[maxCountBytes];
        m_record.append(bytes, putCount(bytes, value) - bytes);
    }

    // The length in UTF-8 bytes, then the bytes: encoded in place past room for the length, then
    // moved up to it.
    void text(QStringView text)
    {
        // One zero byte stands for an empty text, so a null string is not told apart from an empty
        // one when read back.
        if (text.isEmpty()) {
            count(0);
            return;
        }
        const qsizetype at = m_record.size();
        // requiredSpace() is an upper bound, so the encoder cannot run past the end; the last
        // resize below cuts off what was not used.
        m_record.resize(at + maxCountBytes + m_encoder.requiredSpace(text.size()));
        // Taken after the resize, which may have moved the data.
        char *encoded = m_record.data() + at + maxCountBytes;
        const qsizetype length = m_encoder.appendToBuffer(encoded, text) - encoded;
        char *after = putCount(m_record.data() + at, quint64(length));
        // The two ranges may overlap, which memcpy does not allow. "abc" needs one byte for its
        // length, so its three bytes move down by nine.
        std::memmove(after, encoded, size_t(length));
        m_record.resize(after + length - m_record.constData());
    }

    void bytes(const QByteArray &bytes)
    {
        count(quint64(bytes.size()));
        m_record.append(bytes);
    }

private:
    QByteArray &m_record;
    QStringEncoder m_encoder{QStringConverter::Utf8, QStringConverter::Flag::Stateless};
};

// Reads a record back from its first byte. It knows no end and checks none, so the calls must
// follow the order in which append() wrote the fields; one read out of turn shifts all that
// follow.
class RecordReader
{
public:
    explicit RecordReader(const char *at) : m_at(at) {}

    char byte() { return *m_at++; }

    quint64 count()
    {
        quint64 value = 0;
        for (int shift = 0;; shift += 7) {
            // char may be signed; without the cast, bytes from 0x80 up could be negative and would
            // end the loop too early.
            const auto c = static_cast<unsigned char>(*m_at++);
            value |= quint64(c & 0x7F) << shift;
            if (c < 0x80)
                return value;
        }
    }

    QString text()
    {
        const auto length = qsizetype(count());
        QString text = m_decoder.decode(QByteArrayView(m_at, length));
        m_at += length;
        return text;
    }

    QByteArray bytes()
    {
        const auto length = qsizetype(count());
        // A deep copy, so the picture does not depend on the store's block.
        const QByteArray bytes(m_at, length);
        m_at += length;
        return bytes;
    }

private:
    const char *m_at;
    // A text may start with U+FEFF, kept as the character it is (not taken for a byte-order mark).
    QStringDecoder m_decoder{QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom};
};

} // namespace

BankQuestionStore::BankQuestionStore(std::initializer_list<BankQuestion> questions)
{
    for (const BankQuestion &question : questions)
        append(question);
}

quint32 BankQuestionStore::categoryIndex(const QString &category)
{
    const auto found = m_categoryIndexes.constFind(category);
    if (found != m_categoryIndexes.cend())
        return *found;
    // The index is the position the category is about to take, so it must be read before the
    // append. List and hash have to grow together, since at() looks the index up in the list.
    const auto index = quint32(m_categories.size());
    m_categories.append(category);
    m_categoryIndexes.insert(category, index);
    return index;
}

// The order of the writes is the record's format: at() reads the same fields in the same order,
// and a change here needs the same change there.
void BankQuestionStore::append(const BankQuestion &question)
{
    RecordWriter out(m_record);
    out.byte(char(question.kind));
    out.text(question.where);
    out.text(question.name);
    out.count(categoryIndex(question.category));
    out.count(quint64(question.lines.size()));
    for (const RichLine &line : question.lines) {
        out.text(line.text);
        out.text(line.picture);
    }
    out.count(quint64(question.choices.size()));
    for (const BankChoice &choice : question.choices) {
        out.byte(choice.correct ? 1 : 0);
        out.text(choice.text);
    }
    out.count(quint64(question.pairs.size()));
    for (const BankPair &pair : question.pairs) {
        out.text(pair.question);
        out.text(pair.answer);
    }
    out.text(question.explanation);
    out.count(quint64(question.pictures.size()));
    for (auto picture = question.pictures.cbegin(); picture != question.pictures.cend(); ++picture) {
        out.text(picture.key());
        out.bytes(picture.value());
    }
    store(m_record);
}

void BankQuestionStore::store(const QByteArray &record)
{
    // The block being filled stays the current one, so smaller records that come later still use
    // its free room.
    if (record.size() > blockBytes / 4) {
        m_places.append({quint32(m_blocks.size()), 0});
        // Copied from the raw data to get a block of the record's own size; assigning m_record
        // would share its buffer, spare room included.
        m_blocks.append(QByteArray(record.constData(), record.size()));
        return;
    }
    // A record goes into the block only if it fits the room left, so a block is not reallocated as
    // it fills.
    if (m_filling < 0 || m_blocks[m_filling].capacity() - m_blocks[m_filling].size() < record.size()) {
        const qsizetype room = m_filling < 0 ? firstBlockBytes : std::min(blockBytes, 2 * m_blocks[m_filling].capacity());
        m_filling = m_blocks.size();
        QByteArray block;
        // A first record of 5000 bytes exceeds the 4096 of the first block, so the block is made
        // as large as the record.
        block.reserve(std::max(room, record.size()));
        m_blocks.append(std::move(block));
    }
    QByteArray &block = m_blocks[m_filling];
    // The size before the append is the offset of the record's first byte.
    m_places.append({quint32(m_filling), quint32(block.size())});
    block.append(record);
}

BankQuestion BankQuestionStore::at(qsizetype index) const
{
    const Place place = m_places.at(index);
    // Points straight into the block, which must not change while the record is read.
    RecordReader in(m_blocks.at(place.block).constData() + place.offset);
    BankQuestion question;
    question.kind = BankQuestion::Kind(in.byte());
    question.where = in.text();
    question.name = in.text();
    question.category = m_categories.at(qsizetype(in.count()));
    question.lines.resize(qsizetype(in.count()));
    for (RichLine &line : question.lines) {
        line.text = in.text();
        line.picture = in.text();
    }
    question.choices.resize(qsizetype(in.count()));
    for (BankChoice &choice : question.choices) {
        choice.correct = in.byte() != 0;
        choice.text = in.text();
    }
    question.pairs.resize(qsizetype(in.count()));
    for (BankPair &pair : question.pairs) {
        pair.question = in.text();
        pair.answer = in.text();
    }
    question.explanation = in.text();
    for (auto pictures = in.count(); pictures > 0; --pictures) {
        // Read in a statement of its own: C++ leaves the order of evaluating arguments open, and
        // the reference must be read before the bytes.
        const QString reference = in.text();
        question.pictures.insert(reference, in.bytes());
    }
    return question;
}
