// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExamDocumentGenerator.h"

// Writes the random exam documents directly as JSON text, not through a JSON library, so repeated
// keys, odd white space and chosen spellings of a number survive into the result. fields() is the
// table of what each record may hold; record() chooses members from it and value() writes one of
// them, going back to record() one level deeper for a List or an Object. anyValue() supplies free
// JSON, both where it belongs and where a wrong type is wanted. One m_random serves all draws, so
// adding, removing or moving a draw changes the documents that the seeds stand for.
QList<ExamDocumentGenerator::Field> ExamDocumentGenerator::fields(Record record)
{
    switch (record) {
    case Record::Exam:
        return {{"ExamTitle", Kind::Text}, {"ExamCode", Kind::Text}, {"ExamVersion", Kind::Text},
                {"Certification", Kind::Any}, {"Questions", Kind::List, Record::Question}, {"UniqueCode", Kind::Text},
                {"CreateTime", Kind::Text}, {"ExamStatus", Kind::Bool}, {"ExamImgs", Kind::TextList}};
    case Record::Question:
        // A choice occurs here in three places: two lists and the single selectedOption, which is
        // an Object and not a list.
        return {{"ID", Kind::Integer}, {"Ask", Kind::Text}, {"Explanation", Kind::Text}, {"QuestionType", Kind::Integer},
                {"ChoicesItems", Kind::List, Record::Choice}, {"ImagesItems", Kind::List, Record::Image},
                {"Memo", Kind::Text}, {"AnswerContent", Kind::Text}, {"AskHtml", Kind::Text},
                {"AnswerContentHtml", Kind::Text}, {"uniqueCode", Kind::Text}, {"questionAnswer", Kind::Text},
                {"isLocked", Kind::Bool}, {"marked", Kind::Bool}, {"selectedOptions", Kind::List, Record::Choice},
                {"selectedOption", Kind::Object, Record::Choice}};
    case Record::Choice:
        return {{"ChoiceLabel", Kind::Text}, {"ChoiceText", Kind::Text}, {"IsCorrect", Kind::Bool},
                {"isChecked", Kind::Bool}, {"showLabel", Kind::Text}, {"userSelect", Kind::Bool}};
    case Record::Image:
        return {{"Category", Kind::Integer}, {"Picture", Kind::Text}, {"PictureName", Kind::Text},
                {"Height", Kind::Integer}, {"Width", Kind::Integer},
                {"SelectedCoordinates", Kind::List, Record::Coordinate},
                {"PlacedCoordinates", Kind::List, Record::Coordinate}};
    case Record::Coordinate:
        // No List or Object stands here, so the nesting of known records ends: exam 0, question 1,
        // image 2, coordinate 3.
        return {{"Label", Kind::Text}, {"PlaceX", Kind::Integer}, {"PlaceY", Kind::Integer},
                {"SizeWidth", Kind::Integer}, {"SizeHeight", Kind::Integer}, {"ScalePlaceX", Kind::Real},
                {"ScalePlaceY", Kind::Real}, {"ScaleSizeWidth", Kind::Real}, {"ScaleSizeHeight", Kind::Real},
                {"imgFileName", Kind::Text}, {"clicked", Kind::Bool}, {"targetId", Kind::Text},
                {"receiveLabel", Kind::Text}, {"id", Kind::Text}};
    }
    return {};
}

QByteArray ExamDocumentGenerator::space()
{
    // This goes between tokens, so an entry must be JSON white space or the documents would no
    // longer parse. pick() weighs entries equally; one listed again comes up more often.
    static const QList<QByteArray> spaces{"", "", "", " ", "\n  ", "\t", "\r\n"};
    return pick(spaces);
}

QByteArray ExamDocumentGenerator::string()
{
    // The pieces are raw JSON text, escapes included, and are joined without a check. Each must
    // therefore be complete in itself: the two surrogate halves share one piece, so no joining
    // leaves a half alone.
    static const QList<QByteArray> pieces{"a",        "Zürich",    "試験",    "\xf0\x9f\x98\x80", " ",       "\\\"",
                                          "\\\\",     "\\/",       "\\b\\f",  "\\n\\r\\t",        "\\u00e9", "\\u8A66",
                                          "\\ud83d\\ude00", "\\u0000", "<br/>", "[HTTPPATH]q1.jpg", "7",     "\\u0041"};
    QByteArray text = "\"";
    const int count = int(m_random.bounded(5));
    for (int i = 0; i < count; ++i)
        text += pick(pieces);
    return text + "\"";
}

