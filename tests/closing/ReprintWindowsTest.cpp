// The reprint window, the transaction picker (for the reprint and for a return) and the
// save-lock reset window, by objectName.
#include <QApplication>
#include <QLayout>
#include <QTableWidget>
#include <QTest>

#include "CashierFolder.h"
#include "closing/CetakUlang.h"
#include "closing/CetakUlangList.h"
#include "closing/Reset.h"
#include "core/GlobalSettings.h"
#include "core/StatementHelpers.h"
#include "platform/GridCells.h"
#include "reports/engine/ReportPreview.h"
#include "support/ProgramFolder.h"
#include "ui/PaymentPeers.h"
#include "ui/SkinButton.h"
#include "ui/Windows.h"

namespace {

class ClosingWindowsTest : public CashierFolderTest {
protected:
    void sale(const QString& table, const QString& no, const QString& date, const QString& code, const QString& name,
              double total)
    {
        folder->exec("INSERT INTO " + table
                         + " (KD_TRANSAKSI, TGL_TRANSAKSI, KD_PELANGGAN, PELANGGAN, TOTAL) VALUES (?, ?, ?, ?, ?)",
                     {no, date, code, name, total});
    }
    static QStringList numbers(CetakUlangList* p)
    {
        QStringList out;
        for (int r = 0; r < p->flexgrid->rowCount(); ++r) out << CellText(p->flexgrid, r, 1);
        return out;
    }
    void shop()
    {
        sale("TBL_TRANSAKSI", "12260002", "2026-12-14", "C001", "Warung Bu Sri", 150000);
        sale("TBL_TRANSAKSI", "11260001", "2026-11-02", "0000", "TUNAI", 12500.5);
        sale("TBL_TRANSAKSIHIS", "12260001", "2026-12-14", "C002", "Toko O'Brien", 8000);
        sale("TBL_TRANSAKSIHIS", "12260002", "2026-12-14", "C001", "Warung Bu Sri", 150000);  // the same once
        sale("TBL_TRANSAKSIHIS", "10260007", "2026-10-07", "C003", "Diskon 100%", 7000);  // earlier: search only
    }
};

TEST_F(ClosingWindowsTest, ReprintWindowRefusesAnEmptyNumberAndReprintsOnEnter)
{
    CetakUlang* w = Windows::show<CetakUlang>();
    EXPECT_EQ(w->lblCetakUlang->text(), QStringLiteral("Cetak Ulang Nota Penjualan"));
    w->Command1->click();
    EXPECT_EQ(folder->messages().texts(), QStringList {" Isi dulu nomor transaksinya... "});

    std::vector<std::pair<QString, PaymentPeers::ReprintFrom>> asked;
    PaymentPeers::SetReprinter([&](const QString& n, PaymentPeers::ReprintFrom f) { asked.emplace_back(n, f); });
    w->txtnomor->setText(QStringLiteral(" 12260001"));
    QTest::keyClick(w->txtnomor, Qt::Key_Return);
    w->Command1->click();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].first, QStringLiteral(" 12260001"));  // as typed
    EXPECT_EQ(asked[0].second, PaymentPeers::ReprintFrom::ReprintWindow);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(ClosingWindowsTest, PickerListsCurrentSalesAndTodaysHistoryOnceOldestFirst)
{
    shop();
    CetakUlangList* p = CetakUlangList::Open(false);
    EXPECT_EQ(numbers(p), (QStringList {"11260001", "12260001", "12260002"}));
    EXPECT_EQ(CellText(p->flexgrid, 0, 2), QStringLiteral("02/11/2026"));
    EXPECT_EQ(CellText(p->flexgrid, 0, 5), QStringLiteral("12,500.50"));
    EXPECT_EQ(p->flexgrid->horizontalHeaderItem(1)->text(), QStringLiteral("No Trans"));
    EXPECT_TRUE(p->flexgrid->isColumnHidden(0));
    EXPECT_TRUE(p->Command1->isVisibleTo(p));
    EXPECT_FALSE(p->cmdPilihRetur->isVisibleTo(p));
    EXPECT_TRUE(folder->messages().texts().isEmpty());
}

