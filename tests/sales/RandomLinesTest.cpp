// A careless cashier at random: key sequences over every line box (codes entered and not,
// quantities, units, names and discounts typed, cents of a percent among them, emptied and
// left by every route, the pay button between them), bursts of keys at a scanner's pace with
// the pay keys, amounts and Esc among them, the receipt, a hold and a recall, then the sale
// paid in cash, on account in whole or in part, by debit or credit card, by other means, part
// of it by the customer's voucher. Sales go to the walk-in customer and to registered ones,
// items with VAT and without, the shop's VAT on top of the prices, within them or off (set
// afresh for each sale, so a return often meets another rule than its sale's), some given a
// discount on the whole; now and then a sale stored earlier comes back as a return, a second
// and a third time for its rest, some of its lines removed or lowered (to one unit, to a part),
// items sold in it (an exchange, refused with its message under another VAT rule than the
// sale's), and now and then a sale is held and a held one recalled before the payment. Price
// tiers and pickers are tried while a sale is entered, and while it is paid and once it is
// saved, where they change nothing shown or stored. Every document stored on the way is
// checked as it is stored. What is stored is what the screen showed at the payment, every line
// whole against the item master (its cost, VAT flag, consignment and supplier, its VAT what its
// amount gives), the header's figures (total, VAT, cost, discounts) what its lines give, what
// was charged that total, and the shelf moved by exactly what was sold or taken back. A return
// to the cent: each line its sold line's share, the returns of a sold line never more than it
// and exactly it once it is all back (gross, discount, VAT, cost), the returns of a sale
// exactly its discount and voucher once it is all back, its refund settling the sale's
// receivable first and paid back the way the sale was paid; while it is entered, after every
// key, its total, the big figure and the pole show what it pays, and its payment opens on that.
// At the end the cashier's shift closing adds up to the cent.
//
// KV_RANDOM_SEED replays a run (its seed is printed); KV_RANDOM_SALES sets how many sales.
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <map>

#include "SalesFixture.h"
#include "core/CoreFixture.h"
#include "core/PoleDisplay.h"
#include "core/ReturnOfSale.h"
#include "core/SaleTotals.h"
#include "core/ShiftClosing.h"
#include "core/Till.h"
#include "customers/Dpelanggan2.h"
#include "data/Recordset.h"
#include "platform/NumberFormat.h"
#include "sales/Dbarang3.h"
#include "sales/Pending.h"
#include "support/KeyPace.h"

namespace {

using namespace SaleGrid;

struct Item {
    QString nunit, bunit;
    double konversi = 1;
    double hpp = 0;
    bool vat = false, consignment = false;
    QString supplier;
};

// The shop's VAT while a sale is entered and stored.
struct ShopVat {
    bool on = true;
    bool included = true;
    double rate = 11;
};

class RandomLinesTest : public SampleShopSalesTest {
protected:
    void SetUp() override
    {
        SampleShopSalesTest::SetUp();
        Recordset rs;
        rs.Open(QStringLiteral("SELECT kode, nunit, bunit, konversi, hpp, ppn, konsinyasi, kd_pemasok FROM barang"),
                folder->db());
        const auto yes = [&](const char* column) {
            return rs.Text(QLatin1String(column)).trimmed().compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
        };
        for (; !rs.Eof(); rs.MoveNext())
            items[rs.Text(QStringLiteral("kode"))] = {rs.Text(QStringLiteral("nunit")),
                                                      rs.Text(QStringLiteral("bunit")),
                                                      rs.Number(QStringLiteral("konversi")),
                                                      rs.Number(QStringLiteral("hpp")),
                                                      yes("ppn"),
                                                      yes("konsinyasi"),
                                                      rs.Text(QStringLiteral("kd_pemasok")).trimmed()};
        vat.rate = NumberOr0(
            folder->scalar(QStringLiteral("SELECT Status FROM tambahan WHERE aplikasi = 'ppncashier'")).toString());
        w->show();
        QApplication::setActiveWindow(w);
    }

    // The focused line box (or the grid); the code box when the focus is anywhere else, so
    // no key presses a button or leaves the screen.
    QWidget* focus()
    {
        QWidget* f = QApplication::focusWidget();
        for (QWidget* box : std::initializer_list<QWidget*> {w->tkode, w->tnama, w->txtjumlah, w->Text1, w->jual,
                                                             w->TDis, w->List1, w->flexgrid})
            if (f == box) return f;
        w->tkode->setFocus();
        return w->tkode;
    }
    void closePickers()
    {
        if (Dbarang3* p = Windows::find<Dbarang3>()) p->close();
        if (Dpelanggan2* p = Windows::find<Dpelanggan2>()) p->close();
        if (Pending* p = Windows::find<Pending>()) p->close();
        flushDeletes();
    }
    std::map<QString, double> shelves()
    {
        std::map<QString, double> out;
        Recordset rs;
        rs.Open(QStringLiteral("SELECT kode, jumlah_etalase FROM barang"), folder->db());
        for (; !rs.Eof(); rs.MoveNext())
            out[rs.Text(QStringLiteral("kode"))] = rs.Number(QStringLiteral("jumlah_etalase"));
        return out;
    }

