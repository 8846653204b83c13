#include "core/HeldSaleStore.h"

#include <QHash>
#include <cmath>

#include "core/CustomerLookup.h"
#include "core/DocumentNumbers.h"
#include "core/LineMasterFacts.h"
#include "core/SaleGrid.h"
#include "core/SaleJournalStore.h"
#include "core/SaleLineCheck.h"
#include "core/SaleScreens.h"
#include "core/StatementHelpers.h"
#include "core/StockCheck.h"
#include "data/SaveLock.h"
#include "data/Transaction.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace {

QString flag(bool on) { return on ? QStringLiteral("y") : QStringLiteral("n"); }

template <class R>
R refuse(HeldSaleFailure failure, const QString& text, const QString& title = QString(), bool warning = false)
{
    R r;
    r.failure = failure;
    r.message = {text, title, warning};
    if (failure == HeldSaleFailure::Database)
        qCWarning(lcCore) << "held sale: rolled back:" << text;
    else
        qCInfo(lcCore) << "held sale: refused:" << text;
    return r;
}

HoldResult invalid(const QString& what)
{
    return refuse<HoldResult>(HeldSaleFailure::Invalid, QStringLiteral("Data penjualan tidak dapat disimpan: ") + what,
                              QStringLiteral("Pesan"));
}

// What no column can take, checked before the lock.
std::optional<HoldResult> validate(const SaleDraft& d, const HeldFigures& f)
{
    for (double v : {f.receivables, f.creditLimit, f.total, f.vat, f.returnTerms.discount, f.returnTerms.voucher})
        if (!std::isfinite(v)) return invalid(QStringLiteral("jumlah bukan angka"));
    if (d.lines.empty()) return invalid(QStringLiteral("tidak ada barang"));
    if (d.lines.size() > size_t(SaleGrid::kLastLine))
        return invalid(QStringLiteral("lebih dari %1 baris").arg(SaleGrid::kLastLine));
    for (size_t i = 0; i < d.lines.size(); ++i) {
        const SaleDraft::Line& l = d.lines[i];
        for (double v : {l.qty, l.price, l.discountPercent, l.total, l.cost, l.unitCost, l.vat})
            if (!std::isfinite(v)) return invalid(QStringLiteral("baris %1 berisi angka yang tidak valid").arg(i + 1));
        if (l.kode.trimmed().isEmpty()) return invalid(QStringLiteral("baris %1 tanpa kode barang").arg(i + 1));
    }
    if (!d.date.isValid() || !d.time.isValid()) return invalid(QStringLiteral("tanggal atau jam tidak valid"));
    if (d.userId.isEmpty()) return invalid(QStringLiteral("nomor transaksi tidak dapat dibuat"));
    if (d.customerCode.trimmed().isEmpty())
        return refuse<HoldResult>(HeldSaleFailure::NoCustomer, HeldSaleStore::NoCustomerMessage(),
                                  QStringLiteral("Pesan"));
    return std::nullopt;
}

const QString kLineColumns = QStringLiteral(
    "ID, kode, nama, jumlah_barang, satuan, HARGA_BARANG, discount, total, hpp, ppn, hppsatuan, ppnsatuan, "
    "konsinyasi, kd_pemasok, retur_baris");

struct HeldLine {
    qlonglong id = 0;
    SaleDraft::Line line;
};

std::vector<HeldLine> readLines(const ConnectionPtr& conn, const QString& number)
{
    Statement st(
        *conn,
        QStringLiteral("SELECT %1 FROM TDL_DETAILTRANSAKSIPEND WHERE KD_TRANSAKSI = ? ORDER BY ID").arg(kLineColumns),
        Statement::Reuse);
    st.bind({number});
    std::vector<HeldLine> out;
    auto col = [&](int i) { return Connection::columnValue(st.get(), i); };
    while (st.step()) {
        HeldLine h;
        h.id = col(0).toLongLong();
        SaleDraft::Line& l = h.line;
        l.kode = col(1).toString();
        l.nama = col(2).toString();
        l.qty = ColumnNumber(col(3));
        l.satuan = col(4).toString();
        l.price = ColumnNumber(col(5));
        l.discountPercent = ColumnNumber(col(6));
        l.total = ColumnNumber(col(7));
        l.cost = ColumnNumber(col(8));
        l.vatFlag = col(9).toString() == QLatin1String("y");
        l.unitCost = ColumnNumber(col(10));
        l.vat = ColumnNumber(col(11));
        l.consignment = col(12).toString() == QLatin1String("y");
        l.supplier = col(13).toString();
        l.soldLine = col(14).isNull() ? 0 : col(14).toInt();
        out.push_back(std::move(h));
    }
    return out;
}

}  // namespace

