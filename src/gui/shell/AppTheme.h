#pragma once

class QApplication;

// The program's look: the green theme on the toolkit's Fusion style, fonts that cover the
// Chinese, Japanese and Korean texts, and the icon font.
class AppTheme
{
public:
    AppTheme() = delete;

    static void apply(QApplication &application);
};
