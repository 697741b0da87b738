// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/banks/MoodleXmlReader.h"

#include "core/banks/BankLimits.h"
#include "core/banks/HtmlText.h"
#include "core/banks/QuestionNotes.h"
#include "core/banks/WeightedChoices.h"

#include <QBuffer>
#include <QXmlStreamReader>

#include <functional>

namespace {

// Parses a Moodle XML bank in one forward pass and turns it into bank questions, with notes on
// what was lost. Reader::read walks the children of <quiz>: readQuestion gathers one element into
// a MoodleQuestion, the limits are checked, and convert maps it to a BankQuestion or skips it. The
// read helpers share the position of m_xml, so each must consume exactly its own element before it
// returns. The convert helpers share m_notes, which has to be started for a question before
// anything is noted. Malformed XML or an exceeded limit yields a failure in place of the questions
// converted so far.
struct EmbeddedFile
{
    QString reference; // path below "@@PLUGINFILE@@/"
    QByteArray bytes;
    // False when the encoding attribute is not base64 or the content does not decode to at least
    // one byte; bytes is then empty.
    bool valid = true;
};

// A text element of Moodle XML: <text> with its format and embedded <file>s.
struct MoodleText
{
    // An element without a format attribute is taken as HTML. Values other than html and
    // moodle_auto_format make lines() keep the text unparsed.
    QString format = QStringLiteral("html");
    QString text;
    QList<EmbeddedFile> files;
};

// An <answer> directly below <question>; the answers of a matching question are held by
// MoodleSubquestion instead.
struct MoodleAnswer
{
    // In percent of the mark, e.g. 100, 33.33333 or -100.
    double fraction = 0;
    // Cleared by a fraction that does not parse as a number, and convert then skips the whole
    // question.
    bool fractionValid = true;
    MoodleText text;
    bool feedback = false; // a feedback text that is not empty
};

// One row of a matching question. Either side may be empty; convertMatching decides what that
// means.
struct MoodleSubquestion
{
    MoodleText text;
    MoodleText answer;
};

// A <question> as read, before any conversion. Elements that are absent leave the defaults, so
// convert does not tell an absent element from an empty one.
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
    QList<MoodleSubquestion> subquestions;
    bool hints = false;            // a hint that is not empty
    bool combinedFeedback = false; // a correct, partially correct or incorrect feedback that is not empty
    QString oldImage;              // Moodle 1.9: <image> and <image_base64>
    QString oldImageBase64;
    qsizetype textSize = 0;        // of every text read, pictures not counted
};

// An embedded file's bytes from its base64 text (white space allowed), or none.
std::optional<QByteArray> decodedFile(const QString &base64)
{
    QByteArray data = base64.toLatin1();
    // Base64 is often wrapped into lines, and the strict decoding below would fail on the white
    // space.
    data.replace(' ', QByteArray()).replace('\n', QByteArray()).replace('\r', QByteArray()).replace('\t', QByteArray());
    const auto decoded = QByteArray::fromBase64Encoding(data, QByteArray::AbortOnBase64DecodingErrors);
    // Empty content decodes without an error but is no file, so it counts as a failure too.
    if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok || decoded.decoded.isEmpty())
        return std::nullopt;
    return decoded.decoded;
}

// Judged on the reduced text, so markup without text, such as <p><br></p>, is empty. A text with
// nothing but a picture is empty as well, because joinText leaves picture lines out.
bool isEmptyText(const MoodleText &text)
{
    return HtmlText::joinText(HtmlText::reduce(text.text).lines, QString()).isEmpty();
}

