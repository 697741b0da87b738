// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Base64 of the AXO text: RFC 4648, standard alphabet, "=" padding, one line.
class StrictBase64
{
public:
    StrictBase64() = delete;

    // The standard alphabet with padding.
    static QString encode(const QByteArray &bytes);
    // The same text as Latin-1 bytes, without a copy in UTF-16.
    static QByteArray encodeLatin1(const QByteArray &bytes);
    // Also accepts "-" and "_" for "+" and "/". Throws CodecError (level Base64) on any other
    // character (white space and line breaks included), a length that is not a multiple of four,
    // and padding that is missing, misplaced or longer than two characters.
    static QByteArray decode(const QString &text);
    // The same for a text held as Latin-1 bytes (an ASCII file read as it is, without a copy
    // in UTF-16): the same result and the same errors as decode(QString::fromLatin1(latin1)).
    static QByteArray decode(const QByteArray &latin1);
    // decode(latin1) appended to out, which a caller reading a text in pieces reserves once;
    // on an error out is left as it was.
    static void decodeAppending(QByteArrayView latin1, QByteArray &out);
};
