#include "core/SaleStore.h"

#include <QLoggingCategory>
#include <cmath>

#include "core/DocumentNumbers.h"
#include "core/HeldSaleStore.h"
#include "core/Payment.h"
#include "core/ReturnOfSale.h"
#include "core/SaleLineCheck.h"
#include "core/StatementHelpers.h"
#include "core/StockLedger.h"
#include "data/SaveLock.h"
#include "platform/Clock.h"
#include "platform/NumberFormat.h"

#include "platform/Log.h"

namespace {

const QString kCustomerRow = QStringLiteral("(SELECT rowid FROM pelanggan WHERE kode = ? ORDER BY rowid LIMIT 1)");

// Two decimals, halves away from zero, as the named format "standard" gives them.
double twoDecimals(double v) { return RoundAsStandard(v); }

SaleSaveResult refuse(SaleSaveFailure failure, const QString& text, const QString& title = QString(),
                      bool warning = false)
{
    SaleSaveResult r;
    r.failure = failure;
    r.message = {text, title, warning};
    if (failure == SaleSaveFailure::Database)
        qCWarning(lcCore) << "sale save failed, rolled back:" << text;
    else
        qCInfo(lcCore) << "sale not saved:" << text;
    return r;
}

std::optional<SaleSaveResult> invalid(const QString& what)
{
    return refuse(SaleSaveFailure::Invalid, QStringLiteral("Data penjualan tidak dapat disimpan: ") + what,
                  QStringLiteral("Pesan"));
}

SaleSaveResult missingItem(const QString& kode)
{
    return refuse(SaleSaveFailure::MissingItem,
                  QStringLiteral("Data barang dengan kode : %1 tidak ditemukan!").arg(kode), SaleStore::FailureTitle(),
                  true);
}

bool finite(double v) { return std::isfinite(v); }

// An amount as its cents: what the store checked, without the residue of binary sums.
double cents(double v) { return Money::FromDouble(v).toDouble(); }

// A receivable will be booked: a shortfall, or a positive change the cashier lets pay
// the customer's receivables.
bool mayBookReceivable(const SaleDraft& d, SaleSaveKind kind)
{
    if (kind == SaleSaveKind::Cash) return false;
    return d.payment.change < 0 || (d.payment.change > 0 && d.payment.changePaysReceivables);
}

// Checks that need no database: what no column can take, and the save's own refusals.
std::optional<SaleSaveResult> validate(const SaleDraft& d, SaleSaveKind kind)
{
    const SaleDraft::Payment& p = d.payment;
    for (double v :
         {p.paid, p.change, p.due, p.saleTotal, p.vat, p.totalDiscount, p.globalDiscount, p.voucher, p.instalments})
        if (!finite(v)) return invalid(QStringLiteral("jumlah pembayaran bukan angka"));
    for (size_t i = 0; i < d.lines.size(); ++i) {
        const SaleDraft::Line& l = d.lines[i];
        for (double v : {l.qty, l.konversi.value_or(1), l.price, l.discountPercent, l.total, l.cost, l.unitCost, l.vat})
            if (!finite(v)) return invalid(QStringLiteral("baris %1 berisi angka yang tidak valid").arg(i + 1));
        if (l.kode.trimmed().isEmpty()) return invalid(QStringLiteral("baris %1 tanpa kode barang").arg(i + 1));
    }
    if (d.lines.empty()) return invalid(QStringLiteral("tidak ada barang"));
    if (!d.returnOf.isEmpty() && !d.isReturn) return invalid(QStringLiteral("penjualan bukan retur"));
    if (SaleStore::NegativeDueRefused(d)) return refuse(SaleSaveFailure::NegativeDue, SaleStore::NegativeDueMessage());
    if (SaleStore::NegativePaidRefused(d))
        return refuse(SaleSaveFailure::NegativePaid, SaleStore::PaidRefusalMessage(p.paid, p.due));
    if (!d.date.isValid() || !d.dueDate.isValid() || !d.time.isValid())
        return invalid(QStringLiteral("tanggal atau jam tidak valid"));
    if (d.AllocateNumberOnSave ? d.userId.isEmpty() : d.number.trimmed().isEmpty())
        return invalid(QStringLiteral("nomor transaksi tidak dapat dibuat"));

    if (kind == SaleSaveKind::Cash) {
        if (p.change < 0)
            return refuse(SaleSaveFailure::NotPaidInFull, QStringLiteral(" Maaf, Pembayaran harus lunas "));
        if (p.saleTotal == 0 || d.customerName.isEmpty() || d.customerCode.isEmpty())
            return refuse(SaleSaveFailure::Invalid, QStringLiteral("Maaf, masih ada data yang belum diisi!"),
                          QStringLiteral("Pesan"));
    } else {
        if (kind == SaleSaveKind::Registered && p.change < 0
            && (p.saleTotal == 0 || d.customerName.isEmpty() || d.customerCode.isEmpty()))
            return refuse(SaleSaveFailure::Invalid, QStringLiteral("Maaf, data nama pelanggan belum diisi!"),
                          QStringLiteral("Pesan"));
        if (d.customerCode.isEmpty()) return invalid(QStringLiteral("kode pelanggan kosong"));
    }
    // The cash save books no voucher movement: a voucher part there would be a discount
    // nothing records, or a return's voucher credited to nobody.
    if (kind == SaleSaveKind::Cash && std::round(p.voucher * 100) != 0)
        return refuse(SaleSaveFailure::Invalid, SaleStore::VoucherWithoutCustomerMessage(), QStringLiteral("Pesan"));
    if (mayBookReceivable(d, kind) && (p.instalments < 1 || p.instalments != std::floor(p.instalments)))
        return refuse(SaleSaveFailure::Invalid, QStringLiteral("Lama angsuran harus bilangan bulat, minimal 1!"),
                      QStringLiteral("Pesan"));
    return std::nullopt;
}

struct PaymentTexts {
    QString cara_bayar, keterangan, keterangan2;
};

PaymentTexts paymentTexts(const SaleDraft::Payment& p, SaleSaveKind kind)
{
    switch (p.kind) {
    case PaymentKind::Cash:
        // The cash save knows no "Hutang": a walk-in sale is paid in full.
        if (kind != SaleSaveKind::Cash && p.paid == 0)
            return {QStringLiteral("Hutang"), QStringLiteral("Hutang"), QString()};
        return {QStringLiteral("Kas"), QStringLiteral("Kas"), QString()};
    // A card's number is never kept whole: what is stored is what every paper prints.
    case PaymentKind::Debit:
        return {QStringLiteral("Debit"), p.cardName, MaskedCardNumber(p.cardNumber)};
    case PaymentKind::Credit:
        return {QStringLiteral("Kredit"), p.cardName, MaskedCardNumber(p.cardNumber)};
    case PaymentKind::Other:
        break;
    }
    return {QStringLiteral("Lain-lain"), p.note, QString()};
}

// The receivable row and its movement: amount > 0 a shortfall the customer owes, < 0 a
// change that lowers the customer's open receivables.
QString postReceivable(const ConnectionPtr& conn, const SaleDraft& d, const QString& customerName,
                       const QString& number, double amount, const QDate& today)
{
    const QString nomor = DocumentNumbers::TakeReceivableNumber(conn, d.userId, today);
    const QString keterangan = QStringLiteral("Penjualan ") + number + QLatin1Char(' ') + customerName;
    Exec(conn,
         QStringLiteral("INSERT INTO piutang (nomor, kode_pelanggan, no_ref, nama_pelanggan, jatuh_tempo, debet, "
                        "kredit, sisa, tanggal, angs, angs_ke, nilai_pot, keterangan, Status) "
                        "VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 1, ?, ?, 'b')"),
         {nomor, d.customerCode, number, customerName, d.dueDate, amount, amount, d.date,
          qlonglong(d.payment.instalments), amount / d.payment.instalments, keterangan});
    Exec(conn,
         QStringLiteral("INSERT INTO dtrpiutang (nomor, kode_pelanggan, nama_pelanggan, no_ref, keterangan, "
                        "debet, tanggal) VALUES (?, ?, ?, ?, ?, ?, ?)"),
         {nomor, d.customerCode, customerName, number, keterangan, amount, d.date});
    return nomor;
}

}  // namespace

