// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/banks/GiftReader.h"

#include "core/banks/HtmlText.h"
#include "core/exam/StrictUtf8.h"

#include <QStringDecoder>
#include <QStringList>

namespace {

// A question's source lines, without comment lines.
struct Block
{
    QStringList lines;
    // Runs parallel to lines: entry i is the file line, counted from 1, of lines[i]. The numbers
    // can have gaps where comment lines were dropped.
    QList<qint64> lineNumbers;
};

// Either a category line or a question.
struct Item
{
    // When set, the block is empty; when not, the block has at least one line, which parse()
    // relies on.
    std::optional<QString> category;
    Block block;
};

// Ends the reading of the whole bank, unlike a note, which costs at most the one question.
struct GiftError
{
    qint64 line;
    QString message;
};

// The first needle at or after from that no backslash escapes; -1 if none.
qsizetype findUnescaped(QStringView text, qsizetype from, QStringView needle)
{
    // A backslash and the character after it are stepped over together, so in "\{{" the brace at
    // index 2 is found, and in "\\{" the brace counts as unescaped because the backslashes pair
    // up. The start must not lie between a backslash and its character.
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text[i] == u'\\') {
            ++i;
            continue;
        }
        if (text.sliced(i).startsWith(needle))
            return i;
    }
    return -1;
}

// Takes one pass, so a character that was escaped is not looked at again. A backslash before any
// other character, or at the very end, stays in the text: "\x" remains "\x", while "\new" becomes
// a line break and "ew".
QString unescape(QStringView text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\\' || i + 1 >= text.size()) {
            plain += c;
            continue;
        }
        const QChar next = text[i + 1];
        if (next == u'n') {
            plain += u'\n';
            ++i;
        } else if (QStringView(u":~=#{}\\").contains(next)) {
            plain += next;
            ++i;
        } else {
            plain += c;
        }
    }
    return plain;
}

// Reads one bank in two stages: read() first cuts the bytes into category lines and question
// blocks, then parse() takes each block apart and readAnswers() turns its answers into choices.
// Questions and notes gather in m_result, and the category carries over from item to item, so an
// object serves a single read. Because the cutting comes first, a line with bad encoding is
// reported even when an earlier question has a syntax error.
class Parser
{
public:
    BankReadResult read(const QByteArray &bytes)
    {
        // Lines are split before decoding so that bad bytes can be reported with their line. This
        // cannot cut a character in two, as the byte of '\n' never occurs inside a longer UTF-8
        // sequence.
        const QList<QByteArray> rawLines = bytes.split('\n');
        QList<Item> items;
        Block current;
        // Does nothing for an empty block, so several blank lines in a row do not make empty
        // questions.
        const auto closeBlock = [&] {
            if (!current.lines.isEmpty())
                items.append({std::nullopt, current});
            current = Block();
        };
        for (qsizetype i = 0; i < rawLines.size(); ++i) {
            QByteArray raw = rawLines[i];
            if (i == 0 && raw.startsWith("\xEF\xBB\xBF"))
                raw.remove(0, 3);
            if (!StrictUtf8::isValid(raw.constData(), raw.size()))
                return BankReadResult::failure(i + 1, QStringLiteral("not a GIFT bank: the line is not UTF-8 text"));
            // NUL is valid UTF-8 and passes the check above, so it needs its own test.
            if (raw.contains('\0'))
                return BankReadResult::failure(i + 1, QStringLiteral("not a GIFT bank: the line holds a NUL character"));
            // A byte-order mark other than the file's first is a character of the text.
            QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
            QString line = decoder.decode(raw);
            if (line.endsWith(u'\r'))
                line.chop(1);
            const QString trimmed = line.trimmed();
            // Skipped without closing the block: a comment in the middle of a question does not
            // split it, whereas a blank line does.
            if (trimmed.startsWith(u"//"))
                continue;
            if (trimmed.isEmpty()) {
                closeBlock();
                continue;
            }
            // Only between questions; inside an open block the same words are question text. The
            // 10 below is the length of "$CATEGORY:".
            if (current.lines.isEmpty() && trimmed.startsWith(u"$CATEGORY:")) {
                items.append({trimmed.sliced(10).trimmed(), Block()});
                continue;
            }
            current.lines.append(line);
            current.lineNumbers.append(i + 1);
        }
        // The last question may end with the file instead of a blank line.
        closeBlock();

        bool anyQuestion = false;
        for (const Item &item : std::as_const(items)) {
            if (item.category) {
                // Holds for the questions that follow until the next category line; an empty path
                // clears it.
                m_category = *item.category;
                continue;
            }
            anyQuestion = true;
            if (std::optional<GiftError> error = parse(item.block))
                return BankReadResult::failure(error->line, error->message);
        }
        if (!anyQuestion)
            return BankReadResult::failure(1, QStringLiteral("the bank is empty: it has no question"));
        // Without any answers every block would just be noted as a description, so an ordinary
        // text file fails here instead. The line falls back to 1 when the first item is a
        // category, whose block has no line numbers.
        if (!m_sawAnswers)
            return BankReadResult::failure(items.first().block.lineNumbers.value(0, 1),
                                           QStringLiteral("not a GIFT bank: no question has its answers in { }"));
        return m_result;
    }

private:
    // Only html is treated as markup; the other format names a question can carry are read as
    // plain text.
    enum class Format { Plain, Html };