    // One random step of a careless cashier.
    void step(QRandomGenerator& rng)
    {
        static const char* const codes[] = {"100001", "100005", "100008", "100021", "100028", "8997121000052"};
        const auto code = [&] { return QString::fromLatin1(codes[rng.bounded(int(std::size(codes)))]); };
        QLineEdit* const boxes[] = {w->tkode, w->tnama, w->txtjumlah, w->Text1, w->jual, w->TDis};
        switch (rng.bounded(28)) {
        case 0:
        case 1:
        case 2:  // an item by its code or barcode
            w->tkode->setFocus();
            w->tkode->selectAll();
            QTest::keyClicks(w->tkode, code());
            QTest::keyClick(w->tkode, Qt::Key_Return);
            break;
        case 3:  // a code typed over and not looked up
            w->tkode->setFocus();
            w->tkode->selectAll();
            QTest::keyClicks(w->tkode, code());
            break;
        case 4:
        case 5:  // digits into whatever box has the focus
            QTest::keyClicks(focus(), QString::number(rng.bounded(1, 30)));
            break;
        case 6:
        case 7:
            QTest::keyClick(focus(), Qt::Key_Return);
            break;
        case 8:
            QTest::keyClick(focus(), Qt::Key_Up);
            break;
        case 9:
            QTest::keyClick(focus(), Qt::Key_Down);
            break;
        case 10:
            QTest::keyClick(focus(), rng.bounded(2) ? Qt::Key_Tab : Qt::Key_Backtab);
            break;
        case 11:
            QTest::keyClick(focus(), rng.bounded(2) ? Qt::Key_Left : Qt::Key_Right);
            break;
        case 12:
            QTest::keyClick(focus(), Qt::Key_Escape);
            break;
        case 13: {  // a line box clicked
            QLineEdit* box = boxes[rng.bounded(6)];
            if (box->isVisible()) QTest::mouseClick(box, Qt::LeftButton);
            break;
        }
        case 14:  // a click elsewhere on the screen
            QTest::mouseClick(rng.bounded(2) ? static_cast<QWidget*>(w->txtkode) : w->Option1, Qt::LeftButton);
            break;
        case 15: {  // a box emptied
            QLineEdit* box = boxes[1 + rng.bounded(5)];
            if (!box->isVisible()) break;
            box->setFocus();
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            break;
        }
        case 16:  // a unit typed over
            w->Text1->setFocus();
            QTest::keyClicks(w->Text1, rng.bounded(2) ? QStringLiteral("X") : QStringLiteral("DUS"));
            break;
        case 17:  // a name typed over
            w->tnama->setFocus();
            QTest::keyClicks(w->tnama, QStringLiteral("Ganti"));
            break;
        case 18:  // the pay button, and back out of the panel
            if (w->cmdBayar->isEnabled()) w->cmdBayar->click();
            if (w->Frame6->isVisibleTo(w)) QTest::keyClick(w->tbayar, Qt::Key_Escape);
            break;
        case 19:
            QTest::keyClick(focus(), Qt::Key_Backspace);
            break;
        case 20:
            w->Check1->setChecked(!w->Check1->isChecked());
            w->tkode->setFocus();
            break;
        case 22:
        case 23: {  // a burst at a scanner's pace from where the focus is, the pay keys among it
            static const char* const bursts[]
                = {"%1\r/", "/%2\r\r", "%1\r/%2\r\r", "/\x1b", "%1\r/\x1b%1\r", "/%2\r\x1b", "+", "/%2\r\r%1\r"};
            const QString keys = QString::fromLatin1(bursts[rng.bounded(int(std::size(bursts)))])
                                     .replace(QLatin1String("%1"), code())
                                     .replace(QLatin1String("%2"), QString::number(rng.bounded(1, 300) * 1000));
            // Without a customer the keys would reach the customer box, whose Esc leaves.
            if (w->sale().customer.code.isEmpty()) break;
            // The screen has the keyboard (a picker closed by the last step gave it back).
            QApplication::setActiveWindow(w);
            if (!w->Frame6->isVisibleTo(w)) focus();
            TypeAtFocus(keys, true);
            break;
        }
        case 24:  // the receipt printed, then Esc on the new-sale button
            if (w->cmdcetak->isEnabled() && w->Frame6->isVisibleTo(w)) {
                w->cmdcetak->click();
                QTest::keyClick(w->cmdbaru, Qt::Key_Escape);
            }
            break;
        case 25:  // a held sale recalled
            if (w->cmd_ambil->isEnabled()) {
                w->cmd_ambil->click();
                if (Pending* p = Windows::find<Pending>()) QTest::keyClick(p->flexgrid, Qt::Key_Return);
                flushDeletes();
            }
            break;
        case 26:  // a price tier or a picker while the sale is entered
            poke(rng);
            break;
        case 27:  // a line discount in cents of a percent, and Enter
            if (w->TDis->isVisible() && w->TDis->isEnabled()) {
                static const char* const percents[] = {"3.3", "7.5", "12.5", "2.25", "10"};
                w->TDis->setFocus();
                w->TDis->selectAll();
                QTest::keyClicks(w->TDis, QString::fromLatin1(percents[rng.bounded(int(std::size(percents)))]));
                QTest::keyClick(w->TDis, Qt::Key_Return);
            }
            break;
        case 21:  // a row of the grid clicked
            if (w->flexgrid->isVisible()) {
                const int row = rng.bounded(1, 5);
                const QRect r = w->flexgrid->visualRect(w->flexgrid->model()->index(row, ColTotal));
                QTest::mouseClick(w->flexgrid->viewport(), Qt::LeftButton, {}, r.center());
            }
            break;
        }
        closePickers();
        if (w->Frame6->isVisibleTo(w) && w->tbayar->isEnabled()) QTest::keyClick(w->tbayar, Qt::Key_Escape);
    }

    // A price tier chosen (a click, or Up/Down on the focused option) or a picker opened
    // (Enter in the empty code box, the customer button), then whatever opened closed by Esc.
    void poke(QRandomGenerator& rng)
    {
        QRadioButton* const tiers[] = {w->Option1, w->Option2, w->Option3};
        QRadioButton* tier = tiers[rng.bounded(3)];
        switch (rng.bounded(4)) {
        case 0:
            if (tier->isVisible()) QTest::mouseClick(tier, Qt::LeftButton);
            break;
        case 1:
            tier->setFocus();
            if (QApplication::focusWidget() == tier) QTest::keyClick(tier, rng.bounded(2) ? Qt::Key_Up : Qt::Key_Down);
            break;
        case 2:
            w->tkode->setFocus();
            if (QApplication::focusWidget() == w->tkode) {
                w->tkode->selectAll();
                QTest::keyClick(w->tkode, Qt::Key_Delete);
                QTest::keyClick(w->tkode, Qt::Key_Return);
            }
            break;
        case 3:
            if (w->Command4->isVisible()) QTest::mouseClick(w->Command4, Qt::LeftButton);
            break;
        }
        ++pokes;
        for (QWidget* picker :
             std::initializer_list<QWidget*> {Windows::find<Dbarang3>(), Windows::find<Dpelanggan2>()})
            if (picker) {
                QTest::keyClick(QApplication::focusWidget() && QApplication::focusWidget()->window() == picker
                                    ? QApplication::focusWidget()
                                    : picker,
                                Qt::Key_Escape);
                ++pickersOpened;
            }
        closePickers();
    }

    // What the screen shows of the sale: its lines as "kode|nama|jumlah|satuan|harga", the
    // due and the total.
    QStringList shownLines()
    {
        QStringList shown;
        for (int r = 1; r <= w->LineCount; ++r)
            shown << QStringList {cell(w, r, ColCode).trimmed(), cell(w, r, ColName),
                                  SaleTotals::GeneralNumber(NumberOr0(cell(w, r, ColQty))), cell(w, r, ColUnit),
                                  SaleTotals::GeneralNumber(NumberOr0(cell(w, r, ColPrice)))}
                         .join('|');
        return shown;
    }
    // A figure of the stored sale's header.
    double storedHeader(const QString& number, const char* column)
    {
        return folder
            ->scalar(QStringLiteral("SELECT %1 FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?").arg(QLatin1String(column)),
                     {number})
            .toDouble();
    }
    QStringList shownSale()
    {
        return shownLines() << w->txttotal->text() << w->txtsisa->text()
                            << SaleTotals::GeneralNumber(w->payment().Due());
    }
    // Tiers and pickers tried where they must change nothing: the sale shown and what is
    // stored stay as they were.
    void pokeIdle(QRandomGenerator& rng, const char* state)
    {
        SCOPED_TRACE(state);
        const QStringList shown = shownSale();
        // The running screens' heartbeats are renewed by the screen's timer whatever the sale
        // does (on a loaded machine, while the tier or picker is tried): they are no part of it.
        const QStringList heartbeats {QStringLiteral("layar_kasir"), QStringLiteral("layar_kasir_dilihat")};
        const QString stored = coretest::DumpAll(folder->db(), heartbeats);
        for (int i = rng.bounded(1, 4); i > 0; --i) {
            poke(rng);
            EXPECT_EQ(shownSale(), shown);
        }
        EXPECT_EQ(coretest::DumpAll(folder->db(), heartbeats), stored);
        if (w->Frame6->isVisibleTo(w) && w->tbayar->isEnabled()) w->tbayar->setFocus();
    }

    QString pole() { return poleShows(w); }

    // The line boxes hold nothing the sale does not: an empty new line, or a committed line
    // as it was committed.
    bool boxesHoldTheSale() const
    {
        const OpenSale& sale = w->sale();
        const int row = w->CurrentRow;
        if (row > sale.lineCount()) return w->tkode->text().trimmed().isEmpty() && NumberOr0(w->jual->text()) == 0;
        if (row < 1) return false;
        const SaleGrid::Line& l = sale.line(row);
        return w->tkode->text().trimmed().compare(l.kode.trimmed(), Qt::CaseInsensitive) == 0
            && w->Text1->text().trimmed().compare(l.satuan.trimmed(), Qt::CaseInsensitive) == 0
            && NumberOr0(w->txtjumlah->text()) == l.qty.value_or(0)
            && Money::FromDouble(NumberOr0(w->jual->text())) == Money::FromDouble(l.price.value_or(0))
            && NumberOr0(w->TDis->text()) == l.discountPercent;
    }

    // What a return being entered pays as its lines stand, as core decides it: the due its
    // payment opens on (its lines less their share of its sale's discount and voucher).
    double returnDue() const
    {
        const OpenSale& sale = w->sale();
        const SaleTotalsResult t = sale.totals(sale.keptVat());
        return RoundAsStandard(OpenSale::DueBeforeReductions(t) - sale.returnDiscount() - sale.returnVoucher());
    }

