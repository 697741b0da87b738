// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iterator>

// The named colours the screens use. A screen names a role, the theme gives its colour.
// Each entry: the role, then the name style sheets use for it ("@surface", "@ink(153)").
#define QUIZMERE_THEME_ROLES(X)                                                                \
    /* screens and panels */                                                                     \
    X(Surface, surface)                 /* the background of screens, dialogs and lists */      \
    X(SurfaceSunken, surfaceSunken)     /* buttons of the toolkit, empty drag tiles */          \
    X(ListBackground, listBackground)   /* behind the rows of the home tabs */                  \
    X(Chip, chip)                       /* an unchosen choice, the segment bar */               \
    X(Divider, divider)                 /* thin rules, the empty part of a score bar */         \
    X(Outline, outline)                 /* frames of notes, disabled fills */                   \
    X(OutlineStrong, outlineStrong)     /* frames of buttons, an off switch, disabled text */   \
    /* text */                                                                                   \
    X(Ink, ink)                         /* full-strength text; with an alpha, softer text and hover veils */ \
    X(Text, text)                       /* the toolkit's own text */                            \
    X(MutedText, mutedText)             /* hints and second lines */                            \
    X(NoteText, noteText)               /* the text of a framed note */                         \
    /* the green of the program */                                                               \
    X(Bar, bar)                         /* app bars and bottom bars */                          \
    X(BarText, barText)                 /* text and icons on a bar; with an alpha, its hover veils */ \
    X(BarAction, barAction)             /* a text button drawn on a bar (the runner's End) */   \
    X(Primary, primary)                 /* filled buttons, switches, sliders, busy dots */      \
    X(OnPrimary, onPrimary)             /* text and icons on a filled button */                 \
    X(PrimaryHover, primaryHover)                                                                \
    X(PrimaryPressed, primaryPressed)                                                            \
    X(PrimaryPressedDeep, primaryPressedDeep)                                                    \
    X(PrimaryTint, primaryTint)         /* the avatar circle, the empty part of the import bar */ \
    X(RaisedHover, raisedHover)         /* a hovered or focused filled button of a run */       \
    X(Accent, accent)                   /* text buttons, links, the focus ring */               \
    X(AccentHover, accentHover)         /* behind a hovered text button */                      \
    X(AccentHoverSoft, accentHoverSoft) /* behind a hovered framed button */                    \
    X(AccentPressed, accentPressed)                                                              \
    X(Title, title)                     /* the splash title, the round add button */            \
    X(TabBand, tabBand)                 /* behind the home tabs */                              \
    X(TabIndicator, tabIndicator)                                                                \
    X(DrawerHeader, drawerHeader)                                                                \
    X(FocusRing, focusRing)             /* the ring around a focused row or handle */           \
    X(SwitchThumb, switchThumb)         /* the knob of a switch that is off */                  \
    /* answers and results */                                                                    \
    X(Chosen, chosen)                   /* a chosen choice */                                   \
    X(Correct, correct)                 /* a right answer shown */                              \
    X(Wrong, wrong)                     /* a wrong answer shown */                              \
    X(AnswerArea, answerArea)           /* the box of the answer text */                        \
    X(HotUnselected, hotUnselected)     /* a hot area nobody chose */                           \
    X(HotSelected, hotSelected)         /* a chosen hot area */                                 \
    X(HotRight, hotRight)               /* a right hot area, and the right areas shown */       \
    X(HotWrong, hotWrong)               /* a wrongly chosen hot area */                         \
    X(DropBox, dropBox)                 /* a drop target's box, before answers are shown */     \
    X(DropTarget, dropTarget)           /* a drop target under a dragged tile */                \
    X(DropTargetStrong, dropTargetStrong) /* the frame of a focused target or tile */           \
    X(DragOutline, dragOutline)         /* the dashed frame of a picked-up tile or hot area */  \
    X(Pass, pass)                       /* a passed score, the exam code on the report */       \
    X(Danger, danger)                   /* a failed score, the delete action */                 \
    X(Error, error)                     /* a message that something went wrong */               \
    /* the progress chart's line of each exam, the one practised most recently first */          \
    X(ChartLine1, chartLine1)                                                                    \
    X(ChartLine2, chartLine2)                                                                    \
    X(ChartLine3, chartLine3)                                                                    \
    X(ChartLine4, chartLine4)                                                                    \
    X(ChartLine5, chartLine5)                                                                    \
    X(ChartLine6, chartLine6)                                                                    \
    X(ChartLine7, chartLine7)                                                                    \
    X(ChartLine8, chartLine8)                                                                    \
    X(FieldError, fieldError)           /* the line and text of a field with an error */        \
    /* controls that cannot be used now (their reason is in the tooltip) */                      \
    X(DisabledText, disabledText)       /* the text of a disabled control on a surface */       \
    X(DisabledFill, disabledFill)       /* the fill of a disabled filled button */              \
    X(DisabledOnFill, disabledOnFill)   /* the text on a disabled filled button */              \
    X(DisabledBarText, disabledBarText) /* the text of a disabled control on a bar */           \
    /* shades */                                                                                 \
    X(Shadow, shadow)                   /* drop shadows, with an alpha */                       \
    X(Scrim, scrim)                     /* behind an open drawer, with an alpha */

enum class ThemeRole {
#define QUIZMERE_THEME_ROLE_ENUM(role, name) role,
    QUIZMERE_THEME_ROLES(QUIZMERE_THEME_ROLE_ENUM)
#undef QUIZMERE_THEME_ROLE_ENUM
};

// Every role, in the order of the enumeration.
inline constexpr ThemeRole themeRoles[] = {
#define QUIZMERE_THEME_ROLE_LISTED(role, name) ThemeRole::role,
    QUIZMERE_THEME_ROLES(QUIZMERE_THEME_ROLE_LISTED)
#undef QUIZMERE_THEME_ROLE_LISTED
};

inline constexpr int themeRoleCount = int(std::size(themeRoles));
