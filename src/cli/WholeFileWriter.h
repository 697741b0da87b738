#pragma once

#include <QByteArray>
#include <QString>

// Writes a file whole or not at all; "-" means standard output.
class WholeFileWriter
{
public:
    // Returns an empty text on success, else the reason.
    static QString write(const QString &path, const QByteArray &bytes);
};
