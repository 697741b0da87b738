// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exam/Questions.h"

#include "core/exam/JsonFields.h"

using Json = nlohmann::ordered_json;

namespace {

// Converts a question between its JSON object and its fields, and turns the recorded answer into a
// short text. Reading fills a fresh value field by field, so an exception hands out no half-read
// question. Writing uses the same keys and passes its lists through one template that relies on
// the items' own toJson.
template<typename T>
Json listJson(const QList<T> &items)
{
    Json list = Json::array();
    for (const T &item : items)
        list.push_back(item.toJson());
    return list;
}

} // namespace

Questions Questions::fromJson(const Json &object)
{
    JsonFields::requireObject(object, "a question");
    Questions q;
    q.ID = JsonFields::integer(object, "ID");
    q.Ask = JsonFields::text(object, "Ask");
    q.Explanation = JsonFields::text(object, "Explanation");
    q.QuestionType = JsonFields::integer(object, "QuestionType");
    q.ChoicesItems = JsonFields::list<::ChoicesItems>(object, "ChoicesItems", &::ChoicesItems::fromJson);
    q.ImagesItems = JsonFields::list<::ImagesItems>(object, "ImagesItems", &::ImagesItems::fromJson);
    q.Memo = JsonFields::text(object, "Memo");
    q.AnswerContent = JsonFields::text(object, "AnswerContent");
    q.AskHtml = JsonFields::text(object, "AskHtml");
    q.AnswerContentHtml = JsonFields::text(object, "AnswerContentHtml");
    q.uniqueCode = JsonFields::text(object, "uniqueCode");
    q.questionAnswer = JsonFields::text(object, "questionAnswer");
    // A flag without a value counts as false, like the member's default.
    q.isLocked = JsonFields::boolean(object, "isLocked").value_or(false);
    q.marked = JsonFields::boolean(object, "marked").value_or(false);
    q.selectedOptions = JsonFields::list<::ChoicesItems>(object, "selectedOptions", &::ChoicesItems::fromJson);
    if (const Json *selected = JsonFields::present(object, "selectedOption")) {
        if (!selected->is_object())
            throw JsonFields::typeError("selectedOption", "an object", *selected);
        // The nested reader reports only its own problem, so the key is put in front of its
        // message to show where in the question it lies.
        try {
            q.selectedOption = ::ChoicesItems::fromJson(*selected);
        } catch (const JsonReadError &error) {
            throw JsonReadError(std::string("\"selectedOption\": ") + error.what());
        }
    }
    return q;
}

Json Questions::toJson() const
{
    // An ordered_json object keeps the order of insertion, so the order of these assignments is
    // the order of the keys in the output.
    Json json = Json::object();
    json["ID"] = JsonFields::integerOrNull(ID);
    json["Ask"] = JsonFields::textOrNull(Ask);
    json["Explanation"] = JsonFields::textOrNull(Explanation);
    json["QuestionType"] = JsonFields::integerOrNull(QuestionType);
    // An empty list gets no key at all, while the optional texts and numbers always get theirs.
    if (!ChoicesItems.isEmpty())
        json["ChoicesItems"] = listJson(ChoicesItems);
    if (!ImagesItems.isEmpty())
        json["ImagesItems"] = listJson(ImagesItems);
    json["Memo"] = JsonFields::textOrNull(Memo);
    json["AnswerContent"] = JsonFields::textOrNull(AnswerContent);
    json["AskHtml"] = JsonFields::textOrNull(AskHtml);
    json["AnswerContentHtml"] = JsonFields::textOrNull(AnswerContentHtml);
    json["questionAnswer"] = JsonFields::textOrNull(questionAnswer);
    json["uniqueCode"] = JsonFields::textOrNull(uniqueCode);
    json["isLocked"] = isLocked;
    json["marked"] = marked;
    if (selectedOption)
        json["selectedOption"] = selectedOption->toJson();
    if (!selectedOptions.isEmpty())
        json["selectedOptions"] = listJson(selectedOptions);
    return json;
}

QString Questions::answer() const
{
    QString none = QStringLiteral("-");
    // An absent type equals neither code and ends at the dash below.
    if (QuestionType == singleChoice)
        return selectedOption && selectedOption->showLabel ? *selectedOption->showLabel : none;
    if (QuestionType == multipleChoice) {
        QString text;
        // Labels A and C give "A C " with the last blank kept; a choice without a label adds just
        // its blank, so a text of blanks alone counts as no answer.
        for (const ::ChoicesItems &choice : selectedOptions)
            text += choice.showLabel.value_or(QString()) + u' ';
        return text.trimmed().isEmpty() ? none : text;
    }
    return none;
}
