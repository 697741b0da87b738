// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/Global.h"
#include "gui/theme/AppTheme.h"
#include "gui/theme/Theme.h"
#include "gui/theme/ThemePalette.h"
#include "gui/widgets/MaterialIcons.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QtTest>

#include <array>
#include <cmath>

// Checks the colours of each look and the machinery that spreads them. Palettes are tested for
// completeness, contrast and distinct answer colours without changing the look in use; later tests
// go through the shared Theme instance, where style sheets name roles as @role and are resolved
// against the current palette. The last tests store a look and read it back after Global::init.
// Because the Theme instance outlives each test, those that depend on its colours set a palette
// first. The metatype declarations let looks and roles be columns of the data tables.
Q_DECLARE_METATYPE(ThemeLook)
Q_DECLARE_METATYPE(ThemeRole)

namespace {

// WCAG 2 relative luminance and contrast ratio.
double luminance(const QColor &color)
{
    // Turns an sRGB channel from 0 to 1 into linear light, with a straight segment near black and
    // a power curve above it: 0 and 1 stay as they are, 0.5 becomes about 0.21.
    auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    // The weights add up to 1, so white has luminance 1 and black 0.
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

// The lighter colour is always the dividend, so the order of the arguments does not matter. The
// result runs from 1 for equal colours to 1.05 / 0.05 = 21 for black on white; the added 0.05 also
// keeps the divisor above zero.
double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Passes a fixed white desktop, so the result does not depend on the theme of the machine running
// the tests; System comes out as the light palette.
ThemePalette paletteOf(ThemeLook look)
{
    return AppTheme::paletteFor(look, QPalette(Qt::white));
}

// Only the window colour is replaced, as it is the one that System is tested against.
QPalette desktopWithWindow(const QColor &window)
{
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    return palette;
}

// CIE 1976 colour difference between two sRGB colours (D65 white).
double colourDifference(const QColor &a, const QColor &b)
{
    const auto lab = [](const QColor &color) {
        auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        const double r = linear(color.redF()), g = linear(color.greenF()), b = linear(color.blueF());
        const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
        const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
        const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
        auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
        return std::array<double, 3>{116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
    };
    const auto la = lab(a);
    const auto lb = lab(b);
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

// The three looks with the names their rows carry.
const QList<std::pair<QString, ThemeLook>> &namedLooks()
{
    static const QList<std::pair<QString, ThemeLook>> looks{
        {QStringLiteral("light"), ThemeLook::Light},
        {QStringLiteral("dark"), ThemeLook::Dark},
        {QStringLiteral("high contrast"), ThemeLook::HighContrast},
    };
    return looks;
}

constexpr double textMinimum = 4.5;
constexpr double areaMinimum = 3.0;
// The text of a disabled control need not reach the text mark (an inactive control is exempt
// from it), but stays readable at the mark of large text and of the parts of a control.
constexpr double disabledMinimum = 3.0;
// ...and stands apart from the enabled look at a glance, not only to a measuring eye: a
// difference of 20 in CIELAB (about ten times the least one that shows).
constexpr double apartMinimum = 20.0;

} // namespace

class TestTheme : public QObject
{
    Q_OBJECT

private slots:
    // System has no row because it resolves to the light or the dark palette, both covered here.
    void everyRoleHasAColourInEveryLook_data()
    {
        QTest::addColumn<ThemeLook>("look");
        QTest::newRow("light") << ThemeLook::Light;
        QTest::newRow("dark") << ThemeLook::Dark;
        QTest::newRow("high contrast") << ThemeLook::HighContrast;
    }

    void everyRoleHasAColourInEveryLook()
    {
        QFETCH(ThemeLook, look);
        const ThemePalette palette = paletteOf(look);
        // Casting the index covers a newly added role without a change here, provided the role
        // values run from 0 without gaps and themeRoleCount keeps up with them.
        for (int i = 0; i < themeRoleCount; ++i) {
            const auto role = static_cast<ThemeRole>(i);
            QVERIFY2(palette.color(role).isValid(), qPrintable(ThemePalette::roleName(role)));
            // The trip from role to name and back also catches two roles sharing a name, since the
            // name can lead back to only one of them.
            QCOMPARE(ThemePalette::roleNamed(ThemePalette::roleName(role)), std::optional<ThemeRole>(role));
        }
        QVERIFY(palette.isComplete());
    }

    // The answer colours, the bars and the texts against what they stand on. The light look keeps
    // the program's colours as they always were; only its text pairs that reach the mark today
    // are held to it there.
    void contrastReachesTheMark_data()
    {
        QTest::addColumn<ThemeLook>("look");
        QTest::addColumn<ThemeRole>("foreground");
        QTest::addColumn<ThemeRole>("background");
        QTest::addColumn<double>("minimum");
        using R = ThemeRole;
        struct Pair
        {
            R foreground;
            R background;
            double minimum;
        };
        const QList<Pair> text{
            {R::Ink, R::Surface, textMinimum},         {R::Text, R::Surface, textMinimum},
            {R::MutedText, R::Surface, textMinimum},   {R::NoteText, R::Surface, textMinimum},
            {R::Ink, R::Chosen, textMinimum},          {R::Ink, R::Correct, textMinimum},
            {R::Ink, R::Wrong, textMinimum},           {R::Ink, R::AnswerArea, textMinimum},
            {R::Ink, R::Chip, textMinimum},            {R::Ink, R::ListBackground, textMinimum},
            {R::Ink, R::DropBox, textMinimum},         {R::Error, R::Surface, textMinimum},
            {R::FieldError, R::Surface, textMinimum},
            {R::DisabledText, R::Surface, disabledMinimum}, {R::DisabledOnFill, R::DisabledFill, disabledMinimum},
            {R::DisabledBarText, R::Bar, disabledMinimum},
        };
        const QList<Pair> themed{
            {R::Accent, R::Surface, textMinimum},      {R::BarText, R::Bar, textMinimum},
            {R::BarAction, R::Bar, textMinimum},       {R::OnPrimary, R::Primary, textMinimum},
            {R::Pass, R::Surface, textMinimum},        {R::Danger, R::Surface, textMinimum},
            {R::Title, R::Surface, textMinimum},
            {R::Chosen, R::Surface, areaMinimum},      {R::Correct, R::Surface, areaMinimum},
            {R::Wrong, R::Surface, areaMinimum},       {R::AnswerArea, R::Surface, areaMinimum},
            {R::Chosen, R::Chip, areaMinimum},         {R::Correct, R::Chip, areaMinimum},
            {R::Wrong, R::Chip, areaMinimum},          {R::DropBox, R::Surface, areaMinimum},
            {R::HotSelected, R::Surface, areaMinimum}, {R::HotRight, R::Surface, areaMinimum},
            {R::HotWrong, R::Surface, areaMinimum},    {R::DropTargetStrong, R::Surface, areaMinimum},
            {R::DragOutline, R::Surface, areaMinimum}, {R::FocusRing, R::Surface, areaMinimum},
            {R::FocusRing, R::Chip, areaMinimum},
        };
        // The chart's lines on its background, in every look.
        const QList<Pair> chart{
            {R::ChartLine1, R::Surface, areaMinimum}, {R::ChartLine2, R::Surface, areaMinimum},
            {R::ChartLine3, R::Surface, areaMinimum}, {R::ChartLine4, R::Surface, areaMinimum},
            {R::ChartLine5, R::Surface, areaMinimum}, {R::ChartLine6, R::Surface, areaMinimum},
            {R::ChartLine7, R::Surface, areaMinimum}, {R::ChartLine8, R::Surface, areaMinimum},
        };
        for (const auto &[name, look] : namedLooks()) {
            QList<Pair> pairs = text + chart;
            if (look != ThemeLook::Light)
                pairs += themed;
            for (const Pair &pair : pairs) {
                QTest::addRow("%s: %s on %s", qPrintable(name), qPrintable(ThemePalette::roleName(pair.foreground)),
                              qPrintable(ThemePalette::roleName(pair.background)))
                    << look << pair.foreground << pair.background << pair.minimum;
            }
        }
    }

    void contrastReachesTheMark()
    {
        QFETCH(ThemeLook, look);
        QFETCH(ThemeRole, foreground);
        QFETCH(ThemeRole, background);
        QFETCH(double, minimum);
        const ThemePalette palette = paletteOf(look);
        const double ratio = contrast(palette.color(foreground), palette.color(background));
        // The ratio is compared unrounded but printed with two decimals, so 4.497 fails against
        // 4.5 although the message reads 4.50:1.
        QVERIFY2(ratio >= minimum, qPrintable(QStringLiteral("%1:1").arg(ratio, 0, 'f', 2)));
    }

    // A disabled control looks different from its enabled self in every look: its text, the
    // fill of a filled button and the text on a bar each stand apart from what they replace.
    void disabledStandsApartFromEnabled_data()
    {
        QTest::addColumn<ThemeLook>("look");
        QTest::addColumn<ThemeRole>("disabled");
        QTest::addColumn<ThemeRole>("enabled");
        using R = ThemeRole;
        const QList<std::pair<R, R>> pairs{
            {R::DisabledText, R::Ink},         {R::DisabledText, R::Accent},     {R::DisabledText, R::Title},
            {R::DisabledFill, R::Primary},     {R::DisabledOnFill, R::OnPrimary}, {R::DisabledBarText, R::BarText},
            {R::DisabledBarText, R::BarAction},
        };
        for (const auto &[name, look] : namedLooks()) {
            for (const auto &[disabled, enabled] : pairs) {
                QTest::addRow("%s: %s for %s", qPrintable(name), qPrintable(ThemePalette::roleName(disabled)),
                              qPrintable(ThemePalette::roleName(enabled)))
                    << look << disabled << enabled;
            }
        }
    }

    void disabledStandsApartFromEnabled()
    {
        QFETCH(ThemeLook, look);
        QFETCH(ThemeRole, disabled);
        QFETCH(ThemeRole, enabled);
        const ThemePalette palette = paletteOf(look);
        const double difference = colourDifference(palette.color(disabled), palette.color(enabled));
        QVERIFY2(difference >= apartMinimum, qPrintable(QStringLiteral("difference %1").arg(difference, 0, 'f', 1)));
    }

    // The runner's End is drawn on the bar; in the light look it keeps its dark green, which the
    // other looks mend.
    void endOnTheBarIsMendedInDarkAndHighContrast()
    {
        const ThemePalette light = paletteOf(ThemeLook::Light);
        // Expects the light pair to stay below the mark, which is why BarAction on Bar is among
        // the pairs not asked of the light look. Changing the light colours so that they reach 4.5
        // makes this line fail, and the pair can then move to the common list.
        QVERIFY(contrast(light.color(ThemeRole::BarAction), light.color(ThemeRole::Bar)) < textMinimum);
        for (ThemeLook look : {ThemeLook::Dark, ThemeLook::HighContrast}) {
            const ThemePalette palette = paletteOf(look);
            QVERIFY(contrast(palette.color(ThemeRole::BarAction), palette.color(ThemeRole::Bar)) >= textMinimum);
        }
    }

    // The answer colours keep their meaning: right, wrong and chosen differ from each other and
    // from an unchosen choice in every look.
    void answerColoursStayApart_data()
    {
        QTest::addColumn<ThemeLook>("look");
        QTest::newRow("light") << ThemeLook::Light;
        QTest::newRow("dark") << ThemeLook::Dark;
        QTest::newRow("high contrast") << ThemeLook::HighContrast;
    }

    void answerColoursStayApart()
    {
        QFETCH(ThemeLook, look);
        const ThemePalette palette = paletteOf(look);
        // Chip stands for the unchosen choice.
        const QList<ThemeRole> roles{ThemeRole::Chip, ThemeRole::Chosen, ThemeRole::Correct, ThemeRole::Wrong};
        QSet<QRgb> colours;
        // Equal colours collapse in the set, so its size falls below four if two roles match.
        // rgb() leaves out transparency, so colours that differ only in alpha count as equal.
        for (ThemeRole role : roles)
            colours.insert(palette.color(role).rgb());
        QCOMPARE(colours.size(), roles.size());
        // Right and wrong must differ in hue, not just in lightness. Two greys would fail as well,
        // since hue() is -1 for both.
        QVERIFY(palette.color(ThemeRole::Correct).hue() != palette.color(ThemeRole::Wrong).hue());
    }

    void systemFollowsTheDesktopWindowColour_data()
    {
        QTest::addColumn<QColor>("window");
        QTest::addColumn<bool>("dark");
        QTest::newRow("white") << QColor(Qt::white) << false;
        QTest::newRow("light grey") << QColor(0xEF, 0xEF, 0xEF) << false;
        QTest::newRow("dark grey") << QColor(0x30, 0x30, 0x30) << true;
        QTest::newRow("black") << QColor(Qt::black) << true;
    }

    void systemFollowsTheDesktopWindowColour()
    {
        QFETCH(QColor, window);
        QFETCH(bool, dark);
        // The desktop palette is handed in directly, so neither the desktop setting nor the look
        // in use changes.
        const ThemePalette palette = AppTheme::paletteFor(ThemeLook::System, desktopWithWindow(window));
        QCOMPARE(palette.isDark(), dark);
        QCOMPARE(palette.color(ThemeRole::Surface),
                 (dark ? ThemePalette::dark() : ThemePalette::light()).color(ThemeRole::Surface));
    }

    // The desktop switching between light and dark while the program runs: System follows.
    void systemFollowsADesktopChangeWhileRunning()
    {
        TestEnvironment env;
        Global::init();
        AppTheme::apply(*qApp);
        AppTheme::setDesktopPalette(desktopWithWindow(Qt::black));
        AppTheme::use(ThemeLook::System);
        QVERIFY(Theme::palette().isDark());
        // This platform's palette is light: the change event has the look read it again.
        QEvent change(QEvent::ThemeChange);
        QCoreApplication::sendEvent(qApp, &change);
        QTRY_VERIFY(!Theme::palette().isDark());
        QCOMPARE(AppTheme::desktopPalette().color(QPalette::Window).lightness() < 128, false);

        // A chosen look stays as it is.
        AppTheme::use(ThemeLook::Dark);
        AppTheme::setDesktopPalette(desktopWithWindow(Qt::black));
        QCoreApplication::sendEvent(qApp, &change);
        QTest::qWait(20);
        QVERIFY(Theme::palette().isDark());
        AppTheme::use(ThemeLook::Light);
    }

    void styleSheetsNameRoles_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain role") << "QWidget { background: @surface; }" << "QWidget { background: #ffffff; }";
        QTest::newRow("role with alpha") << "color: @ink(222);" << "color: rgba(0, 0, 0, 222);";
        QTest::newRow("two roles") << "a { color: @barText; background: @bar; }" << "a { color: #ffffff; background: #4caf50; }";
        QTest::newRow("no role") << "font-size: 16px;" << "font-size: 16px;";
        QTest::newRow("unknown name kept") << "color: @nothing;" << "color: @nothing;";
        QTest::newRow("text size") << "QLabel { font-size: $body; }" << "QLabel { font-size: 16px; }";
        QTest::newRow("size and role") << "font-size: $title; color: @ink;" << "font-size: 20px; color: #000000;";
        QTest::newRow("unknown size kept") << "font-size: $huge;" << "font-size: $huge;";
    }

    void styleSheetsNameRoles()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, expected);
        Theme::instance().setPalette(ThemePalette::light());
        if (sheet.contains(QLatin1String("@nothing")))
            QTest::ignoreMessage(QtWarningMsg, "Theme: no role named nothing");
        if (sheet.contains(QLatin1String("$huge")))
            QTest::ignoreMessage(QtWarningMsg, "Theme: no text size named huge");
        QCOMPARE(Theme::css(sheet), expected);
    }

    // A style sheet given through the theme is set again when the look changes; one whose
    // widget is gone is not.
    void styledWidgetsFollowASwitch()
    {
        Theme::instance().setPalette(ThemePalette::light());
        // Has no parent, so that the test itself can delete it before the last switch.
        auto *label = new QLabel;
        Theme::style(label, QStringLiteral("color: @ink;"));
        QCOMPARE(label->styleSheet(), QStringLiteral("color: #000000;"));
        Theme::instance().setPalette(ThemePalette::dark());
        QCOMPARE(label->styleSheet(), QStringLiteral("color: #ffffff;"));
        delete label;
        // There is nothing left to compare here: the switch only has to get through without
        // touching the deleted label, which would be a dangling pointer if the theme still kept
        // it.
        Theme::instance().setPalette(ThemePalette::light());
    }

    // A widget styled a second time keeps the second sheet, also after the look changes.
    void aSecondStyleReplacesTheFirst()
    {
        Theme::instance().setPalette(ThemePalette::light());
        QLabel label;
        Theme::style(&label, QStringLiteral("color: @ink;"));
        Theme::style(&label, QStringLiteral("color: @accent;"));
        QCOMPARE(label.styleSheet(), QStringLiteral("color: #068b0d;"));
        Theme::instance().setPalette(ThemePalette::dark());
        QCOMPARE(label.styleSheet(), QStringLiteral("color: #81c784;"));
        Theme::instance().setPalette(ThemePalette::light());
    }

    // Icons are drawn once per glyph, colour and size: an icon asked for in another colour (a
    // switched look) or size is drawn anew, never the one kept for the first.
    void iconsAreKeptPerColourAndSize()
    {
        // Finds an icon's colour from its first fully opaque pixel. The smoothed edges of the
        // glyph are partly transparent and are passed over; ARGB32 is not premultiplied, so the
        // pixel holds the plain colour.
        const auto inkOf = [](const QIcon &icon, int size) {
            const QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (qAlpha(image.pixel(x, y)) == 255)
                        return QColor::fromRgb(image.pixel(x, y));
                }
            }
            // An icon with no opaque pixel gives an invalid colour, which matches neither green
            // nor white.
            return QColor();
        };
        const QColor green(0x1b, 0x5e, 0x20);
        const QColor white(Qt::white);
        QCOMPARE(inkOf(MaterialIcons::icon(MaterialIcons::list, green, 24), 24), green);
        QCOMPARE(inkOf(MaterialIcons::icon(MaterialIcons::list, white, 24), 24), white);
        // Green is asked for again after white, to show that the white icon did not take the place
        // of the kept green one.
        QCOMPARE(inkOf(MaterialIcons::icon(MaterialIcons::list, green, 24), 24), green);
        // If the icon kept for size 24 were handed out again, its first size would be 24 by 24.
        QCOMPARE(MaterialIcons::icon(MaterialIcons::list, green, 48).availableSizes().first(), QSize(48, 48));
        const QImage list = MaterialIcons::icon(MaterialIcons::list, green, 24).pixmap(24).toImage();
        const QImage home = MaterialIcons::icon(MaterialIcons::home, green, 24).pixmap(24).toImage();
        // Same colour and size but another glyph, so the glyph has to count in the lookup too.
        QVERIFY(list != home);
    }

    void choiceIsStoredAndReadBack_data()
    {
        QTest::addColumn<ThemeLook>("look");
        QTest::newRow("system") << ThemeLook::System;
        QTest::newRow("light") << ThemeLook::Light;
        QTest::newRow("dark") << ThemeLook::Dark;
        QTest::newRow("high contrast") << ThemeLook::HighContrast;
    }

    void choiceIsStoredAndReadBack()
    {
        QFETCH(ThemeLook, look);
        // Set up before Global::init and anew for each row, so that a look stored by the row
        // before is not read here.
        TestEnvironment env;
        Global::init();
        QCOMPARE(AppTheme::look(), ThemeLook::System); // nothing stored yet
        // Has to match the white desktop inside paletteOf, or the System row would compare
        // palettes made for two different desktops. It comes before setLook because System is
        // resolved from it.
        AppTheme::setDesktopPalette(desktopWithWindow(Qt::white));
        AppTheme::setLook(look);
        QCOMPARE(Theme::palette().color(ThemeRole::Surface), paletteOf(look).color(ThemeRole::Surface));
        // The application palette must change along with the theme, so that widgets without a
        // style sheet of their own take the new background.
        QCOMPARE(QApplication::palette().color(QPalette::Window), paletteOf(look).color(ThemeRole::Surface));
        // A new start reads the stored choice.
        Global::init();
        QCOMPARE(AppTheme::look(), look);
        // Puts the shared theme back to light, so the row's look does not carry over into what
        // runs next.
        AppTheme::use(ThemeLook::Light);
    }

    // A stored name the program does not know is read as System.
    void unknownStoredChoiceIsSystem()
    {
        TestEnvironment env;
        Global::init();
        // Goes straight to the preference, because setLook takes only a ThemeLook and could not
        // store an unknown name.
        QVERIFY(Global::prefs->setString(AppTheme::lookKey, QStringLiteral("sepia")));
        QCOMPARE(AppTheme::look(), ThemeLook::System);
    }
};

QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