TEST_F(ClosingWindowsTest, SearchMatchesInsideEveryShownColumnLiterally)
{
    shop();
    struct Case {
        const char* text;
        QStringList found;  // newest first
    };
    const std::vector<Case> cases = {
        {"0002", {"12260002"}},  // inside a number
        {"02/11/2026", {"11260001"}},  // the date as shown
        {"c003", {"10260007"}},  // a customer code, without case
        {"bu sri", {"12260002"}},     {"50", {"12260002", "11260001"}},  // inside the totals 150000 and 12500.5
        {"%", {"10260007"}},  // taken literally
        {"O'Brien", {"12260001"}},    {"   ", {"12260002", "12260001", "11260001", "10260007"}},  // blank: everything
    };
    CetakUlangList* p = CetakUlangList::Open(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        p->Text2->setText(QString::fromLatin1(c.text));
        QTest::keyClick(p->Text2, Qt::Key_Return);
        EXPECT_EQ(numbers(p), c.found);
        EXPECT_EQ(p->focusWidget(), p->flexgrid);
    }
    EXPECT_TRUE(folder->messages().texts().isEmpty());

    p->Text2->setText(QStringLiteral("tidak ada"));
    QTest::keyClick(p->Text2, Qt::Key_Return);
    EXPECT_EQ(folder->messages().texts(), QStringList {"Data Tidak Ditemukan!"});
    EXPECT_EQ(p->focusWidget(), p->Text2);
    EXPECT_EQ(p->Text2->selectedText(), QStringLiteral("tidak ada"));
    EXPECT_EQ(numbers(p).size(), 4);  // the list stays
}

TEST_F(ClosingWindowsTest, ArrowsMoveAndACharacterKeyPicksForTheReprintWindow)
{
    shop();
    CetakUlangList* p = CetakUlangList::Open(false);
    p->flexgrid->setFocus();
    QTest::keyClick(p->flexgrid, Qt::Key_Down);
    EXPECT_EQ(p->flexgrid->currentRow(), 1);
    EXPECT_TRUE(Windows::find<CetakUlangList>());
    QTest::keyClick(p->flexgrid, Qt::Key_X);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Windows::find<CetakUlangList>(), nullptr);
    CetakUlang* w = Windows::find<CetakUlang>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->txtnomor->text(), QStringLiteral("12260001"));
    EXPECT_FALSE(w->isVisible());  // loaded, not shown

    // "PILIH" and a double-click do the same.
    CetakUlangList* again = CetakUlangList::Open(false);
    again->flexgrid->setCurrentCell(2, 1);
    again->Command1->click();
    EXPECT_EQ(w->txtnomor->text(), QStringLiteral("12260002"));
}

TEST_F(ClosingWindowsTest, ReturnModeLoadsOnPilihDoubleClickOrEnterOnly)
{
    shop();
    QStringList loaded;
    bool accept = false;
    PaymentPeers::SetReturnLoader([&](const QString& n) {
        loaded << n;
        return accept;
    });
    PaymentPeers::OpenReturnPicker();
    CetakUlangList* p = Windows::find<CetakUlangList>();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->cmdPilihRetur->isVisibleTo(p));
    EXPECT_FALSE(p->Command1->isVisibleTo(p));

    p->flexgrid->setCurrentCell(1, 1);
    QTest::keyClick(p->flexgrid, Qt::Key_A);  // no other key picks
    QTest::keyClick(p->flexgrid, Qt::Key_Space);
    EXPECT_TRUE(loaded.isEmpty());
    p->cmdPilihRetur->click();  // refused by the sales screen: the picker stays
    EXPECT_EQ(loaded, QStringList {"12260001"});
    EXPECT_TRUE(Windows::find<CetakUlangList>());
    p->flexgrid->setCurrentCell(2, 1);
    emit p->flexgrid->cellDoubleClicked(2, 1);
    EXPECT_EQ(loaded.last(), QStringLiteral("12260002"));
    accept = true;
    QTest::keyClick(p->flexgrid, Qt::Key_Return);
    EXPECT_EQ(loaded.size(), 3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Windows::find<CetakUlangList>(), nullptr);
    EXPECT_EQ(Windows::find<CetakUlang>(), nullptr);  // the reprint window is not touched
}

TEST_F(ClosingWindowsTest, ButtonsOnAnEmptyListDoNothing)
{
    int loads = 0;
    PaymentPeers::SetReturnLoader([&](const QString&) { return ++loads > 0; });
    CetakUlangList* p = CetakUlangList::Open(false);
    EXPECT_EQ(p->flexgrid->rowCount(), 0);
    p->Command1->click();
    CetakUlangList::Open(true);
    p->cmdPilihRetur->click();
    QTest::keyClick(p->flexgrid, Qt::Key_Return);
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(Windows::find<CetakUlang>(), nullptr);
    EXPECT_TRUE(Windows::find<CetakUlangList>());
}

