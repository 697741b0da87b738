#include "gui/widgets/AlertDialog.h"

#include "gui/widgets/AxoColors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AlertDialog::AlertDialog(const QString &title, const QString &text, QWidget *parent)
    : QDialog(parent)
    , m_title(new QLabel(title, this))
    , m_text(new QLabel(text, this))
    , m_actions(new QHBoxLayout)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(title);
    setMinimumWidth(320);
    setMaximumWidth(560);
    setStyleSheet(QStringLiteral("AlertDialog { background: white; }"
                                 "QPushButton { border: none; padding: 8px 12px; font-size: 14px; color: %1;"
                                 " background: transparent; font-weight: 500; }"
                                 "QPushButton:hover { background: rgba(0, 0, 0, 15); }")
                      .arg(AxoColors::primaryColor.name()));

    m_title->setObjectName(QStringLiteral("alertTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 500; color: rgba(0, 0, 0, 222);"));
    m_title->setVisible(!title.isEmpty());
    m_text->setObjectName(QStringLiteral("alertText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setStyleSheet(QStringLiteral("font-size: 16px; color: rgba(0, 0, 0, 153);"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 8, 8);
    column->setSpacing(16);
    column->addWidget(m_title);
    column->addWidget(m_text);
    m_actions->addStretch();
    m_actions->setSpacing(8);
    column->addLayout(m_actions);
}

QPushButton *AlertDialog::addAction(const QString &text, const QString &objectName, int result)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    m_actions->addWidget(button);
    return button;
}