// "$course$/top/Networking/Basics": "Networking".
QString topCategoryName(const QString &path)
{
    for (const QString &part : path.split(u'/', Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        // Blank parts, "top" and markers between dollar signs do not name a category, so the
        // search goes on with the next part.
        if (name.isEmpty() || name == u"top" || (name.startsWith(u'$') && name.endsWith(u'$')))
            continue;
        return name;
    }
    // A path of markers alone, such as "$course$/top", has no name; read() then tries the next
    // category question.
    return QString();
}

// The wording of a kind in the skip note; a type without wording of its own is named as the bank
// writes it.
QString describedKind(const QString &type)
{
    if (type == u"multianswer")
        return QStringLiteral("cloze (multianswer)");
    if (type == u"shortanswer")
        return QStringLiteral("short-answer");
    return type.isEmpty() ? QStringLiteral("(no type)") : type;
}

// Serves a single read() call: XML position, result and notes are members that build up on the
// way.
class Reader
{
public:
    // Room for as many questions as the bank has <question> tags (no more than one in 128
    // bytes), so that the list seldom grows by copying: pages of it that stay unused cost no
    // memory.
    // The XML reader takes the bytes through a device, a block at a time: given the whole array,
    // it would decode all of it to one string first, twice the bank's size beside the bank.
    explicit Reader(const QByteArray &xml)
        : m_sourceQuestions(std::min(xml.count("<question"), xml.size() / 128 + 1))
    {
        // The array is shared, not copied. The data must be set before the buffer is opened, since
        // an open QBuffer takes no new data.
        m_source.setData(xml);
        m_source.open(QIODevice::ReadOnly);
        m_xml.setDevice(&m_source);
    }

    BankReadResult read()
    {
        // Up to the document element; a DOCTYPE may come before it, but none that declares
        // entities: references to them would grow the bank without bound.
        while (!m_xml.atEnd() && !m_xml.isStartElement()) {
            m_xml.readNext();
            // The DOCTYPE's text is searched too, so a declaration that is not in the parser's
            // list also refuses the bank.
            if (m_xml.isDTD() && (!m_xml.entityDeclarations().isEmpty() || m_xml.text().contains(u"<!ENTITY")))
                return BankReadResult::failure(m_xml.lineNumber(), QStringLiteral("entity declarations are not supported"));
        }
        // The loop also ends at an error or at the end of the input, so without a start element
        // the document is either malformed or has no element.
        if (!m_xml.isStartElement()) {
            if (m_xml.hasError())
                return failure();
            return BankReadResult::failure(m_xml.lineNumber(), QStringLiteral("not a Moodle XML bank: no element found"));
        }
        if (m_xml.name() != u"quiz")
            return BankReadResult::failure(
                m_xml.lineNumber(),
                QStringLiteral("not a Moodle XML bank: the document is <%1>, not <quiz>").arg(m_xml.name()));
        // Each question is converted once read: only one question's source is held at a time.
        m_result.questions.reserve(m_sourceQuestions);
        // Questions before the first category question keep this empty category.
        QString category;
        // Stops at </quiz> or at an error. It finds the next sibling only if each pass leaves the
        // reader at the end tag of the child it handled.
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != u"question") {
                m_xml.skipCurrentElement();
                continue;
            }
            const MoodleQuestion question = readQuestion();
            // Both limits are checked before convert, because readQuestion stops early when one is
            // exceeded and the question is then incomplete.
            if (question.textSize > BankLimits::questionTextBytes)
                return BankReadResult::failure(question.line, QStringLiteral("the question holds more than 1 MiB of text; a bank's question is refused beyond that"));
            if (question.answers.size() + question.subquestions.size() > BankLimits::answersPerQuestion)
                return BankReadResult::failure(question.line, QStringLiteral("the question has more than %1 answers; a bank's question is refused beyond that")
                                                                  .arg(BankLimits::answersPerQuestion));
            if (question.type == u"category") {
                category = question.category.trimmed();
                // The first category question that yields a name decides; later ones change only
                // the category of the questions after them.
                if (m_result.topCategory.isEmpty())
                    m_result.topCategory = topCategoryName(category);
                continue;
            }
            convert(question, category);
        }
        // Reading on to the end finds what follows </quiz>, such as a second document element.
        while (!m_xml.atEnd() && !m_xml.hasError())
            m_xml.readNext();
        // An error inside <quiz> ends the loops above without a report, so it is found here, and
        // the questions converted until then are dropped.
        if (m_xml.hasError())
            return failure();
        return m_result;
    }