// "PILIH" stands bottom left under the list, "Keluar" at the right; in return mode "Pilih"
// takes "PILIH"'s place and size.
TEST_F(ClosingWindowsTest, PickButtonsStandBottomLeftAndKeluarAtTheRight)
{
    shop();
    CetakUlangList* p = CetakUlangList::Open(false);
    p->layout()->activate();
    const auto placeOf = [p](QWidget* w) { return QRect(w->mapTo(p, QPoint(0, 0)), w->size()); };
    const QRect pick = placeOf(p->Command1), keluar = placeOf(p->findChild<QWidget*>("cmdKeluar"));
    const QRect list = placeOf(p->flexgrid);
    EXPECT_TRUE(p->Command1->isVisibleTo(p));
    EXPECT_LE(pick.left(), list.left() + 1);  // at the left edge of the list
    EXPECT_GE(pick.top(), list.bottom());
    EXPECT_GE(keluar.right(), list.right() - 1);  // at its right edge
    EXPECT_LT(pick.right(), keluar.left());
    EXPECT_EQ(pick.top(), keluar.top());

    CetakUlangList::Open(true);
    p->layout()->activate();
    EXPECT_FALSE(p->Command1->isVisibleTo(p));
    EXPECT_TRUE(p->cmdPilihRetur->isVisibleTo(p));
    EXPECT_EQ(placeOf(p->cmdPilihRetur), pick);
    EXPECT_EQ(placeOf(p->findChild<QWidget*>("cmdKeluar")), keluar);
}

TEST_F(ClosingWindowsTest, ResetWindowFollowsTheLockAtLoadAndFreesEveryRow)
{
    struct Case {
        const char* status;
        bool unlockEnabled;
    };
    for (const Case& c : {Case {"y", false}, Case {"n", true}, Case {"", true}}) {
        folder->exec("UPDATE status SET Status = ?", {QString::fromLatin1(c.status)});
        Reset* w = Windows::show<Reset>();
        EXPECT_EQ(w->Command1->isEnabled(), c.unlockEnabled) << c.status;
        EXPECT_FALSE(w->Text1->isVisibleTo(w));
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    folder->exec("UPDATE status SET Status = 'n'");
    folder->exec("INSERT INTO status (transaksi, Status) VALUES ('hold', 'n'), ('lain', 'n')");
    folder->exec("DELETE FROM user1");
    Reset* w = Windows::show<Reset>();
    w->Command1->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Windows::find<Reset>(), nullptr);  // closes silently
    EXPECT_TRUE(folder->messages().texts().isEmpty());
    EXPECT_EQ(folder->scalar("SELECT count(*) FROM status WHERE Status = 'y'").toInt(), 3);
    const auto log = FirstRow(folder->db(), "SELECT tanggal, oleh, alasan, modul FROM reset_log");
    ASSERT_TRUE(log);
    EXPECT_EQ(log->value(0).toString(), QStringLiteral("2026-12-14 09:30:00"));
    EXPECT_EQ(log->value(1).toString(), QStringLiteral("ADMIN"));  // no user1 row: the signed-in name
    EXPECT_EQ(log->value(2).toString(), QStringLiteral("-"));
    EXPECT_EQ(log->value(3).toString(), QStringLiteral("CAS"));
}

TEST_F(ClosingWindowsTest, ResetWithoutTheLockRowSaysSoAndUnlockAddsIt)
{
    folder->exec("DELETE FROM status");
    Reset* w = Windows::show<Reset>();
    ASSERT_EQ(folder->messages().boxes.size(), 1u);
    EXPECT_EQ(folder->messages().boxes[0].title, QStringLiteral("Pesan"));
    EXPECT_TRUE(w->Command1->isEnabled());
    w->Command1->click();
    EXPECT_EQ(folder->scalar("SELECT Status FROM status WHERE transaksi = 'simpan'").toString(), QStringLiteral("y"));
    EXPECT_EQ(folder->scalar("SELECT count(*) FROM reset_log").toInt(), 1);
}

TEST_F(ClosingWindowsTest, ADoubleClickInTheReceivablesWindowReprintsThatSale)
{
    std::vector<std::pair<QString, PaymentPeers::ReprintFrom>> asked;
    PaymentPeers::SetReprinter([&](const QString& n, PaymentPeers::ReprintFrom f) { asked.emplace_back(n, f); });
    ReceivablesView view;
    view.txtkode = QStringLiteral("C001");
    ReceivableRow row;
    row.no_ref = QStringLiteral("12260002");
    row.debet = 40000;
    view.list.rows = {row};
    PaymentPeers::ShowReceivables(view);
    QTableWidget* grid = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("bpiutang1"))
            grid = w->findChild<QTableWidget*>(QStringLiteral("flexgrid"));
    ASSERT_TRUE(grid);
    emit grid->cellDoubleClicked(0, 1);  // the headings: nothing
    emit grid->cellDoubleClicked(1, 3);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, QStringLiteral("12260002"));
    EXPECT_EQ(asked[0].second, PaymentPeers::ReprintFrom::Receivables);
}

}  // namespace
