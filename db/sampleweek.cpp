// kv_sampleweek: gives the sample shop (built by kv_dbgen) the current sales of its sample
// week, written by the program's own classes exactly as the sales screen, the posting and
// the shift closing write them: sales saved through SaleStore (cash, cards, other means,
// credit sales of registered customers, a change that pays older receivables, vouchers,
// consignment lines), the first day's lines posted to the stock ledger, the second day's
// left for posting, and both cashiers' shifts closed; every user's password is hashed with
// a salt of its own. Dates and times are fixed, so every build makes the same rows (the
// password hashes apart).
//
//   kv_sampleweek FILE [--key KEY]
//
// Exits non-zero with the reason on stderr when anything is refused or fails; the build
// then has no sample database.
#include <QCoreApplication>
#include <QDateTime>
#include <QLoggingCategory>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/Payment.h"
#include "core/SaleStore.h"
#include "core/SaleTotals.h"
#include "core/ShiftClosing.h"
#include "core/StatementHelpers.h"
#include "core/StockLedger.h"
#include "core/UserStore.h"
#include "data/Connection.h"
#include "platform/Clock.h"

namespace {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Buy {
    const char* kode;
    double qty;
};

struct Sale {
    const char* cashier;
    const char* userId;
    QDate date;
    QTime time;
    const char* customer;  // "0000": the walk-in customer, saved by the cash save
    PaymentKind kind;
    std::vector<Buy> buys;
    double paid = -1;  // -1: exactly the amount due
    double voucher = 0;
    bool changePaysReceivables = false;
    int instalments = 1;
    const char* card = "";
    const char* cardNumber = "";
    const char* note = "";
};

class SampleWeek {
public:
    SampleWeek(ConnectionPtr conn, std::shared_ptr<FakeClock> clock)
        : conn_(std::move(conn)), clock_(std::move(clock)), vat_(VatSettings::Load(conn_))
    { }

    QString sell(const Sale& s)
    {
        clock_->set(QDateTime(s.date, s.time));
        // The grid as item entry fills it: tier-1 price of the small unit, the item's
        // cost, VAT flag, consignment flag and supplier.
        std::vector<SaleGrid::Line> grid;
        for (const Buy& b : s.buys) {
            const auto item = FirstRow(conn_,
                                       QStringLiteral("SELECT nama, nunit, harga_jual, hpp, ppn, konsinyasi, "
                                                      "kd_pemasok FROM barang WHERE kode = ?"),
                                       {QString::fromLatin1(b.kode)});
            if (!item) throw Failure(std::string("no item ") + b.kode);
            SaleGrid::Line l;
            l.kode = QString::fromLatin1(b.kode);
            l.nama = item->at(0).toString();
            l.satuan = item->at(1).toString();
            l.qty = b.qty;
            l.price = item->at(2).toDouble();
            l.unitCost = item->at(3).toDouble();
            l.cost = b.qty * l.unitCost;
            l.vatFlag = item->at(4).toString();
            l.consignment = item->at(5).toString();
            l.supplier = item->at(6).toString();
            grid.push_back(l);
        }
        const SaleTotalsResult totals = SaleTotals::htotal(grid, vat_, 0, 0);

        const QString customer = QString::fromLatin1(s.customer);
        const auto row
            = FirstRow(conn_, QStringLiteral("SELECT nama, voucher FROM pelanggan WHERE kode = ?"), {customer});
        if (!row) throw Failure("no customer " + customer.toStdString());
        const double open = Scalar(conn_,
                                   QStringLiteral("SELECT COALESCE(SUM(sisa), 0) FROM piutang "
                                                  "WHERE kode_pelanggan = ? AND Status = 'b'"),
                                   {customer})
                                .toDouble();
        Payment panel;
        panel.Open(totals.txttotal1, open, row->at(1).toDouble(), totals.TotDis);
        panel.setVoucher(s.voucher);
        panel.setPaid(s.paid < 0 ? panel.Due() : s.paid);

        SaleDraft d;
        d.userId = QString::fromLatin1(s.userId);
        d.cashier = QString::fromLatin1(s.cashier);
        d.date = s.date;
        d.dueDate = s.date.addDays(30);
        d.time = s.time;
        d.customerCode = customer;
        d.customerName = row->at(0).toString();
        for (const SaleGrid::Line& g : grid) {
            SaleDraft::Line l;
            l.kode = g.kode;
            l.nama = g.nama;
            l.satuan = g.satuan;
            l.qty = *g.qty;
            l.price = *g.price;
            l.discountPercent = g.discountPercent;
            l.total = g.total;
            l.cost = g.cost;
            l.unitCost = g.unitCost;
            l.vat = g.vat;
            l.vatFlag = g.vatFlag == QLatin1String("y");
            l.consignment = g.consignment == QLatin1String("y");
            l.supplier = g.supplier;
            d.lines.push_back(l);
        }
        d.payment = panel.Draft(s.kind, QString::fromLatin1(s.card), QString::fromLatin1(s.cardNumber),
                                QString::fromLatin1(s.note), s.instalments, totals.txttotal, totals.txtppn);
        d.payment.changePaysReceivables = s.changePaysReceivables;
        const SaleSaveKind save = customer == QLatin1String("0000") ? SaleSaveKind::Cash : SaleSaveKind::Registered;
        const SaleSaveResult r = SaleStore::Save(conn_, d, save);
        if (!r.ok()) throw Failure("sale refused: " + r.message.text.toStdString());
        return r.number;
    }

