// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exam/ExamJsonReader.h"

#include "core/exam/ExamJsonText.h"
#include "core/exam/JsonCursor.h"
#include "core/exam/StrictUtf8.h"

#include <QString>

#include <string_view>
#include <utility>

using Json = nlohmann::ordered_json;
using namespace std::literals;

namespace {

// The field readers follow JsonFields: null reads as absent, another type is not taken.
// A repeated key overwrites the field, as the last value of a repeated key wins in the parser.

std::optional<QString> text(JsonCursor &in)
{
    // The null is consumed here, so the cursor moves past the member's value on either path.
    if (in.takeNull())
        return std::nullopt;
    return in.text();
}

std::optional<bool> boolean(JsonCursor &in)
{
    if (in.takeNull())
        return std::nullopt;
    return in.boolean();
}

std::optional<qint64> integer(JsonCursor &in)
{
    if (in.takeNull())
        return std::nullopt;
    return in.integer();
}

std::optional<double> real(JsonCursor &in)
{
    if (in.takeNull())
        return std::nullopt;
    // A whole number is accepted for a real field: 2 arrives as Signed and becomes 2.0, while 2.5
    // arrives as Real and is returned below.
    const JsonCursor::Number number = in.number();
    switch (number.kind) {
    case JsonCursor::Number::Kind::Signed:
        return double(number.signedValue);
    case JsonCursor::Number::Kind::Unsigned:
        return double(number.unsignedValue);
    case JsonCursor::Number::Kind::Real:
        break;
    }
    return number.realValue;
}

// A list of records; every entry must be an object.
template<typename T, typename ReadEntry>
void list(JsonCursor &in, QList<T> &out, ReadEntry readEntry)
{
    // Cleared before the null check, so with a repeated key a later null or shorter list replaces
    // the earlier entries instead of adding to them.
    out.clear();
    if (in.takeNull())
        return;
    in.forEachEntry([&] {
        // A null entry is refused as well: null stands for an absent list, not for an absent
        // record. The exception ends the whole read in tryRead.
        if (in.peek() != '{')
            JsonCursor::reject();
        out.append(readEntry(in));
    });
}

// The members may come in any order, and a missing one leaves its field at the default. Each
// branch must consume exactly one value, so an unknown key still needs skipValue() to bring the
// cursor to the next member.
Coordinate readCoordinate(JsonCursor &in)
{
    Coordinate c;
    in.forEachMember([&](std::string_view key) {
        if (key == "Label"sv)
            c.Label = text(in);
        else if (key == "PlaceX"sv)
            c.PlaceX = integer(in);
        else if (key == "PlaceY"sv)
            c.PlaceY = integer(in);
        else if (key == "SizeWidth"sv)
            c.SizeWidth = integer(in);
        else if (key == "SizeHeight"sv)
            c.SizeHeight = integer(in);
        else if (key == "ScalePlaceX"sv)
            c.ScalePlaceX = real(in);
        else if (key == "ScalePlaceY"sv)
            c.ScalePlaceY = real(in);
        else if (key == "ScaleSizeWidth"sv)
            c.ScaleSizeWidth = real(in);
        else if (key == "ScaleSizeHeight"sv)
            c.ScaleSizeHeight = real(in);
        else if (key == "imgFileName"sv)
            c.imgFileName = text(in);
        else if (key == "clicked"sv)
            c.clicked = boolean(in).value_or(false);
        else if (key == "targetId"sv)
            c.targetId = text(in);
        else if (key == "receiveLabel"sv)
            c.receiveLabel = text(in);
        else if (key == "id"sv)
            c.id = text(in);
        else
            in.skipValue();
    });
    return c;
}

// Both coordinate lists go through list() with readCoordinate, so a missing key and a null value
// alike give an empty list.
ImagesItems readImage(JsonCursor &in)
{
    ImagesItems image;
    in.forEachMember([&](std::string_view key) {
        if (key == "Category"sv)
            image.Category = integer(in);
        else if (key == "Picture"sv)
            image.Picture = text(in);
        else if (key == "PictureName"sv)
            image.PictureName = text(in);
        else if (key == "Height"sv)
            image.Height = integer(in);
        else if (key == "Width"sv)
            image.Width = integer(in);
        else if (key == "SelectedCoordinates"sv)
            list(in, image.SelectedCoordinates, readCoordinate);
        else if (key == "PlacedCoordinates"sv)
            list(in, image.PlacedCoordinates, readCoordinate);
        else
            in.skipValue();
    });
    return image;
}

ChoicesItems readChoice(JsonCursor &in)
{
    // The two plain flags have no absent state, so null reads as false for them; IsCorrect keeps
    // null as absent.
    ChoicesItems choice;
    in.forEachMember([&](std::string_view key) {
        if (key == "ChoiceLabel"sv)
            choice.ChoiceLabel = text(in);
        else if (key == "ChoiceText"sv)
            choice.ChoiceText = text(in);
        else if (key == "IsCorrect"sv)
            choice.IsCorrect = boolean(in);
        else if (key == "isChecked"sv)
            choice.isChecked = boolean(in).value_or(false);
        else if (key == "showLabel"sv)
            choice.showLabel = text(in);
        else if (key == "userSelect"sv)
            choice.userSelect = boolean(in).value_or(false);
        else
            in.skipValue();
    });
    // Done after the loop because showLabel may come before ChoiceLabel in the text. A null
    // showLabel falls back too: with ChoiceLabel "B" and showLabel null, the label shown is "B".
    if (!choice.showLabel)
        choice.showLabel = choice.ChoiceLabel;
    return choice;
}

// Each call makes a new object, so no two entries of a list share one. ChoicesItems,
// selectedOptions and selectedOption are all read by readChoice and follow the same rules.
QuestionPtr readQuestion(JsonCursor &in)
{
    auto q = std::make_shared<Questions>();
    in.forEachMember([&](std::string_view key) {
        if (key == "ID"sv)
            q->ID = integer(in);
        else if (key == "Ask"sv)
            q->Ask = text(in);
        else if (key == "Explanation"sv)
            q->Explanation = text(in);
        else if (key == "QuestionType"sv)
            q->QuestionType = integer(in);
        else if (key == "ChoicesItems"sv)
            list(in, q->ChoicesItems, readChoice);
        else if (key == "ImagesItems"sv)
            list(in, q->ImagesItems, readImage);
        else if (key == "Memo"sv)
            q->Memo = text(in);
        else if (key == "AnswerContent"sv)
            q->AnswerContent = text(in);
        else if (key == "AskHtml"sv)
            q->AskHtml = text(in);
        else if (key == "AnswerContentHtml"sv)
            q->AnswerContentHtml = text(in);
        else if (key == "uniqueCode"sv)
            q->uniqueCode = text(in);
        else if (key == "questionAnswer"sv)
            q->questionAnswer = text(in);
        else if (key == "isLocked"sv)
            q->isLocked = boolean(in).value_or(false);
        else if (key == "marked"sv)
            q->marked = boolean(in).value_or(false);
        else if (key == "selectedOptions"sv)
            list(in, q->selectedOptions, readChoice);
        else if (key == "selectedOption"sv) {
            // Reset first, so that a null in a repeated key drops the choice read earlier.
            q->selectedOption.reset();
            if (!in.takeNull()) {
                if (in.peek() != '{')
                    JsonCursor::reject();
                q->selectedOption = readChoice(in);
            }
        } else
            in.skipValue();
    });
    return q;
}

// More lenient than list(): an entry of another type is kept as its compact JSON text instead of
// being refused, so the entry 7 becomes the name "7" and a null entry the name "null". Only a null
// in place of the whole list gives an empty list.
QStringList readTextList(JsonCursor &in)
{
    QStringList names;
    if (in.takeNull())
        return names;
    in.forEachEntry([&] {
        if (in.peek() == '"')
            names.append(in.text());
        else
            names.append(QString::fromStdString(ExamJsonText::compact(in.value())));
    });
    return names;
}

// The questions handed to the sink one at a time, kept when it says so.
void passQuestions(JsonCursor &in, QuestionList &out, const ExamJsonReader::QuestionSink &sink,
                   ExamJsonReader::QuestionTexts texts)
{
    // A null still counts as the one allowed appearance of the key, since readExam has set its
    // flag before this call.
    if (in.takeNull())
        return;
    // Switched only around the questions, so the exam's own texts before and after them are still
    // decoded. When a read throws, the setting is not restored, but tryRead then drops the cursor.
    in.setTextsDecoded(texts == ExamJsonReader::QuestionTexts::Read);
    in.forEachEntry([&] {
        if (in.peek() != '{')
            JsonCursor::reject();
        QuestionPtr question = readQuestion(in);
        // When the sink answers false, the last reference held here goes at the end of this step,
        // so the question is freed unless the sink kept a copy of the pointer.
        if (sink(question))
            out.append(std::move(question));
    });
    in.setTextsDecoded(true);
}

// An empty sink selects the plain list road, where a repeated "Questions" key simply replaces the
// list. With a sink, the second branch for the same key runs instead, and the order of these two
// branches matters.
Exam readExam(JsonCursor &in, const ExamJsonReader::QuestionSink &sink, ExamJsonReader::QuestionTexts texts)
{
    Exam exam;
    bool questionsSeen = false;
    in.forEachMember([&](std::string_view key) {
        if (key == "ExamTitle"sv)
            exam.ExamTitle = text(in);
        else if (key == "ExamCode"sv)
            exam.ExamCode = text(in);
        else if (key == "ExamVersion"sv)
            exam.ExamVersion = text(in);
        else if (key == "Certification"sv)
            exam.Certification = in.value(); // null stays null, which means absent
        else if (key == "Questions"sv && !sink)
            list(in, exam.Questions, readQuestion);
        else if (key == "Questions"sv) {
            // The last list would win, but the sink has seen the first one already.
            if (std::exchange(questionsSeen, true))
                JsonCursor::reject();
            passQuestions(in, exam.Questions, sink, texts);
        } else if (key == "UniqueCode"sv)
            exam.UniqueCode = text(in);
        else if (key == "CreateTime"sv)
            exam.CreateTime = text(in);
        else if (key == "ExamStatus"sv)
            exam.ExamStatus = boolean(in);
        else if (key == "ExamImgs"sv)
            exam.ExamImgs = readTextList(in);
        else
            in.skipValue();
    });
    return exam;
}

} // namespace

