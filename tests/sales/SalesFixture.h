#pragma once
// A program folder with the template database, the seed cashier ADMIN (id "01") signed
// in, a pole display on a recording port, and helpers to open and close the sales screen.
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "core/CustomerLookup.h"
#include "core/GlobalSettings.h"
#include "core/PoleDisplay.h"
#include "core/SaleGrid.h"
#include "platform/GridCells.h"
#include "sales/Tpenjualan.h"
#include "support/BoxInput.h"
#include "support/ProgramFolder.h"
#include "support/SaleRowTexts.h"
#include "ui/SaleScreenOps.h"
#include "ui/Windows.h"

// `text` put into a line box by the cashier, over what it held (as a paste would): the
// screen takes it as typed. A box the screen writes itself is never read back as typed.
inline void CashierEdits(QLineEdit* box, const QString& text)
{
    box->selectAll();
    box->insert(text);
}

// A recording port that also counts how often it was closed, even after the screen that
// owned it is gone.
class WatchedPolePort : public FakePolePort {
public:
    explicit WatchedPolePort(int* closes) : closes_(closes) { }
    void close() override
    {
        ++*closes_;
        FakePolePort::close();
    }

private:
    int* closes_;
};

// Stands in for the sales screen's operations the other windows call: records the line
// operations, and hands the rest to the real screen, whose boxes they are. With `movesRow`,
// posisi moves the editors one row down as the screen's own does.
class RecordingOps : public SaleScreenOps {
public:
    void htotal() override { calls << QStringLiteral("htotal"); }
    void posisi() override
    {
        calls << QStringLiteral("posisi");
        if (movesRow) ++screen->CurrentRow;
    }
    void periksa1() override { calls << QStringLiteral("periksa1"); }
    void CommitFastKeyLine() override { calls << QStringLiteral("CommitFastKeyLine"); }
    QWidget* widget() override { return screen->widget(); }
    void ShowCustomer(const CustomerBoxes& boxes) override { screen->ShowCustomer(boxes); }
    int SelectedTier() const override { return screen->SelectedTier(); }
    SaleScreenLine EditedLine() const override { return screen->EditedLine(); }
    QString CustomerCode() const override { return screen->CustomerCode(); }
    QString CustomerName() const override { return screen->CustomerName(); }
    void PriceApproved() override
    {
        calls << QStringLiteral("PriceApproved");
        screen->PriceApproved();
    }
    void PutListPriceBack(int tier) override { screen->PutListPriceBack(tier); }
    void SetPriceRequestWaiting(bool waiting) override { screen->SetPriceRequestWaiting(waiting); }
    bool PriceRequestWaiting() const override { return screen->PriceRequestWaiting(); }
    void FocusPriceTiers() override { screen->FocusPriceTiers(); }
    void PriceConfirmationShown(const QObject* window, bool shown) override
    {
        screen->PriceConfirmationShown(window, shown);
    }
    Tpenjualan* screen = nullptr;
    bool movesRow = false;
    QStringList calls;
};

class SalesTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        GlobalSettings::reset();
        GlobalSettings& gs = GlobalSettings::instance();
        gs.Text1 = QStringLiteral("01");
        gs.Text2 = QStringLiteral("ADMIN");
        gs.CheckPosi = true;
        gs.ComPosi = QStringLiteral("COM3");
        gs.PosiScroll = QStringLiteral("** Selamat Datang **");
        gs.editharga = gs.editdiskon = gs.editpageup = gs.chkFastkey = false;
        // The real port rules decide what is refused; an accepted port is a recording one.
        Tpenjualan::setPolePortFactory([this](const QString& text) -> std::unique_ptr<PolePort> {
            if (!MakePolePort(text)) return nullptr;
            return std::make_unique<WatchedPolePort>(&portCloses);
        });
        // The promotion picture rows of a store that has set its pictures up.
        for (const char* kode : {"im1", "im2", "im3"})
            folder->exec(QStringLiteral("INSERT INTO penghubung1 (kode, nomor, deskripsi) VALUES (?, '-', '-')"),
                         {QString::fromLatin1(kode)});
    }

    void TearDown() override
    {
        Windows::closeAll();
        Tpenjualan::setPolePortFactory({});
        GlobalSettings::reset();
        ProgramFolderTest::TearDown();
    }

    Tpenjualan* open() { return Windows::get<Tpenjualan>(); }

    // Closes the screen as the program's end does (the window goes without a close, so
    // an unsaved sale does not hold it) and lets it unload.
    void closeScreen()
    {
        if (Tpenjualan* w = Windows::find<Tpenjualan>()) delete w;
        flushDeletes();
    }

    static void flushDeletes()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    FakePolePort* port(Tpenjualan* w) { return dynamic_cast<FakePolePort*>(w->polePort()); }

    // From the line's code box, Tab to its quantity and `qty` typed over it with Enter, as
    // the cashier changes a line's quantity.
    static void typeOverQuantity(Tpenjualan* w, const QString& qty)
    {
        for (int i = 0; i < 2; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w->txtjumlah));
        w->txtjumlah->selectAll();
        QTest::keyClicks(w->txtjumlah, qty);
        QTest::keyClick(w->txtjumlah, Qt::Key_Return);
    }

    // What the screen's pole display shows now: the text written since its last clear,
    // without the cursor commands, blanks run together.
    QString poleShows(Tpenjualan* w)
    {
        // The pieces written since the last one that cleared it, read from the end: a long
        // run writes thousands.
        const std::vector<QByteArray>& pieces = port(w)->pieces;
        QByteArray all;
        for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
            all.prepend(*it);
            const qsizetype clear = all.lastIndexOf(PoleDisplay::PoleClearCommand);
            if (clear >= 0) {
                all = all.mid(clear + PoleDisplay::PoleClearCommand.size());
                break;
            }
        }
        QString out;
        for (qsizetype i = 0; i < all.size(); ++i) {
            if (all[i] == '\x1b') {
                i += 2;  // a cursor command: ESC H n
                continue;
            }
            out += QLatin1Char(all[i]);
        }
        return out.simplified();
    }

    // A cell as the grid shows it.
    QString cell(Tpenjualan* w, int row, int column) { return CellText(w->flexgrid, row, column); }

    // A write into a cell of the grid, as a stray writer would try it: the grid is a view
    // of the sale, so it is refused and changes nothing.
    void setCell(Tpenjualan* w, int row, int column, const QString& text)
    {
        QAbstractItemModel* model = w->flexgrid->model();
        EXPECT_FALSE(model->setData(model->index(row, column), text));
    }

    // A click on a row of the grid, as the view reports it.
    void clickRow(Tpenjualan* w, int row, int column = SaleGrid::ColCode)
    {
        emit w->flexgrid->clicked(w->flexgrid->model()->index(row, column));
    }

    // Lines placed into the sale from row CurrentRow on, as a recalled held sale places
    // them: each a row of cell texts from the code column on (the cells left out empty).
    void placeLines(Tpenjualan* w, const std::vector<std::vector<QString>>& lines)
    {
        for (const std::vector<QString>& texts : lines) {
            GridRowTexts row;
            for (size_t c = 0; c < texts.size() && c + 1 < row.size(); ++c) row[c + 1] = texts[c];
            PlaceRowTexts(w, row);
        }
    }

    // Whole rows (each its 14 cell texts, the row number's included and left aside) placed
    // into the sale from row CurrentRow on, as a recalled held sale places its lines.
    template <size_t N> void placeRows(Tpenjualan* w, const char* const (&rows)[N][SaleGrid::kColumns])
    {
        for (size_t r = 0; r < N; ++r) {
            GridRowTexts row;
            for (int c = SaleGrid::ColCode; c < SaleGrid::kColumns; ++c)
                row[size_t(c)] = QString::fromLatin1(rows[r][c]);
            PlaceRowTexts(w, row);
        }
    }

    // A line of one item placed on row 1 with its name and total, the editors left on it
    // (the pole display shows the line they stand on).
    void placeTotalLine(Tpenjualan* w, const QString& name, const QString& total)
    {
        GridRowTexts row;
        row[SaleGrid::ColCode] = QStringLiteral("A1");
        row[SaleGrid::ColName] = name;
        row[SaleGrid::ColQty] = QStringLiteral("1");
        row[SaleGrid::ColUnit] = QStringLiteral("PCS");
        row[SaleGrid::ColPrice] = total;
        row[SaleGrid::ColTotal] = total;
        w->CurrentRow = 1;
        PlaceRowTexts(w, row);
        w->CurrentRow = 1;
    }

    // Line `row` committed again with one cell's text changed, as the editors commit it.
    void recommit(Tpenjualan* w, int row, int column, const QString& text)
    {
        w->CurrentRow = row;
        GridRowTexts texts;
        for (int c = 0; c < SaleGrid::kColumns; ++c) texts[size_t(c)] = cell(w, row, c);
        texts[size_t(column)] = text;
        PlaceRowTexts(w, texts);
        w->CurrentRow = w->LineCount + 1;
    }

    // Three lines on the screen as the line entry leaves them (the third with a price
    // that is no number).
    void fillThreeLines(Tpenjualan* w)
    {
        placeLines(w,
                   {{"A1", "Gula Pasir 1kg", "2", "KG", "15,000.00"},
                    {"B2", "Minyak Goreng", "1", "LTR", "32,500.50"},
                    {"C3", "Teh Celup", "3", "BOX", "x"}});
        w->txttotal->setText(QStringLiteral("62,500.50"));
    }

    // The sale on the screen as the store leaves a saved one: the next sale and the
    // closing of the screen ask nothing for it.
    static void markSaved(Tpenjualan* w)
    {
        OpenSale& sale = w->saleForTesting();
        if (sale.lineCount() == 0) {
            SaleGrid::Line line;
            line.kode = QStringLiteral("X");
            line.qty = 1;
            line.price = 1;
            sale.commitLine(1, line, VatSettings());
        }
        sale.setOnItsWay(OpenSale::OnItsWay::ItemPicker, false);
        sale.setOnItsWay(OpenSale::OnItsWay::PriceApproval, false);
        if (sale.state() == SaleState::Entering) sale.startPayment();
        sale.markSaved();
    }

    // The customer as the picker hands it to the screen, with its figures.
    void setCustomer(Tpenjualan* w, const QString& code, double receivables = 0, double creditLimit = 0,
                     double voucher = 0)
    {
        w->ShowCustomer(CustomerLookup::Boxes(code, code, creditLimit, voucher, receivables));
    }
    // The customer chosen as the lookup or the picker chooses one, the focus left where it was.
    void chooseCustomer(Tpenjualan* w, const QString& code, const QString& name = {})
    {
        QWidget* focus = QApplication::focusWidget();
        w->ShowCustomer(CustomerLookup::Boxes(code, name.isEmpty() ? code : name, 0, 0, 0));
        if (focus) focus->setFocus();
    }

    int portCloses = 0;
};

// The sales screen on the sample shop with a customer-less sale open. Selling is not
// limited to shelf stock (the stock check belongs to the line editors) and scale labels
// are off, as in the sample store.
class SampleShopSalesTest : public SalesTest {
protected:
    DbContent content() const override { return DbContent::Sample; }
    void SetUp() override
    {
        SalesTest::SetUp();
        GlobalSettings::instance().ScaleBarcodesEnabled = false;
        folder->exec(QStringLiteral("UPDATE jumlahakhir SET Status = 'y'"));
        w = open();
        ASSERT_FALSE(w->startupRefused());
        folder->messages().clear();
    }

    Tpenjualan* w = nullptr;
};
