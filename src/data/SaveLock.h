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
    // Frees every row of status (the manual reset).
    static void ReleaseAll(const ConnectionPtr& conn);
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
