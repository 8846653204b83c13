#pragma once
// The rules by which the customer windows write the customer table: a new customer (with
// the last-code row and the set-up step in the same transaction) and the update of one
// customer's data. Neither touches the password, the voucher balance or the member-card
// barcode, which belong to the sale saves and to peers.
#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "data/Connection.h"

// A customer as the entry window edits it; texts as typed (the store trims code and name).
struct CustomerRecord {
    QDate tgl_registrasi;
    QString kode, perkiraan, deskripsi, nama, alamat, kota, kode_sales, nama_sales, propinsi, kodepos, kontak, telepon,
        fax, email, keterangan;
    std::optional<double> batas_kredit;  // nullopt: the limit box is empty
    bool aktif = true;  // status2 "a", otherwise "ta"
};

// A customer read for an edit: the values shown and the stored values the update is
// matched on.
struct LoadedCustomer {
    CustomerRecord record;
    QVariantMap stored;  // column -> value as stored (NULL kept), for the columns an update writes
};

class CustomerStore {
public:
    enum class Result { Saved, Incomplete, Duplicate, Changed };

    // True when one of the fifteen boxes the save tests (all texts but deskripsi, and the
    // limit) is empty or blank. "-" counts as filled.
    static bool Incomplete(const CustomerRecord& c);

    // Whether an existing customer (active or not) has this code, without regard to case;
    // the code is trimmed first.
    static bool CodeExists(const ConnectionPtr& conn, const QString& kode);

    // The last customer code saved (tambahan row "pl"), creating the row with "-" when it
    // is missing.
    static QString LastCode(const ConnectionPtr& conn);

    // A new customer in one transaction: the code checked again, the row (Status "b",
    // status2 "a"), the last-code row and the set-up step "pelanggan". Throws DbError on
    // any failure (a missing last-code or set-up row too), with nothing stored.
    static Result SaveNew(const ConnectionPtr& conn, const CustomerRecord& c);

    // The customer with this code (active or not), or nullopt.
    static std::optional<LoadedCustomer> Load(const ConnectionPtr& conn, const QString& kode);

    // Writes the edited columns of the loaded customer, matched on the stored values of
    // every column it writes: Changed when another station changed or removed the row
    // meanwhile (nothing written). kode, Status, voucher, pass and barcode are never written.
    static Result Update(const ConnectionPtr& conn, const LoadedCustomer& loaded, const CustomerRecord& edited);
};
