// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/banks/MoodleXmlWriter.h"

#include "core/banks/HtmlText.h"

#include <QUrl>
#include <QXmlStreamWriter>

namespace {

// Moodle takes the fractions of its own list; 100 / n is on it for n up to 10. A wrong choice
// of a multiple choice costs the whole mark, as in Quizmere, where only the exact set counts.
// Every right choice of a single choice has the full mark: any one of them scores.
QString fraction(bool correct, bool single, qsizetype rightCount)
{
    // The lost mark applies to multiple choices only; in a single choice a wrong pick simply earns
    // nothing.
    if (!correct)
        return single ? QStringLiteral("0") : QStringLiteral("-100");
    // Seven significant digits: 3 right choices give "33.33333", 6 give "16.66667". The division
    // is reached only for a right choice, which the caller has counted, so rightCount is at least
    // 1.
    return single ? QStringLiteral("100") : QString::number(100.0 / double(rightCount), 'g', 7);
}

// <text> with HTML in a CDATA section, as Moodle writes it.
void writeHtml(QXmlStreamWriter &xml, const QString &html)
{
    xml.writeStartElement(QStringLiteral("text"));
    // Escaped text such as "a &lt; b" holds an & and goes into CDATA, where it is not escaped a
    // second time. Text from HtmlText::escape cannot contain "]]>", which would end the section,
    // because its > is escaped.
    if (html.contains(u'<') || html.contains(u'&'))
        xml.writeCDATA(html);
    else
        xml.writeCharacters(html);
    xml.writeEndElement();
}

// Writes a complete element with nothing but a <text> in it. Elements with further attributes or
// children, such as <questiontext> and <answer>, are opened by their own methods, which call
// writeHtml.
void writeText(QXmlStreamWriter &xml, const QString &element, const QString &html)
{
    xml.writeStartElement(element);
    xml.writeAttribute(QStringLiteral("format"), QStringLiteral("html"));
    writeHtml(xml, html);
    xml.writeEndElement();
}

QString multiLineHtml(const QString &text)
{
    // Escaping has to come first, or the inserted tags would be escaped too: "a<b", a line end and
    // "c" become "a&lt;b<br/>c".
    return HtmlText::escape(text).replace(u'\n', QStringLiteral("<br/>"));
}

// Streams the questions into the caller's array and collects notes on the pictures left out. The
// array and the picture source are not copied, so both must outlive the Writer.
class Writer
{
public:
    Writer(QByteArray &out, const MoodleXmlWriter::PictureSource &pictures) : m_xml(&out), m_pictures(pictures)
    {
        m_xml.setAutoFormatting(true);
        m_xml.setAutoFormattingIndent(2);
    }

    QList<BankNote> write(const QList<BankQuestion> &questions)
    {
        m_xml.writeStartDocument();
        m_xml.writeStartElement(QStringLiteral("quiz"));
        QString category; // a bank starts without one
        for (const BankQuestion &question : questions) {
            // A category holds for the questions after it, so it is written only when it changes.
            // Questions in A, A, B, A give three category elements, A, B and A; the order of the
            // questions is kept and nothing is grouped.
            if (question.category != category) {
                writeCategory(question.category);
                category = question.category;
            }
            writeQuestion(question);
        }
        m_xml.writeEndElement();
        m_xml.writeEndDocument();
        return m_notes;
    }

private:
    // Moodle XML states a category as a question of type category, which has neither a name nor
    // answers.
    void writeCategory(const QString &category)
    {
        m_xml.writeStartElement(QStringLiteral("question"));
        m_xml.writeAttribute(QStringLiteral("type"), QStringLiteral("category"));
        m_xml.writeStartElement(QStringLiteral("category"));
        // The path is plain text, not HTML, so it is left to the XML writer to escape.
        m_xml.writeTextElement(QStringLiteral("text"), category);
        m_xml.writeEndElement();
        m_xml.writeEndElement();
    }