    // After a key of a return being entered whose line boxes hold nothing uncommitted: the
    // total, the big figure and the pole show what it pays.
    void expectReturnShown(const char* after)
    {
        if (!w->sale().isReturn() || w->sale().state() != SaleState::Entering || w->Frame6->isVisibleTo(w)) return;
        if (!boxesHoldTheSale()) return;
        ++screenChecks;
        const double due = returnDue();
        const QString whole = FormatNumber(due, kWhole);
        SCOPED_TRACE(QStringLiteral("the line boxes on row %1 of %2 lines")
                         .arg(w->CurrentRow)
                         .arg(w->sale().lineCount())
                         .toStdString());
        EXPECT_EQ(w->txttotal1->text(), FormatStandard(due)) << "after " << after;
        EXPECT_EQ(w->lblInfoHarga->text(), whole) << "after " << after;
        EXPECT_TRUE(pole().endsWith(whole)) << "after " << after << ": the pole shows \"" << pole().toStdString()
                                            << "\" where the return pays " << whole.toStdString();
    }

    // A return stored: its part of its sale's discount and voucher is the sale's part of all
    // its lines taken back so far, this return's among them (by value, quantity x price less
    // the line discount as the sale charged it), less what its earlier returns took, to the
    // cent; once the whole sale is back, its returns gave back exactly the sale's discount and
    // voucher.
    void checkReturnShare(const QString& number)
    {
        SCOPED_TRACE("return " + number.toStdString());
        const auto header = [&](const QString& doc, const char* column) {
            return Money::FromDouble(folder
                                         ->scalar(QStringLiteral("SELECT %1 FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?")
                                                      .arg(QLatin1String(column)),
                                                  {doc})
                                         .toDouble());
        };
        const QString sold
            = folder->scalar(QStringLiteral("SELECT retur_dari FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?"), {number})
                  .toString();
        ASSERT_FALSE(sold.isEmpty());
        // The value a document's lines taken back give back, as the sale charged them.
        const auto takenValue = [&](const QString& doc) {
            Money value;
            Recordset lines;
            lines.Open(QStringLiteral("SELECT jumlah_barang, HARGA_BARANG, discount FROM TDL_DETAILTRANSAKSI "
                                      "WHERE KD_TRANSAKSI = ? AND jumlah_barang < 0"),
                       folder->db(), {doc});
            for (; !lines.Eof(); lines.MoveNext())
                value += Money::FromDouble(-lines.Number(QStringLiteral("jumlah_barang"))
                                           * lines.Number(QStringLiteral("HARGA_BARANG")))
                    - Money::FromDouble(-lines.Number(QStringLiteral("discount")));
            return value;
        };
        Money whole;
        for (const SoldLine& l : soldLines(sold)) whole += l.gross - l.discount;
        ASSERT_GT(whole, Money());
        // The earlier returns: their lines taken back and the parts they gave.
        Money before, discountBefore, voucherBefore;
        Recordset rs;
        rs.Open(QStringLiteral("SELECT KD_TRANSAKSI FROM TBL_TRANSAKSI WHERE retur_dari = ? AND "
                               "rowid < (SELECT rowid FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?)"),
                folder->db(), {sold, number});
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString earlier = rs.Text(QStringLiteral("KD_TRANSAKSI"));
            before += takenValue(earlier);
            discountBefore -= header(earlier, "kembalidisc");
            voucherBefore -= header(earlier, "voucher");
        }
        // Only what the return takes back carries a share: a line it sells carries none.
        const Money returned = takenValue(number);
        const auto part = [&](Money all, Money taken) {
            if (returned <= Money() || all.isZero()) return Money();
            const Money left = std::max(Money(), all - taken);
            if (before + returned >= whole) return left;
            return std::clamp(Money::Ratio(all, before + returned, whole) - taken, Money(), left);
        };
        const Money soldDiscount = header(sold, "kembalidisc"), soldVoucher = header(sold, "voucher");
        partShares
            += (!soldDiscount.isZero() || !soldVoucher.isZero()) && returned > Money() && before + returned < whole;
        EXPECT_EQ(-header(number, "kembalidisc"), part(soldDiscount, discountBefore));
        EXPECT_EQ(-header(number, "voucher"), part(soldVoucher, voucherBefore));
        checkSoldLines(sold);
    }

    // A line of a stored sale as it charged it: its quantity, its gross to the cent, its line
    // discount taken off in whole rupiah, its VAT and its cost.
    struct SoldLine {
        double qty = 0;
        Money gross, discount, vat, cost;
    };
    std::vector<SoldLine> soldLines(const QString& sale)
    {
        std::vector<SoldLine> out;
        Recordset rs;
        rs.Open(QStringLiteral("SELECT jumlah_barang, HARGA_BARANG, discount, ppn, hpp FROM TDL_DETAILTRANSAKSI "
                               "WHERE KD_TRANSAKSI = ? ORDER BY ID"),
                folder->db(), {sale});
        for (; !rs.Eof(); rs.MoveNext()) {
            SoldLine l;
            l.qty = rs.Number(QStringLiteral("jumlah_barang"));
            const double gross = l.qty * rs.Number(QStringLiteral("HARGA_BARANG"));
            l.gross = Money::FromDouble(gross);
            l.discount = l.gross
                - Money::FromDouble(gross - SaleTotals::ChargedDiscount(rs.Number(QStringLiteral("discount"))));
            l.vat = Money::FromDouble(rs.Number(QStringLiteral("ppn")));
            l.cost = Money::FromDouble(rs.Number(QStringLiteral("hpp")));
            out.push_back(l);
        }
        return out;
    }

    // The returns of the sale `sale`, line by line (each return line names the sold line it
    // takes back): never more than the sold line in quantity or in any figure, and exactly
    // the line in gross, discount, VAT and cost once it is wholly back. Once every line is
    // back, its returns gave back exactly its discount and voucher, and never more before.
    void checkSoldLines(const QString& sale)
    {
        SCOPED_TRACE("sold lines of " + sale.toStdString());
        const std::vector<SoldLine> sold = soldLines(sale);
        std::vector<SoldLine> taken(sold.size());
        Recordset rs;
        rs.Open(QStringLiteral("SELECT retur_baris, jumlah_barang, HARGA_BARANG, discount, ppn, hpp FROM "
                               "TDL_DETAILTRANSAKSI WHERE jumlah_barang < 0 AND KD_TRANSAKSI IN (SELECT KD_TRANSAKSI "
                               "FROM TBL_TRANSAKSI WHERE retur_dari = ?)"),
                folder->db(), {sale});
        for (; !rs.Eof(); rs.MoveNext()) {
            const int place = int(rs.Number(QStringLiteral("retur_baris")));
            ASSERT_TRUE(place >= 1 && place <= int(sold.size())) << "a return line names no line of its sale";
            SoldLine& t = taken[size_t(place - 1)];
            const double qty = -rs.Number(QStringLiteral("jumlah_barang"));
            t.qty += qty;
            t.gross += Money::FromDouble(qty * rs.Number(QStringLiteral("HARGA_BARANG")));
            t.discount -= Money::FromDouble(rs.Number(QStringLiteral("discount")));
            t.vat -= Money::FromDouble(rs.Number(QStringLiteral("ppn")));
            t.cost -= Money::FromDouble(rs.Number(QStringLiteral("hpp")));
        }
        bool allBack = true;
        for (size_t i = 0; i < sold.size(); ++i) {
            SCOPED_TRACE("line " + std::to_string(i + 1));
            const SoldLine &s = sold[i], &t = taken[i];
            if (s.qty <= 0) continue;
            EXPECT_LE(t.qty, s.qty + ReturnOfSale::kNoQuantity);
            const auto within = [](Money part, Money whole) {
                return whole >= Money() ? part >= Money() && part <= whole : part <= Money() && part >= whole;
            };
            EXPECT_PRED2(within, t.gross, s.gross);
            EXPECT_PRED2(within, t.discount, s.discount);
            EXPECT_PRED2(within, t.vat, s.vat);
            EXPECT_PRED2(within, t.cost, s.cost);
            if (t.qty < s.qty - ReturnOfSale::kNoQuantity) {
                allBack = false;
                continue;
            }
            ++linesBack;
            EXPECT_EQ(t.gross, s.gross);
            EXPECT_EQ(t.discount, s.discount);
            EXPECT_EQ(t.vat, s.vat);
            EXPECT_EQ(t.cost, s.cost);
        }
        const auto returnsGave = [&](const char* column) {
            return -Money::FromDouble(
                folder
                    ->scalar(QStringLiteral("SELECT total(%1) FROM TBL_TRANSAKSI WHERE retur_dari = ?")
                                 .arg(QLatin1String(column)),
                             {sale})
                    .toDouble());
        };
        const auto saleHad = [&](const char* column) {
            return Money::FromDouble(folder
                                         ->scalar(QStringLiteral("SELECT %1 FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?")
                                                      .arg(QLatin1String(column)),
                                                  {sale})
                                         .toDouble());
        };
        for (const char* column : {"kembalidisc", "voucher"}) {
            SCOPED_TRACE(column);
            EXPECT_LE(returnsGave(column), saleHad(column));
            EXPECT_GE(returnsGave(column), Money());
            if (allBack) {
                EXPECT_EQ(returnsGave(column), saleHad(column));
            }
        }
        salesBack += allBack;
    }