private:
    BankReadResult failure()
    {
        return BankReadResult::failure(m_xml.lineNumber(), QStringLiteral("not well-formed XML: %1").arg(m_xml.errorString()));
    }

    // Starts at the <question> start tag and ends at its end tag, unless the XML is malformed.
    // Children may come in any order. A repeated <questiontext> or <name> replaces the earlier
    // one, while answers and subquestions add up.
    MoodleQuestion readQuestion()
    {
        MoodleQuestion question;
        // readText adds to this counter, so it must be zero before the first child is read.
        m_textSize = 0;
        // Attributes belong to the current token and are gone once the reader moves on to the
        // children.
        question.type = m_xml.attributes().value(QLatin1String("type")).toString().trimmed();
        question.line = m_xml.lineNumber();
        while (m_xml.readNextStartElement()) {
            // A view into the reader's data, so each branch compares it before reading on.
            const QStringView name = m_xml.name();
            // Each branch consumes its element up to the end tag, as the loop needs. For hints and
            // combined feedback, readText stands left of the ||: with the flag first, a second
            // hint would not be read and the reader would stay inside it.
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
            else if (name == u"subquestion")
                question.subquestions.append(readSubquestion());
            else if (name == u"hint")
                question.hints = !isEmptyText(readText()) || question.hints;
            else if (name == u"correctfeedback" || name == u"partiallycorrectfeedback" || name == u"incorrectfeedback")
                question.combinedFeedback = !isEmptyText(readText()) || question.combinedFeedback;
            else if (name == u"image")
                question.oldImage = readPlainText().trimmed();
            else if (name == u"image_base64")
                question.oldImageBase64 = readPlainText();
            else
                m_xml.skipCurrentElement();
            // Checked after each child, so reading ends with the child that exceeds a limit.
            if (m_textSize > BankLimits::questionTextBytes
                || question.answers.size() + question.subquestions.size() > BankLimits::answersPerQuestion) {
                // The child is already consumed, so the current element is <question> again and
                // this runs to its end tag.
                m_xml.skipCurrentElement(); // refused: the rest is not kept
                break;
            }
        }
        question.textSize = m_textSize;
        return question;
    }

    // For the old picture elements, whose content stands in the element itself without a <text>.
    // It leaves m_textSize alone, so pictures do not use up the text limit.
    QString readPlainText()
    {
        QString text = m_xml.readElementText(QXmlStreamReader::IncludeChildElements);
        return text;
    }

    // The outer readText takes the subquestion's own <text>; the callback sees only children that
    // readText does not know, here <answer>.
    MoodleSubquestion readSubquestion()
    {
        MoodleSubquestion subquestion;
        subquestion.text = readText([&subquestion, this](QStringView name) {
            if (name != u"answer")
                return false;
            subquestion.answer = readText();
            // Overrides the default html, so that lines() keeps an answer such as "a < b" as
            // written.
            subquestion.answer.format = QStringLiteral("plain_text"); // a matching answer is plain text
            return true;
        });
        return subquestion;
    }

    MoodleAnswer readAnswer()
    {
        MoodleAnswer answer;
        const QStringView fraction = m_xml.attributes().value(QLatin1String("fraction"));
        // An absent or empty attribute leaves 0 and stays valid.
        if (!fraction.isEmpty())
            answer.fraction = fraction.trimmed().toDouble(&answer.fractionValid);
        answer.text = readText([&answer, this](QStringView name) {
            if (name != u"feedback")
                return false;
            // Only the fact that there is feedback is kept, for a note in convert; its text still
            // counts towards the question's limit.
            answer.feedback = !isEmptyText(readText());
            return true;
        });
        return answer;
    }

    // The current element's <text>, its format attribute and its <file>s; other children go to
    // other, and are skipped where it does not take them.
    MoodleText readText(const std::function<bool(QStringView)> &other = {})
    {
        MoodleText text;
        const QStringView format = m_xml.attributes().value(QLatin1String("format"));
        if (!format.isEmpty())
            text.format = format.toString();
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"text") {
                // Child elements give their text here; by default readElementText would raise an
                // error on them.
                text.text = m_xml.readElementText(QXmlStreamReader::IncludeChildElements);
                // Nested calls for feedback and subquestion answers add to the same counter, so it
                // covers the whole question.
                m_textSize += text.text.size();
            } else if (m_xml.name() == u"file") {
                text.files.append(readFile());
            } else if (!other || !other(m_xml.name())) {
                // The callback returns true only once it has consumed the element. Skipping after
                // that would run to the end of the parent and lose the siblings that follow.
                m_xml.skipCurrentElement();
            }
        }
        return text;
    }

    EmbeddedFile readFile()
    {
        EmbeddedFile file;
        const QXmlStreamAttributes attributes = m_xml.attributes();
        QString path = attributes.value(QLatin1String("path")).toString();
        if (!path.endsWith(u'/'))
            path += u'/';
        // Leading slashes go after the closing one is added, so an empty path or "/" becomes
        // nothing. With the name "a.png", path "/" gives "a.png" and path "/img" gives
        // "img/a.png", as the text refers to them.
        while (path.startsWith(u'/'))
            path.remove(0, 1);
        file.reference = path + attributes.value(QLatin1String("name")).toString();
        const bool base64 = attributes.value(QLatin1String("encoding")) == u"base64";
        // Read whatever the encoding is, because the element has to be consumed in either case.
        const std::optional<QByteArray> decoded = decodedFile(m_xml.readElementText(QXmlStreamReader::IncludeChildElements));
        file.valid = base64 && decoded;
        if (file.valid)
            file.bytes = *decoded;
        return file;
    }

    void note(const QString &text) { m_notes.add(text); }
    // Records the reason only; the caller must return without appending the question.
    void skip(const QString &reason) { m_notes.skip(m_result.notes, reason); }

    // The text's lines; pictures only where allowed, the others noted as dropped.
    QList<RichLine> lines(const MoodleText &text, const QuestionPart &part, bool picturesAllowed)
    {
        QList<RichLine> lines;
        if (text.format == u"html" || text.format == u"moodle_auto_format") {
            QString source = text.text;
            // In this format a line end in the source is a line break, so it is made one before
            // the reduction.
            if (text.format == u"moodle_auto_format")
                source.replace(u'\n', QStringLiteral("<br>"));
            HtmlText::Reduced reduced = HtmlText::reduce(source);
            m_notes.noteReduced(part, reduced);
            lines = reduced.lines;
        } else {
            if (text.format == u"markdown")
                note(QStringLiteral("Markdown kept as plain text"));
            lines = HtmlText::plainLines(text.text);
            m_notes.noteTex(part, text.text);
        }
        // Runs from the back, so removing a line does not shift those still to be visited.
        for (qsizetype i = lines.size() - 1; i >= 0; --i) {
            if (lines[i].isPicture() && !picturesAllowed) {
                note(QStringLiteral("%1: picture %2 left out (pictures are kept only in the question text)").arg(part.name(), lines[i].picture));
                lines.removeAt(i);
            }
        }
        return lines;
    }

    // For choices and matching texts, which hold a single string. A text with nothing but a
    // picture becomes empty, with a note.
    QString oneLine(const MoodleText &text, const QuestionPart &part)
    {
        return HtmlText::joinText(lines(text, part, false), QStringLiteral(" ")).trimmed();
    }

    // Either appends one question to the result or calls skip once and appends nothing.
    void convert(const MoodleQuestion &source, const QString &category)
    {
        const QString where = source.name.isEmpty() ? QStringLiteral("question at line %1").arg(source.line)
                                                    : QStringLiteral("\"%1\" (line %2)").arg(source.name).arg(source.line);
        m_notes.start(where);
        // Tested before any text is reduced, so an unsupported kind gives its skip reason and no
        // notes on dropped markup.
        if (source.type != u"multichoice" && source.type != u"truefalse" && source.type != u"matching") {
            skip(QStringLiteral("%1 questions cannot be packed").arg(describedKind(source.type)));
            return;
        }
        BankQuestion question;
        question.where = where;
        question.name = source.name;
        question.category = category;
        question.lines = lines(source.questionText, QuestionPart{"question text"}, true);
        question.explanation = HtmlText::joinText(lines(source.generalFeedback, QuestionPart{"general feedback"}, false),
                                                  QStringLiteral("\n"));
        // Only the files of the question text are taken over, since lines() removes the pictures
        // from the other texts.
        for (const EmbeddedFile &file : source.questionText.files) {
            if (file.valid)
                question.pictures.insert(file.reference, file.bytes);
            else
                note(QStringLiteral("file %1 left out: not base64").arg(file.reference));
        }
        // Must follow the assignment of question.lines, because the old picture is appended to
        // them.
        addOldImage(source, question);
        for (const MoodleAnswer &answer : source.answers) {
            // One unreadable fraction skips the whole question: counting it as 0 could turn a
            // right answer into a wrong one.
            if (!answer.fractionValid) {
                skip(QStringLiteral("an answer's fraction is not a number"));
                return;
            }
        }
        // Each converter calls skip itself before it returns false, so nothing more is recorded
        // for a failure here.
        bool converted = false;
        if (source.type == u"truefalse")
            converted = convertTrueFalse(source, question);
        else if (source.type == u"matching")
            converted = convertMatching(source, question);
        else
            converted = convertChoices(source, question);
        if (!converted)
            return;
        if (std::any_of(source.answers.cbegin(), source.answers.cend(), [](const MoodleAnswer &answer) { return answer.feedback; }))
            note(QStringLiteral("answer feedback left out"));
        if (source.combinedFeedback)
            note(QStringLiteral("feedback for right, partly right and wrong answers left out"));
        if (source.hints)
            note(QStringLiteral("hints left out"));
        m_notes.keep(m_result.notes);
        m_result.questions.append(question);
    }

    // Moodle 1.9 kept one picture beside the question text; it shows after the text.
    void addOldImage(const MoodleQuestion &source, BankQuestion &question)
    {
        // A name without data means the picture lies outside the bank, so the name is only noted;
        // with neither there is nothing to do.
        if (source.oldImageBase64.trimmed().isEmpty()) {
            if (!source.oldImage.isEmpty())
                note(QStringLiteral("picture %1 left out: the bank does not hold it").arg(source.oldImage));
            return;
        }
        const std::optional<QByteArray> decoded = decodedFile(source.oldImageBase64);
        // Data without a name gets a fixed one, since the picture line and the entry in pictures
        // have to share a reference.
        const QString reference = source.oldImage.isEmpty() ? QStringLiteral("image") : source.oldImage;
        if (!decoded) {
            note(QStringLiteral("file %1 left out: not base64").arg(reference));
            return;
        }
        question.lines.append({QString(), reference});
        question.pictures.insert(reference, *decoded);
    }

    // Looks for a positive fraction on the text true or false. An answer "false" with fraction 100
    // sets right to false, so True becomes the wrong choice and False the right one. Other texts
    // are ignored, and if several answers qualify the last decides.
    bool convertTrueFalse(const MoodleQuestion &source, BankQuestion &question)
    {
        std::optional<bool> right;
        for (const MoodleAnswer &answer : source.answers) {
            const QString text = answer.text.text.trimmed().toLower();
            if (answer.fraction > 0 && (text == u"true" || text == u"false"))
                right = text == u"true";
        }
        if (!right) {
            skip(QStringLiteral("neither true nor false is the right answer"));
            return false;
        }
        question.kind = BankQuestion::Kind::TrueFalse;
        // Built anew instead of copied, so True comes first whatever the order in the bank.
        question.choices = {{QStringLiteral("True"), *right}, {QStringLiteral("False"), !*right}};
        return true;
    }

    bool convertChoices(const MoodleQuestion &source, BankQuestion &question)
    {
        const QString single = source.single.toLower();
        // Only false and 0 mean several right choices; an absent or empty <single> counts as a
        // single choice.
        const bool isSingle = !(single == u"false" || single == u"0");
        QList<WeightedChoices::Answer> answers;
        for (qsizetype i = 0; i < source.answers.size(); ++i) {
            const MoodleAnswer &answer = source.answers[i];
            answers.append({oneLine(answer.text, QuestionPart{"answer", i + 1}), answer.fraction});
        }
        // The outcome is either a reason to skip, which ends the conversion, or notes that are
        // passed on.
        const WeightedChoices::Outcome outcome = WeightedChoices::fill(question, answers, isSingle);
        if (!outcome.skipped.isEmpty()) {
            skip(outcome.skipped);
            return false;
        }
        for (const QString &text : outcome.notes)
            note(text);
        return true;
    }

    // Each subquestion with its answer; a subquestion without text gives an extra answer.
    bool convertMatching(const MoodleQuestion &source, BankQuestion &question)
    {
        for (qsizetype i = 0; i < source.subquestions.size(); ++i) {
            const MoodleSubquestion &subquestion = source.subquestions[i];
            const QuestionPart part{"subquestion", i + 1};
            const BankPair pair{oneLine(subquestion.text, part), oneLine(subquestion.answer, part)};
            // A row with both sides empty carries nothing; one with only an answer goes on to be
            // kept.
            if (pair.question.isEmpty() && pair.answer.isEmpty())
                continue;
            // The subquestion has text at this point, and without an answer it could not be
            // matched.
            if (pair.answer.isEmpty()) {
                skip(QStringLiteral("the answer of subquestion %1 is empty").arg(i + 1));
                return false;
            }
            question.pairs.append(pair);
        }
        // Extra answers alone make no question. An empty list is caught as well, because none_of
        // is true for it.
        if (std::none_of(question.pairs.cbegin(), question.pairs.cend(), [](const BankPair &pair) { return !pair.question.isEmpty(); })) {
            skip(QStringLiteral("a matching question without subquestions"));
            return false;
        }
        question.kind = BankQuestion::Kind::Matching;
        return true;
    }

    // Declared before m_xml, which reads from it, so that it is destroyed later.
    QBuffer m_source;
    QXmlStreamReader m_xml;
    BankReadResult m_result;
    QuestionNotes m_notes;
    // Only a size for reserve, so it need not be exact: the count also takes in <questiontext>
    // tags and category questions.
    qsizetype m_sourceQuestions = 0;
    qsizetype m_textSize = 0; // of the question being read
};

} // namespace

BankReadResult MoodleXmlReader::read(const QByteArray &xml)
{
    // White space alone counts as empty and gets this message instead of a parser error.
    if (xml.trimmed().isEmpty())
        return BankReadResult::failure(1, QStringLiteral("the bank is empty"));
    return Reader(xml).read();
}
