// SPDX-License-Identifier: GPL-3.0-or-later
// The direct exam reader against the full parser: whatever the direct reader takes, the parser
// followed by Exam::fromJson must give the same exam; whatever it leaves, the full road decides.
#include "core/exam/AxoHandle.h"
#include "core/exam/CodecError.h"
#include "core/exam/ExamJsonReader.h"
#include "core/exam/ExamJsonText.h"
#include "core/exam/ExamJsonWriter.h"

#include <cstdint>
#include <cstdlib>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<Exam> direct = ExamJsonReader::tryRead(text);
    std::optional<Exam> full;
    try {
        full = AxoHandle::examFromDocument(ExamJsonText::parse(text));
    } catch (const CodecError &) {
    }
    if (direct && !full)
        std::abort(); // the direct reader took a document the parser refuses
    if (direct && ExamJsonWriter::compact(*direct) != ExamJsonWriter::compact(*full))
        std::abort(); // the two roads read different exams
    return 0;
}
