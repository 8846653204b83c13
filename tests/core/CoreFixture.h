#pragma once
// A small shop for the store and ledger tests: three items, a consignment supplier, the
// walk-in customer and two registered customers, and builders of sale drafts.
#include <QStringList>
#include <map>
#include <sqlite3.h>

#include "core/HeldSaleStore.h"
#include "core/SaleDraft.h"
#include "core/SaleScreens.h"
#include "data/Connection.h"
#include "support/ProgramFolder.h"

namespace coretest {

inline const QString kUser = QStringLiteral("01");
inline const QString kCashier = QStringLiteral("ADMIN");
// The sales screen the drafts are on: a held sale it recalls is its own.
inline const SaleScreenId kScreen {QStringLiteral("STASIUN-1"), QStringLiteral("LAYAR-1")};

// The screen's heartbeat seen by this computer unchanged for longer than the stale limit: as
// a screen killed, powered off or paused that long leaves it, whatever its clock said.
inline void SeenStopped(const ConnectionPtr& db, const QString& screenToken)
{
    const SaleScreens::ObserverClock seen = SaleScreens::Observer();
    db->exec(QStringLiteral("INSERT OR REPLACE INTO layar_kasir_dilihat (layar, pengamat, detak, sejak) "
                            "SELECT layar, ?, detak, ? FROM layar_kasir WHERE layar = ?"),
             {seen.clock, seen.ms - (SaleScreens::StaleSeconds() + 1) * qint64(1000), screenToken});
}

// Items: A1 small PCS / big PAK of 12; B2 a consignment item of supplier S1; C3 in KG.
inline void AddShop(const ConnectionPtr& db)
{
    db->execScript(QStringLiteral(R"(
INSERT INTO barang (kode, nama, nunit, bunit, konversi, hpp, harga_jual, jumlah_etalase, jumlah_akhir, keluar,
                    konsinyasi, kd_pemasok)
VALUES ('A1', 'SABUN', 'PCS', 'PAK', 12, 1500, 2000, 100, 50, 0, 'n', '-'),
       ('B2', 'KUE BASAH', 'BJ', 'BOX', 10, 5000, 6000, 40, 0, 0, 'y', 'S1'),
       ('C3', 'BERAS', 'KG', 'KARUNG', 25, 10000, 12000, 500, 1000, 0, 'n', '-');
INSERT INTO pemasok (kode, nama) VALUES ('S1', 'PEMASOK KUE');
INSERT INTO pelanggan (kode, nama, batas_kredit, voucher, kode_sales, Status)
VALUES ('CASH', 'TUNAI', 0, 0, '-', 'b'),
       ('C1', 'BUDI', 1000000, 50000, 'SL1', 'b'),
       ('C2', 'SITI', 0, 0, 'SL2', 'b');
)"));
}

inline SaleDraft::Line Line(const QString& kode, const QString& nama, const QString& satuan, double qty, double price,
                            double unitCost, double konversi = 1, bool consignment = false,
                            const QString& supplier = QStringLiteral("-"))
{
    SaleDraft::Line l;
    l.kode = kode;
    l.nama = nama;
    l.satuan = satuan;
    l.qty = qty;
    l.price = price;
    l.konversi = konversi;
    l.total = qty * price;
    l.unitCost = unitCost;
    l.cost = qty * unitCost * konversi;
    l.consignment = consignment;
    l.supplier = supplier;
    return l;
}

// A sale of the given lines to a customer, paid `paid` against the lines' total.
inline SaleDraft Draft(const QString& customer, const QString& name, std::vector<SaleDraft::Line> lines, double paid)
{
    SaleDraft d;
    d.userId = kUser;
    d.cashier = kCashier;
    d.screen = kScreen;
    d.date = QDate(2026, 12, 14);
    d.dueDate = QDate(2026, 12, 14);
    d.time = QTime(9, 30, 15);
    d.customerCode = customer;
    d.customerName = name;
    d.lines = std::move(lines);
    double total = 0;
    for (const auto& l : d.lines) total += l.total;
    d.payment.saleTotal = total;
    d.payment.due = total;
    d.payment.paid = paid;
    d.payment.change = paid - total;
    return d;
}

// The payment worked out again, as the panel does, after a test set the VAT, the discount,
// the voucher or the amount paid: the due, the change and the total discount.
inline void WorkOutPayment(SaleDraft& d)
{
    SaleDraft::Payment& p = d.payment;
    double lineDiscounts = 0;
    for (const auto& l : d.lines) lineDiscounts += l.qty * l.price - l.total;
    p.due = p.saleTotal + p.vat - p.globalDiscount - p.voucher;
    p.change = p.paid - p.due;
    p.totalDiscount = lineDiscounts + p.globalDiscount;
}

// The figures the screen shows beside a draft's lines when it holds them: their total
// and VAT, the customer's credit boxes empty, the editors on the row after the last line.
inline HeldFigures Shown(const SaleDraft& d)
{
    return {0, 0, d.payment.saleTotal, d.payment.vat, int(d.lines.size()) + 1, {}};
}

inline HoldResult HoldAsShown(const ConnectionPtr& db, const SaleDraft& d)
{
    return HeldSaleStore::Hold(db, d, Shown(d));
}

// Every table of the database (but those named in `leftOut`), every row, every value with
// its type: two dumps are equal only when nothing at all changed.
inline QString DumpAll(const ConnectionPtr& db, const QStringList& leftOut = {})
{
    QString out;
    std::vector<QString> tables;
    {
        Statement st(*db,
                     QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                    "AND name NOT LIKE 'sqlite_stat%' ORDER BY name"));
        while (st.step()) tables.push_back(Connection::columnValue(st.get(), 0).toString());
    }
    for (const QString& t : tables) {
        if (leftOut.contains(t, Qt::CaseInsensitive)) continue;
        out += QStringLiteral("## ") + t + QLatin1Char('\n');
        Statement st(*db, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t));
        while (st.step()) {
            const int n = sqlite3_column_count(st.get());
            for (int i = 0; i < n; ++i) {
                const QVariant v = Connection::columnValue(st.get(), i);
                out += v.isNull() ? QStringLiteral("NULL") : QStringLiteral("%1:%2").arg(v.typeName(), v.toString());
                out += QLatin1Char('|');
            }
            out += QLatin1Char('\n');
        }
    }
    return out;
}

