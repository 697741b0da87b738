// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/exam/Exam.h"

#include "core/exam/JsonFields.h"

using Json = nlohmann::ordered_json;

// Builds an exam from a parsed JSON object and turns it back, leaving each question to Questions
// and the plain fields to JsonFields. Reading fills a local exam, so an exception from a helper
// leaves nothing half built. ExamJsonWriter writes the same keys in the same order without a tree,
// so the two have to change together.
Exam Exam::fromJson(const Json &object)
{
    JsonFields::requireObject(object, "the exam document");
    Exam exam;
    exam.ExamTitle = JsonFields::text(object, "ExamTitle");
    exam.ExamCode = JsonFields::text(object, "ExamCode");
    exam.ExamVersion = JsonFields::text(object, "ExamVersion");
    if (const Json *certification = JsonFields::present(object, "Certification"))
        exam.Certification = *certification;
    exam.Questions = JsonFields::list<QuestionPtr>(object, "Questions", [](const Json &entry) {
        // Inside Exam the member Questions hides the class of that name, hence the leading colons.
        return std::make_shared<::Questions>(::Questions::fromJson(entry));
    });
    exam.UniqueCode = JsonFields::text(object, "UniqueCode");
    exam.CreateTime = JsonFields::text(object, "CreateTime");
    exam.ExamStatus = JsonFields::boolean(object, "ExamStatus");
    exam.ExamImgs = JsonFields::textList(object, "ExamImgs");
    return exam;
}

Json Exam::toJson() const
{
    Json json = Json::object();
    json["ExamTitle"] = JsonFields::textOrNull(ExamTitle);
    json["ExamCode"] = JsonFields::textOrNull(ExamCode);
    json["ExamVersion"] = JsonFields::textOrNull(ExamVersion);
    json["Certification"] = Certification;
    // An empty list leaves the key out, while ExamImgs below is written as [] when empty.
    if (!Questions.isEmpty()) {
        Json list = Json::array();
        for (const QuestionPtr &question : Questions)
            list.push_back(question->toJson());
        json["Questions"] = std::move(list);
    }
    json["UniqueCode"] = JsonFields::textOrNull(UniqueCode);
    json["CreateTime"] = JsonFields::textOrNull(CreateTime);
    json["ExamStatus"] = JsonFields::boolOrNull(ExamStatus);
    Json images = Json::array();
    for (const QString &name : ExamImgs)
        images.push_back(name.toStdString());
    json["ExamImgs"] = std::move(images);
    return json;
}

Exam Exam::clone() const
{
    Exam copy = *this;
    // The copy above still shares its question objects, so each pointer is replaced by one to a
    // new object; without this, editing a question in the copy would change this exam too.
    for (QuestionPtr &question : copy.Questions)
        question = std::make_shared<::Questions>(*question);
    return copy;
}
