// A careless cashier at random: key sequences over every line box (codes entered and not,
// quantities, units, names and discounts typed, emptied and left by every route, the pay
// button between them), then the sale paid. What is stored is what the screen showed at
// the payment, every line whole against the item master, the header's total what its
// lines give, and the shelf moved by exactly what was sold.
//
// KV_RANDOM_SEED replays a run (its seed is printed); KV_RANDOM_SALES sets how many sales.
#include <QRandomGenerator>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>

#include "SalesFixture.h"
#include "core/SaleTotals.h"
#include "customers/Dpelanggan2.h"
#include "data/Recordset.h"
#include "platform/NumberFormat.h"
#include "sales/Dbarang3.h"

namespace {

using namespace SaleGrid;

struct Item {
    QString nunit, bunit;
    double konversi = 1;
};

class RandomLinesTest : public SampleShopSalesTest {
protected:
    void SetUp() override
    {
        SampleShopSalesTest::SetUp();
        // Without VAT the header's total is the sum of its lines.
        folder->exec(QStringLiteral("UPDATE tambahan SET Status = 'n' WHERE aplikasi = 'statusppn'"));
        Recordset rs;
        rs.Open(QStringLiteral("SELECT kode, nunit, bunit, konversi FROM barang"), folder->db());
        for (; !rs.Eof(); rs.MoveNext())
            items[rs.Text(QStringLiteral("kode"))]
                = {rs.Text(QStringLiteral("nunit")), rs.Text(QStringLiteral("bunit")),
                   rs.Number(QStringLiteral("konversi"))};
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
        switch (rng.bounded(22)) {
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
        case 21:  // a row of the grid clicked
            if (w->flexgrid->isVisible()) {
                const int row = rng.bounded(1, 5);
                const QRect r = w->flexgrid->visualItemRect(w->flexgrid->item(row, ColTotal));
                QTest::mouseClick(w->flexgrid->viewport(), Qt::LeftButton, {}, r.center());
            }
            break;
        }
        closePickers();
        if (w->Frame6->isVisibleTo(w)) QTest::keyClick(w->tbayar, Qt::Key_Escape);
    }

    std::map<QString, Item> items;
};

}  // namespace

TEST_F(RandomLinesTest, WhatIsStoredIsWhatWasCommittedAndShown)
{
    const quint32 seed = qEnvironmentVariableIsSet("KV_RANDOM_SEED")
        ? quint32(qEnvironmentVariableIntValue("KV_RANDOM_SEED"))
        : QRandomGenerator::global()->generate();
    const int sales
        = qEnvironmentVariableIsSet("KV_RANDOM_SALES") ? qEnvironmentVariableIntValue("KV_RANDOM_SALES") : 300;
    std::printf("RandomLinesTest seed %u (KV_RANDOM_SEED=%u replays it), %d sales\n", seed, seed, sales);
    std::fflush(stdout);
    QRandomGenerator rng(seed);
    int stored = 0;
    for (int sale = 0; sale < sales; ++sale) {
        SCOPED_TRACE(QStringLiteral("seed %1, sale %2").arg(seed).arg(sale).toStdString());
        folder->messages().clear();
        GlobalSettings::instance().editharga = rng.bounded(2) == 0;
        w->Check1->setChecked(rng.bounded(2) == 0);
        w->txtkode->setText(QStringLiteral("0000"));
        QTest::keyClick(w->txtkode, Qt::Key_Return);
        w->tkode->setFocus();
        const std::map<QString, double> before = shelves();
        const int steps = rng.bounded(5, 30);
        for (int s = 0; s < steps; ++s) step(rng);

        // Paid from the code box.
        w->tkode->setFocus();
        w->cmdBayar->click();
        if (!w->Frame6->isVisibleTo(w)) {
            w->NewSale();
            continue;  // nothing committed: nothing to pay
        }
        // What the screen shows at the payment.
        QStringList shown;
        for (int r = 1; r <= w->LineCount; ++r)
            shown << QStringList {cell(w, r, ColCode).trimmed(), cell(w, r, ColName),
                                  SaleTotals::GeneralNumber(NumberOr0(cell(w, r, ColQty))), cell(w, r, ColUnit),
                                  SaleTotals::GeneralNumber(NumberOr0(cell(w, r, ColPrice)))}
                         .join('|');
        const double due = w->payment().Due();
        if (due < 0 || due > 1e9) {
            QTest::keyClick(w->tbayar, Qt::Key_Escape);
            w->NewSale();
            continue;  // a refund or a mistyped huge sale: not what this test pays
        }
        w->tbayar->setText(FormatStandard(due));
        QTest::keyClick(w->tbayar, Qt::Key_Return);
        QTest::keyClick(w->Optbayarkas, Qt::Key_Return);
        ASSERT_EQ(w->Text8->text(), QStringLiteral("Y")) << folder->messages().texts().join('\n').toStdString();
        ++stored;

        const QString number = w->txtnomor->text();
        QStringList storedLines;
        double linesTotal = 0;
        std::map<QString, double> sold;
        Recordset rs;
        rs.Open(QStringLiteral("SELECT kode, nama, jumlah_barang, satuan, HARGA_BARANG, discount "
                               "FROM TDL_DETAILTRANSAKSI WHERE KD_TRANSAKSI = ? ORDER BY rowid"),
                folder->db(), {number});
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString kode = rs.Text(QStringLiteral("kode"));
            const double qty = rs.Number(QStringLiteral("jumlah_barang"));
            const double price = rs.Number(QStringLiteral("HARGA_BARANG"));
            const QString unit = rs.Text(QStringLiteral("satuan"));
            storedLines << QStringList {kode, rs.Text(QStringLiteral("nama")), SaleTotals::GeneralNumber(qty), unit,
                                        SaleTotals::GeneralNumber(price)}
                               .join('|');
            // Whole against the item master.
            ASSERT_TRUE(items.count(kode)) << kode.toStdString();
            const Item& item = items[kode];
            EXPECT_TRUE(unit == item.nunit || unit == item.bunit) << unit.toStdString();
            EXPECT_FALSE(rs.Text(QStringLiteral("nama")).trimmed().isEmpty());
            EXPECT_TRUE(std::isfinite(qty) && qty != 0);
            EXPECT_TRUE(std::isfinite(price));
            linesTotal += qty * price - rs.Number(QStringLiteral("discount"));
            sold[kode] += qty * (unit == item.bunit && unit != item.nunit ? item.konversi : 1);
        }
        EXPECT_EQ(storedLines, shown);
        // The header's total is what its lines give (their discounts rounded to the rupiah
        // in the sale's figures, stored to the cent).
        const double headerTotal
            = folder->scalar(QStringLiteral("SELECT total FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?"), {number})
                  .toDouble();
        EXPECT_NEAR(headerTotal, linesTotal, 0.5 * storedLines.size() + 0.01);
        // The shelf moved by exactly what was sold.
        const std::map<QString, double> after = shelves();
        for (const auto& [kode, shelf] : before) {
            const auto it = sold.find(kode);
            EXPECT_NEAR(shelf - after.at(kode), it == sold.end() ? 0.0 : it->second, 1e-6) << kode.toStdString();
        }
        w->NewSale();
    }
    std::printf("RandomLinesTest: %d of %d sales stored\n", stored, sales);
    EXPECT_GT(stored, 0);
}
