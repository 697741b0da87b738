// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/print/DocumentBlocks.h"

#include "core/exam/QuestionLines.h"
#include "core/l10n/S.h"
#include "core/pictures/PictureRows.h"
#include "core/print/PrintPictures.h"
#include "core/scoring/AnswerVerdict.h"

namespace {

// Lays a print document out as a numbered sequence of blocks, each built when it is asked for. The
// constructor works out how many there are, and block maps an index to the heading, a question or
// a part of the answer key, which exists only when answers are not printed in place. hasAnswer
// picks the key's questions both for the count and for the lookup, so the two must keep using the
// same test. Text lines and pictures go into a block in reading order, and picture questions are
// split by PictureRows first.
constexpr qreal headingPoints = 16;
constexpr qreal titlePoints = 11.5;
constexpr qreal bodyPoints = 10;
constexpr qreal smallPoints = 9;

bool isChoice(const Questions &question)
{
    return question.QuestionType == Questions::singleChoice || question.QuestionType == Questions::multipleChoice;
}

bool isPicture(const Questions &question)
{
    return question.QuestionType == Questions::dragAndDrop || question.QuestionType == Questions::hotArea;
}

bool hasAnswer(const Questions &question)
{
    // Questions of other types are printed but get no entry in the answer key.
    return isChoice(question) || isPicture(question);
}

QString shownLabel(const ChoicesItems &choice)
{
    // showLabel wins over ChoiceLabel; with neither, the label is empty.
    return choice.showLabel.value_or(choice.ChoiceLabel.value_or(QString()));
}

// The candidate's choices, matched by the label shown as the choice views match them.
bool isChosen(const Questions &question, const ChoicesItems &choice)
{
    const QString label = shownLabel(choice);
    // A single choice compares with selectedOption alone, and without one nothing is chosen. Other
    // types search selectedOptions.
    if (question.QuestionType == Questions::singleChoice)
        return question.selectedOption && shownLabel(*question.selectedOption) == label;
    return std::any_of(question.selectedOptions.cbegin(), question.selectedOptions.cend(),
                       [&label](const ChoicesItems &selected) { return shownLabel(selected) == label; });
}

QString rightLabels(const Questions &question)
{
    QStringList labels;
    for (const ChoicesItems &choice : question.ChoicesItems) {
        if (AnswerVerdict::isMarkedCorrect(choice))
            labels.append(shownLabel(choice));
    }
    return labels.join(u' ');
}

QString chosenLabels(const Questions &question)
{
    QStringList labels;
    // Takes the single selection first, then the list. addChoiceAnswers prints an empty result as
    // not answered.
    if (question.selectedOption)
        labels.append(shownLabel(*question.selectedOption));
    for (const ChoicesItems &choice : question.selectedOptions)
        labels.append(shownLabel(choice));
    return labels.join(u' ');
}

QStringList questionLines(const Questions &question)
{
    // Ask is used only when AskHtml is absent. An AskHtml that is present but empty still wins and
    // gives one empty line.
    return QuestionLines::split(question.AskHtml ? question.AskHtml : question.Ask);
}

} // namespace

DocumentBlocks::DocumentBlocks(const PrintDocument &document, const PrintStyle &style)
    : m_document(document)
    , m_style(style)
{
    if (!document.answersInPlace) {
        for (const PrintDocument::Entry &entry : document.entries)
            m_keyEntries += hasAnswer(*entry.question) ? 1 : 0;
    }
    // Heading, questions, then the key's heading and entries: 3 questions of which 2 have an
    // answer make 1 + 3 + 1 + 2 = 7 blocks, or 4 with answers in place.
    m_count = 1 + document.entries.size() + (document.answersInPlace ? 0 : 1 + m_keyEntries);
}

