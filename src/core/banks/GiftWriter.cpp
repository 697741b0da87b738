// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/banks/GiftWriter.h"

#include <QStringList>

// Turns a list of bank questions into the text of a GIFT file, in the order given. write goes
// through the questions once and appends each to one string, while anything GIFT cannot hold
// becomes a note that carries the question's place. Names, texts, answers and explanations pass
// through escape before they are appended, so their characters are not read as GIFT syntax.
// protectedText adds a guard for a leading bracket, which escape leaves as it is. The last
// category written is kept from question to question, as a category line holds until the next one.
QString GiftWriter::escape(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\n')
            escaped += QStringLiteral("\\n");
        else if (QStringView(u"~=#{}:\\").contains(c))
            escaped += u'\\' + QString(c);
        else
            escaped += c;
    }
    return escaped;
}

// An answer's text, escaped; one that starts like a format marker gets [plain] before it.
QString GiftWriter::protectedText(const QString &text)
{
    return text.startsWith(u'[') ? QStringLiteral("[plain]") + escape(text) : escape(text);
}

GiftWriter::Result GiftWriter::write(const QList<BankQuestion> &questions)
{
    Result result;
    QString out = QStringLiteral("// Written by quizmere-cli\n\n");
    QString category; // a bank starts without one
    for (const BankQuestion &question : questions) {
        if (question.kind == BankQuestion::Kind::Matching
            && std::any_of(question.pairs.cbegin(), question.pairs.cend(),
                           [](const BankPair &pair) { return pair.question.contains(QStringLiteral("->")); })) {
            // escape changes neither - nor >, so the arrow would split the pair at the wrong
            // place. The question is skipped before its category is looked at, so it leaves no
            // category line behind.
            result.notes.append({question.where, QStringLiteral("left out: GIFT cannot write -> in a matching subquestion")});
            continue;
        }
        if (question.category != category) {
            out += QStringLiteral("$CATEGORY: %1\n\n").arg(question.category);
            category = question.category;
        }
        // An empty line inside the text would end the question, as blank lines separate questions.
        // Joined first and escaped after, the breaks become \n and the text stays on one line.
        QStringList lines;
        for (const RichLine &line : question.lines) {
            if (line.isPicture())
                result.notes.append({question.where, QStringLiteral("picture %1 left out: GIFT carries no pictures").arg(line.picture)});
            else
                lines.append(line.text);
        }
        const QString text = escape(lines.join(u'\n'));
        // The name's own colons are escaped, so they cannot end it early: a::b is written as
        // ::a\:\:b::.
        if (!question.name.isEmpty())
            out += QStringLiteral("::%1::").arg(escape(question.name));
        // The text is not a format, nor, at a line's start, a comment or a category.
        if (text.startsWith(u'[') || (question.name.isEmpty() && (text.startsWith(u"//") || text.startsWith(u'$'))))
            out += QStringLiteral("[plain]");
        out += text + QStringLiteral(" {");
        if (question.kind == BankQuestion::Kind::TrueFalse) {
            // The first choice stands for the statement being true. A question without choices is
            // written as FALSE.
            const bool right = !question.choices.isEmpty() && question.choices.first().correct;
            out += right ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            if (!question.explanation.isEmpty())
                out += QStringLiteral("####") + protectedText(question.explanation);
            out += QStringLiteral("}\n\n");
            continue;
        }
        out += u'\n';
        if (question.kind == BankQuestion::Kind::Matching) {
            for (const BankPair &pair : question.pairs)
                out += QStringLiteral("  =%1 -> %2\n").arg(protectedText(pair.question), protectedText(pair.answer));
            if (!question.explanation.isEmpty())
                out += QStringLiteral("  ####") + protectedText(question.explanation) + u'\n';
            out += QStringLiteral("}\n\n");
            continue;
        }
        // In a multiple choice the right answers share 100 % equally: two get 50 each, three get
        // 33.33333. The division below runs for a right choice, so the count is at least 1 there.
        const qsizetype right = std::count_if(question.choices.cbegin(), question.choices.cend(),
                                              [](const BankChoice &choice) { return choice.correct; });
        const bool single = question.kind == BankQuestion::Kind::SingleChoice;
        bool firstRight = true;
        for (const BankChoice &choice : question.choices) {
            // A text that starts with % gets its weight written out, so that it is not taken for one.
            const bool percent = choice.text.startsWith(u'%');
            if (!choice.correct)
                out += single ? (percent ? QStringLiteral("  ~%0%") : QStringLiteral("  ~")) : QStringLiteral("  ~%-100%");
            else if (single && firstRight)
                out += percent ? QStringLiteral("  =%100%") : QStringLiteral("  =");
            else if (single) // a further right one: a choice question without ~ would read as short answer
                out += QStringLiteral("  ~%100%");
            else
                out += QStringLiteral("  ~%%1%").arg(QString::number(100.0 / double(right), 'g', 7));
            out += protectedText(choice.text) + u'\n';
            // Goes false at the first right choice and stays so. A single choice with right,
            // wrong, right is thus written with =, then ~, then ~%100%.
            firstRight = firstRight && !choice.correct;
        }
        if (!question.explanation.isEmpty())
            out += QStringLiteral("  ####") + protectedText(question.explanation) + u'\n';
        out += QStringLiteral("}\n\n");
    }
    result.text = out.toUtf8();
    return result;
}
