// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

// Icons drawn from the Material Icons font, which is compiled into the program's resources.
class MaterialIcons
{
public:
    MaterialIcons() = delete;

    // Code points of the glyphs the screens use.
    static constexpr char16_t menu = 0xe5d2;
    static constexpr char16_t list = 0xe896;
    static constexpr char16_t history = 0xe889;
    static constexpr char16_t importExport = 0xe0c3;
    static constexpr char16_t deleteBin = 0xe872;
    static constexpr char16_t language = 0xe894;
    static constexpr char16_t person = 0xe7fd;
    static constexpr char16_t lock = 0xe897;
    static constexpr char16_t personWithClock = 0xe8a3; // perm_contact_calendar
    static constexpr char16_t home = 0xe88a;
    static constexpr char16_t add = 0xe145;
    static constexpr char16_t arrowBack = 0xe5c4;
    static constexpr char16_t download = 0xf090;
    static constexpr char16_t visibility = 0xe8f4;
    static constexpr char16_t visibilityOff = 0xe8f5;
    static constexpr char16_t bookmark = 0xe866;
    static constexpr char16_t bookmarkBorder = 0xe867;
    static constexpr char16_t info = 0xe88e;
    static constexpr char16_t palette = 0xe40a;
    static constexpr char16_t print = 0xe8ad;
    static constexpr char16_t pictureAsPdf = 0xe415;
    // The exam designer's question kinds and actions.
    static constexpr char16_t radioChecked = 0xe837;
    static constexpr char16_t checkBox = 0xe834;
    static constexpr char16_t openWith = 0xe89f;
    static constexpr char16_t touchApp = 0xe913;
    static constexpr char16_t subject = 0xe8d2;
    static constexpr char16_t save = 0xe161;
    static constexpr char16_t folderOpen = 0xe2c8;
    static constexpr char16_t undo = 0xe166;
    static constexpr char16_t redo = 0xe15a;
    static constexpr char16_t image = 0xe3f4;
    static constexpr char16_t error = 0xe000;
    static constexpr char16_t warning = 0xe002;
    static constexpr char16_t archive = 0xe149;
    static constexpr char16_t playArrow = 0xe037;
    static constexpr char16_t contentCopy = 0xe14d;

    // The icon font at a pixel size; falls back to the default font when it cannot be loaded.
    static QFont font(int pixelSize);
    static bool isAvailable();
    static QString glyph(char16_t codePoint) { return QString(QChar(codePoint)); }
    static QPixmap pixmap(char16_t codePoint, int size, const QColor &color, qreal devicePixelRatio = 1.0);
    static QIcon icon(char16_t codePoint, const QColor &color, int size = 24);

private:
    static const QString &family();
};
