// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/banks/GiftReader.h"

#include "core/banks/BankLimits.h"
#include "core/banks/QuestionNotes.h"
#include "core/banks/HtmlText.h"
#include "core/banks/WeightedChoices.h"
#include "core/exam/StrictUtf8.h"

#include <QStringDecoder>
#include <QStringList>

namespace {

// A question's source lines, without comment lines, joined by "\n".
struct Block
{
    QString text;
    // Has one entry per "\n"-separated line of text, which lineAt() relies on. Dropped comment
    // lines leave gaps, as in 4, 6, 7.
    QList<qint64> lineNumbers; // of each line of the text
    // Counted in source bytes, with one for each line end, for the limit on a question's text.
    qsizetype bytes = 0;
};

struct GiftError
{
    // A line of the bank file, not of the block.
    qint64 line;
    QString message;
};

// The first needle at or after from that no backslash escapes; -1 if none.
qsizetype findUnescaped(QStringView text, qsizetype from, QStringView needle)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text[i] == u'\\') {
            // Steps over the escaped character as well: in "\{ {" the search for "{" gives 3, not
            // 1. A search must therefore not start between a backslash and its character.
            ++i;
            continue;
        }
        if (text[i] == needle.front() && text.sliced(i).startsWith(needle))
            return i;
    }
    return -1;
}

QString unescape(QStringView text)
{
    if (!text.contains(u'\\'))
        return text.toString();
    // Unescaping never lengthens a text, so the source's size is enough room; the unused end is
    // cut off below.
    QString plain(text.size(), Qt::Uninitialized);
    QChar *out = plain.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A backslash at the very end has nothing to escape and is kept. So is one before a
        // character outside the list: "a\=b\q" becomes "a=b\q".
        if (c != u'\\' || i + 1 >= text.size()) {
            *out++ = c;
            continue;
        }
        const QChar next = text[i + 1];
        if (next == u'n') {
            *out++ = u'\n';
            ++i;
        } else if (QStringView(u":~=#{}\\").contains(next)) {
            *out++ = next;
            ++i;
        } else {
            *out++ = c;
        }
    }
    plain.truncate(out - plain.constData());
    return plain;
}

// The gap of a missing word stands right before punctuation, as in "from _____."
bool startsWithPunctuation(QStringView text)
{
    return !text.isEmpty() && QStringView(u".,;:!?)]}\u00BB\u2026").contains(text.front());
}

