#pragma once
// The customer's own password that lets a registered customer leave part of a sale
// unpaid. The stored password (pelanggan.pass, kept outside this system) is compared
// exactly as stored with the typed text trimmed of blanks. A customer without a stored
// password (no value or empty), or no longer recorded, is refused: credit needs a
// password. The answer is only match or not, so the window cannot tell the cashier
// whether a customer has a password at all.
#include <QString>

#include "data/Connection.h"

class CustomerPassword {
public:
    // Reads the one customer (code trimmed of blanks) now. Throws DbError when the
    // database cannot be read.
    static bool Matches(const ConnectionPtr& conn, const QString& kode, const QString& typed);
};