QByteArray ExamDocumentGenerator::number(bool integral)
{
    // Values on both sides of the 64-bit limits: 9223372036854775807 is the largest signed one and
    // 9223372036854775808 is one too many; 18446744073709551615 is the same for unsigned.
    static const QList<QByteArray> integers{"0", "-0", "1", "7", "-12", "600", "9223372036854775807",
                                            "-9223372036854775808", "9223372036854775808", "-9223372036854775809",
                                            "18446744073709551615", "18446744073709551616", "123456789012345678901234567890"};
    // All are finite as doubles, from 5e-324, the smallest above zero, to the largest, near
    // 1.8e308.
    static const QList<QByteArray> reals{"0.0", "-0.0", "2.5", "0.2333333333333333", "1e2", "1E-3", "-4.5e+10",
                                         "1.7976931348623157e308", "2.2250738585072014e-308", "5e-324",
                                         "0.30000000000000004", "123456789.123456789"};
    // The || binds before the ?, so number(true) takes an integer without drawing a chance, and
    // number(false) still gives an integer in 30 of 100 cases.
    return integral || chance(30) ? pick(integers) : pick(reals);
}

QByteArray ExamDocumentGenerator::anyValue(int depth)
{
    // Beyond depth 3 only cases 0 to 4 can come up, none of which recurses; this is what ends the
    // nesting.
    switch (m_random.bounded(depth > 3 ? 5 : 7)) {
    case 0:
        return string();
    case 1:
        return number(chance(50));
    case 2:
        return chance(50) ? "true" : "false";
    case 3:
        return "null";
    case 4:
        return string();
    case 5: {
        QByteArray list = "[" + space();
        const int count = int(m_random.bounded(4));
        for (int i = 0; i < count; ++i)
            list += (i ? "," : "") + space() + anyValue(depth + 1) + space();
        return list + "]";
    }
    default: {
        static const QList<QByteArray> keys{"a", "b", "Name", "a", "\\u0061", ""};
        QByteArray object = "{" + space();
        const int count = int(m_random.bounded(4));
        for (int i = 0; i < count; ++i)
            object += QByteArray(i ? "," : "") + space() + "\"" + pick(keys) + "\"" + space() + ":" + space()
                + anyValue(depth + 1);
        return object + space() + "}";
    }
    }
}

QByteArray ExamDocumentGenerator::value(const Field &field, int depth)
{
    // Null comes first, for a field of any kind; the wrong type is drawn from the remaining 92 of
    // 100, so in about 3 of 100 fields.
    if (chance(8))
        return "null";
    if (chance(3))
        return anyValue(depth); // most often the wrong type
    switch (field.kind) {
    case Kind::Text:
        return string();
    case Kind::Integer:
        // In 5 of 100 cases this asks for a real, and number(false) then gives one in 70 of 100:
        // about 3.5 in 100 are reals.
        return number(!chance(5));
    case Kind::Real:
        return number(false);
    case Kind::Bool:
        return chance(50) ? "true" : "false";
    case Kind::Any:
        return anyValue(depth);
    case Kind::TextList: {
        QByteArray list = "[";
        const int count = int(m_random.bounded(5));
        for (int i = 0; i < count; ++i)
            list += (i ? "," : "") + space() + (chance(70) ? string() : anyValue(depth + 1));
        return list + space() + "]";
    }
    case Kind::List: {
        QByteArray list = "[" + space();
        // Up to five questions at the top, but at most two entries in the deeper lists, which
        // keeps the nested records from multiplying.
        const int count = int(m_random.bounded(depth == 0 ? 6 : 3));
        for (int i = 0; i < count; ++i)
            list += (i ? "," : "") + space() + (chance(2) ? anyValue(depth + 1) : record(field.record, depth + 1));
        return list + "]";
    }
    case Kind::Object:
        return record(field.record, depth + 1);
    }
    return "null";
}

QByteArray ExamDocumentGenerator::record(Record type, int depth)
{
    QList<Field> members = fields(type);
    // A random selection in random order, now and then a key twice or a key the record does not know.
    QList<Field> chosen;
    for (const Field &field : members) {
        // The position runs from 0 to the current size inclusive, so a field can land before,
        // between or after those already chosen.
        if (chance(70))
            chosen.insert(qsizetype(m_random.bounded(quint32(chosen.size() + 1))), field);
    }
    // pick() needs a list that is not empty. The copy comes last, and its value is drawn anew, so
    // it can differ from the first.
    if (!chosen.isEmpty() && chance(15))
        chosen.append(pick(chosen));
    if (chance(15))
        chosen.insert(0, Field{"Unknown", Kind::Any});
    QByteArray object = "{" + space();
    for (qsizetype i = 0; i < chosen.size(); ++i)
        object += QByteArray(i ? "," : "") + space() + "\"" + chosen.at(i).key + "\"" + space() + ":" + space()
            + value(chosen.at(i), depth) + space();
    return object + "}";
}
