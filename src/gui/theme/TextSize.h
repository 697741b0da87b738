// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The type scale: the sizes text comes in, named by what they are for. Style sheets write
// "font-size: $body;"; code that sets a font asks TextSizes::pixels().
// Each entry: the size, the name style sheets use for it, its pixel size.
#define QUIZMERE_TEXT_SIZES(X)                                                       \
    X(Fine, fine, 12)       /* the error under a field */                              \
    X(Caption, caption, 13) /* a field's label, a file name under a heading */         \
    X(Small, small, 14)     /* dialog actions, notes, toasts, secondary lines */       \
    X(Label, label, 15)     /* column headings, compact buttons, option labels */      \
    X(Body, body, 16)       /* the text of screens and most buttons */                 \
    X(Heading, heading, 18) /* a heading inside a screen */                            \
    X(Title, title, 20)     /* bar and dialog titles */                                \
    X(Display, display, 28) /* the program's name on the About screen */

enum class TextSize {
#define QUIZMERE_TEXT_SIZE_ENUM(size, name, pixels) size,
    QUIZMERE_TEXT_SIZES(QUIZMERE_TEXT_SIZE_ENUM)
#undef QUIZMERE_TEXT_SIZE_ENUM
};

class TextSizes
{
public:
    TextSizes() = delete;

    static int pixels(TextSize size);
    static QString name(TextSize size);
    static std::optional<TextSize> named(QStringView name);
};
