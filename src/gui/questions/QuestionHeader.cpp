#include "gui/questions/QuestionHeader.h"

#include "core/l10n/S.h"
#include "gui/widgets/MaterialIcons.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QToolButton>

QuestionHeader::QuestionHeader(QWidget *parent)
    : QWidget(parent)
    , m_position(new QLabel(this))
{
    setObjectName(QStringLiteral("questionHeader"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#questionHeader { background: white; }"
                                 "QLabel { color: black; }"
                                 "QToolButton { border: none; border-radius: 20px; background: transparent; }"
                                 "QToolButton:hover { background: rgba(0, 0, 0, 20); }"
                                 "QToolButton:focus { background: rgba(0, 0, 0, 30); }"
                                 "QToolButton:pressed { background: rgba(0, 0, 0, 45); }"));
    m_position->setObjectName(QStringLiteral("questionPosition"));
    m_position->setTextFormat(Qt::PlainText);
    QFont font = m_position->font();
    font.setPixelSize(positionPixelSize);
    font.setBold(true);
    m_position->setFont(font);

    m_eye = makeButton(QStringLiteral("eyeButton"), S::current().show_hide_answer(), eyeShortcut());
    m_mark = makeButton(QStringLiteral("markButton"), S::current().mark_question(), markShortcut());

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 8, 8);
    row->setSpacing(4);
    row->addWidget(m_position);
    row->addStretch(1);
    row->addWidget(m_eye);
    row->addWidget(m_mark);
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
    button->setAccessibleName(name);
    auto *key = new QShortcut(shortcut, this);
    connect(key, &QShortcut::activated, button, &QToolButton::click);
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
    m_eye->setChecked(answersVisible);
    m_eye->setIcon(MaterialIcons::icon(answersVisible ? MaterialIcons::visibility : MaterialIcons::visibilityOff, Qt::black));
    m_mark->setChecked(marked);
    m_mark->setIcon(MaterialIcons::icon(marked ? MaterialIcons::bookmark : MaterialIcons::bookmarkBorder, Qt::black));
}
