#pragma once

#include "core/scoring/PassRule.h"

#include <QColor>
#include <QList>

// Every colour of the progress chart, in one place until the theme names its roles: the pass and
// fail colours of the points (those of the history rows), the pass line, the axes, the marked
// point and one line colour per exam.
class ProgressColors
{
public:
    ProgressColors() = delete;

    static inline const QColor passed = QColor::fromRgba(PassRule::passColour);
    static inline const QColor failed = QColor::fromRgba(PassRule::failColour);
    static inline const QColor passLine = QColor::fromRgba(0xFF9E9E9E);
    static inline const QColor axisText = QColor::fromRgba(0x8A000000);
    static inline const QColor grid = QColor::fromRgba(0xFFE0E0E0);
    static inline const QColor background = QColor::fromRgba(0xFFFFFFFF);
    static inline const QColor focus = QColor::fromRgba(0xFF1565C0);
    static inline const QColor figuresText = QColor::fromRgba(0xDD000000);

    // The line of the n-th exam (the one practised most recently first).
    static QColor line(int n)
    {
        static const QList<QColor> lines = {
            QColor::fromRgba(0xFF3F51B5), QColor::fromRgba(0xFF009688), QColor::fromRgba(0xFFFF9800),
            QColor::fromRgba(0xFF9C27B0), QColor::fromRgba(0xFF795548), QColor::fromRgba(0xFF00BCD4),
            QColor::fromRgba(0xFF607D8B), QColor::fromRgba(0xFFE91E63),
        };
        return lines.at(n % lines.size());
    }
};
