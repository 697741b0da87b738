// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/authoring/DesignChecks.h"

#include "core/authoring/AnswerPicture.h"
#include "core/authoring/DragDropSet.h"
#include "core/authoring/HotAreaSet.h"
#include "core/exam/QuestionLines.h"
#include "core/store/FileHelper.h"

#include <QHash>
#include <QRect>
#include <QSet>

namespace {

using Kind = DesignProblem::Kind;
using Severity = DesignProblem::Severity;
using Item = DesignProblem::Item;

// Gathers the problems of one run. Each problem is stamped with the current value of question, so
// the caller sets that index before it runs a check; -1 marks a problem of the exam as a whole.
struct Collector
{
    DesignProblems problems;
    int question = -1;

    void add(Severity severity, Kind kind, Item itemKind = Item::None, int item = -1, QString detail = {})
    {
        problems.append({severity, kind, question, itemKind, item, std::move(detail)});
    }
    void error(Kind kind, Item itemKind = Item::None, int item = -1, QString detail = {})
    {
        add(Severity::Error, kind, itemKind, item, std::move(detail));
    }
    void warning(Kind kind, Item itemKind = Item::None, int item = -1, QString detail = {})
    {
        add(Severity::Warning, kind, itemKind, item, std::move(detail));
    }
};

// A picture line counts as visible, so a question that consists of a picture alone passes; lines
// of nothing but white space do not.
bool hasVisibleText(const std::optional<QString> &html)
{
    for (const QString &line : QuestionLines::split(html)) {
        if (QuestionLines::isImageLine(line) || !line.trimmed().isEmpty())
            return true;
    }
    return false;
}

// A choice without IsCorrect counts as wrong, and a question without choices therefore ends in
// NoRightChoice. Two or more right choices are a warning, and only for a single-choice question.
void checkChoices(Collector &out, const Questions &question)
{
    int right = 0;
    for (int i = 0; i < question.ChoicesItems.size(); ++i) {
        const ChoicesItems &choice = question.ChoicesItems.at(i);
        if (choice.IsCorrect.value_or(false))
            ++right;
        if (choice.ChoiceText.value_or(QString()).trimmed().isEmpty())
            out.error(Kind::EmptyChoice, Item::Choice, i);
    }
    if (right == 0)
        out.error(Kind::NoRightChoice);
    else if (right > 1 && question.QuestionType == Questions::singleChoice)
        out.warning(Kind::SeveralRightChoices);
}

// Adds x and width itself because QRect::right() is x + width - 1. Touching the far edge is
// allowed: in a picture 100 wide, x 90 with width 10 fits (100 <= 100), while width 11 does not.
// Empty rectangles fail too.
bool inside(const QRect &rect, QSize picture)
{
    return rect.x() >= 0 && rect.y() >= 0 && rect.width() > 0 && rect.height() > 0
           && rect.x() + rect.width() <= picture.width() && rect.y() + rect.height() <= picture.height();
}

// The answer picture's size, or an invalid size after noting why there is none to check against.
QSize answerPictureSize(Collector &out, const Questions &question)
{
    const int index = AnswerPicture::indexIn(question);
    if (index < 0) {
        out.error(Kind::NoAnswerPicture);
        // A default QSize is -1 by -1, which isValid() rejects; the callers rely on that to stop.
        return {};
    }
    const QSize size = AnswerPicture::sizeOf(question.ImagesItems.at(index));
    if (size.width() <= 0 || size.height() <= 0) {
        out.error(Kind::PictureWithoutSize);
        return {};
    }
    return size;
}

// Stops after a missing picture or size, since no area can be measured against it; the author then
// sees that one problem instead of a further one for each area.
void checkHotAreas(Collector &out, const Questions &question)
{
    const QSize size = answerPictureSize(out, question);
    if (!size.isValid())
        return;
    const HotAreaSet set = HotAreaSet::read(question);
    bool anyRight = false;
    for (int i = 0; i < set.areas.size(); ++i) {
        anyRight = anyRight || set.areas.at(i).right;
        if (!inside(set.areas.at(i).rect, size))
            out.error(Kind::AreaOutsidePicture, Item::Area, i);
    }
    // Each index that sharedTops() gives becomes a problem of its own, so the designer can point
    // at each area concerned.
    for (const int i : set.sharedTops())
        out.error(Kind::SharedAreaTop, Item::Area, i);
    if (!anyRight)
        out.error(Kind::NoRightArea);
}

// Needs the picture size first, as the hot areas do. Tiles and boxes are numbered separately, so
// the item kind has to go with the index to tell tile 0 from box 0.
void checkDragDrop(Collector &out, const Questions &question)
{
    const QSize size = answerPictureSize(out, question);
    if (!size.isValid())
        return;
    const DragDropSet set = DragDropSet::read(question);
    if (set.unequalPairs)
        out.warning(Kind::UnequalPairs);
    for (int i = 0; i < set.tiles.size(); ++i) {
        if (!inside(set.tiles.at(i).rect, size))
            out.error(Kind::AreaOutsidePicture, Item::Tile, i);
    }
    for (int i = 0; i < set.boxes.size(); ++i) {
        if (!inside(set.boxes.at(i).rect, size))
            out.error(Kind::AreaOutsidePicture, Item::Box, i);
    }
    for (const int i : set.boxesWithoutTile())
        out.error(Kind::BoxWithoutTile, Item::Box, i);
    // A tile without a box is a distractor, which an author may well mean.
    for (const int i : set.tilesWithoutBox())
        out.warning(Kind::TileWithoutBox, Item::Tile, i);
}

// Names are compared exactly, including case, so a reference to "A.jpg" is not met by a file
// "a.jpg". The problem carries the file name as its detail because no item index applies.
void checkPictures(Collector &out, const Questions &question, const QSet<QString> &files)
{
    QSet<QString> named;
    for (const QString &name : DesignChecks::picturesOf(question)) {
        if (!files.contains(name) && !named.contains(name))
            out.error(Kind::MissingPicture, Item::None, -1, name);
        named.insert(name);
    }
}

// The first question with an ID keeps it and each later one is reported: IDs 5, 7, 5, 5 give
// problems at indexes 2 and 3. Questions without an ID stay out of the table, so they are not
// reported as duplicates of each other. It leaves out.question on the last row, so the caller must
// set it again.
void checkIds(Collector &out, const Exam &exam)
{
    QHash<qint64, int> firstWithId;
    for (int i = 0; i < exam.Questions.size(); ++i) {
        out.question = i;
        const std::optional<qint64> id = exam.Questions.at(i)->ID;
        if (!id) {
            out.error(Kind::MissingId);
            continue;
        }
        if (firstWithId.contains(*id))
            out.error(Kind::DuplicateId, Item::None, -1, QString::number(*id));
        else
            firstWithId.insert(*id, i);
    }
}

} // namespace

