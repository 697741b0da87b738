// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/accounts/AccountTextField.h"
#include "gui/theme/AppTheme.h"
#include "gui/theme/ComponentSheet.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/DisabledReason.h"
#include "gui/widgets/MaterialIcons.h"
#include "gui/widgets/SegmentButton.h"
#include "gui/widgets/ToggleSwitch.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

// Draws single controls to images and compares them, to show that disabling a control or giving a
// field an error changes what is drawn, and that undoing it restores the same picture. The data
// functions combine the looks with kinds of control. Each test body puts the look in use, builds
// the widget, shows it and grabs it before, during and after the change. No reference images are
// kept: a picture is compared only with others of the same widget in the same run. The look is
// shared by the process, so cleanup() resets it.
Q_DECLARE_METATYPE(ThemeLook)
Q_DECLARE_METATYPE(Component)

namespace {

// The answer picks both the icon colour in controlOf() and the background of the Host, so that a
// bar icon is tested on the bar colour it is made for.
bool standsOnABar(Component component)
{
    return component == Component::barAction || component == Component::bottomBarAction || component == Component::barIcon;
}

// A control of the kind as screens make it: with a text, or an icon in the colour its screen
// gives it. It takes no focus, so the picture shows only its enabled or disabled look.
QWidget *controlOf(Component component, QWidget *parent)
{
    // The sheet may name a base class, for which a concrete widget is made: QRadioButton for
    // QAbstractButton, QSpinBox for QAbstractSpinBox. A name that matches no branch gets a
    // QPushButton.
    const QString type = ComponentSheet::widgetClass(component);
    QWidget *control = nullptr;
    if (type == QLatin1String("QToolButton")) {
        auto *button = new QToolButton(parent);
        const ThemeRole ink = standsOnABar(component) ? ThemeRole::BarText
                              : component == Component::floatingButton ? ThemeRole::OnPrimary
                                                                        : ThemeRole::Ink;
        // The icon takes its colour from the look in use at this moment, so the caller must call
        // AppTheme::use() before making the control.
        button->setIcon(MaterialIcons::icon(MaterialIcons::menu, Theme::color(ink), 24));
        button->setIconSize(QSize(24, 24));
        // The fixed size stops the Host's layout from stretching the button.
        button->setFixedSize(40, 40);
        control = button;
    } else if (type == QLatin1String("QAbstractButton")) {
        control = new QRadioButton(QStringLiteral("Dark"), parent);
    } else if (type == QLatin1String("QLineEdit")) {
        control = new QLineEdit(QStringLiteral("candidate@example.org"), parent);
    } else if (type == QLatin1String("QAbstractSpinBox")) {
        auto *box = new QSpinBox(parent);
        box->setValue(90);
        control = box;
    } else {
        control = new QPushButton(QStringLiteral("Review wrong answers"), parent);
    }
    control->setFocusPolicy(Qt::NoFocus);
    return control;
}

// A window in the colour of a role, the control standing on it.
class Host : public QWidget
{
public:
    explicit Host(const QString &background)
    {
        setObjectName(QStringLiteral("host"));
        // A QWidget subclass needs this attribute to paint a background given by a style sheet.
        setAttribute(Qt::WA_StyledBackground);
        // arg() fills in only the role name: "bar" gives "background: @bar;", and the theme turns
        // @bar into a colour. The #host selector keeps the rule from reaching the control inside.
        Theme::style(this, QStringLiteral("QWidget#host { background: @%1; }").arg(background));
        // Given this window as parent, the layout installs itself and is owned by it; shows()
        // relies on layout() being set.
        new QVBoxLayout(this);
    }