QString SaleStore::FailureTitle()
{
    return QStringLiteral("Penyimpanan tidak berhasil ... ,Tulis pesan dibawah ini !!");
}

QString SaleStore::NegativeDueMessage() { return QStringLiteral(" Maaf, Total Transaksi tidak boleh minus "); }

QString SaleStore::NegativePaidMessage() { return QStringLiteral(" Maaf, Jumlah Bayar tidak boleh minus "); }

QString SaleStore::RefundOverDueMessage()
{
    return QStringLiteral(" Maaf, Jumlah Bayar tidak boleh melebihi Total Transaksi retur ");
}

QString SaleStore::VoucherWithoutCustomerMessage()
{
    return QStringLiteral("Maaf, voucher hanya untuk pelanggan terdaftar, simpan dengan nama pelanggan!");
}

QString SaleStore::RefundBeforeReceivableMessage(const QString& sale, double receivable)
{
    return QStringLiteral("Maaf, retur transaksi %1 harus melunasi piutangnya %2 lebih dulu!")
        .arg(sale, FormatStandard(receivable));
}

QString SaleStore::RefundOverSaleMessage(double refund, const QString& sale, double left)
{
    return QStringLiteral("Maaf, uang retur %1 melebihi sisa uang yang diterima transaksi %2 (%3)!")
        .arg(FormatStandard(refund), sale, FormatStandard(left));
}