ReturnShare ClaimResult::returnShare() const
{
    if (!returnTerms.isReturn()) return {};
    // A held return of no stored sale: its lines' value as typed.
    Money value;
    for (const SaleDraft::Line& l : lines) value -= ReturnShare::LineValue(l.qty, l.price, l.discountPercent);
    ReturnShare share;
    share.discount = -Money::FromDouble(returnTerms.discount);
    share.voucher = -Money::FromDouble(returnTerms.voucher);
    share.amount = value;
    return share;
}

SaleGrid::Line ClaimResult::gridLine(size_t i) const
{
    const SaleDraft::Line& h = lines.at(i);
    SaleGrid::Line l;
    l.kode = h.kode;
    l.nama = h.nama;
    l.qty = h.qty;
    l.satuan = h.satuan;
    l.price = h.price;
    l.discountPercent = h.discountPercent;
    l.total = h.total;
    l.cost = h.cost;
    l.vatFlag = h.vatFlag ? QStringLiteral("y") : QStringLiteral("n");
    l.unitCost = h.unitCost;
    l.vat = h.vat;
    l.consignment = h.consignment ? QStringLiteral("y") : QStringLiteral("n");
    l.supplier = h.supplier;
    l.soldLine = h.soldLine;
    return l;
}

QString HeldSaleStore::NoCustomerMessage() { return QStringLiteral("Silahkan pilih nama pelanggan Anda dahulu"); }

QString HeldSaleStore::GoneMessage() { return QStringLiteral(" Maaf, transaksi Pending tersebut sudah tidak ada ..."); }

QString HeldSaleStore::ClaimLostMessage()
{
    return QStringLiteral("Transaksi ini sudah diambil kembali di kasir lain");
}

QString HeldSaleStore::OverStockMessage(const QString& kode, const QString& nama)
{
    return QStringLiteral("Maaf, jumlah penjualan '") + kode + QStringLiteral("' '") + nama
        + QStringLiteral("' melebihi stok yang ada!");
}

