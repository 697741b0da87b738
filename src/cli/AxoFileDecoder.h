#pragma once

#include "core/exam/Exam.h"

#include <QString>
#include <nlohmann/json.hpp>

#include <optional>

// Reads an .axo file the way the import does, stopping at the first failed step and naming it
// with the import's error code (readFileFailed, decryptFailed, invalidJson, parseExamFailed,
// missingUniqueCode). Uses the exam key setting.
class AxoFileDecoder
{
public:
    enum class Step { Document, Exam };

    struct Result
    {
        QString errorCode; // empty on success
        QString reason;    // one line
        QString jsonText;  // the decrypted text, once decryption succeeded
        nlohmann::ordered_json document;
        std::optional<::Exam> exam;

        bool ok() const { return errorCode.isEmpty(); }
    };

    // Step Document stops after the JSON object; Step Exam also builds the exam and
    // requires a unique code.
    static Result decode(const QString &path, Step until);
};
