// SPDX-License-Identifier: GPL-3.0-or-later
// The stored texts of a run: exam_setting read as ExamHistory::examSetting and ExamSetting do
// when a paused run is continued. Only the documented error type may come out.
#include "core/common/JsonReadError.h"
#include "core/exam/ExamSetting.h"
#include "core/store/ExamHistory.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ExamHistory history;
    history.exam_setting = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const ExamSetting setting = ExamSetting::fromMap(history.examSetting());
        if (ExamSetting::fromMap(setting.toJson()) != setting)
            std::abort();
    } catch (const JsonReadError &) {
    }
    return 0;
}
