#pragma once
// The manual release of the save lock (the "Unlock" window): every status row freed and
// the reset recorded in reset_log, in one transaction.
#include <QDateTime>
#include <QString>

#include "data/Connection.h"

struct LockResetState {
    bool hasSaveRow = false;  // status holds the "simpan" row
    bool free = false;  // its Status is exactly "y"
};

class LockReset {
public:
    // The save lock as committed now. Throws DbError.
    static LockResetState Read(const ConnectionPtr& conn);

    // The name reset_log records: the User of the first user1 row with the signed-in
    // user's id, else fallbackName. Throws DbError.
    static QString UserName(const ConnectionPtr& conn, const QString& userId, const QString& fallbackName);

    // One BEGIN IMMEDIATE transaction: every status row set to "y" (the "simpan" row added
    // free when missing) and one reset_log row (the moment, the user's name, the note,
    // "CAS"). Throws DbError, nothing written.
    static void Release(const ConnectionPtr& conn, const QDateTime& moment, const QString& userId,
                        const QString& fallbackName, const QString& note);
};