    // Gives false if the window is not exposed in time, so callers check the result before they
    // take a picture.
    bool shows(QWidget *control)
    {
        layout()->addWidget(control);
        show();
        return QTest::qWaitForWindowExposed(this);
    }
};

QImage pictureOf(QWidget *widget)
{
    // One fixed pixel format means that two pictures can differ only in size or in pixels.
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// ThemeLook::System is left out, as it follows the desktop and would not name one fixed look.
const QList<std::pair<QString, ThemeLook>> &looks()
{
    static const QList<std::pair<QString, ThemeLook>> all{
        {QStringLiteral("light"), ThemeLook::Light},
        {QStringLiteral("dark"), ThemeLook::Dark},
        {QStringLiteral("high contrast"), ThemeLook::HighContrast},
    };
    return all;
}

} // namespace

class TestComponentLooks : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each data row, also after a failed one, so no row passes its look
    // on to the next.
    void cleanup()
    {
        AppTheme::use(ThemeLook::Light);
    }

    // Every role and size the base sheet names exists in the theme: nothing is left unreplaced.
    void baseSheetNamesOnlyKnownRolesAndSizes()
    {
        const QString sheet = Theme::css(ComponentSheet::base());
        // The whole sheet is the failure message, so the name that was left over can be found in
        // it.
        QVERIFY2(!sheet.contains(QLatin1Char('@')), qPrintable(sheet));
        QVERIFY2(!sheet.contains(QLatin1Char('$')), qPrintable(sheet));
    }

    // A disabled control of every kind looks different from its enabled self in every look, says
    // why in its tooltip and accessible description, and looks as before once enabled again.
    void disabledControlLooksDifferent_data()
    {
        QTest::addColumn<ThemeLook>("look");
        QTest::addColumn<Component>("component");
        QTest::addColumn<QString>("own");
        for (const auto &[name, look] : looks()) {
            for (Component component : components) {
                // Components that are not controls get no row, since there is no disabled state to
                // compare. The empty last column means that the control has no declarations of its
                // own.
                if (ComponentSheet::isControl(component))
                    QTest::addRow("%s: %s", qPrintable(name), qPrintable(ComponentSheet::name(component))) << look << component << QString();
            }
            // A widget's own declarations (the End dialog's Cancel, the setup's Start) give way
            // to the disabled look.
            QTest::addRow("%s: dialogChoice in ink", qPrintable(name))
                << look << Component::dialogChoice << QStringLiteral("color: @ink; font-weight: bold;");
            QTest::addRow("%s: raisedButton padded", qPrintable(name))
                << look << Component::raisedButton << QStringLiteral("padding: 8px 28px;");
        }
    }

    void disabledControlLooksDifferent()
    {
        QFETCH(ThemeLook, look);
        QFETCH(Component, component);
        QFETCH(QString, own);
        // The look comes first because the Host and the control below take their colours from it
        // as they are made.
        AppTheme::use(look);
        Host host(standsOnABar(component) ? QStringLiteral("bar") : QStringLiteral("surface"));
        QWidget *control = controlOf(component, &host);
        Theme::style(control, component, own);
        QVERIFY(host.shows(control));
        QCOMPARE(control->property("component").toString(), ComponentSheet::name(component));

        const QImage enabled = pictureOf(control);
        const QString reason = QStringLiteral("Nothing to retry");
        DisabledReason::apply(control, false, reason, QStringLiteral("own tip"));
        const QImage disabled = pictureOf(control);
        QVERIFY(!control->isEnabled());
        QCOMPARE(control->toolTip(), reason);
        QCOMPARE(control->accessibleDescription(), reason);
        // Images of different sizes count as unequal, so without this check a mere change of size
        // would pass the next one as a different look.
        QCOMPARE(disabled.size(), enabled.size());
        QVERIFY2(disabled != enabled, "the disabled control looks as the enabled one");

        // The reason is passed again although the control is enabled, to check that it is then
        // ignored in favour of the control's own tip.
        DisabledReason::apply(control, true, reason, QStringLiteral("own tip"));
        QCOMPARE(control->toolTip(), QStringLiteral("own tip"));
        QVERIFY(control->accessibleDescription().isEmpty());
        QCOMPARE(pictureOf(control), enabled);
    }