// The answer is a short keyword, not a sentence for the user; run() passes it on as the problem's
// detail. Surrounding white space is trimmed before both tests, so it does not itself make a code
// unsafe.
QString DesignChecks::uniqueCodeProblem(const std::optional<QString> &code)
{
    const QString trimmed = code.value_or(QString()).trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("empty");
    if (!FileHelper::isSafeUniqueCode(trimmed))
        return QStringLiteral("unsafe");
    return {};
}

// Serves both directions of the picture check in run(): names without a file, and files without a
// name. Names come in order of appearance, and a repeated one keeps its first place.
QStringList DesignChecks::picturesOf(const Questions &question)
{
    QStringList names;
    for (const std::optional<QString> *text : {&question.AskHtml, &question.AnswerContentHtml}) {
        for (const QString &line : QuestionLines::split(*text)) {
            if (const std::optional<QString> name = QuestionLines::imageName(line))
                names.append(*name);
        }
    }
    const int index = AnswerPicture::indexIn(question);
    if (index >= 0) {
        const ImagesItems &image = question.ImagesItems.at(index);
        if (const QString name = image.PictureName.value_or(QString()); !name.isEmpty())
            names.append(name);
        // Tile pictures are looked up only when the question has an answer picture. Tiles hold the
        // name without its extension, so "t1" stands for the file "t1.jpg".
        if (question.QuestionType == Questions::dragAndDrop) {
            for (const DragTile &tile : DragDropSet::read(question).tiles) {
                if (!tile.imgFileName.isEmpty())
                    names.append(tile.imgFileName + QStringLiteral(".jpg"));
            }
        }
    }
    names.removeDuplicates();
    return names;
}

// Checks the exam's code first, while the collector's question is still -1, then the IDs, then
// each question in turn. The problems come out in that order, with the unused pictures last.
DesignProblems DesignChecks::run(const Exam &exam, const QStringList &pictureFiles)
{
    Collector out;
    if (const QString why = uniqueCodeProblem(exam.UniqueCode); !why.isEmpty())
        out.error(Kind::InvalidUniqueCode, Item::None, -1, why);
    checkIds(out, exam);

    const QSet<QString> files(pictureFiles.cbegin(), pictureFiles.cend());
    QSet<QString> used;
    for (int i = 0; i < exam.Questions.size(); ++i) {
        out.question = i;
        const Questions &question = *exam.Questions.at(i);
        if (!hasVisibleText(question.AskHtml))
            out.error(Kind::EmptyQuestionText);
        // A missing type is read as -1. A question whose type matches no branch still gets the
        // text and picture checks around them.
        const qint64 type = question.QuestionType.value_or(-1);
        if (type == Questions::singleChoice || type == Questions::multipleChoice)
            checkChoices(out, question);
        else if (type == Questions::hotArea)
            checkHotAreas(out, question);
        else if (type == Questions::dragAndDrop)
            checkDragDrop(out, question);
        checkPictures(out, question, files);
        for (const QString &name : picturesOf(question))
            used.insert(name);
    }
    // The loop left the index of the last question here; without this reset the unused pictures
    // would be blamed on that question.
    out.question = -1;
    // Walks the list rather than the set, so the warnings keep the order of pictureFiles. This has
    // to follow the question loop, which fills used.
    for (const QString &file : pictureFiles) {
        if (!used.contains(file))
            out.warning(Kind::UnusedPicture, Item::None, -1, file);
    }
    return out.problems;
}

// Warnings alone do not count, and an empty list gives false.
bool DesignChecks::hasErrors(const DesignProblems &problems)
{
    return std::any_of(problems.cbegin(), problems.cend(),
                       [](const DesignProblem &problem) { return problem.severity == Severity::Error; });
}