HoldResult HeldSaleStore::Hold(const ConnectionPtr& conn, const SaleDraft& d, const HeldFigures& f)
{
    if (auto refused = validate(d, f)) return *refused;
    try {
        SaveLockTransaction lock(conn);
        if (!lock)
            return refuse<HoldResult>(HeldSaleFailure::LockTaken, SaveLockTransaction::BusyWarning(),
                                      SaveLockTransaction::BusyTitle(), true);
        // The customer as it stands now: a row deleted elsewhere is named, not skipped.
        const auto customer = FirstRow(
            conn, QStringLiteral("SELECT rowid, kode_sales FROM pelanggan WHERE kode = ? ORDER BY rowid LIMIT 1"),
            {d.customerCode});
        if (!customer)
            return refuse<HoldResult>(
                HeldSaleFailure::MissingCustomer,
                QStringLiteral("Data pelanggan dengan kode : %1 tidak ditemukan!").arg(d.customerCode),
                SaleStore::FailureTitle(), true);
        // A recalled sale is held again only while it is still this screen's: taken back
        // meanwhile, it is listed or on another screen, and a second copy would sell it twice.
        if (!d.recalled.isEmpty() && !StillClaimed(conn, d.recalled, d.screen))
            return refuse<HoldResult>(HeldSaleFailure::ClaimLost, ClaimLostMessage());
        // Every line whole against the item master as it is now, and the held total and VAT
        // what its lines give: a recall brings back exactly what can be sold.
        // A held return is checked as its save will be: of a stored sale that is no return, of
        // its customer, taking back only what that sale left, for exactly its share.
        SaleDraft held = d;
        held.isReturn = held.isReturn || f.returnTerms.isReturn();
        if (const auto fault
            = SaleLineCheck::CheckHeldReturn(conn, held, f.total, f.vat, f.returnTerms.discount, f.returnTerms.voucher))
            return refuse<HoldResult>(HeldSaleFailure::LineNotWhole, fault->text, QStringLiteral("Pesan"));
        Exec(conn, QStringLiteral("UPDATE pelanggan SET Status = 'p' WHERE rowid = ?"), {customer->at(0)});
        // A recalled sale held again leaves its old held rows for the new ones.
        ReleaseClaims(conn, d.screen);

        HoldResult r;
        // Every hold keeps a number of its own, also for a sale recalled before.
        r.number = DocumentNumbers::TakeSaleNumber(conn, d.userId, Clock::instance().today());
        const ReturnTerms& ret = f.returnTerms;
        Exec(conn,
             QStringLiteral("INSERT INTO TBL_TRANSAKSIPEND (KD_TRANSAKSI, TGL_TRANSAKSI, piutang, kembali, "
                            "batas_kredit, baris, jumlah, total, kd_pelanggan, pelanggan, ppn, waktu, KD_KASIR, "
                            "KD_SALES, Status, retur, retur_diskon, retur_voucher, retur_dari) "
                            "VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'b', ?, ?, ?, ?)"),
             {r.number, d.date, f.receivables, f.creditLimit, f.currentRow, qlonglong(d.lines.size()), f.total,
              d.customerCode, d.customerName, f.vat, d.time, d.cashier, customer->at(1),
              ret.kind ? QVariant(*ret.kind) : QVariant(), ret.discount, ret.voucher,
              d.returnOf.isEmpty() ? QVariant() : QVariant(d.returnOf)});
        for (const SaleDraft::Line& l : d.lines)
            Exec(conn,
                 QStringLiteral("INSERT INTO TDL_DETAILTRANSAKSIPEND (KD_TRANSAKSI, kode, nama, HARGA_BARANG, "
                                "discount, jumlah_barang, satuan, total, hpp, ppn, hppsatuan, ppnsatuan, konsinyasi, "
                                "kd_pemasok, retur_baris) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {r.number, l.kode, l.nama, l.price, l.discountPercent, l.qty, l.satuan, l.total, l.cost,
                  flag(l.vatFlag), l.unitCost, l.vat, flag(l.consignment), l.supplier,
                  l.soldLine > 0 ? QVariant(l.soldLine) : QVariant()});
        lock.commit();
        qCInfo(lcCore) << "sale held:" << r.number << d.lines.size() << "lines";
        return r;
    } catch (const DbError& e) {
        return refuse<HoldResult>(HeldSaleFailure::Database, e.message(), SaleStore::FailureTitle(), true);
    }
}

std::vector<HeldSaleSummary> HeldSaleStore::List(const ConnectionPtr& conn, const QString& cashier)
{
    Statement st(*conn,
                 QStringLiteral("SELECT KD_TRANSAKSI, KD_KASIR, TGL_TRANSAKSI, total, pelanggan FROM TBL_TRANSAKSIPEND "
                                "WHERE KD_KASIR = ? COLLATE NOCASE AND diambil IS NULL ORDER BY KD_TRANSAKSI"));
    st.bind({cashier});
    std::vector<HeldSaleSummary> out;
    while (st.step()) {
        auto col = [&](int i) { return Connection::columnValue(st.get(), i); };
        out.push_back({col(0).toString(), col(1).toString(), col(2).toDate(), ColumnNumber(col(3)), col(4).toString()});
    }
    return out;
}

