// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/banks/MoodleXmlReader.h"

#include "core/banks/HtmlText.h"

#include <QXmlStreamReader>

namespace {

struct EmbeddedFile
{
    QString reference; // path below "@@PLUGINFILE@@/"
    QByteArray bytes;
    bool valid = true;
};

// A text element of Moodle XML: <text> with its format and embedded <file>s.
struct MoodleText
{
    // Stays "html" when the element has no format attribute.
    QString format = QStringLiteral("html");
    QString text;
    QList<EmbeddedFile> files;
};

// An <answer> as written. Whether it is right is decided only in convertTrueFalse() or
// convertChoices(), since that can depend on the other answers.
struct MoodleAnswer
{
    // Share of the mark in percent. An answer without the attribute keeps 0 and so counts as
    // wrong.
    double fraction = 0;
    bool fractionValid = true;
    MoodleText text;
};

// A <question> as parsed, before any check of its type. Fields whose element is absent stay empty;
// an empty single is taken as a single choice.
struct MoodleQuestion
{
    QString type;
    qint64 line = 0;
    QString name;
    MoodleText questionText;
    MoodleText generalFeedback;
    QString single;
    QString category;
    QList<MoodleAnswer> answers;
};

QString describedKind(const QString &type)
{
    if (type == u"multianswer")
        return QStringLiteral("cloze (multianswer)");
    if (type == u"shortanswer")
        return QStringLiteral("short-answer");
    return type.isEmpty() ? QStringLiteral("(no type)") : type;
}

// Works in two passes: the whole document is parsed into MoodleQuestion values, then each is
// converted into m_result. A document that breaks off halfway therefore gives a failure and no
// partial bank. The parser and the result are members that read() uses up, so an object serves for
// one call.
class Reader
{
public:
    explicit Reader(const QByteArray &xml) : m_xml(xml) {}

    BankReadResult read()
    {
        if (!m_xml.readNextStartElement()) {
            if (m_xml.hasError())
                return failure();
            return BankReadResult::failure(m_xml.lineNumber(), QStringLiteral("not a Moodle XML bank: no element found"));
        }
        if (m_xml.name() != u"quiz")
            return BankReadResult::failure(
                m_xml.lineNumber(),
                QStringLiteral("not a Moodle XML bank: the document is <%1>, not <quiz>").arg(m_xml.name()));
        QList<MoodleQuestion> questions;
        // Ends at </quiz> and also at a parse error; the hasError() check further down tells the
        // two apart.
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"question")
                questions.append(readQuestion());
            else
                m_xml.skipCurrentElement();
        }
        // Reading on to the end finds what follows </quiz>, such as a second document element.
        while (!m_xml.atEnd() && !m_xml.hasError())
            m_xml.readNext();
        if (m_xml.hasError())
            return failure();

        // Carries over from one category question to the next, so document order matters.
        // Questions before the first one get an empty category.
        QString category;
        for (const MoodleQuestion &question : std::as_const(questions)) {
            if (question.type == u"category") {
                category = question.category.trimmed();
                continue;
            }
            convert(question, category);
        }
        return m_result;
    }

