// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/banks/BankQuestion.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// HTML of a question bank reduced to what an exam's question text holds: lines of plain text
// and pictures on lines of their own. Line breaks (<br>) and paragraphs (<p>, <div>) become
// lines; pictures embedded in the bank (<img src="@@PLUGINFILE@@/name">) become picture lines;
// every other tag is dropped, keeping its text, and named in droppedTags.
class HtmlText
{
public:
    HtmlText() = delete;

    struct Link
    {
        QString text;
        QString address;
        friend bool operator==(const Link &, const Link &) = default;
    };

    struct Reduced
    {
        QList<RichLine> lines;   // no empty line first or last; each trimmed, no-break spaces included
        QStringList droppedTags; // lower-case tag names in the order first met, e.g. "b", "img (not embedded)"
        QList<Link> links;       // the links reduced to their text (<a href>), in order
    };

    static Reduced reduce(QStringView html);
    // Plain text split at its line ends, each trimmed, without empty lines first or last.
    static QList<RichLine> plainLines(QStringView text);
    // The texts of the lines, joined by separator; picture lines are left out.
    static QString joinText(const QList<RichLine> &lines, const QString &separator);
    // Text as HTML: & < > " escaped.
    static QString escape(const QString &text);
    // Character references (&amp;, &#233;, &#xE9;) replaced; unknown ones stay as written. A
    // reference ends within 32 characters of its '&', so the time grows with the text's length.
    static QString decodeEntities(QStringView text);

    static constexpr QStringView pluginFilePrefix = u"@@PLUGINFILE@@/";
};
