// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/theme/ComponentSheet.h"

namespace {

// Turns component kinds into style sheet text. kindOf() holds a widget class and a rule template
// for each kind, selector() joins that class with the kind's name, and of() puts the selector into
// the template; base() runs this over the whole list. The @role and $size tokens are passed on
// unchanged, so they must be resolved before Qt parses the sheet. A kind added to
// QUIZMERE_COMPONENTS gets its name and its place in base() by itself, but its rules need a case
// in kindOf().
struct Kind
{
    // Becomes the type selector, which in Qt also matches subclasses of the class.
    const char *widgetClass;
    // "&" stands for the kind's selector.
    const char *rules;
};

// A disabled control keeps its shape and loses its colour: its text (and the fill of a filled
// button) takes the disabled roles, which every look keeps readable and apart from the enabled
// colours. Icon buttons show their icon's disabled form, which the toolkit draws faded.
Kind kindOf(Component component)
{
    // Having no default lets the compiler warn about a kind without a case. Within a template,
    // state rules of equal weight are settled by order, the later one winning, so moving a rule
    // can change how a control looks.
    switch (component) {
    case Component::textButton:
        return {"QPushButton", "& { border: none; background: transparent; color: @accent; font-size: $body;"
                               " padding: 8px 14px; font-weight: 500; }"
                               "&:hover, &:focus { background: @accentHover; border-radius: 4px; }"
                               "&:disabled { color: @disabledText; background: transparent; }"};
    case Component::inlineAction:
        return {"QPushButton", "& { border: none; background: transparent; color: @title; font-size: $label;"
                               " padding: 6px 10px; font-weight: 500; }"
                               "&:hover, &:focus { background: @accentHover; }"
                               "&:disabled { color: @disabledText; background: transparent; }"};
    // Hover and focus set different properties here, so a link that is both shows the background
    // and the underline together.
    case Component::linkButton:
        return {"QPushButton", "& { border: none; background: transparent; color: @accent; font-size: $label;"
                               " padding: 8px 12px; }"
                               "&:hover { background: @accentHoverSoft; }"
                               "&:focus { text-decoration: underline; }"
                               "&:disabled { color: @disabledText; background: transparent; }"};
    case Component::dialogAction:
        return {"QPushButton", "& { border: none; padding: 8px 12px; font-size: $small; color: @accent;"
                               " background: transparent; font-weight: 500; }"
                               "&:hover, &:focus { background: @ink(15); }"
                               "&:disabled { color: @disabledText; background: transparent; }"};
    case Component::dialogChoice:
        return {"QPushButton", "& { border: none; background: transparent; padding: 10px 24px; font-size: $body;"
                               " color: @accent; }"
                               "&:hover, &:focus { background: @ink(18); }"
                               "&:disabled { color: @disabledText; background: transparent; }"};
    // Drawn on the bar, so its hover and disabled colours come from the bar roles rather than the
    // screen's accent and disabled text.
    case Component::barAction:
        return {"QPushButton", "& { border: none; background: transparent; color: @barAction; font-size: $body;"
                               " font-weight: bold; padding: 8px 12px; }"
                               "&:hover, &:focus { background: @barText(70); border-radius: 4px; }"
                               "&:disabled { color: @disabledBarText; background: transparent; }"};
    case Component::bottomBarAction:
        return {"QPushButton", "& { border: none; background: transparent; color: @barText; font-size: $body;"
                               " font-weight: 500; padding: 10px 20px; border-radius: 4px; }"
                               "&:hover, &:focus { background: @barText(50); }"
                               "&:disabled { color: @disabledBarText; background: transparent; }"};
    // The border is none until focus draws it in the hover colour, which keeps focus visible on
    // the filled button.
    case Component::raisedButton:
        return {"QPushButton", "& { background: @primary; color: @onPrimary; border: none; border-radius: 4px;"
                               " font-size: $body; font-weight: 500; padding: 8px 24px; }"
                               "&:hover { background: @raisedHover; }"
                               "&:focus { border: 2px solid @raisedHover; }"
                               "&:disabled { background: @disabledFill; color: @disabledOnFill; border: none; }"};
    // Sets no padding, unlike raisedButton, so the button's extent has to come from its layout or
    // from own declarations.
    case Component::formButton:
        return {"QPushButton", "& { background: @primary; color: @onPrimary; border: none; border-radius: 4px;"
                               " font-size: $body; }"
                               "&:hover { background: @primaryHover; }"
                               "&:pressed { background: @primaryPressedDeep; }"
                               "&:focus { border: 2px solid @primaryPressedDeep; }"
                               "&:disabled { background: @disabledFill; color: @disabledOnFill; border: none; }"};
    // When disabled the frame turns dashed, so the state shows by shape as well as by colour.
    case Component::outlinedButton:
        return {"QPushButton", "& { border: 1px solid @outlineStrong; border-radius: 4px; background: @surface;"
                               " color: @accent; font-size: $body; padding: 0 16px; }"
                               "&:hover { background: @accentHoverSoft; }"
                               "&:pressed { background: @accentPressed; }"
                               "&:focus { border: 2px solid @accent; }"
                               "&:disabled { color: @disabledText; background: @surface; border: 1px dashed @disabledText; }"};
    // No border-radius is set, so a round shape has to come from where the button is used.
    case Component::floatingButton:
        return {"QToolButton", "& { background: @primary; border: none; }"
                               "&:pressed { background: @primaryPressed; }"
                               "&:focus { border: 3px solid @primaryPressed; }"
                               "&:disabled { background: @disabledFill; border: none; }"};
    // A radius of 20px makes the background a full circle on a button of 40 by 40 pixels.
    case Component::barIcon:
        return {"QToolButton", "& { border: none; border-radius: 20px; background: transparent; }"
                               "&:hover { background: @barText(40); }"
                               "&:pressed { background: @barText(70); }"
                               "&:focus { border: 2px solid @barText; }"
                               "&:disabled { background: transparent; border: none; }"};
    // Pressed comes after hover and focus, so a button in all three states gets @ink(45), not 20
    // or 30.
    case Component::surfaceIcon:
        return {"QToolButton", "& { border: none; border-radius: 20px; background: transparent; }"
                               "&:hover { background: @ink(20); }"
                               "&:focus { background: @ink(30); }"
                               "&:pressed { background: @ink(45); }"
                               "&:disabled { background: transparent; }"};
    case Component::listRow:
        return {"QPushButton", "& { border: none; text-align: left; padding-left: 16px; font-size: $body;"
                               " color: @ink(222); background: transparent; }"
                               "&:hover { background: @ink(10); }"
                               "&:pressed { background: @ink(30); }"
                               "&:focus { background: @ink(18); border-left: 3px solid @focusRing; }"
                               "&:disabled { color: @disabledText; background: transparent; border: none; }"};
    // Radio buttons and check boxes share only this base class, so one selector serves both.
    case Component::optionRow:
        return {"QAbstractButton", "& { color: @ink; font-size: $body; }"
                                   "&:focus { background: @accentHover; border-radius: 4px; }"
                                   "&:disabled { color: @disabledText; }"};
    // The error rule follows the focus rule and names :focus too, so the error line stays while
    // the field is edited. A disabled field shows the dashed line even with an error, as that rule
    // comes last. Qt does not re-evaluate property selectors on its own: after "error" changes,
    // the widget's style must be polished again.
    case Component::field:
        return {"QLineEdit", "& { border: none; border-bottom: 1px solid @ink; padding: 6px 2px; font-size: $body;"
                             " background: transparent; }"
                             "&:focus { border-bottom: 2px solid @accent; }"
                             "&[error=\"true\"], &[error=\"true\"]:focus { border-bottom: 2px solid @fieldError; }"
                             "&:disabled { color: @disabledText; border-bottom: 1px dashed @disabledText; }"};
    // The common base of QSpinBox and QDoubleSpinBox, so whole and decimal numbers look alike.
    case Component::numberField:
        return {"QAbstractSpinBox", "& { font-size: $body; color: @ink; padding: 4px 8px; }"
                                    "&:disabled { color: @disabledText; }"};
    // QWidget matches every widget, so the property part of the selector is what keeps this
    // background off the children.
    case Component::surface:
        return {"QWidget", "& { background: @surface; }"};
    case Component::bodyText:
        return {"QLabel", "& { font-size: $body; color: @ink; }"};
    case Component::secondaryText:
        return {"QLabel", "& { color: @mutedText; font-size: $body; }"};
    case Component::statusText:
        return {"QLabel", "& { font-size: $small; color: @mutedText; }"};
    // Sets only the colour, so the label keeps the font size it has otherwise.
    case Component::problemText:
        return {"QLabel", "& { color: @fieldError; }"};
    case Component::dialogTitle:
        return {"QLabel", "& { font-size: $title; font-weight: 500; color: @ink(222); }"};
    }
    // Reached by a kind without a case; its empty rules leave of() with nothing but the own
    // declarations.
    return {"QWidget", ""};
}

} // namespace

