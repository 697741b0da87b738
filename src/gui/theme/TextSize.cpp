// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/theme/TextSize.h"

// Answers lookups on the type scale by expanding QUIZMERE_TEXT_SIZES in each function, so a size
// added to that list needs no edit here.
int TextSizes::pixels(TextSize size)
{
    switch (size) {
#define QUIZMERE_TEXT_SIZE_PIXELS(size, name, pixels) \
    case TextSize::size:                              \
        return pixels;
        QUIZMERE_TEXT_SIZES(QUIZMERE_TEXT_SIZE_PIXELS)
#undef QUIZMERE_TEXT_SIZE_PIXELS
    }
    // Only a value outside the enum gets here; 16 equals the Body size.
    return 16;
}

QString TextSizes::name(TextSize size)
{
    switch (size) {
#define QUIZMERE_TEXT_SIZE_NAME(size, name, pixels) \
    case TextSize::size:                            \
        return QStringLiteral(#name);
        QUIZMERE_TEXT_SIZES(QUIZMERE_TEXT_SIZE_NAME)
#undef QUIZMERE_TEXT_SIZE_NAME
    }
    return QString();
}

// The match is exact: "body" gives Body, "Body" gives nullopt.
std::optional<TextSize> TextSizes::named(QStringView name)
{
#define QUIZMERE_TEXT_SIZE_LOOKUP(size, text, pixels) \
    if (name == QLatin1String(#text))                 \
        return TextSize::size;
    QUIZMERE_TEXT_SIZES(QUIZMERE_TEXT_SIZE_LOOKUP)
#undef QUIZMERE_TEXT_SIZE_LOOKUP
    return std::nullopt;
}
