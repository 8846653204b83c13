#pragma once
// The save lock: the status row whose transaksi is "simpan"; Status "y" free, "n" taken.
// Taking is one conditional UPDATE (y -> n), so two stations can never both take it;
// any value other than "y" (exactly: "Y" too) counts as taken by someone else.
#include "data/Connection.h"

class SaveLock {
public:
    // True when this call took the lock; false when it is taken. Throws DbError when the
    // database holds no "simpan" row (nothing is changed then).
    static bool TryTake(const ConnectionPtr& conn);
    // Gives the lock back (Status "y").
    static void Release(const ConnectionPtr& conn);
    // Status of the "simpan" row; throws DbError when there is none.
    static QString CurrentStatus(const ConnectionPtr& conn);
};

// Holds the lock for a scope and gives it back on every path, exceptions included;
// only a guard that took the lock gives it back. A failed release is shown and logged.
class SaveLockGuard {
public:
    explicit SaveLockGuard(ConnectionPtr conn);
    ~SaveLockGuard();
    SaveLockGuard(const SaveLockGuard&) = delete;
    SaveLockGuard& operator=(const SaveLockGuard&) = delete;
    bool taken() const { return taken_; }
    explicit operator bool() const { return taken_; }

private:
    ConnectionPtr conn_;
    bool taken_ = false;
};

#include "data/Transaction.h"

// The save lock as a save takes it: inside the save's own BEGIN IMMEDIATE transaction.
// Its first write is the conditional UPDATE y -> n (exactly "y" is free; any other value,
// "Y" included, counts as taken), and "y" goes back just before COMMIT, so the database
// never holds a committed "n" from this form: a process killed anywhere leaves "y" and
// none of the save's rows, because the engine drops an uncommitted transaction. Other
// stations wait for the file's write lock (the busy timeout), then find "y". A committed
// "n" (an older program, a peer, a manual test) is never overwritten: the save stops
// with the busy warning, and the lock-reset window stays the way out.
//
// Usage: construct; when !taken(), show BusyWarning() and stop (nothing was written and
// the transaction is already rolled back); else do the writes, then commit(). Leaving
// the scope without commit() rolls everything back, the lock included.
class SaveLockTransaction {
public:
    // Throws DbError when the database holds no "simpan" row (nothing is written then).
    explicit SaveLockTransaction(ConnectionPtr conn);
    ~SaveLockTransaction();
    SaveLockTransaction(const SaveLockTransaction&) = delete;
    SaveLockTransaction& operator=(const SaveLockTransaction&) = delete;

    bool taken() const { return taken_; }
    explicit operator bool() const { return taken_; }
    // True when the save gave up waiting for another station's write (busy timeout).
    bool timedOut() const { return timedOut_; }

    // Gives the lock back ("y") and commits. Throws DbError when either fails; the
    // whole transaction is then rolled back, so the lock row is as it was.
    void commit();

    // The four-line warning shown when the lock is taken, with its title "Pesan".
    static QString BusyWarning();
    static QString BusyTitle();

private:
    ConnectionPtr conn_;
    std::unique_ptr<Transaction> tx_;
    bool taken_ = false;
    bool timedOut_ = false;
};