ClaimResult HeldSaleStore::Claim(const ConnectionPtr& conn, const QString& number, const QString& cashier,
                                 const SaleScreenId& screen)
{
    // A claim no screen could finish or recover would stay out of every list for good.
    if (screen.isEmpty())
        return refuse<ClaimResult>(HeldSaleFailure::Database,
                                   QStringLiteral("Transaksi Pending gagal diambil:\nlayar kasir tanpa identitas"),
                                   QString(), true);
    try {
        // BEGIN IMMEDIATE: from here until COMMIT no other station writes, so what is read
        // below is what is deleted.
        Transaction tx(conn);
        const auto header
            = FirstRow(conn,
                       QStringLiteral("SELECT rowid, KD_TRANSAKSI, kd_pelanggan, pelanggan, piutang, batas_kredit, "
                                      "retur, retur_diskon, retur_voucher, retur_dari FROM TBL_TRANSAKSIPEND "
                                      "WHERE KD_TRANSAKSI = ? AND diambil IS NULL ORDER BY rowid LIMIT 1"),
                       {number});
        if (!header) return refuse<ClaimResult>(HeldSaleFailure::Gone, GoneMessage());

        ClaimResult r;
        r.number = header->at(1).toString();
        r.customerCode = header->at(2).toString();
        r.customerName = header->at(3).toString();
        r.heldReceivables = ColumnNumber(header->at(4));
        r.heldCreditLimit = ColumnNumber(header->at(5));
        if (!header->at(6).isNull()) r.returnTerms.kind = header->at(6).toString();
        r.returnTerms.discount = ColumnNumber(header->at(7));
        r.returnTerms.voucher = ColumnNumber(header->at(8));
        r.returnOf = header->at(9).toString();

        std::vector<HeldLine> lines = readLines(conn, r.number);
        const QString sellBeyondStock
            = Scalar(conn, QStringLiteral("SELECT Status FROM jumlahakhir ORDER BY rowid LIMIT 1")).toString();
        if (sellBeyondStock != QLatin1String("y")) {
            // Per item: its row, and what its held lines hold in small units.
            QHash<QString, std::optional<StockItem>> items;
            QHash<QString, double> held;
            for (const HeldLine& h : lines) {
                const QString key = h.line.kode.toLower();
                if (!items.contains(key)) items.insert(key, StockItem::Read(conn, h.line.kode));
                if (const auto& item = items[key])
                    held[key] += StockCheck::SmallUnits(*item, h.line.qty, h.line.satuan);
            }
            QHash<QString, bool> droppedItems;
            for (const HeldLine& h : lines) {
                const QString key = h.line.kode.toLower();
                const auto& item = items[key];
                // An item gone or without a shelf figure is not checked; a dropped item's
                // other lines left with it.
                if (!item || !item->jumlah_etalase || droppedItems.contains(key)) continue;
                const double wanted = StockCheck::SmallUnits(*item, h.line.qty, h.line.satuan);
                const double available = *item->jumlah_etalase - held[key] + wanted;
                if (wanted <= available) continue;
                droppedItems.insert(key, true);
                r.dropped.push_back({h.line.kode, h.line.nama});
                Exec(conn, QStringLiteral("DELETE FROM TDL_DETAILTRANSAKSIPEND WHERE KD_TRANSAKSI = ? AND kode = ?"),
                     {r.number, h.line.kode});
            }
            std::erase_if(lines, [&](const HeldLine& h) { return droppedItems.contains(h.line.kode.toLower()); });
        }

        if (!lines.empty()) {
            // The sale comes back as the item master stands now: what was agreed with the
            // customer stays (name, unit, quantity, price, discount), what the store holds a
            // line to (cost, unit cost, VAT flag, consignment, supplier, and the total and VAT
            // that follow) is the master's, so the sale shown and paid is one the store takes.
            // A line whose item or unit is gone comes back as held: the store names it.
            const VatSettings vat = VatSettings::Load(conn);
            QHash<QString, std::optional<ItemMasterRow>> master;
            for (HeldLine& h : lines) {
                if (!master.contains(h.line.kode)) master.insert(h.line.kode, ItemMasterRow::Read(conn, h.line.kode));
                if (const auto& item = master[h.line.kode]) LineMasterFacts::Refresh(h.line, *item, vat);
            }
            // The claim names a running screen: its row is there, renewed, in this commit.
            SaleScreens::Renew(conn, screen, cashier);
            // One screen shows one sale: a sale this screen claimed earlier and did not
            // finish (it now takes this one) goes back to the list.
            ReturnClaims(conn, screen);
            // The held rows stay, marked with the screen, until the claimed sale is saved,
            // held again or cleared there: a screen that dies meanwhile loses nothing.
            if (Exec(conn,
                     QStringLiteral("UPDATE TBL_TRANSAKSIPEND SET diambil = ?, diambil_stasiun = ?, diambil_token = ? "
                                    "WHERE rowid = ? AND diambil IS NULL"),
                     {cashier, screen.station, screen.token, header->at(0)})
                != 1)
                return refuse<ClaimResult>(HeldSaleFailure::Gone, GoneMessage());
            r.lines.reserve(lines.size());
            for (HeldLine& h : lines) r.lines.push_back(std::move(h.line));
            SaleJournalStore::JournalPlacedLines(conn, cashier, screen.token, r.number, r.lines);
            r.unfit = SaleLineCheck::CheckLines(conn, r.lines);
        }

        const auto customer = FirstRow(
            conn, QStringLiteral("SELECT batas_kredit, voucher FROM pelanggan WHERE kode = ? ORDER BY rowid LIMIT 1"),
            {r.customerCode});
        if (customer)
            r.customer = CustomerFigures {ColumnNumber(customer->at(0)), ColumnNumber(customer->at(1)),
                                          CustomerLookup::OpenReceivables(conn, r.customerCode)};
        tx.commit();
        qCInfo(lcCore) << "held sale claimed:" << r.number << r.lines.size() << "lines," << r.dropped.size()
                       << "items over stock";
        return r;
    } catch (const DbError& e) {
        return refuse<ClaimResult>(HeldSaleFailure::Database,
                                   QStringLiteral("Transaksi Pending gagal diambil:\n") + e.message(), QString(), true);
    }
}