    // A refund of `due` (below zero) as stored: what the returned sale still owed is settled
    // first, booked on the customer's receivables, and only the rest, never more than the
    // money the sale took less what its earlier returns paid out, left the drawer.
    void checkRefund(const ReturnOfSale& before, const QString& number, double due)
    {
        SCOPED_TRACE("refund " + number.toStdString());
        const ReturnOfSale::Refund r = before.refundOf(-Money::FromDouble(due));
        const auto header = [&](const char* column) { return storedHeader(number, column); };
        EXPECT_EQ(-Money::FromDouble(header("pembayaran")), r.paysOut);
        EXPECT_LE(-Money::FromDouble(header("pembayaran")), before.moneyLeft());
        const double settled
            = -folder
                   ->scalar(QStringLiteral("SELECT total(debet) FROM piutang WHERE no_ref = ? AND debet < 0"), {number})
                   .toDouble();
        EXPECT_EQ(Money::FromDouble(settled), r.settles);
        settles += r.settles > Money();
        const auto after = ReturnOfSale::Read(folder->db(), before.number);
        ASSERT_TRUE(after.has_value());
        EXPECT_EQ(after->receivableLeft, before.receivableLeft - r.settles);
        // A sale paid by card or other means is paid back that way, in the closing's column of
        // that kind; a sale's receivable settled pays nothing out.
        const QString paidBy
            = folder->scalar(QStringLiteral("SELECT cara_bayar FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?"), {number})
                  .toString();
        if (before.paidByMeans()) {
            EXPECT_EQ(paidBy, before.caraBayar);
        }
        if (paidBy == QLatin1String("Hutang")) {
            EXPECT_EQ(r.paysOut, Money());
        }
        ++refundsBy[paidBy];
    }

    // A return loaded: some of its lines removed with the delete button, or a quantity
    // lowered in its row's quantity box and committed: to one unit, to a part of it, to half;
    // or every line lowered to one unit (the sale then comes back a unit at a time).
    void trimReturn(QRandomGenerator& rng)
    {
        if (rng.bounded(4) == 0) {
            for (int row = 1; row <= w->LineCount; ++row)
                if (std::abs(NumberOr0(cell(w, row, ColQty))) > 1) lowerRow(row, 1);
            ++unitReturns;
            w->tkode->setFocus();
            expectReturnShown("every line lowered to one unit");
            return;
        }
        for (int n = rng.bounded(1, 3); n > 0 && w->LineCount > 0; --n) {
            const int row = rng.bounded(1, w->LineCount + 1);
            const double qty = std::abs(NumberOr0(cell(w, row, ColQty)));
            // The last line is lowered only: a return keeps something to return.
            if (qty < 2 && w->LineCount == 1) continue;
            if (qty < 2 || (rng.bounded(2) == 0 && w->LineCount > 1)) {
                const QRect r = w->flexgrid->visualRect(w->flexgrid->model()->index(row, ColCode));
                QTest::mouseClick(w->flexgrid->viewport(), Qt::LeftButton, {}, r.center());
                if (w->CurrentRow != row) continue;
                const QString code = cell(w, row, ColCode);
                const int lines = w->LineCount;
                folder->messages().script = {MsgAnswer::Yes};
                QTest::mouseClick(w->tombol, Qt::LeftButton);
                folder->messages().script.clear();
                trimmed += cell(w, row, ColCode) != code || w->LineCount < lines;
                w->tkode->setFocus();
                expectReturnShown("a line removed");
                continue;
            }
            const int whole = int(std::floor(qty));
            const int mode = rng.bounded(3);
            lowerRow(row, mode == 0 ? 1 : mode == 1 ? rng.bounded(1, whole) : whole / 2);
        }
        w->tkode->setFocus();
    }

    // The returned quantity of `row` lowered to `units` in its quantity box by keys, the line
    // committed by Enter through its boxes.
    void lowerRow(int row, int units)
    {
        const QRect r = w->flexgrid->visualRect(w->flexgrid->model()->index(row, ColCode));
        QTest::mouseClick(w->flexgrid->viewport(), Qt::LeftButton, {}, r.center());
        if (w->CurrentRow != row) return;
        const double qty = NumberOr0(cell(w, row, ColQty));
        QTest::mouseClick(w->txtjumlah, Qt::LeftButton);
        if (QApplication::focusWidget() != w->txtjumlah) return;
        w->txtjumlah->selectAll();
        QTest::keyClicks(w->txtjumlah, SaleTotals::GeneralNumber(qty < 0 ? -units : units));
        // Enter through the line's boxes until it is committed.
        for (int k = 0; k < 5 && w->CurrentRow == row; ++k) QTest::keyClick(focus(), Qt::Key_Return);
        closePickers();
        trimmed += NumberOr0(cell(w, row, ColQty)) != qty;
        expectReturnShown("a quantity lowered");
    }

    // An item sold in the return (an exchange): only while the shop charges VAT as the
    // returned sale did; otherwise refused with a message, the return as it was.
    void exchange(QRandomGenerator& rng)
    {
        static const char* const codes[] = {"100001", "100005", "100008", "100021"};
        const std::shared_ptr<const ReturnOfSale> terms = w->sale().returnTerms;
        if (!terms) return;
        const int lines = w->sale().lineCount();
        folder->messages().clear();
        // Down from the code box to the new line after the last, the screen in front.
        closePickers();
        QApplication::setActiveWindow(w);
        w->tkode->setFocus();
        for (int k = 0; k <= lines && w->CurrentRow <= lines; ++k) QTest::keyClick(w->tkode, Qt::Key_Down);
        if (w->CurrentRow <= lines) return;
        w->tkode->selectAll();
        QTest::keyClicks(w->tkode, QString::fromLatin1(codes[rng.bounded(int(std::size(codes)))]));
        for (int k = 0; k < 10 && w->sale().lineCount() == lines && folder->messages().texts().isEmpty(); ++k)
            QTest::keyClick(focus(), Qt::Key_Return);
        closePickers();
        const QString refusal = Till::ExchangeVatMessage(terms->number);
        const SaleVat today = !vat.on ? SaleVat::Off : vat.included ? SaleVat::Included : SaleVat::OnTop;
        if (today != terms->vat) {
            EXPECT_EQ(w->sale().lineCount(), lines) << "an exchange sold under another VAT rule";
            EXPECT_TRUE(folder->messages().texts().contains(refusal))
                << folder->messages().texts().join('|').toStdString() << " row " << w->CurrentRow << " code "
                << w->tkode->text().toStdString() << " qty " << w->txtjumlah->text().toStdString();
            ++exchangesRefused;
        } else {
            EXPECT_FALSE(folder->messages().texts().contains(refusal));
            exchanges += w->sale().lineCount() > lines;
        }
        folder->messages().clear();
        // Whatever the boxes were left holding goes: the return stands as committed.
        w->tkode->setFocus();
        QTest::keyClick(w->tkode, Qt::Key_Escape);
        w->tkode->setFocus();
        expectReturnShown("an item sold in the return");
    }

