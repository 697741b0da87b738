// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <iterator>
#include <optional>

// The kinds of control and text the screens are made of. A screen gives a widget its kind
// (Theme::style(widget, Component::textButton)); the one sheet of every kind, with its hover,
// focus and disabled looks, is ComponentSheet's.
// Each entry: the kind, the name its widgets carry in their "component" property.
#define QUIZMERE_COMPONENTS(X)                                                                    \
    X(textButton)      /* a flat text button on a screen: the runner's Previous and Next */       \
    X(inlineAction)    /* a small text button in a line of settings: the range's Setting */       \
    X(linkButton)      /* a text button that leads to another screen: Register */                 \
    X(dialogAction)    /* an action at the foot of a dialog */                                    \
    X(dialogChoice)    /* one of a dialog's stacked choices: the runner's End dialog */           \
    X(barAction)       /* a text button on the app bar: the runner's End */                       \
    X(bottomBarAction) /* a text button on a bottom bar: the report's actions */                  \
    X(raisedButton)    /* the filled main action of a screen: Start, Submit */                    \
    X(formButton)      /* the filled main action of a sign-in form */                             \
    X(outlinedButton)  /* a framed button: a language, Sync now, the licence */                   \
    X(floatingButton)  /* the round add button over the home tabs */                              \
    X(barIcon)         /* an icon button on a bar */                                              \
    X(surfaceIcon)     /* an icon button on a screen: the question's mark */                      \
    X(listRow)         /* a row of a menu: the drawer's entries */                                \
    X(optionRow)       /* a radio button or check box with its text */                            \
    X(field)           /* a text field on an underline; its "error" property shows an error */    \
    X(numberField)     /* a box for a number */                                                   \
    X(surface)         /* the background of a screen, a dialog or a screen's body */              \
    X(bodyText)        /* the plain text of a screen */                                           \
    X(secondaryText)   /* a softer line of a screen: an exam's title under its code */            \
    X(statusText)      /* a small line telling how things stand: nothing to retry, counting */    \
    X(problemText)     /* what is wrong with what was entered: a unique code, shared tops */      \
    X(dialogTitle)     /* the title of a dialog */

enum class Component {
#define QUIZMERE_COMPONENT_ENUM(name) name,
    QUIZMERE_COMPONENTS(QUIZMERE_COMPONENT_ENUM)
#undef QUIZMERE_COMPONENT_ENUM
};

inline constexpr Component components[] = {
#define QUIZMERE_COMPONENT_LISTED(name) Component::name,
    QUIZMERE_COMPONENTS(QUIZMERE_COMPONENT_LISTED)
#undef QUIZMERE_COMPONENT_LISTED
};