namespace {

const QString kThisScreen = QStringLiteral("diambil_stasiun = ? AND diambil_token = ?");
const QString kBackInTheList
    = QStringLiteral("UPDATE TBL_TRANSAKSIPEND SET diambil = NULL, diambil_stasiun = NULL, diambil_token = NULL ");

}  // namespace

int HeldSaleStore::ReleaseClaims(const ConnectionPtr& conn, const SaleScreenId& screen)
{
    if (screen.isEmpty()) return 0;
    Transaction tx(conn);
    Exec(conn,
         QStringLiteral("DELETE FROM TDL_DETAILTRANSAKSIPEND WHERE KD_TRANSAKSI IN "
                        "(SELECT KD_TRANSAKSI FROM TBL_TRANSAKSIPEND WHERE %1)")
             .arg(kThisScreen),
         {screen.station, screen.token});
    const int released = Exec(conn, QStringLiteral("DELETE FROM TBL_TRANSAKSIPEND WHERE %1").arg(kThisScreen),
                              {screen.station, screen.token});
    tx.commit();
    if (released > 0) qCInfo(lcCore) << "recalled held sale finished:" << released;
    return released;
}

int HeldSaleStore::ReturnClaims(const ConnectionPtr& conn, const SaleScreenId& screen)
{
    if (screen.isEmpty()) return 0;
    const int returned
        = Exec(conn, kBackInTheList + QStringLiteral("WHERE ") + kThisScreen, {screen.station, screen.token});
    if (returned > 0) qCInfo(lcCore) << "recalled held sale back in the list:" << returned;
    return returned;
}

int HeldSaleStore::GiveBackUnshown(const ConnectionPtr& conn, const SaleScreenId& screen)
{
    Transaction tx(conn);
    const int returned = ReturnClaims(conn, screen);
    SaleScreens::End(conn, screen);
    tx.commit();
    return returned;
}

bool HeldSaleStore::StillClaimed(const ConnectionPtr& conn, const QString& number, const SaleScreenId& screen)
{
    if (screen.isEmpty() || number.isEmpty()) return false;
    return Scalar(
               conn,
               QStringLiteral("SELECT 1 FROM TBL_TRANSAKSIPEND WHERE KD_TRANSAKSI = ? AND %1 LIMIT 1").arg(kThisScreen),
               {number, screen.station, screen.token})
        .isValid();
}