    void note(const QString &text) { m_result.notes.append({m_where, text}); }

    qint64 lineAt(qsizetype offset) const
    {
        const qsizetype index = QStringView(m_text).first(std::min(offset, m_text.size())).count(u'\n');
        return m_block->lineNumbers.value(index, m_block->lineNumbers.last());
    }

    GiftError errorAt(qsizetype offset, const QString &message) const { return {lineAt(offset), message}; }

    QList<RichLine> lines(QStringView raw, Format format, const QString &part, bool picturesAllowed)
    {
        if (format == Format::Plain) {
            QList<RichLine> lines = HtmlText::plainLines(unescape(raw));
            for (RichLine &line : lines)
                line.text = line.text.trimmed();
            return lines;
        }
        // GIFT escapes come off before the markup is read, since an attribute is written as
        // src\="..." in a bank and its '=' must be bare for the tag reader.
        HtmlText::Reduced reduced = HtmlText::reduce(unescape(raw));
        if (!reduced.droppedTags.isEmpty())
            note(QStringLiteral("%1: markup reduced to text (%2)").arg(part, reduced.droppedTags.join(QStringLiteral(", "))));
        // Runs backwards so that removing a line does not shift the ones still to be looked at.
        for (qsizetype i = reduced.lines.size() - 1; i >= 0; --i) {
            if (reduced.lines[i].isPicture()) {
                if (!picturesAllowed)
                    note(QStringLiteral("%1: picture %2 left out (GIFT carries no pictures)").arg(part, reduced.lines[i].picture));
                reduced.lines.removeAt(i);
            }
        }
        return reduced.lines;
    }

    // Answers are single strings in BankChoice, so the lines of a longer one are joined with
    // spaces.
    QString oneLine(QStringView raw, Format format, const QString &part)
    {
        return HtmlText::joinText(lines(raw, format, part, false), QStringLiteral(" "));
    }

