// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/questions/QuestionHeader.h"

#include "core/l10n/S.h"
#include "gui/theme/Theme.h"
#include "gui/widgets/MaterialIcons.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QToolButton>

// Lays out a bar with the position text on the left and two checkable buttons, the eye and the
// mark, on the right. The checked states of the buttons are the only state kept, and showState()
// sets them from outside. showIcons() turns them into icons, and does so again on a theme change,
// because an icon is made in the ink colour of that moment.
QuestionHeader::QuestionHeader(QWidget *parent)
    : QWidget(parent)
    , m_position(new QLabel(this))
{
    setObjectName(QStringLiteral("questionHeader"));
    // A subclass of QWidget does not paint a style sheet background by itself; this attribute
    // makes it do so.
    setAttribute(Qt::WA_StyledBackground);
    Theme::style(this, QStringLiteral("QWidget#questionHeader { background: @surface; }"
                                      "QLabel { color: @ink; }"));
    m_position->setObjectName(QStringLiteral("questionPosition"));
    // Plain text keeps Qt from guessing that the translated text is markup.
    m_position->setTextFormat(Qt::PlainText);
    QFont font = m_position->font();
    font.setPixelSize(positionPixelSize);
    font.setBold(true);
    m_position->setFont(font);

    m_eye = makeButton(QStringLiteral("eyeButton"), S::current().show_hide_answer(), eyeShortcut());
    m_mark = makeButton(QStringLiteral("markButton"), S::current().mark_question(), markShortcut());
    // The keys click the buttons instead of acting themselves, so a shortcut flips the checked
    // state and emits the same signals as the mouse.
    m_keys.add({eyeShortcut()}, S::current().show_hide_answer(), [this] { m_eye->click(); });
    m_keys.add({markShortcut()}, S::current().mark_question(), [this] { m_mark->click(); });
    // The window context lets the keys work while the focus is outside this header, for example in
    // the question.
    m_keys.install(this, Qt::WindowShortcut);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 8, 8);
    row->setSpacing(4);
    row->addWidget(m_position);
    // The stretch takes all spare width, which holds the two buttons at the right edge.
    row->addStretch(1);
    row->addWidget(m_eye);
    row->addWidget(m_mark);
    connect(&Theme::instance(), &Theme::changed, this, &QuestionHeader::showIcons);
}

QKeySequence QuestionHeader::eyeShortcut()
{
    return QKeySequence(Qt::CTRL | Qt::Key_E);
}

QKeySequence QuestionHeader::markShortcut()
{
    return QKeySequence(Qt::CTRL | Qt::Key_M);
}

QToolButton *QuestionHeader::makeButton(const QString &objectName, const QString &name, const QKeySequence &shortcut)
{
    auto *button = new QToolButton(this);
    button->setObjectName(objectName);
    button->setCheckable(true);
    Theme::style(button, Component::surfaceIcon);
    button->setAccessibleName(name);
    // NativeText writes the keys the way the platform does, for example "(Ctrl+E)" on Windows and
    // the Command sign on macOS.
    button->setToolTip(name + QStringLiteral(" (") + shortcut.toString(QKeySequence::NativeText) + QLatin1Char(')'));
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(40, 40);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void QuestionHeader::showState(int current, int total, bool answersVisible, bool marked)
{
    m_position->setText(S::current().question_current_of_all(current, total));
    // setChecked() emits toggled but not clicked, so code listening to clicked does not mistake a
    // shown state for a press.
    m_eye->setChecked(answersVisible);
    m_mark->setChecked(marked);
    // The icons are chosen from the checked states, so they must be set after both.
    showIcons();
}

void QuestionHeader::showIcons()
{
    const QColor ink = Theme::color(ThemeRole::Ink);
    m_eye->setIcon(MaterialIcons::icon(m_eye->isChecked() ? MaterialIcons::visibility : MaterialIcons::visibilityOff, ink));
    m_mark->setIcon(MaterialIcons::icon(m_mark->isChecked() ? MaterialIcons::bookmark : MaterialIcons::bookmarkBorder, ink));
}
