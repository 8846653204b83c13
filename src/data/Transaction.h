#pragma once
// A multi-row write: BEGIN IMMEDIATE on construction, COMMIT on commit(), ROLLBACK
// when destroyed uncommitted (an exception, an early return). Nested inside another
// transaction on the same connection it becomes a SAVEPOINT, so a helper that needs
// atomicity can open one whether or not its caller did. A failed rollback is shown and
// logged, and the connection is then closed and opened afresh (closing rolls back).
#include "data/Connection.h"

class Transaction {
public:
    explicit Transaction(ConnectionPtr conn);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    void rollback();  // never throws

private:
    ConnectionPtr conn_;
    QString savepoint_;  // empty for an outer transaction
    bool done_ = false;
};
