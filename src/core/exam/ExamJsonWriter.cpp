// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exam/ExamJsonWriter.h"

#include "core/exam/ExamJsonText.h"
#include "core/exam/StrictUtf8.h"

#include <charconv>
#include <cmath>
#include <string_view>

using Json = nlohmann::ordered_json;

namespace {

// Appends JSON pieces to a byte array owned by the caller. It keeps no state but the reference, so
// the functions below must supply braces, commas and key names in the right order themselves. An
// absent optional value is written as null.
class Output
{
public:
    explicit Output(QByteArray &out)
        : m_out(out)
    {
    }

    // Nothing is escaped here, so it is for fixed syntax and finished JSON only; text from the
    // exam goes through quoted().
    void raw(std::string_view text) { m_out.append(text.data(), qsizetype(text.size())); }

    // Escaped as the JSON library does with ensure_ascii off: the quotation mark, the backslash
    // and control characters only; text that is not valid UTF-8 goes through the library itself.
    void quoted(const QByteArray &utf8)
    {
        if (!StrictUtf8::isValid(utf8.constData(), utf8.size())) {
            raw(ExamJsonText::compact(Json(utf8.toStdString())));
            return;
        }
        static constexpr char hex[] = "0123456789abcdef";
        m_out.append('"');
        const char *p = utf8.constData();
        const char *end = p + utf8.size();
        // run marks the start of the bytes not yet copied. Plain stretches are appended in one
        // piece: for a"b the loop appends a, then the escaped quotation mark, and the b follows
        // after the loop.
        const char *run = p;
        for (; p < end; ++p) {
            // Unsigned, because the bytes of a non-ASCII character would be negative in a signed
            // char and pass for control characters below 0x20.
            const auto c = static_cast<unsigned char>(*p);
            if (c >= 0x20 && c != '"' && c != '\\')
                continue;
            m_out.append(run, p - run);
            run = p + 1;
            switch (c) {
            case '"':
                raw("\\\"");
                break;
            case '\\':
                raw("\\\\");
                break;
            case '\b':
                raw("\\b");
                break;
            case '\f':
                raw("\\f");
                break;
            case '\n':
                raw("\\n");
                break;
            case '\r':
                raw("\\r");
                break;
            case '\t':
                raw("\\t");
                break;
            default: {
                const char escape[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF]};
                m_out.append(escape, 6);
            }
            }
        }
        // The stretch after the last escape, or the whole text when nothing was escaped.
        m_out.append(run, p - run);
        m_out.append('"');
    }

    void text(const std::optional<QString> &value)
    {
        if (value)
            quoted(value->toUtf8());
        else
            raw("null");
    }
    void integer(const std::optional<qint64> &value)
    {
        if (!value) {
            raw("null");
            return;
        }
        // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out
        // of room. It writes no terminator, hence the length from result.ptr.
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, *value);
        m_out.append(buffer, result.ptr - buffer);
    }
    void real(const std::optional<double> &value)
    {
        // JSON has no form for NaN or infinity; written as null, such a value is read back as
        // absent.
        if (!value || !std::isfinite(*value)) {
            raw("null");
            return;
        }
        // The library's own shortest round-trip form, with ".0" for whole numbers.
        char buffer[64];
        const char *end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, *value);
        m_out.append(buffer, end - buffer);
    }
    void boolean(bool value) { raw(value ? "true" : "false"); }
    void boolean(const std::optional<bool> &value)
    {
        // The dereferenced value is a plain bool, so this calls the other overload and not itself.
        if (value)
            boolean(*value);
        else
            raw("null");
    }

private:
    QByteArray &m_out;
};

// The comma goes before every item but the first, and an empty list gives []. Callers that want
// the key left out for an empty list test that before writing the key.
template<typename T, typename Write>
void list(Output &out, const QList<T> &items, Write write)
{
    out.raw("[");
    bool first = true;
    for (const T &item : items) {
        if (!first)
            out.raw(",");
        first = false;
        write(out, item);
    }
    out.raw("]");
}

// The keys have a fixed order and are all written, absent fields as null.
void writeCoordinate(Output &out, const Coordinate &c)
{
    out.raw("{\"Label\":");
    out.text(c.Label);
    out.raw(",\"PlaceX\":");
    out.integer(c.PlaceX);
    out.raw(",\"PlaceY\":");
    out.integer(c.PlaceY);
    out.raw(",\"SizeWidth\":");
    out.integer(c.SizeWidth);
    out.raw(",\"SizeHeight\":");
    out.integer(c.SizeHeight);
    out.raw(",\"ScalePlaceX\":");
    out.real(c.ScalePlaceX);
    out.raw(",\"ScalePlaceY\":");
    out.real(c.ScalePlaceY);
    out.raw(",\"ScaleSizeWidth\":");
    out.real(c.ScaleSizeWidth);
    out.raw(",\"ScaleSizeHeight\":");
    out.real(c.ScaleSizeHeight);
    out.raw(",\"imgFileName\":");
    out.text(c.imgFileName);
    out.raw(",\"clicked\":");
    out.boolean(c.clicked);
    out.raw(",\"targetId\":");
    out.text(c.targetId);
    out.raw(",\"receiveLabel\":");
    out.text(c.receiveLabel);
    out.raw(",\"id\":");
    out.text(c.id);
    out.raw("}");
}