// Reads one bank per object, since the category, the result and m_sawAnswers carry over from
// question to question. read() gathers lines into a block, parse() splits it into title, text,
// feedback and answers, and readAnswers() or readPairs() settles the kind. A block ends in one of
// three ways: keep() stores the question, skip() leaves it out with a reason, and a returned
// GiftError makes read() fail the whole bank.
class Parser
{
public:
    // Line by line, each question parsed as soon as its blank line (or the end) is reached, so
    // that only one question's text is held beside the bank's bytes.
    BankReadResult read(const QByteArray &bytes)
    {
        // A byte-order mark other than the file's first is a character of the text.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        Block current;
        bool anyQuestion = false;
        qint64 firstQuestionLine = 0;
        const auto closeBlock = [&]() -> std::optional<GiftError> {
            // Several blank lines in a row, or blank lines at the start, close nothing.
            if (current.lineNumbers.isEmpty())
                return std::nullopt;
            anyQuestion = true;
            firstQuestionLine = firstQuestionLine == 0 ? current.lineNumbers.first() : firstQuestionLine;
            // parse() keeps a pointer to the block, so the block is emptied only afterwards.
            std::optional<GiftError> error = parse(current);
            current = Block();
            return error;
        };
        // Room for as many questions as there are blank lines (no more than a question of 64
        // bytes each), so that the list seldom grows by copying: pages of it that stay unused
        // cost no memory.
        m_result.questions.reserve(std::min(bytes.count("\n\n") + bytes.count("\n\r\n") + 1, bytes.size() / 64 + 1));
        qsizetype start = 0;
        // With "<=", a bank that ends in a newline gets one more, empty line: "a\n" gives the
        // lines "a" and "", and then start is 3 and the loop ends.
        for (qint64 number = 1; start <= bytes.size(); ++number) {
            qsizetype end = bytes.indexOf('\n', start);
            if (end < 0)
                end = bytes.size();
            QByteArrayView raw(bytes.constData() + start, end - start);
            start = end + 1;
            if (number == 1 && raw.startsWith("\xEF\xBB\xBF"))
                raw = raw.sliced(3);
            // Checked line by line before decoding, because the decoder would replace bad bytes
            // silently and the error could not name its line.
            if (!StrictUtf8::isValid(raw.data(), raw.size()))
                return BankReadResult::failure(number, QStringLiteral("not a GIFT bank: the line is not UTF-8 text"));
            if (raw.contains('\0'))
                return BankReadResult::failure(number, QStringLiteral("not a GIFT bank: the line holds a NUL character"));
            QString line = decoder.decode(raw);
            // Takes off the rest of a CRLF line end.
            if (line.endsWith(u'\r'))
                line.chop(1);
            const QStringView trimmed = QStringView(line).trimmed();
            // A comment inside a question neither ends the question nor counts towards its size.
            if (trimmed.startsWith(u"//"))
                continue;
            if (trimmed.isEmpty()) {
                if (std::optional<GiftError> error = closeBlock())
                    return BankReadResult::failure(error->line, error->message);
                continue;
            }
            // Recognised only where a question could start; inside a block the same words are
            // question text. The category holds for the questions that follow until the next such
            // line.
            if (current.lineNumbers.isEmpty() && trimmed.startsWith(u"$CATEGORY:")) {
                // 10 is the length of "$CATEGORY:".
                m_category = trimmed.sliced(10).trimmed().toString();
                continue;
            }
            current.bytes += raw.size() + 1;
            // The error names the question's first line, or this line if the question starts here.
            if (current.bytes > BankLimits::questionTextBytes)
                return BankReadResult::failure(current.lineNumbers.value(0, number),
                                               QStringLiteral("the question holds more than 1 MiB of text; a bank's question is refused beyond that"));
            if (!current.lineNumbers.isEmpty())
                current.text += u'\n';
            current.text += line;
            current.lineNumbers.append(number);
        }
        // The last question may have no blank line after it.
        if (std::optional<GiftError> error = closeBlock())
            return BankReadResult::failure(error->line, error->message);

        if (!anyQuestion)
            return BankReadResult::failure(1, QStringLiteral("the bank is empty: it has no question"));
        // Catches ordinary text files, whose paragraphs look like questions without answers. A
        // question with answers that was skipped still counts as a sign of a GIFT bank.
        if (!m_sawAnswers)
            return BankReadResult::failure(firstQuestionLine, QStringLiteral("not a GIFT bank: no question has its answers in { }"));
        return m_result;
    }

private:
    enum class Format { Plain, Html, Markdown };

    void note(const QString &text) { m_notes.add(text); }
    void skip(const QString &reason) { m_notes.skip(m_result.notes, reason); }
    // Each question that parses without an error ends in exactly one call of keep() or skip().
    void keep(const BankQuestion &question)
    {
        m_notes.keep(m_result.notes);
        m_result.questions.append(question);
    }

    qint64 lineAt(qsizetype offset) const
    {
        // The line breaks before the offset give the index of its line: with breaks at 5 and 9,
        // offset 12 lies in the third line of the block. The limit allows an offset past the end.
        const qsizetype index = QStringView(m_text).first(std::min(offset, m_text.size())).count(u'\n');
        return m_block->lineNumbers.value(index, m_block->lineNumbers.last());
    }

    GiftError errorAt(qsizetype offset, const QString &message) const { return {lineAt(offset), message}; }

    // A leading [html], [moodle], [plain] or [markdown] sets the format of the text after it, as
    // in the learning system; any other text keeps the format it inherits.
    Format takeFormat(QStringView &raw, Format inherited)
    {
        // raw changes only when a known marker is found, so "[1] Which city?" keeps its bracket.
        // The names are compared exactly: "[HTML]" is text.
        const QStringView trimmed = raw.trimmed();
        if (!trimmed.startsWith(u'['))
            return inherited;
        const qsizetype end = trimmed.indexOf(u']');
        if (end < 0)
            return inherited;
        const QStringView name = trimmed.sliced(1, end - 1);
        Format format;
        if (name == u"html")
            format = Format::Html;
        else if (name == u"moodle" || name == u"plain")
            format = Format::Plain;
        else if (name == u"markdown")
            format = Format::Markdown;
        else
            return inherited;
        raw = trimmed.sliced(end + 1);
        return format;
    }

