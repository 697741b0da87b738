#include "gui/accounts/AccountAlert.h"

#include "core/l10n/S.h"
#include "gui/widgets/AxoColors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AccountAlert::AccountAlert(const QString &title, const QString &content, QWidget *parent)
    : QDialog(parent)
    , m_ok(new QPushButton(S::current().txt_ok(), this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(title.isEmpty() ? S::current().appTitle() : title);
    setMinimumWidth(320);
    setMaximumWidth(560);
    setStyleSheet(QStringLiteral("AccountAlert { background: white; }"
                                 "QPushButton#okButton { border: 1px solid #9E9E9E; border-radius: 4px; padding: 6px 18px;"
                                 " font-size: 14px; color: %1; background: white; }"
                                 "QPushButton#okButton:hover { background: #F1F8E9; }")
                      .arg(AxoColors::primaryColor.name()));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 16, 12);
    column->setSpacing(16);
    if (!title.isEmpty()) {
        auto *heading = new QLabel(title, this);
        heading->setObjectName(QStringLiteral("alertTitle"));
        heading->setTextFormat(Qt::PlainText);
        heading->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 500; color: rgba(0, 0, 0, 222);"));
        column->addWidget(heading);
    }
    auto *text = new QLabel(content, this);
    text->setObjectName(QStringLiteral("alertText"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("font-size: 16px; color: rgba(0, 0, 0, 153);"));
    column->addWidget(text);

    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setAutoDefault(false);
    m_ok->setCursor(Qt::PointingHandCursor);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(m_ok);
    column->addLayout(actions);
}
