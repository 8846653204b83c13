#pragma once
// Per-user document counters in table hitung (ST sales, RN receivables, PN payables),
// each running 1..9999: the value after 9999 is 1. A NULL counter counts as 0. The
// advance is one atomic UPDATE, so two stations of one user never draw the same number.
#include "data/Connection.h"

enum class CounterKind { ST, RN, PN };

class Counters {
public:
    // The counter's current value (0 for NULL). Throws DbError when the user has no row.
    static int Current(const ConnectionPtr& conn, const QString& userId, CounterKind kind);
    // The value the next Advance will store.
    static int Next(const ConnectionPtr& conn, const QString& userId, CounterKind kind);
    // Advances and returns the value stored. Throws DbError, changing nothing, when the
    // user has no row.
    static int Advance(const ConnectionPtr& conn, const QString& userId, CounterKind kind);
};