    QList<RichLine> lines(QStringView raw, Format format, const QuestionPart &part, bool picturesAllowed)
    {
        if (format != Format::Html) {
            if (format == Format::Markdown)
                note(QStringLiteral("Markdown kept as plain text"));
            // Escapes are resolved before the text is split, so a written \n also starts a new
            // line.
            const QString text = unescape(raw);
            m_notes.noteTex(part, text);
            QList<RichLine> lines = HtmlText::plainLines(text);
            for (RichLine &line : lines)
                line.text = line.text.trimmed();
            return lines;
        }
        // Unescaped first, so that markup written with "\=" in its attributes is ordinary HTML
        // when it is reduced.
        HtmlText::Reduced reduced = HtmlText::reduce(unescape(raw));
        m_notes.noteReduced(part, reduced);
        // Runs backwards, so that removing a line does not shift the ones still to be visited.
        for (qsizetype i = reduced.lines.size() - 1; i >= 0; --i) {
            if (reduced.lines[i].isPicture()) {
                if (!picturesAllowed)
                    note(QStringLiteral("%1: picture %2 left out (GIFT carries no pictures)").arg(part.name(), reduced.lines[i].picture));
                reduced.lines.removeAt(i);
            }
        }
        return reduced.lines;
    }

    // One line of text: an answer, with its own format marker if it has one.
    QString oneLine(QStringView raw, Format inherited, const QuestionPart &part)
    {
        const Format format = takeFormat(raw, inherited);
        // Without a line break or a backslash there is nothing to split or unescape, so the long
        // way through lines() is not needed.
        if (format == Format::Plain && !raw.contains(u'\n') && !raw.contains(u'\\')) { // the common answer, made at once
            const QString text = raw.trimmed().toString();
            m_notes.noteTex(part, text);
            return text;
        }
        // An answer written over several lines becomes one, its lines joined by spaces.
        return HtmlText::joinText(lines(raw, format, part, false), QStringLiteral(" ")).trimmed();
    }

    // Cuts the block at its unescaped marks and works with views into m_text; the pieces stay
    // escaped until lines() or oneLine() takes them. Broken braces or an open title are errors,
    // while a question that is well formed but of an unsupported kind is skipped.
    std::optional<GiftError> parse(const Block &block)
    {
        m_block = &block;
        m_text = block.text;
        m_where = QStringLiteral("line %1").arg(block.lineNumbers.first()); // at its size: every question and note keeps it
        m_notes.start(m_where);
        const QStringView text(m_text);

        qsizetype position = 0;
        while (position < text.size() && text[position].isSpace())
            ++position;
        QString title;
        if (text.sliced(position).startsWith(u"::")) {
            // Starts behind the opening "::", which would otherwise be found as the closing one.
            // In "::Q1::Text" the end is at 4, the title is "Q1" and the text goes on at 6.
            const qsizetype end = findUnescaped(text, position + 2, u"::");
            if (end < 0)
                return errorAt(position, QStringLiteral("the title that starts with :: is not closed"));
            title = unescape(text.sliced(position + 2, end - position - 2)).simplified();
            position = end + 2;
        }
        const qsizetype open = findUnescaped(text, position, u"{");
        const qsizetype strayClose = findUnescaped(text, position, u"}");
        // The first brace after the title must open the answers.
        if (strayClose >= 0 && (open < 0 || strayClose < open))
            return errorAt(strayClose, QStringLiteral("} without {; write \\} for the character"));
        if (open < 0) {
            skip(QStringLiteral("no answers in { } (a description cannot be packed)"));
            return std::nullopt;
        }
        m_sawAnswers = true;
        const qsizetype close = findUnescaped(text, open + 1, u"}");
        if (close < 0)
            return errorAt(open, QStringLiteral("the answers that start with { are not closed"));
        // Looked for after the closing brace is known: a "{" behind it belongs to the text after
        // the answers, which is checked separately.
        const qsizetype innerOpen = findUnescaped(text, open + 1, u"{");
        if (innerOpen >= 0 && innerOpen < close)
            return errorAt(innerOpen, QStringLiteral("{ inside answers; write \\{ for the character"));
        // The text after the answers follows the same rule as the text before them: a "}" that
        // comes first is an error, while a second opening brace only skips the question.
        const QStringView after = text.sliced(close + 1);
        const qsizetype afterClose = findUnescaped(after, 0, u"}");
        const qsizetype afterOpen = findUnescaped(after, 0, u"{");
        if (afterClose >= 0 && (afterOpen < 0 || afterClose < afterOpen))
            return errorAt(close + 1 + afterClose, QStringLiteral("} without {; write \\} for the character"));
        if (afterOpen >= 0) {
            skip(QStringLiteral("more than one set of answers in { } cannot be packed"));
            return std::nullopt;
        }

        QStringView before = text.sliced(position, open - position).trimmed();
        const Format format = takeFormat(before, Format::Plain);
        QString questionText = before.trimmed().toString();
        const QStringView rest = after.trimmed();
        // "Rome is in {=Italy ~Spain}." becomes "Rome is in _____.", and text that goes on with a
        // word gets a space after the gap too. The parts are joined while still escaped, so
        // lines() unescapes them together.
        if (!rest.isEmpty()) // a missing word: the gap stands where the answers were
            questionText += (startsWithPunctuation(rest) ? QStringLiteral(" _____") : QStringLiteral(" _____ ")) + rest.toString();

        BankQuestion question;
        question.where = m_where;
        question.name = title;
        question.category = m_category;
        question.lines = lines(questionText, format, QuestionPart{"question text"}, true);

        QStringView answers = text.sliced(open + 1, close - open - 1);
        // General feedback is cut off first, so that readAnswers() does not take its "####" for
        // the "#" of an answer's feedback.
        const qsizetype general = findUnescaped(answers, 0, u"####");
        if (general >= 0) {
            QStringView feedback = answers.sliced(general + 4);
            const Format feedbackFormat = takeFormat(feedback, format);
            question.explanation = HtmlText::joinText(lines(feedback, feedbackFormat, QuestionPart{"general feedback"}, false),
                                                      QStringLiteral("\n"));
            answers = answers.first(general);
        }
        answers = answers.trimmed();
        // The distance between the two views is the offset of the answers in m_text, from which an
        // error later finds its line. It holds only while answers is a view into that text.
        return readAnswers(answers, answers.data() - text.data(), format, question);
    }

