#pragma once

#include <QColor>

// Colours of the record rows.
class RecordColors
{
public:
    RecordColors() = delete;

    static inline const QColor green = QColor::fromRgba(0xFF4CAF50);
    static inline const QColor red = QColor::fromRgba(0xFFF44336);
    static inline const QColor grey = QColor::fromRgba(0xFF9E9E9E);
    static inline const QColor text = QColor::fromRgba(0xDD000000);
    static inline const QColor icon = QColor::fromRgba(0x8A000000);
    static inline const QColor listBackground = QColor::fromRgba(0xFFF2F2F2);
};
