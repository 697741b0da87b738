// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/banks/BankExamBuilder.h"

#include "core/banks/BankMemo.h"
#include "core/banks/HtmlText.h"
#include "core/common/Common.h"
#include "core/store/FileHelper.h"

#include <QHash>

namespace {

// Turns the questions of a bank store into exam questions, one after another. Each source question
// is expanded, given the next ID, and its lines, pictures, choices or pairs are written into a new
// question that goes to the sink or into the exam. The picture names and the drawing cache live
// for one whole build, so later questions reuse the names and drawings of earlier ones. The list
// of pictures is therefore taken over only after the last question.
const QString lineBreak = QStringLiteral("<br/>");
const QString placeholder = QStringLiteral("[HTTPPATH]");
// Stands in for the marker when a question's own text holds it, so that the text is not taken for
// the place of a picture.
const QString placeholderAsText = QStringLiteral("(HTTPPATH)");

QString imageLine(const QString &name)
{
    return QStringLiteral("<img src=\"[HTTPPATH]%1\" />").arg(name);
}

// Names the pictures of the exam: one name per distinct picture, the same bytes under the
// same name once.
class PictureNames
{
public:
    QString nameFor(const QString &reference, const QByteArray &bytes, qint64 questionId)
    {
        // References that differ only in their folder, such as "a/map.jpg" and "b/map.jpg", start
        // from the same base name; the loop below tells them apart by their bytes.
        const QString base = FileHelper::imageFileName(BankExamBuilder::safePictureName(reference));
        QString name = base;
        // Stops at a free name or at one that already holds the same bytes. For question 7 and
        // base "map.jpg", the names tried are "map.jpg", "q7-map.jpg", "q7-2-map.jpg",
        // "q7-3-map.jpg" and so on.
        for (int attempt = 1; m_bytes.contains(name) && m_bytes.value(name) != bytes; ++attempt) {
            name = attempt == 1 ? QStringLiteral("q%1-%2").arg(questionId).arg(base)
                                : QStringLiteral("q%1-%2-%3").arg(questionId).arg(attempt).arg(base);
        }
        // A name found with equal bytes is reused and adds nothing, so the list holds no name
        // twice.
        if (!m_bytes.contains(name)) {
            m_bytes.insert(name, bytes);
            m_pictures.append({name, bytes});
        }
        return name;
    }
    QList<BankExamBuilder::Picture> pictures() const { return m_pictures; }

private:
    QHash<QString, QByteArray> m_bytes;
    // The same pictures in the order they were first named, which the hash does not keep.
    QList<BankExamBuilder::Picture> m_pictures;
};

} // namespace

QString BankExamBuilder::safePictureName(const QString &reference)
{
    // The part after the last slash, or the whole reference without one. A reference that ends in
    // a slash leaves an empty name, for which "picture" is returned below.
    QString name = reference.section(u'/', -1);
    for (QChar &c : name) {
        // ASCII ranges rather than QChar::isLetter, which would also keep letters such as "é".
        // "files/my map.png" becomes "my_map.png".
        const bool kept = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.'
                          || c == u'-' || c == u'_';
        if (!kept)
            c = u'_';
    }
    // A leading dot would make a hidden file on Unix: ".png" becomes "_png".
    if (name.startsWith(u'.'))
        name[0] = u'_';
    return name.isEmpty() ? QStringLiteral("picture") : name;
}

namespace {

Coordinate area(const QString &label, const QRect &rect)
{
    Coordinate coordinate;
    coordinate.Label = label;
    coordinate.PlaceX = rect.x();
    coordinate.PlaceY = rect.y();
    coordinate.SizeWidth = rect.width();
    coordinate.SizeHeight = rect.height();
    return coordinate;
}

// The answer image of a matching question: the board, its boxes as the targets, the tiles as the
// labels. A box's label is its right answer, a tile's its text: a tile on a box is right when the
// two are the same text. Only every second coordinate of each list takes part, so each is
// written twice.
// The pictures drawn for the exam, each drawn once: banks repeat their answers and boards.
class DrawnPictures
{
public:
    explicit DrawnPictures(const TilePictures &tiles) : m_tiles(tiles) {}