QString SaleStore::PaidRefusalMessage(double paid, double due)
{
    return paid < 0 && due < 0 ? RefundOverDueMessage() : NegativePaidMessage();
}

QString SaleStore::ChangeOverReceivablesMessage()
{
    return QStringLiteral(
        "Maaf, Jumlah kembalian tidak boleh melebihi jumlah piutang . Kembaliannya harap dihitung secara manual ! ");
}

SaleSaveResult SaleStore::Save(const ConnectionPtr& conn, const SaleDraft& d, SaleSaveKind kind)
{
    if (auto refused = validate(d, kind)) return *refused;
    const bool registered = kind != SaleSaveKind::Cash;
    const SaleDraft::Payment& p = d.payment;
    const QDate today = Clock::instance().today();
    try {
        SaveLockTransaction lock(conn);
        if (!lock)
            return refuse(SaleSaveFailure::LockTaken, SaveLockTransaction::BusyWarning(),
                          SaveLockTransaction::BusyTitle(), true);
        // A recalled sale is stored only while it is still this screen's: taken back
        // meanwhile, it is listed or on another screen, where it may be stored too.
        if (!d.recalled.isEmpty() && !HeldSaleStore::StillClaimed(conn, d.recalled, d.screen))
            return refuse(SaleSaveFailure::ClaimLost, HeldSaleStore::ClaimLostMessage());
        // The whole document worked out again from its lines, against the item master as it
        // is now, whatever built the sale.
        if (const auto fault = SaleLineCheck::CheckSale(conn, d)) {
            if (fault->kind == SaleLineFault::Kind::UnknownItem) return missingItem(fault->kode);
            const SaleSaveFailure failure = fault->kind == SaleLineFault::Kind::ReturnOverSale
                ? SaleSaveFailure::ReturnOverSale
                : fault->kind == SaleLineFault::Kind::NotTheSale ? SaleSaveFailure::ReturnNotTheSale
                                                                 : SaleSaveFailure::LineNotWhole;
            return refuse(failure, fault->text, QStringLiteral("Pesan"));
        }
        // A return of a stored sale gives its money back as the sale took it.
        std::optional<ReturnOfSale> terms;
        if (!d.returnOf.isEmpty()) terms = ReturnOfSale::Read(conn, d.returnOf);

        // The customer as it stands now, not as the screen read it.
        const auto customer = FirstRow(
            conn,
            QStringLiteral("SELECT rowid, kode_sales, batas_kredit, voucher, nama FROM pelanggan WHERE rowid = %1")
                .arg(kCustomerRow),
            {d.customerCode});
        if (!customer)
            return refuse(SaleSaveFailure::MissingCustomer,
                          QStringLiteral("Data pelanggan dengan kode : %1 tidak ditemukan!").arg(d.customerCode),
                          FailureTitle(), true);
        const QVariant customerRow = customer->at(0);
        // The sale is stored under the customer's own name, whatever name the draft carried.
        const QString customerName = customer->at(4).toString();
        const double open = ColumnNumber(Scalar(
            conn,
            QStringLiteral("SELECT COALESCE(SUM(sisa), 0) FROM piutang WHERE kode_pelanggan = ? AND Status = 'b'"),
            {d.customerCode}));
        // The screen weighed the change against the receivables it showed; another station
        // may have lowered them since. Compared in whole cents, as the amounts are kept.
        if (registered && p.changePaysReceivables && p.change > 0
            && std::round(p.change * 100) > std::round(open * 100))
            return refuse(SaleSaveFailure::ChangeOverReceivables, SaleStore::ChangeOverReceivablesMessage());
        if (registered && ColumnNumber(customer->at(2)) < open - p.change)
            return refuse(SaleSaveFailure::CreditLimit,
                          QStringLiteral("Maaf, jumlah piutang melebihi batas kredit ! "));

        std::optional<double> voucherAfter;
        if (registered && p.voucher != 0) {
            const double balance = ColumnNumber(customer->at(3));
            // A return gives voucher back: only a voucher spent can go over the balance.
            if (p.voucher > 0 && balance - p.voucher < 0 && Payment::VoucherLimitLock(conn))
                return refuse(SaleSaveFailure::VoucherOverLimit, QStringLiteral(" Over Limit ! "));
            voucherAfter = balance - p.voucher;
        }

        SaleSaveResult r;
        r.openReceivablesBefore = open;
        if (d.AllocateNumberOnSave) {
            r.number = DocumentNumbers::TakeSaleNumber(conn, d.userId, today);
        } else {
            r.number = d.number;
            if (Scalar(conn, QStringLiteral("SELECT 1 FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ? LIMIT 1"), {r.number})
                    .isValid())
                return refuse(SaleSaveFailure::NumberInUse,
                              QStringLiteral("Nomor transaksi %1 sudah dipakai!").arg(r.number), FailureTitle(), true);
        }
        Exec(conn, QStringLiteral("UPDATE pelanggan SET Status = 'p' WHERE rowid = ?"), {customerRow});

        // A refund first settles what the returned sale still owes, as a change that pays
        // receivables books it, whatever the cashier was asked: only the rest leaves the drawer.
        const ReturnOfSale::Refund refund
            = terms && p.due < 0 ? terms->refundOf(-Money::FromDouble(p.due)) : ReturnOfSale::Refund {};
        const double settles = refund.settles.toDouble();
        if (refund.settles > Money() && Money::FromDouble(p.change) < refund.settles)
            return refuse(SaleSaveFailure::RefundOverSale,
                          SaleStore::RefundBeforeReceivableMessage(d.returnOf, settles));

        // The amount paid, unless change goes back to the customer: then the amount due.
        if (p.change <= 0) {
            r.pembayaran = p.paid;
        } else if (registered && p.changePaysReceivables && open > 0) {
            r.pembayaran = p.paid;
            r.changePaidReceivables = true;
            r.receivable = -p.change;
        } else if (refund.settles > Money()) {
            r.pembayaran = (Money::FromDouble(p.due) + refund.settles).toDouble();
            r.changePaidReceivables = true;
            r.receivable = -settles;
        } else {
            r.pembayaran = p.due;
        }
        // Never more money out than the sale took less what its earlier returns paid out.
        // Every amount of the header to the cent, as it is checked: no residue is stored.
        r.pembayaran = Money::FromDouble(r.pembayaran).toDouble();
        if (terms && -Money::FromDouble(r.pembayaran) > terms->moneyLeft())
            return refuse(SaleSaveFailure::RefundOverSale,
                          SaleStore::RefundOverSaleMessage(-r.pembayaran, d.returnOf, terms->moneyLeft().toDouble()));
        if (r.changePaidReceivables)
            r.receivableNumber = postReceivable(conn, d, customerName, r.number, r.receivable, today);

        // A return pays back the way its sale was paid: a card's or another means' refund is
        // booked in that kind, so the closing takes it from that column, not from the drawer.
        const PaymentTexts texts = terms && terms->paidByMeans()
            ? PaymentTexts {terms->caraBayar, terms->keterangan, terms->keterangan2}
            : paymentTexts(p, kind);
        // A return names the sale it returns; a sale names none.
        const QVariant returnOf = d.returnOf.isEmpty() ? QVariant() : QVariant(d.returnOf);
        // How the document charged VAT: a return as its sale did, a sale as the settings say.
        const SaleVat vatRule = terms ? terms->vat : SaleVatUnder(VatSettings::Load(conn));
        // What each line taken back takes of its sold line: its discount is stored as that
        // share, so the line's returns add up to the line.
        const std::vector<std::optional<ReturnOfSale::Figures>> parts
            = terms ? terms->partsFor(d.lines) : std::vector<std::optional<ReturnOfSale::Figures>>(d.lines.size());
        Exec(conn,
             QStringLiteral("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, TGL_TRANSAKSI, dibayar, kembali, pembayaran, "
                            "nilaidiscglobal, kembalidisc, voucher, total, ppn, kd_pelanggan, pelanggan, waktu, "
                            "KD_KASIR, KD_SALES, Status, Closing, hpp, cara_bayar, keterangan, keterangan2, "
                            "retur_dari, cara_ppn) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'b', 'b', ?, ?, ?, ?, ?, ?)"),
             {r.number,
              d.date,
              cents(p.paid),
              cents(p.change),
              r.pembayaran,
              cents(p.totalDiscount),
              cents(p.globalDiscount),
              cents(p.voucher),
              cents(p.due),
              cents(p.vat),
              d.customerCode,
              customerName,
              d.time,
              d.cashier,
              customer->at(1),
              d.totalCost(),
              texts.cara_bayar,
              texts.keterangan,
              texts.keterangan2,
              returnOf,
              SaleVatText(vatRule)});

        for (size_t i = 0; i < d.lines.size(); ++i) {
            const SaleDraft::Line& l = d.lines[i];
            const auto stock = StockLedger::TakeFromShelf(conn, l.kode, l.satuan, l.qty);
            if (!stock) return missingItem(l.kode);
            const std::optional<ReturnOfSale::Figures>& part = parts[i];
            const double discount = part ? (-part->discount).toDouble() : l.qty * l.price * (l.discountPercent / 100);
            const QVariant soldLine = part ? QVariant(l.soldLine) : QVariant();
            Exec(conn,
                 QStringLiteral("INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, HARGA_BARANG, discount, "
                                "jumlah_barang, satuan, hpp, waktu, sisa, ppn, konsinyasi, kd_pemasok, Status, "
                                "retur_baris) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'b', ?)"),
                 {r.number, l.kode, l.nama, l.price, discount, l.qty, l.satuan,
                  part ? (-part->cost).toDouble() : l.cost, d.time, stock->total,
                  part ? (-part->vat).toDouble() : l.vat, l.consignment ? QStringLiteral("y") : QStringLiteral("n"),
                  l.supplier, soldLine});
            ++r.lines;
            if (!l.consignment) continue;
            const QString payable = DocumentNumbers::TakePayableNumber(conn, d.userId, today);
            const QString supplierName
                = Scalar(conn, QStringLiteral("SELECT nama FROM pemasok WHERE kode = ? ORDER BY rowid LIMIT 1"),
                         {l.supplier})
                      .toString();
            const QString sisaText = GeneralNumberText(stock->shelf);
            const QString movementText
                = l.nama + QStringLiteral(" x") + GeneralNumberText(l.qty) + QStringLiteral("- Sisa ") + sisaText;
            const QString payableText = kind == SaleSaveKind::Registered
                ? l.nama + QStringLiteral(" x") + GeneralNumberText(l.qty) + QStringLiteral(" & Sisa ") + sisaText
                : movementText;
            const double kredit = twoDecimals(l.cost);
            Exec(conn,
                 QStringLiteral("INSERT INTO hutang (nomor, tanggal, no_ref, kode_pemasok, nama_pemasok, keterangan, "
                                "kredit, sisa, jatuh_tempo, Status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'b')"),
                 {payable, d.date, r.number, l.supplier, supplierName, payableText, kredit, kredit, d.dueDate});
            Exec(conn,
                 QStringLiteral("INSERT INTO dtrhutang (nomor, tanggal, kode_pemasok, nama_pemasok, no_ref, "
                                "keterangan, kredit) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {payable, d.date, l.supplier, supplierName, r.number, movementText, kredit});
            r.payableNumbers.push_back(payable);
        }

        if (registered && p.change < 0) {
            r.receivable = -p.change;
            r.receivableNumber = postReceivable(conn, d, customerName, r.number, r.receivable, today);
        }
        if (voucherAfter) {
            Exec(conn, QStringLiteral("UPDATE pelanggan SET voucher = ? WHERE rowid = ?"),
                 {*voucherAfter, customerRow});
            Exec(conn,
                 QStringLiteral("INSERT INTO voucher (nomor, tanggal, kode_pelanggan, nama_pelanggan, ket, Mutasi, "
                                "sisa) VALUES (?, ?, ?, ?, 'Penjualan', ?, ?)"),
                 {r.number, d.date, d.customerCode, customerName, -p.voucher, *voucherAfter});
            r.voucherBalance = voucherAfter;
        }
        // The screen's journal holds only the sale on it; another screen's rows, under the
        // same cashier or not, are that screen's sale.
        Exec(conn, QStringLiteral("UPDATE dpenjualan_temp SET simpan = 's' WHERE layar = ?"), {d.screen.token});
        // A recalled held sale is stored now: its held rows go with this commit.
        HeldSaleStore::ReleaseClaims(conn, d.screen);

        lock.commit();
        qCInfo(lcCore) << "sale saved:" << r.number << r.lines << "lines";
        return r;
    } catch (const DbError& e) {
        return refuse(SaleSaveFailure::Database, e.message(), FailureTitle(), true);
    }
}
