// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/store/DbTransaction.h"

#include "core/store/DbHelper.h"

#include <QDebug>

#include <exception>

// Begins a transaction only when none is open, and then only that object commits or rolls back.
DbTransaction::DbTransaction(DbHelper &db)
    : m_db(db)
{
    m_owner = !m_db.inTransaction();
    if (m_owner)
        m_db.beginImmediate();
}

DbTransaction::~DbTransaction()
{
    if (!m_owner || m_done)
        return;
    // An exception leaving the destructor would terminate the program.
    try {
        m_db.rollback();
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("rollback failed: ") + QString::fromUtf8(error.what());
    }
}

void DbTransaction::commit()
{
    if (m_owner && !m_done)
        m_db.commit();
    // Reached only if the commit did not throw; otherwise the destructor still rolls back.
    m_done = true;
}
