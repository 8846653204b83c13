// The sale is what was committed: a line edit that was refused or left uncommitted, by
// whatever route, never reaches what is paid, stored and printed.
#include <QTest>

#include "SalesFixture.h"
#include "data/Recordset.h"
#include "platform/NumberFormat.h"
#include "ui/SaleGridCells.h"

namespace {

using namespace SaleGrid;

class CommittedLinesTest : public SampleShopSalesTest {
public:  // the cases below act on it
    void SetUp() override
    {
        SampleShopSalesTest::SetUp();
        w->show();
        QApplication::setActiveWindow(w);
        folder->messages().clear();
    }

    void key(int k) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k)); }
    void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    void walkIn()
    {
        w->txtkode->setText(QStringLiteral("0000"));
        QTest::keyClick(w->txtkode, Qt::Key_Return);
        w->tkode->setFocus();
    }
    void item(const QString& code)
    {
        w->tkode->setFocus();
        type(code);
        key(Qt::Key_Return);
    }
    QString focused() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
    // From the box the keys are in, Up `ups` times to line `row`, Tab to its quantity, and
    // `qty` typed over it with Enter.
    void typeQuantityOf(int row, int ups, const QString& qty)
    {
        for (int i = 0; i < ups; ++i) key(Qt::Key_Up);
        ASSERT_EQ(w->CurrentRow, row);
        typeOverQuantity(w, qty);
    }

    // Pays the sale in cash from the code box and stores it; the stored lines as
    // "kode|nama|jumlah|satuan|harga".
    QStringList payAndStore(const QString& amount)
    {
        w->tkode->setFocus();
        QTest::keyClick(w->tkode, '/');
        EXPECT_TRUE(w->Frame6->isVisibleTo(w));
        TypeOver(w->tbayar, amount);
        QTest::keyClick(w->tbayar, Qt::Key_Return);
        QTest::keyClick(w->Optbayarkas, Qt::Key_Return);
        EXPECT_EQ(w->Text8->text(), QStringLiteral("Y")) << folder->messages().texts().join('\n').toStdString();
        QStringList out;
        Recordset rs;
        rs.Open(QStringLiteral("SELECT kode, nama, jumlah_barang, satuan, HARGA_BARANG FROM TDL_DETAILTRANSAKSI "
                               "WHERE KD_TRANSAKSI = ? ORDER BY rowid"),
                folder->db(), {w->txtnomor->text()});
        for (; !rs.Eof(); rs.MoveNext())
            out << QStringList {rs.Text("kode"), rs.Text("nama"), rs.Text("jumlah_barang"), rs.Text("satuan"),
                                rs.Text("HARGA_BARANG")}
                       .join('|');
        return out;
    }
    double shelf(const char* kode)
    {
        return folder
            ->scalar(QStringLiteral("SELECT jumlah_etalase FROM barang WHERE kode = ?"), {QString::fromLatin1(kode)})
            .toDouble();
    }

    using SampleShopSalesTest::w;  // the cases below reach the screen
};

}  // namespace

// A quantity typed over a committed line whose commit is refused (its code was typed over
// and not looked up) changes neither what the line shows once left nor what is paid.
TEST_F(CommittedLinesTest, ARefusedEditLeavesTheCommittedLineAsItWas)
{
    GlobalSettings::instance().editharga = true;  // prices locked: the quantity's Enter commits
    w->Check1->setChecked(true);
    walkIn();
    item(QStringLiteral("100005"));  // committed at once with quantity 1
    ASSERT_NO_FATAL_FAILURE(typeQuantityOf(1, 1, QStringLiteral("3")));
    ASSERT_EQ(cell(w, 1, ColQty), QStringLiteral("3"));
    ASSERT_EQ(cell(w, 1, ColTotal), QStringLiteral("34,500.00"));
    const QString committedTotal = w->txttotal1->text();

    w->tkode->setFocus();
    key(Qt::Key_Up);
    ASSERT_EQ(w->CurrentRow, 1);
    w->tkode->selectAll();
    type(QStringLiteral("100001"));  // not looked up
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), QStringLiteral("txtjumlah"));
    w->txtjumlah->selectAll();
    type(QStringLiteral("2"));
    folder->messages().clear();
    key(Qt::Key_Return);
    EXPECT_EQ(folder->messages().texts(), QStringList {kCodeNotEnteredMessage});
    w->tkode->setFocus();
    key(Qt::Key_Down);

    EXPECT_EQ(cell(w, 1, ColCode), QStringLiteral("100005"));
    EXPECT_EQ(cell(w, 1, ColQty), QStringLiteral("3"));
    EXPECT_EQ(cell(w, 1, ColTotal), QStringLiteral("34,500.00"));
    for (int c = ColCode; c < kColumns; ++c) EXPECT_EQ(cell(w, 2, c), QString()) << "no stray cell on row 2: " << c;
    EXPECT_EQ(w->txttotal1->text(), committedTotal);
    EXPECT_EQ(payAndStore(QStringLiteral("50000")),
              QStringList {QStringLiteral("100005|Biskuit Kelapa 300 g|3|PCS|11500")});
}