    void post()
    {
        const PostingReport r = StockLedger::PostSoldLinesToStock(conn_);
        if (r.posted != r.unposted) throw Failure("posting left lines unposted");
    }

    // The cashier counts the drawer short by `short_` against the cash sales.
    void closeShift(const char* cashier, const QDate& date, const QTime& time, double opening, double short_)
    {
        clock_->set(QDateTime(date, time));
        const QString kasir = QString::fromLatin1(cashier);
        const ShiftTotals t = ShiftClosing::Totals(conn_, kasir, date);
        const ShiftClosingResult r = ShiftClosing::Close(conn_, kasir, date, opening, t.jualKas - short_);
        if (!r.closed) throw Failure(std::string("no open sale to close for ") + cashier);
    }

private:
    ConnectionPtr conn_;
    std::shared_ptr<FakeClock> clock_;
    VatSettings vat_;
};

void fill(const ConnectionPtr& conn)
{
    auto clock = std::make_shared<FakeClock>(QDateTime(QDate(2026, 12, 12), QTime(8, 0)));
    Clock::install(clock);
    SampleWeek week(conn, clock);
    const QDate sat(2026, 12, 12), sun(2026, 12, 13);
    using PK = PaymentKind;

    // Saturday, KASIR1: every way of paying, a credit sale, a voucher, consignment lines.
    week.sell({"KASIR1", "02", sat, QTime(8, 5), "0000", PK::Cash, {{"100001", 1}, {"100002", 1}}, 100000});
    week.sell({"KASIR1", "02", sat, QTime(9, 10), "P0001", PK::Cash, {{"100001", 4}, {"100003", 2}}, 0, 0, false, 2});
    week.sell({"KASIR1",
               "02",
               sat,
               QTime(10, 30),
               "0000",
               PK::Debit,
               {{"100008", 10}, {"100009", 10}},
               -1,
               0,
               false,
               1,
               "KARTU DEBIT",
               "6019000012345678"});
    week.sell({"KASIR1",
               "02",
               sat,
               QTime(11, 45),
               "P0002",
               PK::Credit,
               {{"100025", 1}, {"100020", 2}},
               -1,
               0,
               false,
               1,
               "KARTU KREDIT",
               "4111000012341234"});
    week.sell({"KASIR1", "02", sat, QTime(13, 20), "P0004", PK::Cash, {{"100014", 6}, {"300001", 2}}, -1, 10000});
    week.sell({"KASIR1",
               "02",
               sat,
               QTime(15, 0),
               "0000",
               PK::Other,
               {{"100037", 2}},
               -1,
               0,
               false,
               1,
               "",
               "",
               "Transfer BCA"});
    week.sell({"KASIR1", "02", sat, QTime(17, 40), "0000", PK::Cash, {{"200001", 2.5}, {"300003", 1}}, 50000});
    // Saturday's lines reach the stock ledger; Sunday's wait for the next posting.
    week.post();
    week.closeShift("KASIR1", sat, QTime(21, 0), 200000, 2000);

    // Sunday, KASIR2: a change that pays part of an older receivable, a sale left partly
    // unpaid in two instalments, cards, other means and a voucher.
    week.sell({"KASIR2", "03", sun, QTime(8, 30), "0000", PK::Cash, {{"100017", 3}, {"100018", 4}}, 50000});
    week.sell({"KASIR2", "03", sun, QTime(10, 15), "P0001", PK::Cash, {{"100012", 5}}, 114000, 0, true});
    week.sell(
        {"KASIR2", "03", sun, QTime(12, 0), "P0003", PK::Cash, {{"100026", 6}, {"100027", 6}}, 100000, 0, false, 2});
    week.sell({"KASIR2",
               "03",
               sun,
               QTime(14, 45),
               "0000",
               PK::Debit,
               {{"100023", 4}},
               -1,
               0,
               false,
               1,
               "KARTU DEBIT",
               "6019000087654321"});
    week.sell({"KASIR2",
               "03",
               sun,
               QTime(16, 20),
               "P0002",
               PK::Other,
               {{"100029", 2}},
               -1,
               0,
               false,
               1,
               "",
               "",
               "Transfer Mandiri"});
    week.sell({"KASIR2",
               "03",
               sun,
               QTime(18, 50),
               "0000",
               PK::Credit,
               {{"100025", 2}},
               -1,
               0,
               false,
               1,
               "KARTU KREDIT",
               "5500000011112222"});
    week.sell({"KASIR2", "03", sun, QTime(19, 30), "P0004", PK::Cash, {{"100024", 6}, {"300002", 1}}, -1, 5000});
    week.closeShift("KASIR2", sun, QTime(21, 15), 200000, 0);
    Clock::install(nullptr);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("kv.*.info=false"));  // one line per sale is noise in a build
    QString path, key = QStringLiteral("QUALMPASTEK");
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--key") && i + 1 < argc)
            key = QString::fromLocal8Bit(argv[++i]);
        else if (path.isEmpty() && !arg.startsWith(QLatin1String("--")))
            path = arg;
        else {
            std::fprintf(stderr, "usage: kv_sampleweek FILE [--key KEY]\n");
            return 2;
        }
    }
    if (path.isEmpty()) {
        std::fprintf(stderr, "usage: kv_sampleweek FILE [--key KEY]\n");
        return 2;
    }
    try {
        {
            ConnectionPtr conn = Connection::open(path, key);
            fill(conn);
            // The SQL files hold one hash of the sample password for every sample user;
            // each user gets a salt of its own here, keeping its password.
            if (UserStore::ResaltPassword(conn, UserStore::FirstUserPassword()) == 0)
                throw Failure("no sample user holds the sample password");
            // The file stays in WAL mode, as kv_dbgen made it (the program takes a file on a
            // share to rollback mode itself, and never the other way); closing the last
            // connection folds the log into the file, so the rename that follows moves it whole.
            if (conn->scalar(QStringLiteral("PRAGMA integrity_check")).toString() != QLatin1String("ok"))
                throw Failure("integrity check failed");
        }
        return 0;
    } catch (const DbError& e) {
        std::fprintf(stderr, "kv_sampleweek: %s\n", qPrintable(e.message()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kv_sampleweek: %s\n", e.what());
    }
    return 1;
}