void writeImage(Output &out, const ImagesItems &image)
{
    out.raw("{\"Category\":");
    out.integer(image.Category);
    out.raw(",\"Picture\":");
    out.text(image.Picture);
    out.raw(",\"PictureName\":");
    out.text(image.PictureName);
    out.raw(",\"Height\":");
    out.integer(image.Height);
    out.raw(",\"Width\":");
    out.integer(image.Width);
    // An empty list leaves out its key altogether; the reader gives an empty list for a missing
    // key, so nothing is lost.
    if (!image.SelectedCoordinates.isEmpty()) {
        out.raw(",\"SelectedCoordinates\":");
        list(out, image.SelectedCoordinates, writeCoordinate);
    }
    if (!image.PlacedCoordinates.isEmpty()) {
        out.raw(",\"PlacedCoordinates\":");
        list(out, image.PlacedCoordinates, writeCoordinate);
    }
    out.raw("}");
}

void writeChoice(Output &out, const ChoicesItems &choice)
{
    out.raw("{\"ChoiceLabel\":");
    out.text(choice.ChoiceLabel);
    out.raw(",\"ChoiceText\":");
    out.text(choice.ChoiceText);
    out.raw(",\"IsCorrect\":");
    // An absent IsCorrect is written as false, so after a write and a read it is present.
    out.boolean(choice.IsCorrect.value_or(false));
    out.raw(",\"showLabel\":");
    // Never null: the label shown falls back to ChoiceLabel and then to an empty text. With both
    // absent, ChoiceLabel is written as null but showLabel as "".
    out.quoted(choice.showLabel.value_or(choice.ChoiceLabel.value_or(QString())).toUtf8());
    out.raw(",\"isChecked\":");
    out.boolean(choice.isChecked);
    out.raw(",\"userSelect\":");
    out.boolean(choice.userSelect);
    out.raw("}");
}

// Scalar fields are always written, while the lists and selectedOption appear only when they hold
// something. Each optional part starts with its own comma, so leaving one out cannot break the
// syntax.
void writeQuestion(Output &out, const Questions &q)
{
    out.raw("{\"ID\":");
    out.integer(q.ID);
    out.raw(",\"Ask\":");
    out.text(q.Ask);
    out.raw(",\"Explanation\":");
    out.text(q.Explanation);
    out.raw(",\"QuestionType\":");
    out.integer(q.QuestionType);
    if (!q.ChoicesItems.isEmpty()) {
        out.raw(",\"ChoicesItems\":");
        list(out, q.ChoicesItems, writeChoice);
    }
    if (!q.ImagesItems.isEmpty()) {
        out.raw(",\"ImagesItems\":");
        list(out, q.ImagesItems, writeImage);
    }
    out.raw(",\"Memo\":");
    out.text(q.Memo);
    out.raw(",\"AnswerContent\":");
    out.text(q.AnswerContent);
    out.raw(",\"AskHtml\":");
    out.text(q.AskHtml);
    out.raw(",\"AnswerContentHtml\":");
    out.text(q.AnswerContentHtml);
    out.raw(",\"questionAnswer\":");
    out.text(q.questionAnswer);
    out.raw(",\"uniqueCode\":");
    out.text(q.uniqueCode);
    out.raw(",\"isLocked\":");
    out.boolean(q.isLocked);
    out.raw(",\"marked\":");
    out.boolean(q.marked);
    if (q.selectedOption) {
        out.raw(",\"selectedOption\":");
        writeChoice(out, *q.selectedOption);
    }
    if (!q.selectedOptions.isEmpty()) {
        out.raw(",\"selectedOptions\":");
        list(out, q.selectedOptions, writeChoice);
    }
    out.raw("}");
}

} // namespace

// Runs the three stream steps over one buffer: begin, one call for each question, then end. The
// questions are dereferenced unchecked, which relies on Exam never holding null pointers.
QByteArray ExamJsonWriter::compact(const Exam &exam)
{
    QByteArray text;
    Stream stream(text);
    stream.begin(exam);
    for (const QuestionPtr &question : exam.Questions)
        stream.question(*question);
    stream.end(exam);
    return text;
}

// Leaves the object open and without a trailing comma; question() and end() both start with the
// comma they need. Must come first and once.
void ExamJsonWriter::Stream::begin(const Exam &exam)
{
    Output out(m_out);
    out.raw("{\"ExamTitle\":");
    out.text(exam.ExamTitle);
    out.raw(",\"ExamCode\":");
    out.text(exam.ExamCode);
    out.raw(",\"ExamVersion\":");
    out.text(exam.ExamVersion);
    out.raw(",\"Certification\":");
    out.raw(ExamJsonText::compact(exam.Certification));
}

void ExamJsonWriter::Stream::question(const Questions &question)
{
    Output out(m_out);
    // The first question also opens the array, so an exam without questions gets no "Questions"
    // key. The counter lives in the stream and not in the buffer, so the commas stay right even if
    // the buffer is emptied between calls.
    out.raw(m_questions++ == 0 ? ",\"Questions\":[" : ",");
    writeQuestion(out, question);
}

void ExamJsonWriter::Stream::end(const Exam &exam)
{
    Output out(m_out);
    // The array is open only if question() was called at least once.
    if (m_questions > 0)
        out.raw("]");
    out.raw(",\"UniqueCode\":");
    out.text(exam.UniqueCode);
    out.raw(",\"CreateTime\":");
    out.text(exam.CreateTime);
    out.raw(",\"ExamStatus\":");
    out.boolean(exam.ExamStatus);
    out.raw(",\"ExamImgs\":");
    // Every name is written as a string, so an entry 7 that the reader kept as text comes out as
    // "7".
    list(out, exam.ExamImgs, [](Output &o, const QString &name) { o.quoted(name.toUtf8()); });
    out.raw("}");
}