// Nothing is returned on any doubt, but by then the sink may already have been given questions,
// for example when the text breaks off after the tenth. A caller that falls back to the longer
// road must discard what its sink gathered.
std::optional<Exam> ExamJsonReader::tryRead(const QByteArray &utf8, const QuestionSink &sink, QuestionTexts texts)
{
    // The parser refuses invalid UTF-8, and the full road then parses the repaired text, so
    // reading the repaired text here comes to the same.
    const QByteArray text = StrictUtf8::isValid(utf8.constData(), utf8.size()) ? utf8 : QString::fromUtf8(utf8).toUtf8();
    // A byte order mark is left to the parser.
    if (!text.isEmpty() && static_cast<unsigned char>(text.front()) == 0xEF)
        return std::nullopt;
    // The cursor works on pointers into text, which therefore has to stay alive and unchanged
    // until the read ends. The depth limit is the one ExamJsonText sets for documents.
    JsonCursor in(text.constData(), text.constData() + text.size(), ExamJsonText::maxDepth);
    try {
        if (in.peek() != '{')
            return std::nullopt;
        Exam exam = readExam(in, sink, texts);
        // Content after the closing brace makes the document malformed, so {"ExamTitle":"a"}
        // followed by x is refused although the exam itself was read.
        if (!in.atEnd())
            return std::nullopt;
        return exam;
    } catch (const JsonCursor::Rejected &) {
        // Only the cursor's own refusal turns into an empty result; another exception, such as one
        // thrown by the sink, passes on to the caller.
        return std::nullopt;
    }
}