    // The controls that draw themselves lose their colour when disabled, in every look.
    void drawnControlLooksDifferent_data()
    {
        QTest::addColumn<ThemeLook>("look");
        QTest::addColumn<QString>("kind");
        for (const auto &[name, look] : looks()) {
            for (const char *kind : {"switch on", "switch off", "segment chosen", "segment"})
                QTest::addRow("%s: %s", qPrintable(name), kind) << look << QString::fromLatin1(kind);
        }
    }

    void drawnControlLooksDifferent()
    {
        QFETCH(ThemeLook, look);
        QFETCH(QString, kind);
        AppTheme::use(look);
        Host host(QStringLiteral("surface"));
        QAbstractButton *control = nullptr;
        if (kind.startsWith(QLatin1String("switch")))
            control = new ToggleSwitch(&host);
        else
            control = new SegmentButton(QStringLiteral("Marked"), ThemeRole::MutedText, ThemeRole::Ink, 14, 4, &host);
        // This has to come before setChecked(), which QAbstractButton ignores on a button that is
        // not checkable.
        control->setCheckable(true);
        // "switch on" and "segment chosen" end up checked; "switch off" fails the first condition
        // and "segment" the second, so both stay unchecked.
        control->setChecked(!kind.endsWith(QLatin1String("off")) && kind != QLatin1String("segment"));
        control->setFocusPolicy(Qt::NoFocus);
        QVERIFY(host.shows(control));
        const QImage enabled = pictureOf(control);
        control->setEnabled(false);
        QVERIFY2(pictureOf(control) != enabled, "the disabled control looks as the enabled one");
        control->setEnabled(true);
        QCOMPARE(pictureOf(control), enabled);
    }

    // A field shows its error on its line, and loses it again, in every look.
    void fieldShowsAndLosesItsError_data()
    {
        QTest::addColumn<ThemeLook>("look");
        for (const auto &[name, look] : looks())
            QTest::newRow(qPrintable(name)) << look;
    }

    void fieldShowsAndLosesItsError()
    {
        QFETCH(ThemeLook, look);
        AppTheme::use(look);
        AccountTextField field(QStringLiteral("email"), QStringLiteral("Email"), MaterialIcons::person);
        const QString address = QStringLiteral("candidate@example.org");
        // No value means that the text is accepted; a value is the error message. "candidate" has
        // no @ and so gets the message.
        field.setCheck([](const QString &text) -> std::optional<QString> {
            if (text.contains(QLatin1Char('@')))
                return std::nullopt;
            return QStringLiteral("Not an email address");
        });
        field.lineEdit()->setText(address);
        // Without focus there is no blinking cursor or focus mark to make two pictures differ.
        field.lineEdit()->setFocusPolicy(Qt::NoFocus);
        field.resize(320, 90);
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        QVERIFY(field.validate());
        const QImage plain = pictureOf(field.lineEdit());
        field.lineEdit()->setText(QStringLiteral("candidate"));
        QVERIFY(!field.validate());
        // The valid address is put back without validating, so the text is the same as in the
        // plain picture and only the error can make a difference. This relies on the error staying
        // until validate() runs again.
        field.lineEdit()->setText(address);
        const QImage withError = pictureOf(field.lineEdit());
        QVERIFY(withError != plain);
        // The look switched while the error shows: the error line stays.
        AppTheme::use(look == ThemeLook::Dark ? ThemeLook::Light : ThemeLook::Dark);
        // The line above moves from Dark to Light and from any other look to Dark, so every row
        // makes a real switch. Coming back to the row's own look makes the pictures comparable.
        AppTheme::use(look);
        QCOMPARE(pictureOf(field.lineEdit()), withError);
        QVERIFY(field.validate());
        QCOMPARE(pictureOf(field.lineEdit()), plain);
    }
};

QTEST_MAIN(TestComponentLooks)
#include "tst_componentlooks.moc"
