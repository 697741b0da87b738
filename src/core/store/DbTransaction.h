// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class DbHelper;

// An immediate transaction on DbHelper's database for the life of the object: begun at once
// (taking the write lock, so no other process writes in between), rolled back on destruction
// unless committed. Inside a transaction that is already open it joins that one and leaves
// beginning and ending to its owner.
class DbTransaction
{
public:
    explicit DbTransaction(DbHelper &db);
    ~DbTransaction();
    DbTransaction(const DbTransaction &) = delete;
    DbTransaction &operator=(const DbTransaction &) = delete;

    void commit();

private:
    DbHelper &m_db;
    bool m_owner = false;
    bool m_done = false;
};