    // A document stored during the sale's steps: every line whole against the item master
    // (unit, cost, VAT flag as its VAT shows it, consignment, supplier) with the VAT its
    // amount gives; the header's VAT, cost, total and discounts what its lines give, and
    // what was charged (paid less change) that total. Its stock movements are added to
    // `sold`; its lines as "kode|nama|jumlah|satuan|harga".
    QStringList checkStored(const QString& number, std::map<QString, double>& sold)
    {
        SCOPED_TRACE("document " + number.toStdString());
        QStringList storedLines;
        double lineVat = 0, lineCost = 0, lineDiscounts = 0, taxable = 0, beforeVat = 0;
        // The same to the cent, for a return, whose every figure is exact.
        Money exactVat, exactCost, exactDiscounts, exactAmounts, exactVatWithin;
        // A return takes its lines back as its sale charged them.
        const QString returnOf
            = folder->scalar(QStringLiteral("SELECT retur_dari FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?"), {number})
                  .toString();
        const std::optional<ReturnOfSale> terms
            = returnOf.isEmpty() ? std::nullopt : ReturnOfSale::Read(folder->db(), returnOf);
        EXPECT_EQ(terms.has_value(), !returnOf.isEmpty());
        // The returned sale's lines, and what its earlier returns took of each (by its place).
        const std::vector<SoldLine> soldOfReturn = terms ? soldLines(returnOf) : std::vector<SoldLine> {};
        std::map<int, SoldLine> takenBefore;
        if (terms) {
            Recordset earlier;
            earlier.Open(
                QStringLiteral("SELECT retur_baris, jumlah_barang, discount, ppn, hpp FROM TDL_DETAILTRANSAKSI "
                               "WHERE jumlah_barang < 0 AND KD_TRANSAKSI IN (SELECT KD_TRANSAKSI FROM "
                               "TBL_TRANSAKSI WHERE retur_dari = ? AND rowid < (SELECT rowid FROM "
                               "TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?))"),
                folder->db(), {returnOf, number});
            for (; !earlier.Eof(); earlier.MoveNext()) {
                SoldLine& went = takenBefore[int(earlier.Number(QStringLiteral("retur_baris")))];
                went.qty -= earlier.Number(QStringLiteral("jumlah_barang"));
                went.discount -= Money::FromDouble(earlier.Number(QStringLiteral("discount")));
                went.vat -= Money::FromDouble(earlier.Number(QStringLiteral("ppn")));
                went.cost -= Money::FromDouble(earlier.Number(QStringLiteral("hpp")));
            }
        }
        Recordset rs;
        rs.Open(
            QStringLiteral(
                "SELECT kode, nama, jumlah_barang, satuan, HARGA_BARANG, discount, hpp, ppn, "
                "konsinyasi, kd_pemasok, retur_baris FROM TDL_DETAILTRANSAKSI WHERE KD_TRANSAKSI = ? ORDER BY rowid"),
            folder->db(), {number});
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString kode = rs.Text(QStringLiteral("kode"));
            const double qty = rs.Number(QStringLiteral("jumlah_barang"));
            const double price = rs.Number(QStringLiteral("HARGA_BARANG"));
            const QString unit = rs.Text(QStringLiteral("satuan"));
            storedLines << QStringList {kode, rs.Text(QStringLiteral("nama")), SaleTotals::GeneralNumber(qty), unit,
                                        SaleTotals::GeneralNumber(price)}
                               .join('|');
            SCOPED_TRACE(storedLines.last().toStdString());
            EXPECT_TRUE(items.count(kode)) << kode.toStdString();
            const Item& item = items[kode];
            EXPECT_TRUE(unit == item.nunit || unit == item.bunit) << unit.toStdString();
            EXPECT_FALSE(rs.Text(QStringLiteral("nama")).trimmed().isEmpty());
            EXPECT_TRUE(std::isfinite(qty) && qty != 0);
            EXPECT_TRUE(std::isfinite(price));
            const double conversion = unit == item.bunit && unit != item.nunit ? item.konversi : 1;
            // The amount the line charges, its discount rounded to the rupiah as the sale
            // figures take it (stored to the cent).
            const double discount = rs.Number(QStringLiteral("discount"));
            const double amount = qty * price - discount;
            lineDiscounts += discount;
            const double v = rs.Number(QStringLiteral("ppn"));
            EXPECT_EQ(rs.Text(QStringLiteral("konsinyasi")), item.consignment ? "y" : "n");
            EXPECT_EQ(rs.Text(QStringLiteral("kd_pemasok")).trimmed(), item.supplier);
            lineCost += rs.Number(QStringLiteral("hpp"));
            lineVat += v;
            exactVat += Money::FromDouble(v);
            exactCost += Money::FromDouble(rs.Number(QStringLiteral("hpp")));
            // A line sold (in an exchange) charges its discount in whole rupiah, as any sale's line;
            // a line taken back its share of its sold line's, as stored.
            const Money chargedDiscount = qty < 0 ? Money::FromDouble(discount)
                                                  : Money::FromDouble(qty * price)
                    - Money::FromDouble(qty * price - SaleTotals::ChargedDiscount(discount));
            exactDiscounts += chargedDiscount;
            exactAmounts += Money::FromDouble(qty * price) - chargedDiscount;
            if (terms && (qty < 0 ? !terms->vatOnTop() : vat.on && vat.included))
                exactVatWithin += Money::FromDouble(v);
            sold[kode] += qty * conversion;
            if (terms && qty < 0) {
                // Taken back: the sold line it names, at the price the sale charged, and its
                // share of that line's discount, VAT and cost for the quantity (the share of
                // all its units taken back so far less what went before), whatever the master
                // and the settings say now.
                const int place = int(rs.Number(QStringLiteral("retur_baris")));
                const ReturnOfSale::Line* line = terms->line(place);
                EXPECT_TRUE(line && Money::FromDouble(line->price) == Money::FromDouble(price)
                            && line->kode.compare(kode, Qt::CaseInsensitive) == 0
                            && line->satuan.compare(unit, Qt::CaseInsensitive) == 0)
                    << "a line its sale never sold at that price";
                if (!line || place > int(soldOfReturn.size())) continue;
                const SoldLine& whole = soldOfReturn[size_t(place - 1)];
                SoldLine& went = takenBefore[place];
                const double q = -qty;
                EXPECT_EQ(-Money::FromDouble(discount),
                          Money::NextShare(whole.discount, went.discount, went.qty, q, whole.qty));
                EXPECT_EQ(-Money::FromDouble(v), Money::NextShare(whole.vat, went.vat, went.qty, q, whole.qty));
                EXPECT_EQ(-Money::FromDouble(rs.Number(QStringLiteral("hpp"))),
                          Money::NextShare(whole.cost, went.cost, went.qty, q, whole.qty));
                went.qty += q;
                went.discount -= Money::FromDouble(discount);
                went.vat -= Money::FromDouble(v);
                went.cost -= Money::FromDouble(rs.Number(QStringLiteral("hpp")));
                beforeVat += amount - (terms->vatOnTop() ? 0 : v);
                continue;
            }
            EXPECT_NEAR(rs.Number(QStringLiteral("hpp")), qty * item.hpp * conversion, 0.01);
            // Its VAT: the rate of its amount, on top of it or within it, in whole rupiah.
            const double expected = !vat.on || !item.vat ? 0.0
                : vat.included                           ? amount * vat.rate / (100 + vat.rate)
                                                         : amount * vat.rate / 100;
            EXPECT_NEAR(v, expected, 0.51 + std::abs(discount - std::round(discount)) * vat.rate / 100);
            EXPECT_EQ(v, std::round(v));
            if (vat.on && item.vat) taxable += amount - (vat.included ? v : 0);
            beforeVat += amount - (vat.on && vat.included ? v : 0);
        }
        EXPECT_FALSE(storedLines.isEmpty());
        // One item on several lines at one price (each line's discount its own).
        if (!terms && QSet<QString>(storedLines.begin(), storedLines.end()).size() < storedLines.size()) ++alikeLines;
        const auto header = [&](const char* column) { return storedHeader(number, column); };
        // Each discount is rounded to the rupiah in the sale's figures, stored to the cent.
        const double slack = 0.5 * storedLines.size() + 0.01;
        // The VAT is the lines' (or, by the VAT key, the rate of the taxable total).
        const double keyVat = vat.on && !terms ? std::round(taxable * vat.rate) / 100 : lineVat;
        EXPECT_TRUE(std::abs(header("ppn") - lineVat) <= 0.01 || std::abs(header("ppn") - keyVat) <= 0.01)
            << header("ppn") << " against " << lineVat << " or " << keyVat;
        EXPECT_NEAR(header("hpp"), lineCost, 0.01);
        // The total is the lines' amounts, with the VAT on top when the prices leave it out,
        // less the discount and the voucher of the whole sale; it is what was charged.
        EXPECT_NEAR(header("total"), beforeVat + header("ppn") - header("kembalidisc") - header("voucher"), slack);
        EXPECT_NEAR(header("nilaidiscglobal"), lineDiscounts + header("kembalidisc"), slack);
        EXPECT_NEAR(header("dibayar") - header("kembali"), header("total"), 0.01);
        if (terms) {
            // A return's every figure to the cent: its VAT, cost and discounts its lines', its
            // total their amounts (the VAT within them taken out, the VAT added) less its share
            // of the sale's discount and voucher, and what it paid or paid out that total.
            const auto exact = [&](const char* column) { return Money::FromDouble(header(column)); };
            EXPECT_EQ(exact("ppn"), exactVat);
            EXPECT_EQ(exact("hpp"), exactCost);
            EXPECT_EQ(exact("total"),
                      exactAmounts - exactVatWithin + exact("ppn") - exact("kembalidisc") - exact("voucher"));
            EXPECT_EQ(exact("nilaidiscglobal"), exactDiscounts + exact("kembalidisc"));
            EXPECT_EQ(exact("dibayar") - exact("kembali"), exact("total"));
        }
        return storedLines;
    }

    // How a sale is paid at the panel.
    enum class Pay { Cash, OnAccount, PartOnAccount, Debit, Credit, Other, AsOffered };
    Pay choosePay(QRandomGenerator& rng) const
    {
        const Pay how = Pay(rng.bounded(6));
        // A walk-in customer pays in full; a return that sells more than it takes back pays in cash.
        if ((w->sale().walkIn() && (how == Pay::OnAccount || how == Pay::PartOnAccount)) || w->sale().isReturn())
            return Pay::Cash;
        return how;
    }
    // The panel paid by keys: the amount (a refund as the panel offers it, nothing or half on
    // account), Enter, then the kind: Enter on cash, a card picked in its picker and its number
    // typed, or the other means' note typed, and Enter.
    void pay(Pay how, double due, const std::function<void()>& amountEntered = {})
    {
        if (how == Pay::OnAccount)
            TypeOver(w->tbayar, QStringLiteral("0"));
        else if (how == Pay::PartOnAccount)
            TypeOver(w->tbayar, QString::number(std::floor(due / 2), 'f', 2));
        else if (how != Pay::AsOffered)
            TypeOver(w->tbayar, QString::number(due, 'f', 2));
        QTest::keyClick(w->tbayar, Qt::Key_Return);
        if (amountEntered) amountEntered();
        switch (how) {
        case Pay::Debit:
        case Pay::Credit: {
            const bool debit = how == Pay::Debit;
            QRadioButton* option = debit ? w->Optbayardebit : w->Optbayarkredit;
            QLineEdit* number = debit ? w->TxtNoDC : w->TxtNoCC;
            option->setFocus();
            QTest::keyClick(option, Qt::Key_Return);
            QWidget* picker = nullptr;
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->objectName() == QLatin1String(debit ? "Debit" : "credit") && t->isVisible()) picker = t;
            auto* pick = picker ? picker->findChild<QPushButton*>(QStringLiteral("cmdpilih")) : nullptr;
            EXPECT_NE(pick, nullptr) << (debit ? "the debit card picker" : "the credit card picker");
            if (!pick) return;
            QTest::mouseClick(pick, Qt::LeftButton);
            flushDeletes();
            number->setFocus();
            QTest::keyClicks(number, QStringLiteral("4111222233334444"));
            QTest::keyClick(number, Qt::Key_Return);
            break;
        }
        case Pay::Other:
            w->TxtLain->setFocus();
            QTest::keyClicks(w->TxtLain, QStringLiteral("transfer"));
            QTest::keyClick(w->TxtLain, Qt::Key_Return);
            break;
        case Pay::OnAccount:
        case Pay::PartOnAccount:
            // The shortfall goes on the customer's receivables.
            folder->messages().script = {MsgAnswer::Yes};
            QTest::keyClick(w->Optbayarkas, Qt::Key_Return);
            folder->messages().script.clear();
            break;
        case Pay::Cash:
        case Pay::AsOffered:
            QTest::keyClick(w->Optbayarkas, Qt::Key_Return);
            break;
        }
    }

    // The cashier's shift closing of this run's documents: its columns add up, what the sales
    // took (total, VAT, discount and voucher less the discount and the voucher) being the
    // cash, the receivables, the cards and the other means to the cent, and the receivables'
    // column is what the customers' ledger booked for those documents.
    void checkClosing()
    {
        SCOPED_TRACE("shift closing");
        // This run's documents: the last one stored names their cashier and day (the sample's
        // open sales are other cashiers' of other days).
        const auto last = [&](const char* column) {
            return folder
                ->scalar(QStringLiteral("SELECT %1 FROM TBL_TRANSAKSI ORDER BY rowid DESC LIMIT 1")
                             .arg(QLatin1String(column)))
                .toString();
        };
        const QString kasir = last("KD_KASIR");
        const QDate today = QDate::fromString(last("TGL_TRANSAKSI").left(10), Qt::ISODate);
        const QString ours
            = QStringLiteral("SELECT KD_TRANSAKSI FROM TBL_TRANSAKSI WHERE KD_KASIR = ?1 AND TGL_TRANSAKSI = ?2");
        const ShiftTotals t = ShiftClosing::Totals(folder->db(), kasir, today);
        EXPECT_EQ(t.jmlStruk,
                  folder->scalar(QStringLiteral("SELECT count(*) FROM (%1)").arg(ours), {kasir, today}).toInt());
        const ShiftClosingResult closed = ShiftClosing::Close(folder->db(), kasir, today, 0, t.jualKas);
        ASSERT_TRUE(closed.closed);
        const ShiftClosingRecord& r = closed.record;
        const auto m = [](double v) { return Money::FromDouble(v); };
        EXPECT_EQ(m(r.tot_jual) - m(r.disc) - m(r.voucher),
                  m(r.tunai) + m(r.hutang) + m(r.Debit) + m(r.credit) + m(r.lain));
        EXPECT_EQ(m(r.jual) + m(r.ppn), m(r.tot_jual));
        EXPECT_EQ(m(r.hutang),
                  m(folder
                        ->scalar(QStringLiteral("SELECT total(debet) FROM piutang WHERE no_ref IN (%1)").arg(ours),
                                 {kasir, today})
                        .toDouble()));
    }

    // The shop's VAT for the next sale, as the back office would set it between sales.
    void setVat(const ShopVat& v)
    {
        vat = v;
        folder->exec(QStringLiteral("UPDATE tambahan SET Status = ? WHERE aplikasi = 'statusppn'"),
                     {v.on ? QStringLiteral("y") : QStringLiteral("n")});
        folder->exec(QStringLiteral("UPDATE tambahan SET Status = ? WHERE aplikasi = 'includeppn'"),
                     {v.included ? QStringLiteral("y") : QStringLiteral("n")});
    }

    // A new sale for `customer`, entered by its code; now and then a stored sale, however it
    // was paid (the sample's on account, by card, by voucher, this run's in cash), comes back
    // as a return instead (its customer then the sale's), a second or third time too.
    void startSale(QRandomGenerator& rng, const QString& customer)
    {
        w->txtkode->setText(customer);
        QTest::keyClick(w->txtkode, Qt::Key_Return);
        w->tkode->setFocus();
        if (rng.bounded(3) != 0) return;
        QStringList sales;
        // Half the time one given a discount or paid by voucher, so the return has a part of
        // it to give back; half the time one returned in part before, so its rest comes back
        // in a second and a third return. One a held return names waits for that return.
        const bool discounted = rng.bounded(2) == 0;
        const bool again = rng.bounded(2) == 0;
        for (const bool returnedBefore : {again, false}) {
            Recordset rs;
            rs.Open(
                QStringLiteral("SELECT KD_TRANSAKSI FROM TBL_TRANSAKSI WHERE total > 0 AND retur_dari IS NULL AND "
                               "(kembalidisc > 0 OR voucher > 0 OR ? = 0) AND KD_TRANSAKSI NOT IN (SELECT "
                               "retur_dari FROM TBL_TRANSAKSIPEND WHERE retur_dari IS NOT NULL) AND (? = 0 OR "
                               "KD_TRANSAKSI IN (SELECT retur_dari FROM TBL_TRANSAKSI WHERE retur_dari IS NOT NULL))"),
                folder->db(), {int(discounted), int(returnedBefore)});
            for (; !rs.Eof(); rs.MoveNext()) sales << rs.Text(QStringLiteral("KD_TRANSAKSI"));
            if (!sales.isEmpty()) break;
        }
        if (sales.isEmpty()) return;
        w->NewSale();
        const QString chosen = sales[rng.bounded(int(sales.size()))];
        folder->messages().clear();
        if (!w->LoadSaleForReturn(chosen)) {
            // Returned whole before: nothing is offered, and the sale goes on as a sale.
            ASSERT_EQ(folder->messages().texts(),
                      QStringList({QStringLiteral("Maaf, semua barang transaksi %1 sudah diretur.").arg(chosen)}));
            folder->messages().clear();
            w->txtkode->setText(customer);
            QTest::keyClick(w->txtkode, Qt::Key_Return);
            w->tkode->setFocus();
            return;
        }
        ++returns;
        w->tkode->setFocus();
        expectReturnShown("the load");
        if (rng.bounded(3) != 0) trimReturn(rng);
        if (rng.bounded(4) == 0) exchange(rng);
    }

    std::map<QString, Item> items;
    ShopVat vat;
    int returns = 0, trimmed = 0, partShares = 0, pokes = 0, pickersOpened = 0, settles = 0;
    int vouchers = 0, overLimit = 0, alikeLines = 0, settlementsShown = 0, unitReturns = 0, exchanges = 0,
        exchangesRefused = 0, screenChecks = 0, linesBack = 0, salesBack = 0;
    std::map<QString, int> paidBy, refundsBy;  // documents stored by how they were paid
};

}  // namespace