    // The kind sets the type, the penalty and the answer section; the rest is common to all. Kinds
    // other than true/false and matching become multichoice and are told apart by <single>.
    void writeQuestion(const BankQuestion &question)
    {
        const bool trueFalse = question.kind == BankQuestion::Kind::TrueFalse;
        const bool matching = question.kind == BankQuestion::Kind::Matching;
        m_xml.writeStartElement(QStringLiteral("question"));
        m_xml.writeAttribute(QStringLiteral("type"), trueFalse ? QStringLiteral("truefalse")
                                                     : matching ? QStringLiteral("matching")
                                                                : QStringLiteral("multichoice"));
        m_xml.writeStartElement(QStringLiteral("name"));
        // Without a name Moodle makes one from the question text.
        m_xml.writeTextElement(QStringLiteral("text"), question.name);
        m_xml.writeEndElement();
        writeQuestionText(question);
        writeText(QStringLiteral("generalfeedback"), multiLineHtml(question.explanation));
        m_xml.writeTextElement(QStringLiteral("defaultgrade"), QStringLiteral("1"));
        // The share of the mark lost for a wrong try. After a wrong true/false answer only the
        // right one remains, so there it is the whole mark.
        m_xml.writeTextElement(QStringLiteral("penalty"), trueFalse ? QStringLiteral("1") : QStringLiteral("0.3333333"));
        m_xml.writeTextElement(QStringLiteral("hidden"), QStringLiteral("0"));
        if (trueFalse)
            writeTrueFalseAnswers(question);
        else if (matching)
            writePairs(question);
        else
            writeChoiceAnswers(question);
        m_xml.writeEndElement();
    }

    // The :: is needed: inside the class the plain name finds this two-argument method and hides
    // the free function.
    void writeText(const QString &element, const QString &html) { ::writeText(m_xml, element, html); }

    // Gathers lines and files first and writes afterwards, because <text> holds all the lines
    // while the files follow it as elements of their own.
    void writeQuestionText(const BankQuestion &question)
    {
        QStringList lines;
        QList<std::pair<QString, QByteArray>> files;
        for (const RichLine &line : question.lines) {
            if (!line.isPicture()) {
                lines.append(HtmlText::escape(line.text));
                continue;
            }
            const std::optional<QByteArray> bytes = m_pictures(line.picture);
            // A picture that the source does not deliver loses its line and gives a note; the
            // question is still written.
            if (!bytes) {
                m_notes.append({question.where, QStringLiteral("picture %1 left out: not found").arg(line.picture)});
                continue;
            }
            const QString name = MoodleXmlWriter::bankPictureName(line.picture);
            // The address is percent-encoded while the file's name attribute stays plain: "my
            // pic.png" is linked as "my%20pic.png". Slashes are exempt from the encoding.
            lines.append(QStringLiteral("<img src=\"%1%2\" alt=\"\" />")
                             .arg(HtmlText::pluginFilePrefix.toString(), QString::fromUtf8(QUrl::toPercentEncoding(name, "/"))));
            // A picture shown twice is linked twice but embedded once.
            if (std::none_of(files.cbegin(), files.cend(), [&name](const auto &file) { return file.first == name; }))
                files.append({name, *bytes});
        }
        m_xml.writeStartElement(QStringLiteral("questiontext"));
        m_xml.writeAttribute(QStringLiteral("format"), QStringLiteral("html"));
        writeHtml(m_xml, lines.join(QStringLiteral("<br/>")));
        for (const auto &[name, bytes] : files) {
            m_xml.writeStartElement(QStringLiteral("file"));
            m_xml.writeAttribute(QStringLiteral("name"), name);
            // The root path fits the links, which have the name directly after the prefix;
            // MoodleXmlReader drops the slash and gets the bare name as reference.
            m_xml.writeAttribute(QStringLiteral("path"), QStringLiteral("/"));
            m_xml.writeAttribute(QStringLiteral("encoding"), QStringLiteral("base64"));
            m_xml.writeCharacters(QString::fromLatin1(bytes.toBase64()));
            m_xml.writeEndElement();
        }
        m_xml.writeEndElement();
    }

