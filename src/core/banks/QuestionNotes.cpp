// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/banks/QuestionNotes.h"

namespace {

// Collects the notes of one question at a time. start names the question and clears what is
// pending, add and the note methods fill the list, and then keep copies it to the caller's notes
// or skip drops it for a single reason. Both endings empty the list but leave the place name set.
// The TeX test below gives up early on text without a backslash or dollar sign.
bool holdsTex(const QString &text)
{
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c == u'\\' || c == u'$'; }))
        return false;
    // The closing mark is sought only behind the first opening one, so a single "$$" is not its
    // own partner and "\) \(" is no pair.
    const auto pair = [&text](QStringView open, QStringView close) {
        const qsizetype start = text.indexOf(open);
        return start >= 0 && text.indexOf(close, start + open.size()) >= 0;
    };
    return pair(u"\\(", u"\\)") || pair(u"\\[", u"\\]") || pair(u"$$", u"$$");
}

} // namespace

void QuestionNotes::start(const QString &where)
{
    m_where = where;
    m_texts.clear();
}

void QuestionNotes::add(const QString &text)
{
    if (!m_texts.contains(text))
        m_texts.append(text);
}

void QuestionNotes::noteReduced(const QuestionPart &part, const HtmlText::Reduced &reduced)
{
    if (!reduced.droppedTags.isEmpty())
        add(QStringLiteral("%1: markup reduced to text (%2)").arg(part.name(), reduced.droppedTags.join(QStringLiteral(", "))));
    for (const HtmlText::Link &link : reduced.links)
        add(QStringLiteral("%1: link \"%2\" (%3) reduced to its text").arg(part.name(), link.text, link.address));
    // Joined before the search, so a formula that opens on one line and closes on a later one is
    // still found.
    noteTex(part, HtmlText::joinText(reduced.lines, QStringLiteral("\n")));
}

void QuestionNotes::noteTex(const QuestionPart &part, const QString &text)
{
    if (holdsTex(text))
        add(QStringLiteral("%1: TeX kept as written").arg(part.name()));
}

void QuestionNotes::keep(QList<BankNote> &notes)
{
    for (const QString &text : std::as_const(m_texts)) {
        auto kept = m_kept.constFind(text);
        if (kept == m_kept.cend())
            kept = m_kept.insert(text);
        notes.append({m_where, *kept});
    }
    m_texts.clear();
}

void QuestionNotes::skip(QList<BankNote> &notes, const QString &reason)
{
    m_texts.clear();
    notes.append({m_where, QStringLiteral("skipped: ") + reason});
}
