// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/authoring/AnswerPicture.h"

#include "core/exam/QuestionLines.h"

namespace AnswerPicture {

// The scan runs on to the end instead of stopping at the first match, so when several pictures
// carry the answer category the last one wins. With matches at indexes 1 and 3 it returns 3; with
// none, or with no pictures, it returns -1.
int indexIn(const Questions &question)
{
    int found = -1;
    for (int i = 0; i < question.ImagesItems.size(); ++i) {
        if (question.ImagesItems.at(i).Category == ImagesItems::answerImageCategory)
            found = i;
    }
    return found;
}

// The reference points into the question's own picture list, so use it before anything adds to or
// removes from that list.
ImagesItems &ensure(Questions &question)
{
    const int index = indexIn(question);
    if (index >= 0)
        return question.ImagesItems[index];
    ImagesItems image;
    image.Category = ImagesItems::answerImageCategory;
    question.ImagesItems.append(image);
    return question.ImagesItems.last();
}

QRect rectOf(const Coordinate &coordinate)
{
    return QRect(int(coordinate.PlaceX.value_or(0)), int(coordinate.PlaceY.value_or(0)),
                 int(coordinate.SizeWidth.value_or(0)), int(coordinate.SizeHeight.value_or(0)));
}

// The sizes go through double so that the divisions keep their fraction: x 50 in a picture 200
// wide gives ScalePlaceX 0.25, where integer division would give 0.
void placeAt(Coordinate &coordinate, const QRect &rect, QSize pictureSize)
{
    coordinate.PlaceX = rect.x();
    coordinate.PlaceY = rect.y();
    coordinate.SizeWidth = rect.width();
    coordinate.SizeHeight = rect.height();
    if (pictureSize.width() > 0 && pictureSize.height() > 0) {
        const double w = pictureSize.width();
        const double h = pictureSize.height();
        coordinate.ScalePlaceX = rect.x() / w;
        coordinate.ScalePlaceY = rect.y() / h;
        coordinate.ScaleSizeWidth = rect.width() / w;
        coordinate.ScaleSizeHeight = rect.height() / h;
    }
}

QSize sizeOf(const ImagesItems &image)
{
    return QSize(int(image.Width.value_or(0)), int(image.Height.value_or(0)));
}

QString pictureLine(const QString &name)
{
    return QStringLiteral("<img src=\"[HTTPPATH]%1\" />").arg(name);
}

// Calling it again with the same name only refreshes the picture's name and size, because the loop
// returns once a picture line already holds the name. Otherwise the break tag puts the picture on
// a line of its own after existing text; an absent or empty text becomes the picture line alone.
void use(Questions &question, const QString &name, QSize size)
{
    ImagesItems &image = ensure(question);
    image.PictureName = name;
    image.Width = size.width();
    image.Height = size.height();
    for (const QString &line : QuestionLines::split(question.AskHtml)) {
        if (QuestionLines::isImageLine(line) && line.contains(name))
            return;
    }
    const QString text = question.AskHtml.value_or(QString());
    question.AskHtml = text.isEmpty() ? pictureLine(name) : text + QStringLiteral("<br/>") + pictureLine(name);
}

} // namespace AnswerPicture
