// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/banks/HtmlText.h"

#include <QHash>
#include <QUrl>

namespace {

// Reduces HTML to the lines of text and pictures an exam can show, and has helpers for plain text.
// reduce walks the HTML once from left to right: readTag takes each tag apart, and LineBuilder
// gathers the text between tags and breaks it into lines. Tags whose meaning is lost are noted by
// name, and links are listed beside the lines while their text stays in them. Entities are decoded
// after the tags have been split off, so a decoded < is not taken for the start of a tag. reduce
// calls itself on the inside of a link to get that link's text.
bool isAsciiSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// A < must be followed by such a letter, or by / and such a letter, to start a tag. In "a < b" or
// "<3" it stays text.
bool isNameStart(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The colon keeps a prefixed name such as o:p in one piece.
bool isNameChar(QChar c)
{
    return isNameStart(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u':';
}

const QHash<QString, char32_t> &namedEntities()
{
    // Built once, on the first call. The keys are case-sensitive, as Auml and auml are different
    // letters. A name not listed here is left in the text as it was written.
    static const QHash<QString, char32_t> entities{
        {QStringLiteral("amp"), U'&'},      {QStringLiteral("lt"), U'<'},       {QStringLiteral("gt"), U'>'},
        {QStringLiteral("quot"), U'"'},     {QStringLiteral("apos"), U'\''},    {QStringLiteral("nbsp"), 0xA0},
        {QStringLiteral("ndash"), 0x2013},  {QStringLiteral("mdash"), 0x2014},  {QStringLiteral("hellip"), 0x2026},
        {QStringLiteral("lsquo"), 0x2018},  {QStringLiteral("rsquo"), 0x2019},  {QStringLiteral("ldquo"), 0x201C},
        {QStringLiteral("rdquo"), 0x201D},  {QStringLiteral("laquo"), 0xAB},    {QStringLiteral("raquo"), 0xBB},
        {QStringLiteral("copy"), 0xA9},     {QStringLiteral("reg"), 0xAE},      {QStringLiteral("trade"), 0x2122},
        {QStringLiteral("times"), 0xD7},    {QStringLiteral("divide"), 0xF7},   {QStringLiteral("deg"), 0xB0},
        {QStringLiteral("plusmn"), 0xB1},   {QStringLiteral("middot"), 0xB7},   {QStringLiteral("bull"), 0x2022},
        {QStringLiteral("rarr"), 0x2192},   {QStringLiteral("larr"), 0x2190},   {QStringLiteral("le"), 0x2264},
        {QStringLiteral("ge"), 0x2265},     {QStringLiteral("ne"), 0x2260},     {QStringLiteral("euro"), 0x20AC},
        {QStringLiteral("auml"), 0xE4},     {QStringLiteral("ouml"), 0xF6},     {QStringLiteral("uuml"), 0xFC},
        {QStringLiteral("Auml"), 0xC4},     {QStringLiteral("Ouml"), 0xD6},     {QStringLiteral("Uuml"), 0xDC},
        {QStringLiteral("szlig"), 0xDF},    {QStringLiteral("eacute"), 0xE9},   {QStringLiteral("egrave"), 0xE8},
        {QStringLiteral("agrave"), 0xE0},   {QStringLiteral("ccedil"), 0xE7},
    };
    return entities;
}

// Tags that only start or end a line.
bool isBlockTag(const QString &name)
{
    static const QStringList blocks{QStringLiteral("p"), QStringLiteral("div")};
    return blocks.contains(name);
}

// Tags that start or end a line and carry meaning of their own the exam cannot show.
bool isReducedBlockTag(const QString &name)
{
    static const QStringList blocks{QStringLiteral("ul"),  QStringLiteral("ol"),   QStringLiteral("li"),
                                    QStringLiteral("h1"),  QStringLiteral("h2"),   QStringLiteral("h3"),
                                    QStringLiteral("h4"),  QStringLiteral("h5"),   QStringLiteral("h6"),
                                    QStringLiteral("table"), QStringLiteral("tr"), QStringLiteral("blockquote"),
                                    QStringLiteral("pre"), QStringLiteral("hr"),   QStringLiteral("dl"),
                                    QStringLiteral("dt"),  QStringLiteral("dd"),   QStringLiteral("figure"),
                                    QStringLiteral("figcaption")};
    return blocks.contains(name);
}

// Tags that hold nothing to show.
bool isSilentTag(const QString &name)
{
    // These neither break the line nor get noted as dropped.
    static const QStringList silent{QStringLiteral("span"), QStringLiteral("html"), QStringLiteral("body"),
                                    QStringLiteral("head"), QStringLiteral("meta")};
    return silent.contains(name);
}

struct Tag
{
    QString name; // lower case
    bool closing = false;
    QString src;  // the src attribute of an img
    QString href; // the href attribute of an a
    qsizetype end = 0; // index after '>'
};

// The tag at html[start] == '<', or none when the '<' is text. A tag that has not ended when the
// text does sets unclosed: no tag can start after it without being read to the end again.
std::optional<Tag> readTag(QStringView html, qsizetype start, bool &unclosed)
{
    // Set first, so that each return of none further down means the text ran out inside the tag.
    // The one exception, a < that starts no name, clears it again.
    unclosed = true;
    qsizetype i = start + 1;
    Tag tag;
    if (i < html.size() && html[i] == u'/') {
        tag.closing = true;
        ++i;
    }
    if (i >= html.size() || !isNameStart(html[i])) {
        unclosed = false;
        return std::nullopt;
    }
    const qsizetype nameStart = i;
    while (i < html.size() && isNameChar(html[i]))
        ++i;
    tag.name = html.sliced(nameStart, i - nameStart).toString().toLower();
    // Attributes: name, name=value, name="value", name='value'.
    while (i < html.size()) {
        // A slash is skipped like a space, so br/ ends at its > with the name br.
        while (i < html.size() && (isAsciiSpace(html[i]) || html[i] == u'/'))
            ++i;
        if (i >= html.size())
            return std::nullopt;
        if (html[i] == u'>') {
            tag.end = i + 1;
            return tag;
        }
        const qsizetype attributeStart = i;
        while (i < html.size() && !isAsciiSpace(html[i]) && html[i] != u'=' && html[i] != u'>' && html[i] != u'/')
            ++i;
        const QString attribute = html.sliced(attributeStart, i - attributeStart).toString().toLower();
        // An = with no name before it gives an empty name. Without the step forward the loop would
        // stand still on it.
        if (attribute.isEmpty()) { // a stray '=' or quote
            ++i;
            continue;
        }
        while (i < html.size() && isAsciiSpace(html[i]))
            ++i;
        QString value;
        if (i < html.size() && html[i] == u'=') {
            ++i;
            while (i < html.size() && isAsciiSpace(html[i]))
                ++i;
            if (i < html.size() && (html[i] == u'"' || html[i] == u'\'')) {
                const QChar quote = html[i];
                // Inside quotes a > does not end the tag, as in alt="a > b". A quote that is never
                // closed leaves the tag unclosed.
                const qsizetype close = html.indexOf(quote, i + 1);
                if (close < 0)
                    return std::nullopt;
                value = html.sliced(i + 1, close - i - 1).toString();
                i = close + 1;
            } else {
                // Without quotes the value runs to a space or >. A slash belongs to it, so that a
                // path stays whole.
                const qsizetype valueStart = i;
                while (i < html.size() && !isAsciiSpace(html[i]) && html[i] != u'>')
                    ++i;
                value = html.sliced(valueStart, i - valueStart).toString();
            }
        }
        if (attribute == u"src")
            tag.src = HtmlText::decodeEntities(value);
        else if (attribute == u"href")
            tag.href = HtmlText::decodeEntities(value).trimmed();
    }
    return std::nullopt;
}

// Collects lines: text runs, pictures on their own lines, and breaks.
class LineBuilder
{
public:
    void text(QStringView raw)
    {
        // White space runs of HTML count as one space.
        QString collapsed;
        collapsed.reserve(raw.size());
        // The state carries over from the text before, so a space on both sides of a tag counts
        // once: the runs "a " and " b" give "a b". At a line's start white space is dropped.
        bool space = m_text.isEmpty() || m_text.endsWith(u' ');
        for (const QChar c : raw) {
            if (isAsciiSpace(c)) {
                if (!space)
                    collapsed.append(u' ');
                space = true;
            } else {
                collapsed.append(c);
                space = false;
            }
        }
        // Decoded after the collapsing, so spaces written as entities survive inside a line:
        // a&#32;&#32;b keeps both.
        m_text += HtmlText::decodeEntities(collapsed);
    }
    void picture(const QString &reference)
    {
        // Text before the picture becomes a line of its own. The flag set below makes a break
        // right after the picture end the picture's line instead of adding an empty one.
        flushText();
        m_lines.append({QString(), reference});
        m_lineHasContent = true;
    }
    // <br>: ends the line, an empty one too.
    void hardBreak()
    {
        // With "a", two breaks and "b", the first break ends the line "a" and the second finds
        // nothing and adds an empty line, so the result is "a", "", "b".
        if (!m_lineHasContent && m_text.trimmed().isEmpty())
            m_lines.append(RichLine());
        endLine();
    }
    // A paragraph's edge: ends the line if it holds anything.
    void softBreak()
    {
        // Edges that meet, such as the end of one paragraph and the start of the next, make one
        // break and no empty line.
        if (m_lineHasContent || !m_text.trimmed().isEmpty())
            endLine();
    }
    QList<RichLine> finish()
    {
        // The last line may have no break after it, so it is ended here. Empty lines then go from
        // both ends but stay in the middle. A picture line has empty text too, hence the test for
        // pictures.
        softBreak();
        while (!m_lines.isEmpty() && !m_lines.first().isPicture() && m_lines.first().text.isEmpty())
            m_lines.removeFirst();
        while (!m_lines.isEmpty() && !m_lines.last().isPicture() && m_lines.last().text.isEmpty())
            m_lines.removeLast();
        return m_lines;
    }

private:
    // Leaves m_lineHasContent alone, because picture uses it in the middle of a line. endLine is
    // what resets the flag.
    void flushText()
    {
        // A copy at its size: the text being built has room to grow, and is reused for the next line.
        const QString line = QStringView(m_text).trimmed().toString();
        if (!line.isEmpty())
            m_lines.append({line, QString()});
        m_text.resize(0);
    }
    void endLine()
    {
        flushText();
        m_lineHasContent = false;
    }

    QList<RichLine> m_lines;
    QString m_text;
    // True from a picture to the end of its line. Text does not set it, as the breaks look at
    // m_text for that.
    bool m_lineHasContent = false;
};

void noteDropped(QStringList &dropped, const QString &name)
{
    // Keeps one entry per name, in order of first appearance, so a closing tag adds nothing after
    // its opening one.
    if (!dropped.contains(name))
        dropped.append(name);
}

} // namespace

HtmlText::Reduced HtmlText::reduce(QStringView html)
{
    Reduced reduced;
    LineBuilder builder;
    // The link being read: its address and where its text starts in html.
    std::optional<std::pair<QString, qsizetype>> link;
    // No tag ends after the last '>': what follows it is text, without looking for tags again.
    const qsizetype lastClose = html.lastIndexOf(u'>');
    qsizetype i = 0;
    while (i < html.size()) {
        const qsizetype open = html.indexOf(u'<', i);
        if (open < 0 || open > lastClose) {
            builder.text(html.sliced(i));
            break;
        }
        builder.text(html.sliced(i, open - i));
        // Must come before the test for <! below, which would end a comment at the first > inside
        // it. A comment that is never closed takes the rest of the text with it.
        if (html.sliced(open).startsWith(u"<!--")) {
            const qsizetype close = html.indexOf(u"-->", open + 4);
            i = close < 0 ? html.size() : close + 3;
            continue;
        }
        if (html.sliced(open).startsWith(u"<!") || html.sliced(open).startsWith(u"<?")) {
            const qsizetype close = html.indexOf(u'>', open);
            i = close < 0 ? html.size() : close + 1;
            continue;
        }
        bool unclosed = false;
        const std::optional<Tag> tag = readTag(html, open, unclosed);
        if (!tag && unclosed) { // the rest is text: reading each later '<' to the end would take time squared
            builder.text(html.sliced(open));
            break;
        }
        // Just the < is used up here, and reading goes on at the next character, so a tag that
        // follows at once is still found.
        if (!tag) {
            builder.text(u"&lt;");
            i = open + 1;
            continue;
        }
        i = tag->end;
        const QString &name = tag->name;
        if (name == u"br") {
            builder.hardBreak();
        } else if (name == u"img") {
            if (!tag->closing && tag->src.startsWith(pluginFilePrefix)) {
                // The reference is percent-decoded: my%20pic.png becomes "my pic.png". An empty
                // one adds no picture.
                const QString reference = QUrl::fromPercentEncoding(tag->src.sliced(pluginFilePrefix.size()).toUtf8());
                if (!reference.isEmpty())
                    builder.picture(reference);
            } else if (!tag->closing) {
                noteDropped(reduced.droppedTags, QStringLiteral("img (not embedded)"));
            }
        } else if (name == u"a") {
            if (!tag->closing && !tag->href.isEmpty()) {
                // Remembers where the link's text starts. The text itself goes to the builder like
                // any other.
                link = std::pair(tag->href, i);
            } else if (tag->closing && link) {
                // Takes just the lines of the inner result, as the outer loop has already met the
                // tags in there and noted them. An opening tag with an address inside the slice
                // would have replaced link, so the slice holds none and the recursion goes one
                // level deep.
                const QString text = joinText(reduce(html.sliced(link->second, open - link->second)).lines, QStringLiteral(" "));
                reduced.links.append({text, link->first});
                link.reset();
            }
        } else if (isBlockTag(name)) {
            builder.softBreak();
        } else if (isReducedBlockTag(name)) {
            builder.softBreak();
            noteDropped(reduced.droppedTags, name);
        } else if (name == u"script" || name == u"style") {
            noteDropped(reduced.droppedTags, name);
            if (!tag->closing) {
                // What is between the tags is code, not text, so it is jumped over as a whole and
                // a < in it is not read as a tag. Without a closing tag the rest of the text is
                // skipped.
                const qsizetype close = html.indexOf(QStringLiteral("</") + name, i, Qt::CaseInsensitive);
                const qsizetype end = close < 0 ? -1 : html.indexOf(u'>', close);
                i = end < 0 ? html.size() : end + 1;
            }
        } else if (name == u"td" || name == u"th") {
            // Keeps neighbouring cells apart: two cells a and b give "a b". The extra spaces
            // collapse in the builder or are trimmed with the line.
            builder.text(u" ");
            noteDropped(reduced.droppedTags, name);
        } else if (!isSilentTag(name)) {
            // The tag is dropped but the text inside it stays: a bold x gives "x" and a note of b.
            noteDropped(reduced.droppedTags, name);
        }
    }
    if (link) // never closed: its text runs to the end
        reduced.links.append({joinText(reduce(html.sliced(link->second)).lines, QStringLiteral(" ")), link->first});
    reduced.lines = builder.finish();
    return reduced;
}

QList<RichLine> HtmlText::plainLines(QStringView text)
{
    // Reads neither tags nor entities. Trimming also takes the \r of a Windows line end. Empty
    // lines inside are kept: "\na \n\nb\n" gives "a", "", "b", and an empty text gives no lines.
    QList<RichLine> lines;
    lines.reserve(text.count(u'\n') + 1); // at its size: a bank's every question keeps its list
    for (const QStringView line : text.split(u'\n'))
        lines.append({line.trimmed().toString(), QString()});
    while (!lines.isEmpty() && lines.first().text.trimmed().isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && lines.last().text.trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

QString HtmlText::joinText(const QList<RichLine> &lines, const QString &separator)
{
    // Picture lines add neither text nor separator, while an empty text line still adds its
    // separator: "a", "", "b" joined with a space has two spaces between a and b.
    QStringList texts;
    for (const RichLine &line : lines) {
        if (!line.isPicture())
            texts.append(line.text);
    }
    return texts.join(separator);
}

QString HtmlText::escape(const QString &text)
{
    // One pass over the source, so the & of an entity just written is not escaped again. The
    // single quote is left as it is, so an attribute filled with the result needs double quotes
    // around it.
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            escaped += QStringLiteral("&amp;");
            break;
        case u'<':
            escaped += QStringLiteral("&lt;");
            break;
        case u'>':
            escaped += QStringLiteral("&gt;");
            break;
        case u'"':
            escaped += QStringLiteral("&quot;");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

QString HtmlText::decodeEntities(QStringView text)
{
    // Decoded text is not looked at again: &amp;lt; becomes &lt; and not <.
    QString decoded;
    decoded.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype amp = text.indexOf(u'&', i);
        if (amp < 0) {
            decoded += text.sliced(i);
            break;
        }
        decoded += text.sliced(i, amp - i);
        // The semicolon is looked for in the next 32 characters at most, so a long text with many
        // & and no semicolon is not searched to its end each time. The index counts from the
        // character after the &.
        const qsizetype semicolon = text.sliced(amp + 1, std::min<qsizetype>(32, text.size() - amp - 1)).indexOf(u';');
        i = amp + 1;
        if (semicolon < 0) {
            decoded += u'&';
            continue;
        }
        const QStringView body = text.sliced(amp + 1, semicolon);
        char32_t code = 0;
        bool ok = false;
        if (body.startsWith(u'#')) {
            const bool hex = body.size() > 1 && (body[1] == u'x' || body[1] == u'X');
            const QStringView digits = body.sliced(hex ? 2 : 1);
            const uint value = digits.isEmpty() ? 0 : digits.toUInt(&ok, hex ? 16 : 10);
            // Zero, surrogates and values above 0x10FFFF are no characters a text can hold. Such a
            // reference stays as written, as does one without digits or with a number too large
            // for uint.
            ok = ok && value > 0 && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
            code = value;
        } else {
            const auto found = namedEntities().constFind(body.toString());
            ok = found != namedEntities().cend();
            if (ok)
                code = *found;
        }
        // Gives out just the &, and i already stands behind it, so the rest is read again. In "a &
        // b &lt; c" the first & finds the semicolon of &lt; and fails, and then &lt; is still
        // decoded.
        if (!ok) {
            decoded += u'&';
            continue;
        }
        // Goes through UCS-4 because a code above 0xFFFF takes two QChars.
        decoded += QString::fromUcs4(&code, 1);
        // Steps over the &, the body and the semicolon. For &lt; at index 0, semicolon is 2 and i
        // becomes 4.
        i = amp + 1 + semicolon + 1;
    }
    return decoded;
}
