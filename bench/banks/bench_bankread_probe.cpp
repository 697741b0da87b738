// SPDX-License-Identifier: GPL-3.0-or-later
// Reads one question bank as `quizmere-cli pack --from` reads it, and nothing more: the process
// that bench_bankread times beside `xmllint --noout`.
//   bench_bankread_probe gift|moodle-xml FILE
#include "core/banks/BankReader.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const std::optional<BankReader::Format> format = arguments.size() == 3 ? BankReader::formatNamed(arguments[1]) : std::nullopt;
    QFile file(arguments.value(2));
    if (!format || !file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "usage: bench_bankread_probe gift|moodle-xml FILE\n");
        return 2;
    }
    // As quizmere-cli pack reads it: a buffer of the file's size.
    const BankReadResult result = BankReader::read(*format, file.read(file.size()));
    if (!result.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(result.error));
        return 1;
    }
    std::printf("%lld questions, %lld notes\n", static_cast<long long>(result.questions.size()), static_cast<long long>(result.notes.size()));
    return 0;
}