    // Returns an error only for broken syntax, which stops the bank. No error means that the
    // question was either added to m_result or noted as skipped. All positions are offsets in
    // m_text, and the views taken from it need m_text unchanged until readAnswers() returns.
    std::optional<GiftError> parse(const Block &block)
    {
        m_block = &block;
        m_text = block.lines.join(u'\n');
        m_where = QStringLiteral("line %1").arg(block.lineNumbers.first());
        const QStringView text(m_text);

        qsizetype position = 0;
        while (position < text.size() && text[position].isSpace())
            ++position;
        QString title;
        if (text.sliced(position).startsWith(u"::")) {
            const qsizetype end = findUnescaped(text, position + 2, u"::");
            if (end < 0)
                return errorAt(position, QStringLiteral("the title that starts with :: is not closed"));
            // A title broken over several lines becomes one line, as simplified() turns each run
            // of white space into one space.
            title = unescape(text.sliced(position + 2, end - position - 2)).simplified();
            position = end + 2;
        }
        const qsizetype open = findUnescaped(text, position, u"{");
        const qsizetype strayClose = findUnescaped(text, position, u"}");
        // A closing brace is stray when it comes before the first opening one or when there is
        // none. This is tested before the description case, so that a forgotten { is an error and
        // not a silent skip.
        if (strayClose >= 0 && (open < 0 || strayClose < open))
            return errorAt(strayClose, QStringLiteral("} without {; write \\} for the character"));
        if (open < 0) {
            note(QStringLiteral("skipped: no answers in { } (a description cannot be packed)"));
            return std::nullopt;
        }
        m_sawAnswers = true;
        const qsizetype close = findUnescaped(text, open + 1, u"}");
        if (close < 0)
            return errorAt(open, QStringLiteral("the answers that start with { are not closed"));
        // Answers cannot nest, so a second { before the closing brace means that one of them lacks
        // its backslash.
        const qsizetype innerOpen = findUnescaped(text, open + 1, u"{");
        if (innerOpen >= 0 && innerOpen < close)
            return errorAt(innerOpen, QStringLiteral("{ inside answers; write \\{ for the character"));
        const QStringView after = text.sliced(close + 1);
        // The rest gets the same stray-brace test first; only then does a further { count as a
        // second set of answers, which skips the question.
        const qsizetype afterClose = findUnescaped(after, 0, u"}");
        const qsizetype afterOpen = findUnescaped(after, 0, u"{");
        if (afterClose >= 0 && (afterOpen < 0 || afterClose < afterOpen))
            return errorAt(close + 1 + afterClose, QStringLiteral("} without {; write \\} for the character"));
        if (afterOpen >= 0) {
            note(QStringLiteral("skipped: more than one set of answers in { } cannot be packed"));
            return std::nullopt;
        }

        QStringView before = text.sliced(position, open - position).trimmed();
        Format format = Format::Plain;
        if (before.startsWith(u'[')) {
            const qsizetype end = before.indexOf(u']');
            const QStringView name = end < 0 ? QStringView() : before.sliced(1, end - 1);
            // Only these names are taken as a format. Any other bracket, as in "[1] Which is
            // right?", stays part of the question text.
            if (name == u"html" || name == u"moodle" || name == u"plain" || name == u"markdown") {
                format = name == u"html" ? Format::Html : Format::Plain;
                before = before.sliced(end + 1).trimmed();
            }
        }
        QString questionText = before.toString();
        if (!after.trimmed().isEmpty()) // a missing word: the gap stands where the answers were
            questionText += QStringLiteral(" _____ ") + after.trimmed().toString();

        BankQuestion question;
        question.where = m_where;
        question.name = title;
        question.category = m_category;
        question.lines = lines(questionText, format, QStringLiteral("question text"), true);

        QStringView answers = text.sliced(open + 1, close - open - 1);
        // General feedback is cut off before the answers are examined, because its # signs would
        // otherwise be taken for answer feedback. It also makes "{####text}" an essay, not a
        // numerical question.
        const qsizetype general = findUnescaped(answers, 0, u"####");
        if (general >= 0) {
            question.explanation = HtmlText::joinText(lines(answers.sliced(general + 4), format, QStringLiteral("general feedback"), false),
                                                      QStringLiteral("\n"));
            answers = answers.first(general);
        }
        answers = answers.trimmed();
        // The trimmed view still points into m_text, so the pointer difference is its offset
        // there, which the line of a wrong weight is worked out from.
        return readAnswers(answers, answers.data() - text.data(), format, question);
    }

