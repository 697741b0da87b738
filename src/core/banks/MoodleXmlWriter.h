// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/banks/BankNote.h"
#include "core/banks/BankQuestion.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// Bank questions as Moodle XML: multichoice (single true or false) and truefalse questions, a
// category question wherever the category changes, pictures embedded as base64 <file>s of the
// question text.
class MoodleXmlWriter
{
public:
    MoodleXmlWriter() = delete;

    // The bytes of the picture a picture line names; none when it cannot be found.
    using PictureSource = std::function<std::optional<QByteArray>(const QString &picture)>;

    struct Result
    {
        QByteArray xml;
        QList<BankNote> notes; // pictures left out
    };

    static Result write(const QList<BankQuestion> &questions, const PictureSource &pictures);

    // The file name a bank gets for an exam image: the ".jpg" the import adds to other picture
    // types ("chart.png.jpg") taken off again.
    static QString bankPictureName(const QString &imageName);
};