    void writeChoiceAnswers(const BankQuestion &question)
    {
        // Counted before the first answer is written, since each right choice gets its share of
        // the full mark.
        const qsizetype right = std::count_if(question.choices.cbegin(), question.choices.cend(),
                                              [](const BankChoice &choice) { return choice.correct; });
        const bool single = question.kind == BankQuestion::Kind::SingleChoice;
        m_xml.writeTextElement(QStringLiteral("single"), single ? QStringLiteral("true") : QStringLiteral("false"));
        m_xml.writeTextElement(QStringLiteral("shuffleanswers"), QStringLiteral("true"));
        m_xml.writeTextElement(QStringLiteral("answernumbering"), QStringLiteral("ABCD"));
        for (const BankChoice &choice : question.choices) {
            m_xml.writeStartElement(QStringLiteral("answer"));
            // With two of four choices right, a multiple choice gives 50 to each right one and
            // -100 to each wrong one; a single choice gives 100 and 0.
            m_xml.writeAttribute(QStringLiteral("fraction"), fraction(choice.correct, single, right));
            m_xml.writeAttribute(QStringLiteral("format"), QStringLiteral("html"));
            writeHtml(m_xml, HtmlText::escape(choice.text));
            writeText(QStringLiteral("feedback"), QString());
            m_xml.writeEndElement();
        }
    }

    // A subquestion is HTML, its answer plain text; an extra answer has an empty subquestion.
    void writePairs(const BankQuestion &question)
    {
        m_xml.writeTextElement(QStringLiteral("shuffleanswers"), QStringLiteral("true"));
        for (const BankPair &pair : question.pairs) {
            m_xml.writeStartElement(QStringLiteral("subquestion"));
            m_xml.writeAttribute(QStringLiteral("format"), QStringLiteral("html"));
            writeHtml(m_xml, HtmlText::escape(pair.question));
            m_xml.writeStartElement(QStringLiteral("answer"));
            // Must not pass through HtmlText::escape: the reader takes this answer as plain text,
            // so "R&D" would come back as "R&amp;D". The XML writer's own escaping is undone by
            // the parser.
            m_xml.writeTextElement(QStringLiteral("text"), pair.answer);
            m_xml.writeEndElement();
            m_xml.writeEndElement();
        }
    }

    void writeTrueFalseAnswers(const BankQuestion &question)
    {
        for (const BankChoice &choice : question.choices) {
            m_xml.writeStartElement(QStringLiteral("answer"));
            m_xml.writeAttribute(QStringLiteral("fraction"), choice.correct ? QStringLiteral("100") : QStringLiteral("0"));
            m_xml.writeAttribute(QStringLiteral("format"), QStringLiteral("moodle_auto_format"));
            // The two answers are recognized by the words true and false, so the choices must have
            // the texts True and False in some letter case.
            m_xml.writeTextElement(QStringLiteral("text"), choice.text.toLower());
            writeText(QStringLiteral("feedback"), QString());
            m_xml.writeEndElement();
        }
    }

    QXmlStreamWriter m_xml;
    // A reference, not a copy; the source passed to MoodleXmlWriter::write lives as long as the
    // temporary Writer there.
    const MoodleXmlWriter::PictureSource &m_pictures;
    QList<BankNote> m_notes;
};

} // namespace

MoodleXmlWriter::Result MoodleXmlWriter::write(const QList<BankQuestion> &questions, const PictureSource &pictures)
{
    Result result;
    // The Writer fills result.xml while write() runs and hands back only the notes.
    result.notes = Writer(result.xml, pictures).write(questions);
    return result;
}

// Takes off a ".jpg" that follows another picture type: "map.png.jpg" becomes "map.png", while
// "map.jpg" and "map.tiff.jpg" stay as they are.
QString MoodleXmlWriter::bankPictureName(const QString &imageName)
{
    static const QStringList otherTypes{QStringLiteral(".png.jpg"), QStringLiteral(".gif.jpg"), QStringLiteral(".jpeg.jpg"),
                                        QStringLiteral(".svg.jpg"), QStringLiteral(".webp.jpg"), QStringLiteral(".bmp.jpg")};
    for (const QString &type : otherTypes) {
        // Each entry ends in ".jpg", so cutting four characters leaves the inner type; an entry
        // with another ending would need another length. Letter case is ignored and kept, so
        // "MAP.PNG.JPG" gives "MAP.PNG".
        if (imageName.endsWith(type, Qt::CaseInsensitive))
            return imageName.chopped(4);
    }
    return imageName;
}