std::unique_ptr<PrintBlock> DocumentBlocks::block(qsizetype index) const
{
    // With 3 questions, index 0 is the heading, 1 to 3 are the questions, 4 is the key heading and
    // 5 onwards are the key entries.
    if (index == 0)
        return headingBlock();
    const qsizetype questions = m_document.entries.size();
    if (index <= questions)
        return questionBlock(m_document.entries.at(index - 1));
    if (index == questions + 1)
        return keyHeadingBlock();
    // The n-th question with an answer; the key is printed once, so a walk is enough.
    qsizetype wanted = index - questions - 2;
    for (const PrintDocument::Entry &entry : m_document.entries) {
        if (!hasAnswer(*entry.question))
            continue;
        // Compares before counting down. Index 6 with 3 questions gives wanted = 1: the first
        // question with an answer lowers it to 0 and the second one matches.
        if (wanted-- == 0)
            return keyBlock(entry);
    }
    // An index past the last key entry gives an empty block rather than null.
    return std::make_unique<PrintBlock>(m_style);
}

std::unique_ptr<PrintBlock> DocumentBlocks::headingBlock() const
{
    auto block = std::make_unique<PrintBlock>(m_style);
    const PrintPalette &palette = m_style.palette();
    block->addText(m_document.heading, m_style.font(headingPoints, QFont::Bold), palette.ink);
    // Shows whichever of title and code is present, or both joined by a dash. With neither, no
    // line is added.
    const QString title = m_document.examCode.isEmpty() ? m_document.examTitle
        : m_document.examTitle.isEmpty()                ? m_document.examCode
                                                        : m_document.examTitle + QStringLiteral(" \u2014 ") + m_document.examCode;
    if (!title.isEmpty())
        block->addText(title, m_style.font(titlePoints), palette.muted);
    block->addSpace(m_style.points(8));
    const QFont font = m_style.font(bodyPoints);
    for (const PrintDocument::Figure &figure : m_document.figures) {
        block->addNameValue(figure.name, figure.value, font);
        block->addSpace(m_style.points(3));
    }
    // A run without entries would leave the page bare below the figures, so a message takes the
    // place of the questions.
    if (m_document.isRun() && m_document.entries.isEmpty()) {
        block->addSpace(m_style.points(8));
        block->addText(S::current().mistakes_nothing_wrong(), font, palette.muted);
    }
    block->addSpace(m_style.points(10));
    block->addRule();
    block->addSpace(m_style.points(10));
    return block;
}

std::unique_ptr<PrintBlock> DocumentBlocks::questionBlock(const PrintDocument::Entry &entry) const
{
    const S &s = S::current();
    const PrintPalette &palette = m_style.palette();
    const Questions &question = *entry.question;
    const bool answers = m_document.answersInPlace;
    auto block = std::make_unique<PrintBlock>(m_style);

    QString title = s.print_question(entry.number);
    QColor titleColor = palette.ink;
    // The outcome is shown in a run even when the answers themselves are left to the key. Each
    // scored outcome other than incorrect reads as correct.
    if (m_document.isRun() && entry.outcome != QuestionOutcome::notScored) {
        const bool wrong = entry.outcome == QuestionOutcome::incorrect;
        title += QStringLiteral(" \u2014 ") + (wrong ? s.wrong() : s.print_correct());
        titleColor = wrong ? palette.wrong : palette.right;
    }
    block->addText(title, m_style.font(titlePoints, QFont::Bold), titleColor);
    block->addSpace(m_style.points(4));
    addQuestionText(*block, entry, answers);
    // Picture questions have nothing to add here, as addQuestionText has already drawn their
    // answers into the picture.
    if (isChoice(question)) {
        block->addSpace(m_style.points(4));
        addChoices(*block, question, answers);
        if (answers)
            addChoiceAnswers(*block, question);
    }
    // Explanations are printed only with answers in place; keyBlock does not add them.
    if (answers)
        addExplanation(*block, question);
    block->addSpace(m_style.points(8));
    block->addRule();
    block->addSpace(m_style.points(10));
    return block;
}