private:
    BankReadResult failure()
    {
        return BankReadResult::failure(m_xml.lineNumber(), QStringLiteral("not well-formed XML: %1").arg(m_xml.errorString()));
    }

    // Expects the parser on the <question> start tag and leaves it on the matching end tag.
    MoodleQuestion readQuestion()
    {
        MoodleQuestion question;
        question.type = m_xml.attributes().value(QLatin1String("type")).toString().trimmed();
        // Taken before the children are read, as the parser's line number moves on with them.
        question.line = m_xml.lineNumber();
        // Every branch has to consume its child up to the end tag. A branch that did not would
        // make the next readNextStartElement() step into that child instead of on to its sibling.
        while (m_xml.readNextStartElement()) {
            const QStringView name = m_xml.name();
            if (name == u"name")
                question.name = readText().text.simplified();
            else if (name == u"questiontext")
                question.questionText = readText();
            else if (name == u"generalfeedback")
                question.generalFeedback = readText();
            else if (name == u"single")
                question.single = m_xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            else if (name == u"category")
                question.category = readText().text;
            else if (name == u"answer")
                question.answers.append(readAnswer());
            else
                m_xml.skipCurrentElement();
        }
        return question;
    }

    MoodleAnswer readAnswer()
    {
        MoodleAnswer answer;
        // This is a view into the parser's current element, so it is turned into a number before
        // readText() moves on. A missing attribute leaves the defaults; one that does not parse
        // clears fractionValid, and convert() then skips the whole question.
        const QStringView fraction = m_xml.attributes().value(QLatin1String("fraction"));
        if (!fraction.isEmpty())
            answer.fraction = fraction.trimmed().toDouble(&answer.fractionValid);
        answer.text = readText(); // its <feedback> is skipped inside
        return answer;
    }

    // The current element's <text>, its format attribute and its <file>s; other children skipped.
    MoodleText readText()
    {
        MoodleText text;
        const QStringView format = m_xml.attributes().value(QLatin1String("format"));
        if (!format.isEmpty())
            text.format = format.toString();
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"text") {
                text.text = m_xml.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (m_xml.name() == u"file") {
                text.files.append(readFile());
            } else {
                m_xml.skipCurrentElement();
            }
        }
        return text;
    }

    // Builds the reference in the form that follows the plugin file prefix in an <img>: path "/"
    // with name "a.png" gives "a.png", path "/img" gives "img/a.png".
    EmbeddedFile readFile()
    {
        EmbeddedFile file;
        // Copied, and the encoding compared, before readElementText() leaves the start tag.
        const QXmlStreamAttributes attributes = m_xml.attributes();
        QString path = attributes.value(QLatin1String("path")).toString();
        // The closing slash is added before the leading ones are stripped, so an empty path and
        // "/" both end up empty.
        if (!path.endsWith(u'/'))
            path += u'/';
        while (path.startsWith(u'/'))
            path.remove(0, 1);
        file.reference = path + attributes.value(QLatin1String("name")).toString();
        const bool base64 = attributes.value(QLatin1String("encoding")) == u"base64";
        QByteArray data = m_xml.readElementText(QXmlStreamReader::IncludeChildElements).toLatin1();
        // The decoder is told to stop at any foreign character, so the line breaks and indentation
        // of wrapped data have to go first.
        data.replace(' ', QByteArray()).replace('\n', QByteArray()).replace('\r', QByteArray()).replace('\t', QByteArray());
        const auto decoded = QByteArray::fromBase64Encoding(data, QByteArray::AbortOnBase64DecodingErrors);
        // An empty element decodes without error, hence the extra check for content.
        file.valid = base64 && decoded.decodingStatus == QByteArray::Base64DecodingStatus::Ok && !decoded.decoded.isEmpty();
        if (file.valid)
            file.bytes = decoded.decoded;
        return file;
    }

    void note(const QString &where, const QString &text) { m_result.notes.append({where, text}); }

    // The text's lines; pictures only where allowed, the others noted as dropped.
    QList<RichLine> lines(const MoodleText &text, const QString &where, const QString &part, bool picturesAllowed)
    {
        // Formats other than the two below are taken as plain text, with any tags left in as
        // written.
        QList<RichLine> lines;
        if (text.format == u"html" || text.format == u"moodle_auto_format") {
            QString source = text.text;
            // Line ends carry meaning in this format, so they become breaks before the text is
            // reduced as HTML.
            if (text.format == u"moodle_auto_format")
                source.replace(u'\n', QStringLiteral("<br>"));
            HtmlText::Reduced reduced = HtmlText::reduce(source);
            if (!reduced.droppedTags.isEmpty())
                note(where, QStringLiteral("%1: markup reduced to text (%2)").arg(part, reduced.droppedTags.join(QStringLiteral(", "))));
            lines = reduced.lines;
        } else {
            lines = HtmlText::plainLines(text.text);
        }
        // Runs backwards so that removing a line does not shift those still to be checked. Notes
        // on several pictures therefore come last picture first.
        for (qsizetype i = lines.size() - 1; i >= 0; --i) {
            if (lines[i].isPicture() && !picturesAllowed) {
                note(where, QStringLiteral("%1: picture %2 left out (pictures are kept only in the question text)")
                                .arg(part, lines[i].picture));
                lines.removeAt(i);
            }
        }
        return lines;
    }

    // The question reaches m_result only at the very end; each early return drops it but keeps the
    // notes made so far, so the user still learns why.
    void convert(const MoodleQuestion &source, const QString &category)
    {
        const QString where = source.name.isEmpty() ? QStringLiteral("question at line %1").arg(source.line)
                                                    : QStringLiteral("\"%1\" (line %2)").arg(source.name).arg(source.line);
        if (source.type != u"multichoice" && source.type != u"truefalse") {
            note(where, QStringLiteral("skipped: %1 questions cannot be packed").arg(describedKind(source.type)));
            return;
        }
        BankQuestion question;
        question.where = where;
        question.name = source.name;
        question.category = category;
        question.lines = lines(source.questionText, where, QStringLiteral("question text"), true);
        question.explanation = HtmlText::joinText(lines(source.generalFeedback, where, QStringLiteral("general feedback"), false),
                                                  QStringLiteral("\n"));
        // Only files of the question text are kept, matching the one call of lines() that allows
        // pictures.
        for (const EmbeddedFile &file : source.questionText.files) {
            if (file.valid)
                question.pictures.insert(file.reference, file.bytes);
            else
                note(where, QStringLiteral("file %1 left out: not base64").arg(file.reference));
        }
        // Checked for all answers up front, so neither conversion below has to deal with a
        // fraction that did not parse.
        for (const MoodleAnswer &answer : source.answers) {
            if (!answer.fractionValid) {
                note(where, QStringLiteral("skipped: an answer's fraction is not a number"));
                return;
            }
        }
        if (source.type == u"truefalse" ? !convertTrueFalse(source, question) : !convertChoices(source, question))
            return;
        m_result.questions.append(question);
    }

    // Finds the right answer by its text, not its position. With "true" at 0 and "false" at 100,
    // right becomes false, and the choices are True (wrong) and False (right). If both have a
    // positive fraction, the later one decides.
    bool convertTrueFalse(const MoodleQuestion &source, BankQuestion &question)
    {
        std::optional<bool> right;
        for (const MoodleAnswer &answer : source.answers) {
            const QString text = answer.text.text.trimmed().toLower();
            if (answer.fraction > 0 && (text == u"true" || text == u"false"))
                right = text == u"true";
        }
        if (!right) {
            note(question.where, QStringLiteral("skipped: neither true nor false is the right answer"));
            return false;
        }
        question.kind = BankQuestion::Kind::TrueFalse;
        // The order is fixed as True, False, whatever the order in the bank.
        question.choices = {{QStringLiteral("True"), *right}, {QStringLiteral("False"), !*right}};
        return true;
    }

    // Marks the choices from their fractions. In a single choice with 100, 50 and 0, best is 100:
    // the first is right, the 50 counts as wrong and causes a note. In a multiple choice with 50,
    // 50 and -100, the first two are right.
    bool convertChoices(const MoodleQuestion &source, BankQuestion &question)
    {
        const QString single = source.single.toLower();
        // Only "false" and "0" make a multiple choice; a missing or different value means single.
        const bool isSingle = !(single == u"false" || single == u"0");
        // Starts at 0, so it stays 0 when no fraction is positive, which is the case rejected
        // below.
        double best = 0;
        for (const MoodleAnswer &answer : source.answers)
            best = std::max(best, answer.fraction);
        bool partial = false;
        for (qsizetype i = 0; i < source.answers.size(); ++i) {
            const MoodleAnswer &answer = source.answers[i];
            const QString part = QStringLiteral("answer %1").arg(i + 1);
            const QString text = HtmlText::joinText(lines(answer.text, question.where, part, false), QStringLiteral(" "));
            // One right answer in a single choice: the best one; other answers worth something are wrong here.
            const bool correct = isSingle ? answer.fraction > 0 && answer.fraction == best : answer.fraction > 0;
            partial = partial || (isSingle && answer.fraction > 0 && !correct);
            question.choices.append({text, correct});
        }
        if (partial)
            note(question.where, QStringLiteral("answers with part of the mark count as wrong"));
        if (question.choices.size() < 2) {
            note(question.where, QStringLiteral("skipped: fewer than two answers"));
            return false;
        }
        // Past this check at least one choice is marked correct, in both modes.
        if (best <= 0) {
            note(question.where, QStringLiteral("skipped: no answer is right"));
            return false;
        }
        qsizetype rightCount = 0;
        for (const BankChoice &choice : std::as_const(question.choices))
            rightCount += choice.correct ? 1 : 0;
        if (isSingle && rightCount > 1)
            note(question.where, QStringLiteral("several answers have the full mark; all count as right"));
        // A single choice with two answers at 100 has a rightCount of 2 and becomes a multiple
        // choice, as a single choice has room for just one right answer.
        question.kind = isSingle && rightCount == 1 ? BankQuestion::Kind::SingleChoice : BankQuestion::Kind::MultipleChoice;
        return true;
    }

    QXmlStreamReader m_xml;
    // Gathers questions and notes during conversion. failure() returns a result of its own, so
    // nothing collected here goes with it.
    BankReadResult m_result;
};

} // namespace

BankReadResult MoodleXmlReader::read(const QByteArray &xml)
{
    if (xml.trimmed().isEmpty())
        return BankReadResult::failure(1, QStringLiteral("the bank is empty"));
    return Reader(xml).read();
}