    // Fills the question's kind and choices, or notes why it is skipped.
    std::optional<GiftError> readAnswers(QStringView answers, qsizetype offset, Format format, BankQuestion &question)
    {
        // The order of these tests decides the question type: what is empty, starts with # or is a
        // lone truth value must be settled before the = and ~ markers are read.
        if (answers.isEmpty()) {
            note(QStringLiteral("skipped: essay questions cannot be packed"));
            return std::nullopt;
        }
        if (answers.startsWith(u'#')) {
            note(QStringLiteral("skipped: numerical questions cannot be packed"));
            return std::nullopt;
        }
        const qsizetype hash = findUnescaped(answers, 0, u"#");
        // Only the part before feedback is compared, in upper case, so "true#Well done" is
        // accepted as well as "T".
        const QString head = answers.first(hash < 0 ? answers.size() : hash).trimmed().toString().toUpper();
        if (head == u"T" || head == u"TRUE" || head == u"F" || head == u"FALSE") {
            if (hash >= 0 && !answers.sliced(hash + 1).trimmed().isEmpty())
                note(QStringLiteral("answer feedback left out"));
            const bool right = head.startsWith(u'T');
            question.kind = BankQuestion::Kind::TrueFalse;
            question.choices = {{QStringLiteral("True"), right}, {QStringLiteral("False"), !right}};
            m_result.questions.append(question);
            return std::nullopt;
        }
        // Matching pairs are "=a -> b" answers without any ~ answer; with a ~, an arrow is text.
        if (findUnescaped(answers, 0, u"->") >= 0 && findUnescaped(answers, 0, u"~") < 0) {
            note(QStringLiteral("skipped: matching questions cannot be packed"));
            return std::nullopt;
        }
        // From here on the first character is a marker, so starts begins with 0 and no text before
        // the first answer is lost.
        if (answers[0] != u'=' && answers[0] != u'~') {
            note(QStringLiteral("skipped: answers must start with = or ~"));
            return std::nullopt;
        }

        // Split at every unescaped = or ~.
        QList<qsizetype> starts;
        // The step over an escaped character keeps "\=" and "\~" inside the answer's text.
        for (qsizetype i = 0; i < answers.size(); ++i) {
            if (answers[i] == u'\\')
                ++i;
            else if (answers[i] == u'=' || answers[i] == u'~')
                starts.append(i);
        }
        bool anyTilde = false, rightByWeight = false, feedbackLeftOut = false;
        qsizetype equals = 0;
        for (qsizetype k = 0; k < starts.size(); ++k) {
            const qsizetype start = starts[k];
            const qsizetype end = k + 1 < starts.size() ? starts[k + 1] : answers.size();
            const QChar marker = answers[start];
            QStringView body = answers.sliced(start + 1, end - start - 1).trimmed();
            // A plain = is worth 100 and a plain ~ is worth 0 until a written weight replaces it.
            // For "~%50%Paris" the second % is at index 3 of the body, "50" is read as the value
            // and "Paris" is left as the text.
            double weight = marker == u'=' ? 100 : 0;
            if (body.startsWith(u'%')) {
                const qsizetype percent = body.indexOf(u'%', 1);
                bool ok = false;
                const double value = percent < 0 ? 0 : body.sliced(1, percent - 1).toDouble(&ok);
                // A missing second % leaves ok false and so ends in the same error as a bad
                // number. An answer's text cannot begin with % unless a weight stands before it.
                if (!ok || value < -100 || value > 100)
                    return GiftError{lineAt(offset + (body.data() - answers.data())),
                                     QStringLiteral("the weight of an answer must be %number% between -100 and 100")};
                weight = value;
                rightByWeight = rightByWeight || (marker == u'~' && value > 0);
                body = body.sliced(percent + 1);
            }
            const qsizetype feedback = findUnescaped(body, 0, u"#");
            if (feedback >= 0) {
                // Remembered rather than noted at once, so that a question skipped below gets no
                // note about its feedback.
                feedbackLeftOut = feedbackLeftOut || !body.sliced(feedback + 1).trimmed().isEmpty();
                body = body.first(feedback);
            }
            anyTilde = anyTilde || marker == u'~';
            equals += marker == u'=' ? 1 : 0;
            // Any weight above 0 counts as right, so partial credit becomes full credit; 0 and
            // negative weights are wrong. Answers are numbered from 1 in notes.
            question.choices.append({oneLine(body, format, QStringLiteral("answer %1").arg(k + 1)), weight > 0});
        }
        // Answers marked only with = are all accepted spellings of a typed answer, so there is no
        // wrong choice to offer, even when there are several.
        if (!anyTilde) {
            note(QStringLiteral("skipped: short-answer questions cannot be packed"));
            return std::nullopt;
        }
        if (question.choices.size() < 2) {
            note(QStringLiteral("skipped: fewer than two answers"));
            return std::nullopt;
        }
        qsizetype right = 0;
        for (const BankChoice &choice : std::as_const(question.choices))
            right += choice.correct ? 1 : 0;
        if (right == 0) {
            note(QStringLiteral("skipped: no answer is right"));
            return std::nullopt;
        }
        if (feedbackLeftOut)
            note(QStringLiteral("answer feedback left out"));
        // "=a ~b" is a single choice; "=a =b ~c" and "~%50%a ~%50%b ~c" are multiple. In "=%0%a
        // ~%50%b" there is one = and one right answer, but the right one is a weighted ~, so
        // rightByWeight makes it multiple too.
        question.kind = equals == 1 && right == 1 && !rightByWeight ? BankQuestion::Kind::SingleChoice
                                                                 : BankQuestion::Kind::MultipleChoice;
        m_result.questions.append(question);
        return std::nullopt;
    }

    // Grows over the whole bank; it is dropped in favour of a bare failure as soon as one block
    // has a syntax error.
    BankReadResult m_result;
    QString m_category;
    bool m_sawAnswers = false;
    // The question being parsed.
    const Block *m_block = nullptr;
    // The block's lines joined with '\n', still escaped; parse() replaces it for each question.
    QString m_text;
    QString m_where;
};

} // namespace

BankReadResult GiftReader::read(const QByteArray &text)
{
    // Catches only white space. A bank of nothing but comments or categories goes on to the
    // parser, which fails it for having no question.
    if (text.trimmed().isEmpty())
        return BankReadResult::failure(1, QStringLiteral("the bank is empty"));
    return Parser().read(text);
}
