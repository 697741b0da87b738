// SPDX-License-Identifier: GPL-3.0-or-later
// An AXO file read into an exam, through every level: file text, Base64, AES blocks, padding,
// JSON, object, document. The first byte chooses what the rest is:
//   'F' (or anything else): the bytes of an .axo file, decoded as the import does;
//   'P': a plaintext, encrypted here with the built-in exam key, so the JSON levels are reached.
// An exam that decodes must encode and decode again to the same document.
#include "core/app/AppSettings.h"
#include "core/exam/AesEcbCipher.h"
#include "core/exam/AxoHandle.h"
#include "core/exam/CodecError.h"
#include "core/exam/ExamJsonWriter.h"
#include "core/exam/StrictBase64.h"

#include <QStringDecoder>

#include <cstdint>
#include <cstdlib>

namespace {

const AesEcbCipher &cipher()
{
    static const AesEcbCipher instance{QByteArray(AppSettings::defaultExamKey)};
    return instance;
}

void checkRoundTrip(const Exam &exam)
{
    const QByteArray json = ExamJsonWriter::compact(exam);
    const Exam again = AxoHandle::jsonDecode(cipher(), AxoHandle::jsonEncode(cipher(), exam));
    if (ExamJsonWriter::compact(again) != json)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QString axoText;
    if (data[0] == 'P') {
        axoText = StrictBase64::encode(cipher().encryptBytes(rest));
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        axoText = utf8.decode(rest);
        if (utf8.hasError())
            return 0;
    }
    try {
        checkRoundTrip(AxoHandle::jsonDecode(cipher(), axoText));
    } catch (const CodecError &) {
    }
    return 0;
}