// A committed line's unit or name changed in its box and left without a commit, by a
// click or a key, is put back: the sale is stored with the line as it was committed, and
// the shelf goes down by it.
TEST_F(CommittedLinesTest, AnEditLeftByAnyRouteIsPutBack)
{
    GlobalSettings::instance().editharga = true;
    const struct {
        const char* name;
        std::function<void(CommittedLinesTest&)> edit;  // on line 1, the editors over it
        std::function<void(CommittedLinesTest&)> leave;
    } cases[] = {
        {"unit emptied, code box clicked",
         [](CommittedLinesTest& t) {
             t.w->Text1->setFocus();
             for (int i = 0; i < 3; ++i) t.key(Qt::Key_Backspace);
             CashierEdits(t.w->Text1, QString());
         },
         [](CommittedLinesTest& t) { QTest::mouseClick(t.w->tkode, Qt::LeftButton); }},
        {"unit typed over, customer box clicked",
         [](CommittedLinesTest& t) {
             t.w->Text1->setFocus();
             t.w->Text1->end(false);
             t.type(QStringLiteral("X"));
         },
         [](CommittedLinesTest& t) { QTest::mouseClick(t.w->txtkode, Qt::LeftButton); }},
        {"name deleted, Down",
         [](CommittedLinesTest& t) {
             t.w->tnama->setFocus();
             t.w->tnama->selectAll();
             t.key(Qt::Key_Delete);
         },
         [](CommittedLinesTest& t) { QTest::keyClick(t.w->tnama, Qt::Key_Down); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double before = shelf("100028");
        w->Check1->setChecked(false);
        walkIn();
        item(QStringLiteral("100028"));
        key(Qt::Key_Return);  // the quantity 1 commits (prices locked)
        ASSERT_EQ(w->CurrentRow, 2);
        w->tkode->setFocus();
        key(Qt::Key_Up);
        c.edit(*this);
        c.leave(*this);
        EXPECT_EQ(payAndStore(QStringLiteral("20000")),
                  QStringList {QStringLiteral("100028|Pembersih Lantai 800 ml|1|PCS|14500")});
        EXPECT_EQ(cell(w, 1, ColUnit), QStringLiteral("PCS"));
        EXPECT_EQ(cell(w, 1, ColName), QStringLiteral("Pembersih Lantai 800 ml"));
        EXPECT_EQ(shelf("100028"), before - 1);
        w->NewSale();
        folder->messages().clear();
    }
}

// A new line the code box filled and nobody committed is no line of the sale: the pay
// button puts it back, so what is paid is what the grid shows.
TEST_F(CommittedLinesTest, ALineNeverCommittedIsNotPaid)
{
    w->Check1->setChecked(false);
    walkIn();
    item(QStringLiteral("100021"));
    key(Qt::Key_Return);  // quantity 1: on to the price box
    ASSERT_EQ(focused(), QStringLiteral("jual"));
    key(Qt::Key_Return);  // the price: on to the discount box
    key(Qt::Key_Return);  // the discount commits
    ASSERT_EQ(w->CurrentRow, 2);
    const QString oneLine = w->txttotal->text();
    // The due of that one line, as the panel shows it.
    w->cmdBayar->click();
    ASSERT_TRUE(w->Frame6->isVisibleTo(w));
    const QString oneLineDue = w->txtsisa->text();
    QTest::keyClick(w->tbayar, Qt::Key_Escape);
    ASSERT_EQ(focused(), QStringLiteral("tkode"));
    item(QStringLiteral("100005"));  // filled, waiting for its quantity
    ASSERT_EQ(w->LineCount, 2);
    EXPECT_NE(w->txttotal->text(), oneLine);  // the line being typed counts while it is typed
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    ASSERT_EQ(focused(), QStringLiteral("tkode"));
    w->cmdBayar->click();
    EXPECT_TRUE(w->Frame6->isVisibleTo(w));
    EXPECT_EQ(w->LineCount, 1);
    for (int c = ColCode; c < kColumns; ++c) EXPECT_EQ(cell(w, 2, c), QString()) << c;
    EXPECT_EQ(w->txttotal->text(), oneLine);
    EXPECT_EQ(w->txtsisa->text(), oneLineDue);
}

// The customer is the one chosen: a code typed into the customer box and left without
// Enter chose nobody, so the box shows the sale's customer again and the sale is stored
// for it, never for the typed code under the chosen customer's name.
TEST_F(CommittedLinesTest, ACustomerCodeLeftWithoutEnterChoosesNobody)
{
    GlobalSettings::instance().editharga = true;
    w->Check1->setChecked(true);
    walkIn();
    item(QStringLiteral("100005"));
    const QString name = w->txtnama->text();
    QTest::mouseClick(w->txtkode, Qt::LeftButton);
    w->txtkode->selectAll();
    type(QStringLiteral("P0001"));
    QTest::mouseClick(w->tkode, Qt::LeftButton);
    EXPECT_EQ(w->txtkode->text(), QStringLiteral("0000"));
    EXPECT_EQ(w->txtnama->text(), name);
    payAndStore(QStringLiteral("20000"));
    EXPECT_EQ(folder
                  ->scalar(QStringLiteral("SELECT kd_pelanggan || '|' || pelanggan FROM TBL_TRANSAKSI "
                                          "WHERE KD_TRANSAKSI = ?"),
                           {w->txtnomor->text()})
                  .toString(),
              QStringLiteral("0000|") + name);
}

// A line is committed from what the cashier typed and the item master, never from its row:
// figures another writer left in the row (as the picker, the unit box or a price
// confirmation once wrote them) reach neither the sale nor what is stored.
TEST_F(CommittedLinesTest, ACommittedLineTakesItsCostVatConsignmentAndSupplierFromTheItemMaster)
{
    w->Check1->setChecked(false);
    walkIn();
    item(QStringLiteral("100005"));
    ASSERT_EQ(focused(), QStringLiteral("txtjumlah"));
    for (const auto& [column, text] : std::initializer_list<std::pair<int, const char*>> {
             {ColCost, "1.00"}, {ColVat, "x"}, {ColUnitCost, "1.00"}, {ColConsign, "q"}, {ColSupplier, "ZZZ"}})
        setCell(w, 1, column, QString::fromLatin1(text));
    w->txtjumlah->selectAll();
    type(QStringLiteral("3"));
    key(Qt::Key_Return);
    ASSERT_EQ(focused(), QStringLiteral("jual"));
    key(Qt::Key_Return);
    ASSERT_EQ(focused(), QStringLiteral("TDis"));
    key(Qt::Key_Return);
    ASSERT_EQ(w->sale().lineCount(), 1) << folder->messages().texts().join('\n').toStdString();

    Recordset master;
    master.Open(QStringLiteral("SELECT * FROM barang WHERE kode = '100005'"), folder->db());
    ASSERT_FALSE(master.Eof());
    const SaleGrid::Line& line = w->sale().line(1);
    EXPECT_EQ(line.qty, 3.0);
    EXPECT_DOUBLE_EQ(line.cost, RoundAsStandard(3 * master.Number(QStringLiteral("hpp"))));
    EXPECT_DOUBLE_EQ(line.unitCost, RoundAsStandard(master.Number(QStringLiteral("hpp"))));
    EXPECT_EQ(line.vatFlag, master.Text(QStringLiteral("ppn")).toLower());
    EXPECT_EQ(line.consignment, master.Text(QStringLiteral("konsinyasi")));
    EXPECT_EQ(line.supplier, master.Text(QStringLiteral("kd_pemasok")));
    // The row shows the line as the sale holds it.
    EXPECT_EQ(cell(w, 1, ColSupplier), line.supplier);
    EXPECT_EQ(cell(w, 1, ColConsign), line.consignment);
}

// The grid is a view of the sale: every row shows the line the sale holds there, as the
// lines are typed, one is changed, one is taken out (the lines below move up) and another
// station changes the VAT settings; a row past the last line shows nothing.
TEST_F(CommittedLinesTest, TheGridShowsEveryCommittedLineAsTheSaleHoldsIt)
{
    GlobalSettings::instance().editharga = true;  // prices locked: the quantity's Enter commits
    w->Check1->setChecked(true);  // each code is committed at once with quantity 1
    walkIn();
    for (const char* code : {"100005", "100002", "100003", "100006"}) item(QString::fromLatin1(code));
    ASSERT_EQ(w->sale().lineCount(), 4) << folder->messages().texts().join('\n').toStdString();

    const auto rowTexts = [this](int row) {
        QStringList texts;
        for (int c = ColCode; c < kColumns; ++c) texts << cell(w, row, c);
        return texts;
    };
    // What differs between each row and the sale's line, beside the row the boxes stand on.
    const auto faults = [&] {
        QStringList out;
        for (int r = 1; r <= kLastLine; ++r) {
            if (r == w->CurrentRow) continue;
            const QStringList shown = rowTexts(r);
            if (!w->sale().hasLine(r)) {
                if (shown.join(QString()) != QString())
                    out << QStringLiteral("row %1 past the sale: %2").arg(r).arg(shown.join('|'));
                continue;
            }
            const Line& l = w->sale().line(r);
            const QStringList expected
                = {l.kode,
                   l.nama,
                   ParseNumber(cell(w, r, ColQty)) == l.qty ? cell(w, r, ColQty) : QStringLiteral("qty"),
                   l.satuan,
                   l.price ? FormatStandard(*l.price) : QString(),
                   NumberOr0(cell(w, r, ColDiscount)) == l.discountPercent ? cell(w, r, ColDiscount)
                                                                           : QStringLiteral("disc"),
                   FormatStandard(l.total),
                   FormatStandard(l.cost),
                   l.vatFlag,
                   FormatStandard(l.unitCost),
                   VatCellText(l),
                   l.consignment,
                   l.supplier};
            if (shown != expected)
                out << QStringLiteral("row %1 shows %2, the sale holds %3")
                           .arg(r)
                           .arg(shown.join('|'), expected.join('|'));
        }
        return out.join('\n').toStdString();
    };
    EXPECT_EQ(faults(), "");

    // Line 2's quantity changed by keys and committed.
    w->tkode->setFocus();
    ASSERT_NO_FATAL_FAILURE(typeQuantityOf(2, 3, QStringLiteral("3")));
    ASSERT_EQ(w->sale().line(2).qty, 3.0) << folder->messages().texts().join('\n').toStdString();
    EXPECT_EQ(cell(w, 2, ColQty), QStringLiteral("3"));
    EXPECT_EQ(faults(), "");

    // Line 1 taken out: the lines below move up, the last row empties.
    const QStringList second = rowTexts(2);
    w->CurrentRow = 1;
    w->DeleteCurrentLine(QStringLiteral("Hapus"), false);
    ASSERT_EQ(w->sale().lineCount(), 3);
    EXPECT_EQ(rowTexts(1), second);
    EXPECT_EQ(rowTexts(4).join(QString()), QString());
    w->CurrentRow = w->LineCount + 1;
    EXPECT_EQ(faults(), "");

    // Another station switches VAT off: the rows show the lines as worked out anew.
    const std::vector<QStringList> before = {rowTexts(1), rowTexts(2), rowTexts(3)};
    folder->exec(QStringLiteral("UPDATE tambahan SET Status = 'n' WHERE aplikasi = 'statusppn'"));
    w->htotal();
    EXPECT_EQ(faults(), "");
    EXPECT_NE((std::vector<QStringList> {rowTexts(1), rowTexts(2), rowTexts(3)}), before);
}
