#include "gui/accounts/AccountAlert.h"

#include "core/l10n/S.h"
#include "gui/widgets/AxoColors.h"

#include <QPushButton>

AccountAlert::AccountAlert(const QString &title, const QString &content, QWidget *parent)
    : AlertDialog(title, content, parent)
    , m_ok(addAction(S::current().txt_ok(), QStringLiteral("okButton"), QDialog::Accepted))
{
    if (title.isEmpty())
        setWindowTitle(S::current().appTitle());
    m_ok->setStyleSheet(QStringLiteral("QPushButton#okButton { border: 1px solid #9E9E9E; border-radius: 4px;"
                                       " padding: 6px 18px; color: %1; background: white; }"
                                       "QPushButton#okButton:hover { background: #F1F8E9; }")
                            .arg(AxoColors::primaryColor.name()));
}