    // Fills the question's kind and choices, or notes why it is skipped.
    std::optional<GiftError> readAnswers(QStringView answers, qsizetype offset, Format format, BankQuestion &question)
    {
        // Must come first: the checks further down read answers[0].
        if (answers.isEmpty()) {
            skip(QStringLiteral("essay questions cannot be packed"));
            return std::nullopt;
        }
        if (answers.startsWith(u'#')) {
            skip(QStringLiteral("numerical questions cannot be packed"));
            return std::nullopt;
        }
        const qsizetype hash = findUnescaped(answers, 0, u"#");
        // Only the part before the first "#" decides, in either case: "t#Well done" is read as
        // "T".
        const QString head = answers.first(hash < 0 ? answers.size() : hash).trimmed().toString().toUpper();
        if (head == u"T" || head == u"TRUE" || head == u"F" || head == u"FALSE") {
            if (hash >= 0 && !answers.sliced(hash + 1).trimmed().isEmpty())
                note(QStringLiteral("answer feedback left out"));
            const bool right = head.startsWith(u'T');
            question.kind = BankQuestion::Kind::TrueFalse;
            question.choices = {{QStringLiteral("True"), right}, {QStringLiteral("False"), !right}};
            keep(question);
            return std::nullopt;
        }
        if (answers[0] != u'=' && answers[0] != u'~') {
            skip(QStringLiteral("answers must start with = or ~"));
            return std::nullopt;
        }

        // Split at every unescaped = or ~.
        QList<qsizetype> starts;
        // The first entry is 0, since the answers start with "=" or "~" here. In "=a ~b\=c" the
        // starts are 0 and 3; the escaped "=" starts no answer.
        for (qsizetype i = 0; i < answers.size(); ++i) {
            if (answers[i] == u'\\')
                ++i;
            else if (answers[i] == u'=' || answers[i] == u'~')
                starts.append(i);
        }
        // Checked before any answer is built. This is an error, so it fails the bank and not just
        // the question.
        if (starts.size() > BankLimits::answersPerQuestion)
            return GiftError{lineAt(offset), QStringLiteral("the question has more than %1 answers; a bank's question is refused beyond that")
                                                 .arg(BankLimits::answersPerQuestion)};
        // Matching pairs are "=a -> b" answers without any ~ answer; with a ~, an arrow is text.
        const bool anyTilde = std::any_of(starts.cbegin(), starts.cend(), [&answers](qsizetype i) { return answers[i] == u'~'; });
        if (!anyTilde && findUnescaped(answers, 0, u"->") >= 0)
            return readPairs(answers, starts, format, question);
        // Only "=" answers without an arrow, as in "=four =4", list accepted texts and offer no
        // wrong choice.
        if (!anyTilde) {
            skip(QStringLiteral("short-answer questions cannot be packed"));
            return std::nullopt;
        }

        QList<WeightedChoices::Answer> weighted;
        bool feedbackLeftOut = false, anyEquals = false;
        for (qsizetype k = 0; k < starts.size(); ++k) {
            const qsizetype start = starts[k];
            const qsizetype end = k + 1 < starts.size() ? starts[k + 1] : answers.size();
            const QChar marker = answers[start];
            QStringView body = answers.sliced(start + 1, end - start - 1).trimmed();
            // The marker gives the default and a written percentage replaces it: "~%50%blue" has
            // weight 50 and the text "blue", and "=blue" has 100.
            double weight = marker == u'=' ? 100 : 0;
            if (body.startsWith(u'%')) {
                // Searched from 1 to find the closing "%". If there is none, ok stays false and
                // the weight is refused.
                const qsizetype percent = body.indexOf(u'%', 1);
                bool ok = false;
                const double value = percent < 0 ? 0 : body.sliced(1, percent - 1).toDouble(&ok);
                if (!ok || value < -100 || value > 100)
                    return GiftError{lineAt(offset + (body.data() - answers.data())),
                                     QStringLiteral("the weight of an answer must be %number% between -100 and 100")};
                weight = value;
                body = body.sliced(percent + 1);
            }
            const qsizetype feedback = findUnescaped(body, 0, u"#");
            if (feedback >= 0) {
                // Remembered for the question as a whole, so that the note appears once and not
                // for each answer; an empty "#" does not count.
                feedbackLeftOut = feedbackLeftOut || !body.sliced(feedback + 1).trimmed().isEmpty();
                body = body.first(feedback);
            }
            anyEquals = anyEquals || marker == u'=';
            weighted.append({oneLine(body, format, QuestionPart{"answer", k + 1}), weight});
        }
        if (feedbackLeftOut)
            note(QStringLiteral("answer feedback left out"));
        // As the learning system reads it: an = answer makes a single choice.
        const WeightedChoices::Outcome outcome = WeightedChoices::fill(question, weighted, anyEquals);
        // The outcome's own notes are passed on only for a question that is kept.
        if (!outcome.skipped.isEmpty()) {
            skip(outcome.skipped);
            return std::nullopt;
        }
        for (const QString &text : outcome.notes)
            note(text);
        keep(question);
        return std::nullopt;
    }