TEST_F(RandomLinesTest, WhatIsStoredIsWhatWasCommittedAndShown)
{
    const quint32 seed = qEnvironmentVariableIsSet("KV_RANDOM_SEED") ? qEnvironmentVariable("KV_RANDOM_SEED").toUInt()
                                                                     : QRandomGenerator::global()->generate();
    const int sales
        = qEnvironmentVariableIsSet("KV_RANDOM_SALES") ? qEnvironmentVariableIntValue("KV_RANDOM_SALES") : 300;
    std::printf("RandomLinesTest seed %u (KV_RANDOM_SEED=%u replays it), %d sales\n", seed, seed, sales);
    std::fflush(stdout);
    QRandomGenerator rng(seed);
    int stored = 0, byBursts = 0, refunds = 0, refusedReturns = 0, recalls = 0, recalledItself = 0, discounts = 0;
    for (int sale = 0; sale < sales; ++sale) {
        SCOPED_TRACE(QStringLiteral("seed %1, sale %2").arg(seed).arg(sale).toStdString());
        folder->messages().clear();
        GlobalSettings::instance().editharga = rng.bounded(2) == 0;
        w->Check1->setChecked(rng.bounded(2) == 0);
        setVat({rng.bounded(5) != 0, rng.bounded(2) == 0, vat.rate});
        static const char* const customers[] = {"0000", "0000", "P0001", "P0003", "P0002", "P0004"};
        const QString customer = QString::fromLatin1(customers[rng.bounded(int(std::size(customers)))]);
        startSale(rng, customer);
        if (HasFatalFailure()) return;
        const std::map<QString, double> before = shelves();
        // A return is mostly paid as loaded and trimmed: a few careless steps only.
        const int steps = w->sale().isReturn() ? rng.bounded(0, 8) : rng.bounded(5, 30);
        std::map<QString, double> sold;
        for (int s = 0; s < steps; ++s) {
            step(rng);
            expectReturnShown("a key");
            if (w->sale().state() != SaleState::Saved) continue;
            // A burst paid the sale: it is checked, and the next starts with the customer.
            checkStored(w->txtnomor->text(), sold);
            if (w->sale().isReturn()) checkReturnShare(w->txtnomor->text());
            if (rng.bounded(2) == 0) pokeIdle(rng, "saved");
            ++stored;
            ++byBursts;
            w->NewSale();
            startSale(rng, customer);
            if (HasFatalFailure()) return;
        }

        // Now and then the sale is held and recalled at once before it is paid.
        if (w->sale().state() == SaleState::Entering && w->LineCount > 0 && rng.bounded(4) == 0) {
            w->tkode->setFocus();
            const QStringList held = shownLines();
            folder->messages().script = {MsgAnswer::Yes};
            QTest::mouseClick(w->cmd_pending, Qt::LeftButton);
            if (w->LineCount == 0 && w->cmd_ambil->isEnabled()) {
                QTest::mouseClick(w->cmd_ambil, Qt::LeftButton);
                if (Pending* p = Windows::find<Pending>()) QTest::keyClick(p->flexgrid, Qt::Key_Return);
                closePickers();
                // Held sales left by the steps may stand before it; whichever came back is
                // paid below.
                recalls += w->LineCount > 0;
                recalledItself += shownLines() == held;
            }
        }

        // Paid from the code box, when there is a sale being entered to pay. A return's
        // payment opens on what it showed it pays.
        w->tkode->setFocus();
        expectReturnShown("the steps");
        const std::optional<double> returnShown
            = w->sale().isReturn() && w->sale().state() == SaleState::Entering && boxesHoldTheSale()
            ? std::optional<double>(NumberOr0(w->txttotal1->text()))
            : std::nullopt;
        if (w->sale().state() == SaleState::Entering) w->cmdBayar->click();
        if (returnShown && w->sale().state() == SaleState::Paying) {
            EXPECT_EQ(Money::FromDouble(w->payment().Due()), Money::FromDouble(*returnShown));
        }
        if (w->sale().state() == SaleState::Paying) {
            // Now and then a discount on the whole sale ("d" in the amount box).
            if (!w->sale().isReturn() && rng.bounded(2) == 0 && w->payment().Due() > 100) {
                QTest::keyClick(w->tbayar, Qt::Key_D);
                if (QApplication::focusWidget() == w->Text6) {
                    w->Text6->selectAll();
                    QTest::keyClicks(w->Text6,
                                     QString::number(std::floor(w->payment().Due() * rng.bounded(1, 20) / 100)));
                    QTest::keyClick(w->Text6, Qt::Key_Return);
                    ++discounts;
                }
                w->tbayar->setFocus();
            }
            // Now and then part of it by the customer's voucher ("v" in the amount box).
            if (!w->sale().isReturn() && !w->sale().walkIn() && w->sale().customer.voucherBalance >= 1
                && rng.bounded(2) == 0 && w->payment().Due() > 100) {
                QTest::keyClick(w->tbayar, Qt::Key_V);
                if (QApplication::focusWidget() == w->Text19) {
                    w->Text19->selectAll();
                    QTest::keyClicks(
                        w->Text19,
                        QString::number(std::floor(std::min(w->sale().customer.voucherBalance,
                                                            w->payment().Due() * rng.bounded(1, 60) / 100))));
                    QTest::keyClick(w->Text19, Qt::Key_Return);
                    ++vouchers;
                }
                w->tbayar->setFocus();
            }
            if (rng.bounded(2) == 0) pokeIdle(rng, "paying");
            if (HasFatalFailure()) return;
            // What the screen shows at the payment.
            const QStringList shown = shownLines();
            const double due = w->payment().Due();
            const bool refund = w->sale().isReturn() && due < 0;
            if ((due <= 0 && !refund) || std::abs(due) > 1e9) {
                // Nothing due (lines wholly discounted: no cash sale), a sale taken back that
                // is no return, or a mistyped huge sale: not paid here.
                QTest::keyClick(w->tbayar, Qt::Key_Escape);
            } else {
                // A refund is paid as the panel offers it: what is left once the sale's
                // receivable is settled, up to the money the sale took.
                std::optional<ReturnOfSale> terms;
                if (refund) terms = ReturnOfSale::Read(folder->db(), w->sale().returnOf);
                // A sale is paid in cash, on account in whole or in part (a registered
                // customer), by debit or credit card or by other means; a return as its panel
                // offers it, the way its sale was paid.
                const Pay how = refund ? Pay::AsOffered : choosePay(rng);
                // A refund that settles its sale's receivable (and no more than the sale's money
                // and receivable can give) shows that part as a settlement, never as change, on
                // the panel and on the pole once the amount is entered.
                const auto settlementShown = [&] {
                    if (!terms) return;
                    const ReturnOfSale::Refund r = terms->refundOf(-Money::FromDouble(due));
                    if (r.settles <= Money() || r.settles + r.paysOut < -Money::FromDouble(due)) return;
                    ++settlementsShown;
                    EXPECT_EQ(w->lblKembalian->text(), QStringLiteral("Bayar Hutang"));
                    EXPECT_FALSE(pole().contains(QLatin1String("Kembalian"))) << pole().toStdString();
                    // The pole shows the payment's line unless the line boxes stand on the first
                    // line (then it shows that line, as for any sale).
                    if (w->CurrentRow > 1) {
                        EXPECT_TRUE(pole().contains(QLatin1String("Bayar Hutang"))) << pole().toStdString();
                    }
                };
                pay(how, due, settlementShown);
                const QString said = folder->messages().texts().join('\n');
                // A return of more than its sale has left to take back (a line typed on, a
                // quantity or price raised) is refused by the store: not stored, and nothing
                // of it may be. So is one whose lines come to nothing (a line taken back and
                // the same sold again), which the cash save takes from nobody; and one that sells
                // more than it takes back, whose share of the sale's discount is no discount of
                // a sale. A refund above what the sale's money and receivable can give (its
                // other lines sold less than nothing) leaves the rest as change, which the
                // cashier is asked to put on the customer's receivables: refused when more than
                // they owe, before the store would refuse it. A return whose every line taken
                // back was removed, only lines sold left, takes nothing back: refused.
                const bool refundOverSale = terms && [&] {
                    const ReturnOfSale::Refund r = terms->refundOf(-Money::FromDouble(due));
                    return r.settles + r.paysOut < -Money::FromDouble(due);
                }();
                if ((how == Pay::OnAccount || how == Pay::PartOnAccount) && w->Text8->text() != QLatin1String("Y")
                    && said.contains(QLatin1String("melebihi batas kredit"))) {
                    // More than the customer's credit limit allows: not stored.
                    ++overLimit;
                    QTest::keyClick(w->tbayar, Qt::Key_Escape);
                } else if (w->sale().isReturn() && w->Text8->text() != QLatin1String("Y")
                           && (said.contains(QLatin1String("melebihi sisa"))
                               || said.contains(QLatin1String("melebihi nilai"))
                               || (refundOverSale && said.contains(QLatin1String("melebihi jumlah piutang")))
                               || (due > 0 && said.contains(QLatin1String("di luar 0 sampai")))
                               || said.contains(QLatin1String("tidak ada di transaksi"))
                               || said.contains(QLatin1String("retur tanpa barang yang dikembalikan"))
                               || said.contains(QLatin1String("bukan harga"))
                               || (said.contains(QLatin1String("masih ada data yang belum diisi"))
                                   && w->sale().totals(w->sale().keptVat()).txttotal == 0))) {
                    ++refusedReturns;
                    QTest::keyClick(w->tbayar, Qt::Key_Escape);
                } else {
                    ASSERT_EQ(w->Text8->text(), QStringLiteral("Y")) << said.toStdString();
                    ++stored;
                    refunds += refund;
                    ++paidBy[folder
                                 ->scalar(QStringLiteral("SELECT cara_bayar FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?"),
                                          {w->txtnomor->text()})
                                 .toString()];
                    // A return stores the due it showed and its payment opened on.
                    if (w->sale().isReturn()) {
                        EXPECT_EQ(Money::FromDouble(storedHeader(w->txtnomor->text(), "total")),
                                  Money::FromDouble(due));
                    }
                    EXPECT_EQ(checkStored(w->txtnomor->text(), sold), shown);
                    if (w->sale().isReturn()) checkReturnShare(w->txtnomor->text());
                    if (terms) checkRefund(*terms, w->txtnomor->text(), due);
                    if (rng.bounded(2) == 0) pokeIdle(rng, "saved");
                }
            }
        }
        // The shelf moved by exactly what every document of the sale sold.
        const std::map<QString, double> after = shelves();
        for (const auto& [kode, shelf] : before) {
            const auto it = sold.find(kode);
            EXPECT_NEAR(shelf - after.at(kode), it == sold.end() ? 0.0 : it->second, 1e-6) << kode.toStdString();
        }
        w->NewSale();
    }
    std::printf("RandomLinesTest: %d documents stored over %d sales, %d of them paid by a burst, %d returns loaded, "
                "%d refunds paid (%d settling their sale's receivable, %d returns refused as more than was left), %d "
                "returns' lines removed or lowered, %d partial returns of a discount or voucher, %d sales recalled (%d "
                "the sale just held), %d discounts, %d tiers and pickers tried (%d pickers opened)\n",
                stored, sales, byBursts, returns, refunds, settles, refusedReturns, trimmed, partShares, recalls,
                recalledItself, discounts, pokes, pickersOpened);
    const auto kinds = [](const std::map<QString, int>& by) {
        QStringList out;
        for (const auto& [kind, n] : by) out << QStringLiteral("%1 %2").arg(n).arg(kind.isEmpty() ? "-" : kind);
        return out.join(QStringLiteral(", ")).toStdString();
    };
    std::printf(
        "RandomLinesTest: documents paid by %s; refunds by %s; %d vouchers taken, %d refused over the credit "
        "limit, %d returns of a unit a line, %d exchanges (%d refused under another VAT rule), %d sold lines and "
        "%d sales wholly back, %d screens of a return checked, %d sales of an item on several lines at one price, %d "
        "settlements shown\n",
        kinds(paidBy).c_str(), kinds(refundsBy).c_str(), vouchers, overLimit, unitReturns, exchanges, exchangesRefused,
        linesBack, salesBack, screenChecks, alikeLines, settlementsShown);
    std::fflush(stdout);
    checkClosing();
    EXPECT_GT(stored, 0);
}