// The name is the enumerator's own spelling, so renaming a kind also changes the property value
// its selector looks for.
QString ComponentSheet::name(Component component)
{
    switch (component) {
#define QUIZMERE_COMPONENT_NAME(name) \
    case Component::name:             \
        return QStringLiteral(#name);
        QUIZMERE_COMPONENTS(QUIZMERE_COMPONENT_NAME)
#undef QUIZMERE_COMPONENT_NAME
    }
    return QString();
}

QString ComponentSheet::widgetClass(Component component)
{
    return QString::fromLatin1(kindOf(component).widgetClass);
}

QString ComponentSheet::selector(Component component)
{
    return QStringLiteral("%1[component=\"%2\"]").arg(widgetClass(component), name(component));
}

// For bodyText with "min-height: 44px;" this gives the QLabel[component="bodyText"] rule with its
// size and colour, then a second block with the same selector holding the height.
QString ComponentSheet::of(Component component, const QString &ownDeclarations)
{
    const QString kindSelector = selector(component);
    // Every "&" is replaced, including several in one selector list, so a template cannot use the
    // character for anything else.
    QString rules = QString::fromLatin1(kindOf(component).rules).replace(QLatin1Char('&'), kindSelector);
    // Coming later with the same weight, this block overrides the kind's plain rule. A state rule
    // such as :hover weighs more and still wins for a property that both set.
    if (!ownDeclarations.isEmpty())
        rules += kindSelector + QStringLiteral(" { ") + ownDeclarations + QStringLiteral(" }");
    return rules;
}

QString ComponentSheet::base()
{
    QString sheet;
    // The order of the kinds does not matter, since each selector asks for a different property
    // value.
    for (Component component : components)
        sheet += of(component);
    return sheet;
}

bool ComponentSheet::isControl(Component component)
{
    switch (component) {
    case Component::surface:
    case Component::bodyText:
    case Component::secondaryText:
    case Component::statusText:
    case Component::problemText:
    case Component::dialogTitle:
        return false;
    // A new kind counts as a control unless it is listed above, so a new kind of text has to be
    // added there.
    default:
        return true;
    }
}
