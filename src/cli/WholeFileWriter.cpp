// SPDX-License-Identifier: GPL-3.0-or-later
#include "WholeFileWriter.h"

#include <cstdio>

namespace {

// Writes bytes to a path or, for "-", to standard output, and reports a failure as text that is
// empty on success. Files go through QSaveFile, which replaces the target only at commit(). A
// caller that streams uses open(), then device(), then commit(), and for "-" the device is a
// memory buffer sent out at the commit. The static write() keeps that order for files but passes
// "-" straight to stdout.
QString writeStandardOutput(std::initializer_list<QByteArrayView> pieces)
{
    for (const QByteArrayView piece : pieces) {
        if (std::fwrite(piece.data(), 1, size_t(piece.size()), stdout) != size_t(piece.size()))
            return QStringLiteral("standard output could not be written");
    }
    // stdio buffers its output, so a full disk may show only at this flush.
    if (std::fflush(stdout) != 0)
        return QStringLiteral("standard output could not be written");
    return QString();
}

} // namespace

QString WholeFileWriter::write(const QString &path, const QByteArray &bytes)
{
    return write(path, {QByteArrayView(bytes)});
}

QString WholeFileWriter::write(const QString &path, std::initializer_list<QByteArrayView> pieces)
{
    if (path == QLatin1String("-"))
        return writeStandardOutput(pieces);
    WholeFileWriter writer(path);
    if (const QString problem = writer.open(); !problem.isEmpty())
        return problem;
    for (const QByteArrayView piece : pieces) {
        // A short write counts as a failure; the writer is then destroyed uncommitted and the
        // target keeps its old content.
        if (writer.device().write(piece.data(), piece.size()) != piece.size())
            return writer.device().errorString();
    }
    return writer.commit();
}

WholeFileWriter::WholeFileWriter(const QString &path)
    : m_path(path)
    , m_file(path)
{
}

bool WholeFileWriter::toStandardOutput() const
{
    return m_path == QLatin1String("-");
}

QString WholeFileWriter::open()
{
    QIODevice &target = device();
    if (!target.open(QIODevice::WriteOnly))
        return target.errorString();
    return QString();
}

QIODevice &WholeFileWriter::device()
{
    if (toStandardOutput())
        return m_standardOutput;
    return m_file;
}

QString WholeFileWriter::commit()
{
    if (toStandardOutput())
        return writeStandardOutput({QByteArrayView(m_standardOutput.data())});
    if (!m_file.commit())
        return m_file.errorString();
    return QString();
}
