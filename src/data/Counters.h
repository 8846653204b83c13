#pragma once
// Per-user document counters in table hitung (ST sales, RN receivables, PN payables),
// each running 1..9999: a counter advances by one, and 10000 is stored as 1 (a value
// already above 9999 goes on counting up). A NULL counter counts as 0; a counter that
// is no whole number is refused with DbError. The advance reads and writes in one write
// transaction, so two stations of one user never draw the same number.
#include "data/Connection.h"

enum class CounterKind { ST, RN, PN };

class Counters {
public:
    // The counter's current value (0 for NULL). Throws DbError when the user has no row
    // or the counter is no whole number.
    static int Current(const ConnectionPtr& conn, const QString& userId, CounterKind kind);
    // The value the next Advance will store.
    static int Next(const ConnectionPtr& conn, const QString& userId, CounterKind kind);
    // Advances and returns the value stored. Throws DbError, changing nothing, when the
    // user has no row or the counter is no whole number.
    static int Advance(const ConnectionPtr& conn, const QString& userId, CounterKind kind);
    // The value that follows a stored value.
    static int After(int value) { return value + 1 == 10000 ? 1 : value + 1; }
};
