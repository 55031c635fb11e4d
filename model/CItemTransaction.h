#pragma once

#include <cstdint>

class CODBCDatabase;

// One level of a data source's nested transaction, for the item classes'
// saves, deletes and copies: begun by the constructor, rolled back by the
// destructor unless Commit ended it. A level that could not begin (the
// connection is closed, or an inner level already failed) is not active,
// and the caller's work must not run.
class CItemTransaction
{
public:
    explicit CItemTransaction(uint8_t dataSource);
    ~CItemTransaction();
    CItemTransaction(const CItemTransaction&) = delete;
    CItemTransaction& operator=(const CItemTransaction&) = delete;

    bool IsActive() const { return m_bActive; }
    // Ends the level; false when the transaction could not be committed
    // (then everything it held is rolled back).
    bool Commit();
    // Ends the level undoing the whole transaction.
    void Rollback();

private:
    CODBCDatabase* m_pDatabase;
    bool m_bActive;
};