    // "=subquestion -> answer" pairs; "= -> answer" is an extra answer.
    std::optional<GiftError> readPairs(QStringView answers, const QList<qsizetype> &starts, Format format, BankQuestion &question)
    {
        for (qsizetype k = 0; k < starts.size(); ++k) {
            const qsizetype start = starts[k];
            const qsizetype end = k + 1 < starts.size() ? starts[k + 1] : answers.size();
            const QStringView body = answers.sliced(start + 1, end - start - 1);
            // The first arrow divides the pair and later ones belong to the answer: "=a -> b -> c"
            // pairs "a" with "b -> c".
            const qsizetype arrow = findUnescaped(body, 0, u"->");
            // One answer without an arrow skips the whole question, even if the others are
            // complete pairs.
            if (arrow < 0) {
                skip(QStringLiteral("matching pair %1 has no ->").arg(k + 1));
                return std::nullopt;
            }
            const QuestionPart part{"pair", k + 1};
            // The subquestion inherits the question's format, while the answer is plain text
            // unless it has a marker of its own.
            const BankPair pair{oneLine(body.first(arrow), format, part), oneLine(body.sliced(arrow + 2), Format::Plain, part)};
            if (pair.answer.isEmpty()) {
                skip(QStringLiteral("the answer of matching pair %1 is empty").arg(k + 1));
                return std::nullopt;
            }
            question.pairs.append(pair);
        }
        // Extra answers alone would leave nothing to match them with.
        if (std::none_of(question.pairs.cbegin(), question.pairs.cend(), [](const BankPair &pair) { return !pair.question.isEmpty(); })) {
            skip(QStringLiteral("a matching question without subquestions"));
            return std::nullopt;
        }
        question.kind = BankQuestion::Kind::Matching;
        keep(question);
        return std::nullopt;
    }

    BankReadResult m_result;
    QuestionNotes m_notes;
    QString m_category;
    bool m_sawAnswers = false;
    // The question being parsed.
    const Block *m_block = nullptr;
    // Views taken while parsing point into this text, so it must not change until parse() returns.
    QString m_text;
    QString m_where;
};

} // namespace

BankReadResult GiftReader::read(const QByteArray &text)
{
    // Line breaks and spaces alone count as empty too.
    if (text.trimmed().isEmpty())
        return BankReadResult::failure(1, QStringLiteral("the bank is empty"));
    return Parser().read(text);
}