// The checks of a kill loop read while its workers commit. In rollback mode a reader and a
// committing writer exclude each other, and a killed writer's journal is rolled back only
// once no other process holds the file, so with ten workers under a sanitizer a check may
// wait past the program's few seconds and would fail with "database is locked". The
// workers' commits wait on the same readers: the check's snapshot and every worker just
// started, whose first read (page 1 decrypted, the key derived) keeps the file's read lock
// for seconds under a sanitizer on a loaded machine; a saver's commit then gives up and
// the worker ends. For the life of this object the connections its process opens wait as
// long as the hang bound instead; the program's timeout is put back after. Held by a
// fixture, it is made before the fixture's SetUp opens the program's connection; a worker
// makes it before it connects.
struct WaitForTheFile {
    WaitForTheFile() : kept(Connection::busyTimeoutMs()) { Connection::setBusyTimeoutMs(kHangMs); }
    ~WaitForTheFile() { Connection::setBusyTimeoutMs(kept); }
    WaitForTheFile(const WaitForTheFile&) = delete;
    WaitForTheFile& operator=(const WaitForTheFile&) = delete;
    const int kept;
};

// A read of several statements on one snapshot while other processes write: BEGIN now,
// COMMIT when it goes out of scope.
struct SnapshotRead {
    explicit SnapshotRead(ConnectionPtr c) : db(std::move(c)) { db->exec("BEGIN"); }
    ~SnapshotRead() { db->exec("COMMIT"); }
    ConnectionPtr db;
};

// A "SELECT key, count(*) ... GROUP BY 1" read into a map.
inline std::map<QString, int> CountsByKey(const ConnectionPtr& db, const char* sql)
{
    std::map<QString, int> out;
    Statement st(*db, QString::fromLatin1(sql));
    while (st.step())
        out[Connection::columnValue(st.get(), 0).toString()] = Connection::columnValue(st.get(), 1).toInt();
    return out;
}

}  // namespace coretest