    // The reference points into the cache. A later call that inserts a tile may move the entries,
    // so use it before asking for the next one.
    const TextTile &tile(const QString &text)
    {
        auto found = m_tileCache.constFind(text);
        if (found == m_tileCache.cend())
            found = m_tileCache.insert(text, m_tiles.tile(text));
        return *found;
    }
    const TileBoard &board(const QStringList &boxes, qsizetype tileCount)
    {
        // The tile count is part of the key because the same boxes with an extra answer need
        // another board. Boxes "Rome" and "Paris" with three tiles give "3\nRome\nParis".
        const QString key = QString::number(tileCount) + u'\n' + boxes.join(u'\n');
        auto found = m_boardCache.constFind(key);
        if (found == m_boardCache.cend())
            found = m_boardCache.insert(key, m_tiles.board(boxes, tileCount));
        return *found;
    }

private:
    // Held by reference: the drawer passed to build() must outlive this object.
    const TilePictures &m_tiles;
    QHash<QString, TextTile> m_tileCache;
    QHash<QString, TileBoard> m_boardCache;
};

void addBoard(Questions &question, const BankQuestion &source, DrawnPictures &tiles, PictureNames &names, QStringList &lines)
{
    QStringList boxes, answers;
    for (const BankPair &pair : source.pairs) {
        if (!pair.question.isEmpty())
            boxes.append(pair.question);
        answers.append(pair.answer);
    }
    // Sorting separates the answers from their pairs, so the boxes are filled from source.pairs
    // again further down. The stable sort keeps answers that differ only in case in the bank's
    // order, which makes the result repeatable.
    std::stable_sort(answers.begin(), answers.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // This reference stays valid through the loop below, since tile() inserts into the other
    // cache.
    const TileBoard &board = tiles.board(boxes, answers.size());
    ::ImagesItems image;
    image.Category = ImagesItems::answerImageCategory;
    // All boards ask for the same name, so a board with other bytes than the first gets one with
    // the question's number. The ID must be set before this call.
    image.PictureName = names.nameFor(QStringLiteral("board.jpg"), board.jpeg, *question.ID);
    image.Width = board.size.width();
    image.Height = board.size.height();
    for (qsizetype i = 0; i < answers.size(); ++i) {
        const TextTile &tile = tiles.tile(answers[i]);
        // answers and tilePlaces run in step: the board was asked for with exactly this many
        // tiles.
        Coordinate label = area(answers[i], board.tilePlaces[i]);
        // Drops the four characters of ".jpg"; the label refers to its tile picture without the
        // extension.
        label.imgFileName = names.nameFor(tile.name, tile.jpeg, *question.ID).chopped(4);
        image.SelectedCoordinates << label << label;
    }
    // Counts only pairs with a subquestion, as the boxes list does. With the pairs a→1, (none)→2,
    // b→3, box 0 gets answer 1 and box 1 gets answer 3.
    qsizetype box = 0;
    QStringList right;
    for (const BankPair &pair : source.pairs) {
        if (pair.question.isEmpty())
            continue;
        const Coordinate target = area(pair.answer, board.boxes[box++]);
        image.PlacedCoordinates << target << target;
        right.append(pair.question + QStringLiteral(" \u2192 ") + pair.answer);
    }
    lines.append(imageLine(*image.PictureName));
    question.ImagesItems.append(image);
    question.AnswerContent = right.join(u'\n');
    question.AnswerContentHtml = right.join(lineBreak);
}

} // namespace

BankExamBuilder::Packed BankExamBuilder::build(const BankQuestionStore &questions, const Fields &fields, const TilePictures *tiles,
                                                 const QuestionSink &sink)
{
    Packed packed;
    packed.exam.ExamTitle = fields.title;
    packed.exam.ExamCode = fields.code;
    packed.exam.ExamVersion = fields.version;
    packed.exam.UniqueCode = fields.uniqueCode;
    PictureNames names;
    std::optional<DrawnPictures> drawn;
    if (tiles)
        drawn.emplace(*tiles);
    qint64 id = 0;
    for (const BankQuestion &source : questions) {
        const bool matching = source.kind == BankQuestion::Kind::Matching;
        // Decided before an ID is taken, so a skipped question leaves no gap: of three questions
        // with the second skipped, the others become 1 and 2.
        if (matching && !tiles) {
            packed.notes.append({source.where, QStringLiteral("skipped: matching questions need their pictures drawn")});
            continue;
        }
        auto question = std::make_shared<Questions>();
        question->ID = ++id;
        // True/false has no type of its own here and is packed as a single choice; only the
        // counters at the end tell the two apart.
        question->QuestionType = matching ? Questions::dragAndDrop
                                 : source.kind == BankQuestion::Kind::MultipleChoice ? Questions::multipleChoice
                                                                                     : Questions::singleChoice;
        QStringList lines;
        for (const RichLine &line : source.lines) {
            if (!line.isPicture()) {
                if (line.text.contains(placeholder)) {
                    packed.notes.append({source.where, QStringLiteral("the text %1 marks pictures in an exam; written as %2")
                                                           .arg(placeholder, placeholderAsText)});
                }
                lines.append(QString(line.text).replace(placeholder, placeholderAsText));
                continue;
            }
            const auto bytes = source.pictures.constFind(line.picture);
            // Only the line is lost: the question is still packed, with a note.
            if (bytes == source.pictures.cend()) {
                packed.notes.append({source.where, QStringLiteral("picture %1 left out: the bank does not hold it").arg(line.picture)});
                continue;
            }
            const QString name = names.nameFor(line.picture, *bytes, id);
            lines.append(imageLine(name));
            ::ImagesItems image;
            image.Category = 1;
            image.PictureName = name;
            // A picture shown on two lines gets two image lines but one entry here.
            if (!question->ImagesItems.contains(image))
                question->ImagesItems.append(image);
        }
        // Must come before the lines are joined, because it appends the board's image line. drawn
        // is set here: without tiles, matching questions were skipped above.
        if (matching)
            addBoard(*question, source, *drawn, names, lines);
        question->AskHtml = lines.join(lineBreak);
        // Joined from the source lines, not the HTML ones, so it has neither image tags nor the
        // replaced marker.
        question->Ask = HtmlText::joinText(source.lines, QStringLiteral("\n"));
        if (!source.explanation.isEmpty())
            question->Explanation = source.explanation;
        QStringList right;
        for (qsizetype i = 0; i < source.choices.size(); ++i) {
            ::ChoicesItems choice;
            choice.ChoiceLabel = Common::getAlphabetBySort(int(i));
            choice.showLabel = choice.ChoiceLabel;
            choice.ChoiceText = source.choices[i].text;
            choice.IsCorrect = source.choices[i].correct;
            if (source.choices[i].correct)
                right.append(*choice.ChoiceLabel);
            question->ChoicesItems.append(choice);
        }
        // addBoard() has already written the answer of a matching question; without this check the
        // empty list of right labels would overwrite it.
        if (!matching) {
            question->AnswerContent = right.join(QStringLiteral(", "));
            question->AnswerContentHtml = question->AnswerContent;
        }
        question->Memo = BankMemo::make(source.category, source.name);
        question->uniqueCode = fields.uniqueCode;
        // The sink gets a reference to a question that is released at the end of this pass, so it
        // must copy or write out what it needs.
        if (sink)
            sink(packed.exam, *question);
        else
            packed.exam.Questions.append(question);
        // One counter goes up per packed question, so their sum equals the last ID given.
        switch (source.kind) {
        case BankQuestion::Kind::SingleChoice:
            ++packed.singleChoice;
            break;
        case BankQuestion::Kind::MultipleChoice:
            ++packed.multipleChoice;
            break;
        case BankQuestion::Kind::TrueFalse:
            ++packed.trueFalse;
            break;
        case BankQuestion::Kind::Matching:
            ++packed.dragAndDrop;
            break;
        }
    }
    packed.pictures = names.pictures();
    for (const Picture &picture : std::as_const(packed.pictures))
        packed.exam.ExamImgs.append(picture.name);
    return packed;
}