void DocumentBlocks::addLines(PrintBlock &block, const QStringList &lines) const
{
    PrintPictures pictures(m_style, m_document.imageDirectory);
    const QFont font = m_style.font(bodyPoints);
    for (const QString &line : lines) {
        // Serves both question text and explanations, so pictures work the same way in each.
        if (QuestionLines::isImageLine(line))
            pictures.addPlain(block, QuestionLines::imageFile(m_document.imageDirectory, line), m_style.columnWidth());
        else
            block.addText(line, font, m_style.palette().ink);
    }
}

void DocumentBlocks::addQuestionText(PrintBlock &block, const PrintDocument::Entry &entry, bool answers) const
{
    const Questions &question = *entry.question;
    if (!isPicture(question)) {
        addLines(block, questionLines(question));
        return;
    }
    const S &s = S::current();
    const QString &directory = m_document.imageDirectory;
    const qreal width = m_style.columnWidth();
    const bool run = m_document.isRun();
    PrintPictures pictures(m_style, directory);
    for (const PictureRows::Segment &segment : PictureRows::segments(question, directory)) {
        if (!segment.interactive) {
            addLines(block, segment.lines);
            continue;
        }
        // An interactive segment holds exactly one line, so first() is the picture's line.
        const QString file = QuestionLines::imageFile(directory, segment.lines.first());
        if (question.QuestionType == Questions::hotArea) {
            // One picture carries both marks: the candidate's areas in a run, and the right areas
            // when answers are shown.
            pictures.addHotArea(block, entry.question, file, {.chosen = run, .right = answers}, width);
            continue;
        }
        // A drag-and-drop question in a run with answers is printed as two boards, the candidate's
        // and the right one, each under its own caption. A run without answers prints only the
        // first, and answers outside a run only the second.
        if (run) {
            block.addText(s.your_answer().trimmed(), m_style.font(smallPoints, QFont::Bold), m_style.palette().muted);
            pictures.addBoard(block, entry.question, file, {.chosen = true, .right = answers}, width);
            block.addSpace(m_style.points(6));
        }
        if (answers) {
            block.addText(s.correct_answer(), m_style.font(smallPoints, QFont::Bold), m_style.palette().muted);
            pictures.addBoard(block, entry.question, file, {.chosen = false, .right = true}, width);
        } else if (!run) {
            // Neither a run nor answers: the board is printed once, without a caption and with the
            // default marks.
            pictures.addBoard(block, entry.question, file, {}, width);
        }
    }
}

void DocumentBlocks::addChoices(PrintBlock &block, const Questions &question, bool answers) const
{
    const PrintPalette &palette = m_style.palette();
    const bool single = question.QuestionType == Questions::singleChoice;
    const bool run = m_document.isRun();
    const QFont font = m_style.font(bodyPoints);
    const QFont bold = m_style.font(bodyPoints, QFont::Bold);
    for (const ChoicesItems &choice : question.ChoicesItems) {
        // Outside a run nothing counts as chosen, even if the question still holds a selection.
        const bool chosen = run && isChosen(question, choice);
        // Without answers the verdict stays neutral, so that neither colour, bold type nor a mark
        // gives the right choice away.
        const Verdict verdict = answers ? AnswerVerdict::choice(choice, chosen) : Verdict::neutral;
        const bool right = verdict == Verdict::right;
        // A box for a multiple choice, a circle for a single one; filled where chosen.
        const QString mark = single ? (chosen ? QStringLiteral("\u25CF") : QStringLiteral("\u25CB"))
                                    : (chosen ? QStringLiteral("\u25A0") : QStringLiteral("\u25A1"));
        // A chosen right choice B reads as a filled mark, then "B. " and its text, with a tick
        // added below.
        QString text = mark + u' ' + shownLabel(choice) + QStringLiteral(". ") + choice.ChoiceText.value_or(QString());
        if (right)
            text += QStringLiteral("  \u2713");
        else if (verdict == Verdict::wrong)
            text += QStringLiteral("  \u2717");
        const QColor color = right ? palette.right : verdict == Verdict::wrong ? palette.wrong : palette.ink;
        block.addText(text, right ? bold : font, color, m_style.points(6));
        block.addSpace(m_style.points(2));
    }
}

void DocumentBlocks::addChoiceAnswers(PrintBlock &block, const Questions &question) const
{
    const S &s = S::current();
    const QFont font = m_style.font(bodyPoints, QFont::Bold);
    block.addSpace(m_style.points(4));
    if (m_document.isRun()) {
        const QString chosen = chosenLabels(question);
        // The candidate's line appears only in a run, above the right labels, which are added in
        // either case.
        block.addText(s.your_answer() + (chosen.isEmpty() ? s.print_not_answered() : chosen), font, m_style.palette().ink);
    }
    block.addText(s.correct_answer() + u' ' + rightLabels(question), font, m_style.palette().right);
}

void DocumentBlocks::addExplanation(PrintBlock &block, const Questions &question) const
{
    QStringList lines;
    // The test for empty text matters: split turns an empty text into one empty line, which would
    // print the explanation heading over nothing.
    if (question.AnswerContentHtml && !question.AnswerContentHtml->isEmpty())
        lines = QuestionLines::split(*question.AnswerContentHtml);
    // Added after the answer content as a single line, without being split. When both texts are
    // present, both are printed.
    if (question.Explanation && !question.Explanation->isEmpty())
        lines.append(*question.Explanation);
    if (lines.isEmpty())
        return;
    block.addSpace(m_style.points(6));
    block.addText(S::current().print_explanation(), m_style.font(smallPoints, QFont::Bold), m_style.palette().muted);
    addLines(block, lines);
}

std::unique_ptr<PrintBlock> DocumentBlocks::keyHeadingBlock() const
{
    auto block = std::make_unique<PrintBlock>(m_style);
    // This block is counted whenever answers are not in place, so the heading is printed even if
    // no question has an entry in the key.
    block->addSpace(m_style.points(6));
    block->addText(S::current().print_answer_key(), m_style.font(headingPoints, QFont::Bold), m_style.palette().ink);
    block->addSpace(m_style.points(8));
    return block;
}

std::unique_ptr<PrintBlock> DocumentBlocks::keyBlock(const PrintDocument::Entry &entry) const
{
    auto block = std::make_unique<PrintBlock>(m_style);
    const Questions &question = *entry.question;
    // The entry's own number, as in the question's title, so the key may skip numbers where a
    // question has no answer.
    const QString number = QString::number(entry.number) + QStringLiteral(". ");
    const QFont font = m_style.font(bodyPoints);
    if (isChoice(question)) {
        // A choice question takes one line, such as "7. A C".
        block->addText(number + rightLabels(question), font, m_style.palette().ink);
        block->addSpace(m_style.points(3));
        return block;
    }
    // A picture question's answer is its picture with the right areas or tiles, at half size.
    block->addText(number, font, m_style.palette().ink);
    PrintPictures pictures(m_style, m_document.imageDirectory);
    const qreal width = m_style.columnWidth() / 2;
    for (const PictureRows::Segment &segment : PictureRows::segments(question, m_document.imageDirectory)) {
        // Ordinary lines are left out of the key. If no line is interactive, the entry shows just
        // its number.
        if (!segment.interactive)
            continue;
        const QString file = QuestionLines::imageFile(m_document.imageDirectory, segment.lines.first());
        if (question.QuestionType == Questions::hotArea)
            pictures.addHotArea(*block, entry.question, file, {.chosen = false, .right = true}, width);
        else
            pictures.addBoard(*block, entry.question, file, {.chosen = false, .right = true}, width);
        // Stops after the first interactive line, so the picture appears once in the key even if
        // the question text shows it several times.
        break;
    }
    block->addSpace(m_style.points(6));
    return block;
}
