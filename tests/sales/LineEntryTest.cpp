#include <QHeaderView>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>

#include "SalesFixture.h"
#include "customers/Dpelanggan2.h"
#include "data/Recordset.h"
#include "platform/NumberFormat.h"
#include "platform/StationStore.h"
#include "platform/WindowTextFit.h"
#include "sales/Dbarang3.h"
#include "support/KeyPace.h"
#include "support/TextWalk.h"
#include "support/WorkerProcess.h"
#include "ui/SaleScreenOps.h"

namespace {

using namespace SaleGrid;

QStringList rowTexts(ProgramFolder& f, const QString& sql)
{
    QStringList out;
    Recordset rs;
    rs.Open(sql, f.db());
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList fields;
        for (const QString& c : rs.ColumnNames())
            if (!c.startsWith(QLatin1String("__"))) fields << rs.Text(c);
        out << fields.join('|');
    }
    return out;
}

class LineEntryTest : public SampleShopSalesTest {
protected:
    void reopen()
    {
        closeScreen();
        w = open();
        folder->messages().clear();
    }
    void key(QWidget* target, int k) { QTest::keyClick(target, Qt::Key(k)); }
    void customer(const QString& typed)
    {
        w->txtkode->setText(typed);
        key(w->txtkode, Qt::Key_Return);
    }
    // The screen shown at 1024x768, active, quantities typed for every line (no fast key),
    // a walk-in customer chosen.
    void showAt1024()
    {
        w->show();
        w->resize(1024, 768);
        QApplication::setActiveWindow(w);
        w->Check1->setChecked(false);
        customer(QStringLiteral("P0002"));
        QCoreApplication::processEvents();
    }
    void item(const QString& code)
    {
        w->tkode->setText(code);
        key(w->tkode, Qt::Key_Return);
    }
    // An item entered by code and committed with the quantity box (prices locked, so
    // the quantity's Enter commits and journals the line).
    void journalledLine(const QString& code, const QString& qty)
    {
        GlobalSettings::instance().editharga = true;
        w->Check1->setChecked(false);
        item(code);
        CashierEdits(w->txtjumlah, qty);
        key(w->txtjumlah, Qt::Key_Return);
    }
    bool customerPickerOpen()
    {
        flushDeletes();
        Dpelanggan2* p = Windows::find<Dpelanggan2>();
        return p && p->isVisible();
    }
    bool itemPickerOpen()
    {
        flushDeletes();
        Dbarang3* p = Windows::find<Dbarang3>();
        return p && p->isVisible();
    }
    void closePickers()
    {
        if (Dpelanggan2* p = Windows::find<Dpelanggan2>()) p->close();
        if (Dbarang3* p = Windows::find<Dbarang3>()) p->close();
        flushDeletes();
    }
    QStringList row(int r, int firstColumn = 1, int lastColumn = 13)
    {
        QStringList out;
        for (int c = firstColumn; c <= lastColumn; ++c) out << cell(w, r, c);
        return out;
    }
    QString focused() { return w->focusWidget() ? w->focusWidget()->objectName() : QString(); }
    int topRow() { return w->flexgrid->verticalScrollBar()->value() + 1; }
    void setting(const char* key, const char* value)
    {
        folder->exec(QStringLiteral("UPDATE tambahan SET Status = ? WHERE aplikasi = ?"),
                     {QString::fromLatin1(value), QString::fromLatin1(key)});
    }
};

TEST_F(LineEntryTest, CustomerByCodeOrMemberCardElseThePicker)
{
    // The receivables of P0001 are the test's own (the sample's credit sales left aside).
    folder->exec(QStringLiteral("DELETE FROM piutang WHERE kode_pelanggan = 'P0001'"));
    folder->exec(QStringLiteral("INSERT INTO piutang (kode_pelanggan, sisa, status) VALUES "
                                "('P0001', 1500000, 'b'), ('P0001', 700000, 'b'), ('P0001', 999, 's')"));
    struct Case {
        const char* typed;
        const char* kode;  // nullptr: the picker opens and the customer boxes are emptied
        const char* nama = nullptr;
        const char *limit = nullptr, *owed = nullptr, *left = nullptr, *voucher = nullptr;
        const char* bigLabel = nullptr;  // the remaining credit on lblInfoHarga
    } cases[] = {
        {"P0002", "P0002", "Budi Santoso", "1,000,000.00", "0.00", "1,000,000.00", "25,000.00", "Limit: 1,000,000"},
        {"9990000000011", "P0001", "Warung Bu Sari", "2,000,000.00", "2,200,000.00", "-200,000.00", "0.00",
         "Limit: -200,000"},
        {"  p0004 ", "P0004", "Dewi Lestari", "0.00", "0.00", "0.00", "35,000.00", "0"},  // 15,000 used in the sample
        {"P0005", nullptr},  // inactive
        {"XYZ", nullptr},
        {"   ", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        w->NewSale();
        w->txtnama->setText(QStringLiteral("sebelumnya"));
        customer(QString::fromLatin1(c.typed));
        EXPECT_TRUE(folder->messages().boxes.empty());
        if (!c.kode) {
            EXPECT_TRUE(customerPickerOpen());
            EXPECT_EQ(w->txtkode->text(), QString());
            EXPECT_EQ(w->txtnama->text(), QString::fromLatin1(*c.typed ? "" : "sebelumnya"));
            EXPECT_TRUE(w->cmd_ambil->isEnabled());
            closePickers();
            continue;
        }
        EXPECT_FALSE(customerPickerOpen());
        EXPECT_EQ(w->txtkode->text(), QString::fromLatin1(c.kode));
        EXPECT_EQ(w->txtnama->text(), QString::fromLatin1(c.nama));
        EXPECT_EQ(w->Bkredit->text(), QString::fromLatin1(c.limit));
        EXPECT_EQ(w->TPiutang->text(), QString::fromLatin1(c.owed));
        EXPECT_EQ(w->piutbaru->text(), QString::fromLatin1(c.owed));
        EXPECT_EQ(w->Text16->text(), QString::fromLatin1(c.left));
        EXPECT_EQ(w->Text16->toolTip(),
                  QStringLiteral(" Btas Kredit pelanggan tersebut. terisi otomatis saat pelanggan di pilih "));
        EXPECT_EQ(w->Text17->text(), QString::fromLatin1(c.voucher));
        EXPECT_EQ(w->lblInfoHarga->text(), QString::fromLatin1(c.bigLabel));
        EXPECT_FALSE(w->cmd_ambil->isEnabled());
        EXPECT_TRUE(w->cmd_pending->isEnabled());
        EXPECT_EQ(focused(), QStringLiteral("Option1"));
    }

    // The customer button opens the picker; Esc closes the screen, but never over a
    // sale being entered.
    key(w->Command4, Qt::Key_Return);
    EXPECT_TRUE(customerPickerOpen());
    QPointer<Tpenjualan> alive(w);
    w->LineCount = 1;
    w->txttotal->setText(QStringLiteral("5,000.00"));
    folder->messages().clear();
    key(w->txtkode, Qt::Key_Escape);
    flushDeletes();
    ASSERT_FALSE(alive.isNull());
    EXPECT_EQ(folder->messages().texts(), QStringList({" Masih ada transaksi yang belum selesai "}));
    markSaved(w);  // saved
    key(w->txtkode, Qt::Key_Escape);
    flushDeletes();
    EXPECT_TRUE(alive.isNull());
}

TEST_F(LineEntryTest, ShortCodesAreItemCodesLongerOnesBarcodes)
{
    folder->exec(QStringLiteral("INSERT INTO barang (kode, barcode, nama, nunit, bunit, harga_jual, Status) VALUES "
                                "('KODE0008', 'BRC0007', 'Kode Delapan', 'PCS', 'DUS', 1000, 'Aktif')"));
    struct Case {
        const char* threshold;
        const char* typed;
        const char* found;  // item name; nullptr: the item picker opens
    } cases[] = {
        {"8", "100003", "Minyak Goreng 2 Liter"},
        {"8", " 100003  ", "Minyak Goreng 2 Liter"},
        {"8", "8997121000038", "Minyak Goreng 2 Liter"},
        {"8", "BRC0007", nullptr},  // a 7-character barcode is searched as a code
        {"8", "KODE0008", nullptr},  // an 8-character code is searched as a barcode
        {"8", "100003'", nullptr},  // a quote is only a character
        {"abc", "100003", nullptr},  // no number: every code is a barcode
        {"abc", "BRC0007", "Kode Delapan"},
        {"14", "8997121000038", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.threshold) + " " + c.typed);
        setting("barcode", c.threshold);
        reopen();
        w->Check1->setChecked(false);
        customer(QStringLiteral("P0002"));
        item(QString::fromLatin1(c.typed));
        EXPECT_TRUE(folder->messages().boxes.empty());
        EXPECT_EQ(itemPickerOpen(), c.found == nullptr);
        EXPECT_EQ(cell(w, 1, 2), QString::fromLatin1(c.found ? c.found : ""));
        EXPECT_EQ(w->LineCount, c.found ? 1 : 0);
        closePickers();
    }
}

TEST_F(LineEntryTest, AFoundItemFillsTheLineAndTheTotals)
{
    w->Check1->setChecked(false);
    customer(QStringLiteral("P0002"));
    item(QStringLiteral("100003"));
    EXPECT_EQ(row(1),
              QStringList({"100003", "Minyak Goreng 2 Liter", "1", "PCS", "36,500.00", "0", "36,500.00", "33,000.00",
                           "y", "33,000.00", "3617", "n", "S001"}));
    EXPECT_EQ(w->LineCount, 1);
    EXPECT_EQ(w->CurrentRow, 1);
    EXPECT_EQ(w->tkode->text(), QStringLiteral("100003"));
    EXPECT_EQ(w->jual->text(), QStringLiteral("36,500.00"));
    EXPECT_EQ(w->txtjumlah->text(), QStringLiteral("1"));
    ASSERT_EQ(w->List1->count(), 2);
    EXPECT_EQ(w->List1->item(1)->text(), QStringLiteral("DUS"));
    EXPECT_EQ(focused(), QStringLiteral("txtjumlah"));
    // Prices include 11 % VAT: 36,500 holds 3,617 (36,500 x 11 / 111).
    EXPECT_EQ(w->txttotal->text(), QStringLiteral("32,883.00"));
    EXPECT_EQ(w->txtppn->text(), QStringLiteral("3,617.00"));
    EXPECT_EQ(w->txttotal1->text(), QStringLiteral("36,500.00"));
    EXPECT_EQ(w->txttotalhpp->text(), QStringLiteral("33,000.00"));
    EXPECT_EQ(w->txttotalnoppn->text(), QStringLiteral("0.00"));
    EXPECT_EQ(w->lblInfoHarga->text(), QStringLiteral("36,500"));

    // "." abandons the line being entered: it leaves the count and the totals.
    QTest::keyClick(w->tkode, '.');
    EXPECT_EQ(w->LineCount, 0);
    // Every column of the row goes, the item's flags, cost and supplier with the rest.
    EXPECT_EQ(row(1), QStringList(13, QString()));
    EXPECT_EQ(w->tkode->text(), QString());
    EXPECT_EQ(w->txttotal1->text(), QStringLiteral("0.00"));
    QTest::keyClick(w->tkode, '.');  // on the empty new line: nothing to take out
    EXPECT_EQ(w->LineCount, 0);
}

// The line editors paint their panel and border by hand, the totals' boxes copy a picture of
// their panel: what shows must be what the platform's style shows, a frameless line edit
// with the same text, font and margins inside a two-pixel blue border for an editor, a
// line edit on the totals' white frame for a total.
TEST_F(LineEntryTest, LineEditorsAndTotalsShowWhatThePlatformStylePaints)
{
    w->Check1->setChecked(false);
    customer(QStringLiteral("P0002"));
    item(QStringLiteral("100003"));
    ASSERT_EQ(focused(), QStringLiteral("txtjumlah"));
    w->tkode->grab();  // the first paint lays the hidden screen out
    for (QLineEdit* editor : {w->tkode, w->tnama, w->jual, w->TDis, w->Text1}) {
        const QImage shown = editor->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QWidget holder;
        auto* reference = new QLineEdit(editor->text(), &holder);
        reference->setFrame(false);
        reference->setTextMargins(2, 2, 2, 2);
        reference->setFont(editor->font());
        reference->setAlignment(editor->alignment());
        reference->setPalette(editor->palette());
        reference->setGeometry(QRect(QPoint(), shown.size()));
        reference->setCursorPosition(editor->cursorPosition());
        if (editor->hasSelectedText())
            reference->setSelection(editor->selectionStart(), int(editor->selectedText().size()));
        QImage expected = reference->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        {
            QPainter p(&expected);
            p.setPen(QPen(QColor(0x2e, 0x6d, 0xd8), 2));
            p.drawRect(QRectF(expected.rect()).adjusted(1, 1, -1, -1));
        }
        EXPECT_TRUE(shown == expected) << editor->objectName().toStdString();
    }
    for (QLineEdit* box : {w->txttotal, w->txtppn, w->txttotal1}) {
        QWidget* frame = box->parentWidget();
        const QImage shown = frame->grab(box->geometry()).toImage();
        QWidget holder;
        holder.setAutoFillBackground(true);
        holder.setPalette(frame->palette());
        holder.resize(box->size());
        auto* reference = new QLineEdit(box->text(), &holder);
        reference->setReadOnly(true);
        reference->setFont(box->font());
        reference->setAlignment(box->alignment());
        reference->setGeometry(holder.rect());
        EXPECT_TRUE(shown == holder.grab().toImage()) << box->objectName().toStdString();
    }
}

// What repaints at every line and is marked as painting every pixel of its own (so what
// lies beneath is not painted first) must leave no pixel unpainted: the grid's scroll bar,
// drawn alone on a transparent picture.
TEST_F(LineEntryTest, WhatRepaintsAtEveryLineOverNothingPaintsEveryPixel)
{
    w->Check1->setChecked(true);
    customer(QStringLiteral("P0002"));
    for (int i = 0; i < 12; ++i) item(QStringLiteral("100003"));  // the grid scrolls
    w->tkode->grab();
    QScrollBar* bar = w->flexgrid->verticalScrollBar();
    EXPECT_TRUE(bar->testAttribute(Qt::WA_OpaquePaintEvent));
    ASSERT_FALSE(bar->size().isEmpty());
    QImage alone(bar->size(), QImage::Format_ARGB32_Premultiplied);
    alone.fill(Qt::transparent);
    bar->render(&alone, QPoint(), QRegion(), QWidget::DrawChildren);
    int unpainted = 0;
    for (int y = 0; y < alone.height(); ++y)
        for (int x = 0; x < alone.width(); ++x) unpainted += qAlpha(alone.pixel(x, y)) != 255;
    EXPECT_EQ(unpainted, 0);
}

TEST_F(LineEntryTest, ItemsNeedACustomerAndAnActiveStatus)
{
    for (const char* code : {"100003", ""}) {
        SCOPED_TRACE(code);
        folder->messages().clear();
        item(QString::fromLatin1(code));
        ASSERT_EQ(folder->messages().boxes.size(), 1u);
        EXPECT_EQ(folder->messages().boxes[0].text, QStringLiteral("Silahkan pilih nama pelanggan Anda dahulu"));
        EXPECT_EQ(folder->messages().boxes[0].title, kAppTitle);
        EXPECT_EQ(focused(), QStringLiteral("Command4"));
        EXPECT_EQ(w->LineCount, 0);
        EXPECT_FALSE(itemPickerOpen());
    }

    customer(QStringLiteral("P0002"));
    folder->messages().clear();
    item(QStringLiteral("100038"));
    ASSERT_EQ(folder->messages().boxes.size(), 1u);
    EXPECT_EQ(folder->messages().boxes[0].text, QStringLiteral("Maaf, Status barang sudah TIDAK AKTIF"));
    EXPECT_EQ(folder->messages().boxes[0].title, QStringLiteral("Pesan"));
    EXPECT_EQ(w->tkode->text(), QStringLiteral("100038"));
    EXPECT_EQ(cell(w, 1, 2), QString());
    EXPECT_EQ(w->LineCount, 0);
}

TEST_F(LineEntryTest, FastKeyModeCommitsEachItemWithQuantityOne)
{
    ASSERT_TRUE(w->Check1->isChecked());
    customer(QStringLiteral("P0001"));
    item(QStringLiteral("100001"));
    item(QStringLiteral("8997121000021"));
    EXPECT_EQ(w->LineCount, 2);
    EXPECT_EQ(w->CurrentRow, 3);
    EXPECT_EQ(row(1, 1, 7), QStringList({"100001", "Beras Premium 5 Kg", "1", "PCS", "74,500.00", "0", "74,500.00"}));
    EXPECT_EQ(row(2, 1, 5), QStringList({"100002", "Gula Pasir 1 Kg", "1", "PCS", "17,500.00"}));
    for (QLineEdit* e : {w->tkode, w->tnama, w->txtjumlah, w->Text1, w->jual, w->TDis}) EXPECT_EQ(e->text(), QString());
    EXPECT_EQ(w->List1->count(), 0);
    EXPECT_FALSE(w->tombol->isEnabled());
    EXPECT_EQ(focused(), QStringLiteral("tkode"));
    EXPECT_EQ(w->lblInfoHarga->text(), QStringLiteral("92,000"));
    // Committed at once, without the shelf-stock limit, the lines are journalled all the same.
    EXPECT_EQ(folder->scalar(QStringLiteral("SELECT group_concat(brs || ':' || kode) FROM dpenjualan_temp")).toString(),
              QStringLiteral("1:100001,2:100002"));
}

// A code typed into the code box and not entered is never committed with what the other
// boxes hold: not on an empty line (a quantity typed first, the discount's Enter), nor
// over a committed line of another item (whose name and price it would take).
TEST_F(LineEntryTest, ACodeTypedWithoutEnterIsNeverCommittedWithAnotherLinesData)
{
    customer(QStringLiteral("P0002"));
    w->Check1->setChecked(false);
    // The quantity of row 1 first, then the code typed without Enter, then the discount.
    QTest::keyClicks(w->txtjumlah, QStringLiteral("2"));
    key(w->txtjumlah, Qt::Key_Return);
    QTest::keyClicks(w->tkode, QStringLiteral("100002"));
    QTest::keyClicks(w->TDis, QStringLiteral("5"));
    folder->messages().clear();
    key(w->TDis, Qt::Key_Return);
    EXPECT_EQ(folder->messages().texts(), QStringList {kCodeNotEnteredMessage});
    EXPECT_EQ(w->LineCount, 0);
    EXPECT_EQ(w->CurrentRow, 1);
    EXPECT_EQ(cell(w, 1, ColCode), QString());
    EXPECT_EQ(folder->scalar(QStringLiteral("SELECT count(*) FROM dpenjualan_temp")).toInt(), 0);
    EXPECT_EQ(focused(), QStringLiteral("tkode"));
    // Enter looks the code up: the line is then the item's own.
    key(w->tkode, Qt::Key_Return);
    EXPECT_EQ(row(1, 1, 5), QStringList({"100002", "Gula Pasir 1 Kg", "1", "PCS", "17,500.00"}));

    // Committed 100002, back on it with Up, 100001 typed over it without Enter: the discount's
    // Enter commits nothing and the line keeps its item, name and price.
    reopen();
    customer(QStringLiteral("P0002"));
    ASSERT_TRUE(w->Check1->isChecked());
    item(QStringLiteral("100002"));
    ASSERT_EQ(w->LineCount, 1);
    key(w->tkode, Qt::Key_Up);
    ASSERT_EQ(w->CurrentRow, 1);
    QTest::keyClicks(w->tkode, QStringLiteral("100001"));
    folder->messages().clear();
    key(w->TDis, Qt::Key_Return);
    EXPECT_EQ(folder->messages().texts(), QStringList {kCodeNotEnteredMessage});
    EXPECT_EQ(row(1, 1, 5), QStringList({"100002", "Gula Pasir 1 Kg", "1", "PCS", "17,500.00"}));
    EXPECT_EQ(w->LineCount, 1);
    EXPECT_EQ(
        folder->scalar(QStringLiteral("SELECT group_concat(kode || ' ' || harga) FROM dpenjualan_temp")).toString(),
        QStringLiteral("100002 17500.0"));
    // Leaving the line forgets the typed code: the line below and back again show 100002.
    key(w->tkode, Qt::Key_Down);
    key(w->tkode, Qt::Key_Up);
    EXPECT_EQ(w->tkode->text(), QStringLiteral("100002"));
}

TEST_F(LineEntryTest, CodeBoxKeys)
{
    customer(QStringLiteral("P0002"));
    w->tkode->setText(QStringLiteral("100"));
    key(w->tkode, Qt::Key_Backspace);
    EXPECT_EQ(w->tkode->text(), QStringLiteral("100"));

    GlobalSettings::instance().chkFastkey = false;
    QTest::keyClick(w->tkode, '*');
    EXPECT_FALSE(w->Check1->isChecked());
    EXPECT_EQ(w->tkode->text(), QStringLiteral("100"));
    GlobalSettings::instance().chkFastkey = true;  // may not be switched off: "*" is typed
    QTest::keyClick(w->tkode, '*');
    EXPECT_FALSE(w->Check1->isChecked());
    EXPECT_EQ(w->tkode->text(), QStringLiteral("100*"));

    key(w->tkode, Qt::Key_PageUp);
    EXPECT_EQ(focused(), QStringLiteral("Option1"));
    key(w->Option1, Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("tkode"));
    key(w->tkode, Qt::Key_Right);
    EXPECT_EQ(focused(), QStringLiteral("tnama"));
    QTest::keyClick(w->tnama, '/');
    EXPECT_EQ(w->tnama->text(), QString());
    key(w->tnama, Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("txtjumlah"));
    key(w->txtjumlah, Qt::Key_Left);
    EXPECT_EQ(focused(), QStringLiteral("tnama"));
    key(w->tnama, Qt::Key_Left);
    EXPECT_EQ(focused(), QStringLiteral("tkode"));
}

TEST_F(LineEntryTest, TheVatKeyTakesTheVatFromTheSums)
{
    w->Check1->setChecked(false);
    customer(QStringLiteral("P0002"));
    item(QStringLiteral("100003"));
    folder->messages().script = {MsgAnswer::No};
    QTest::keyClick(w->tkode, '\'');
    EXPECT_EQ(w->txtppn->text(), QStringLiteral("3,617.00"));
    EXPECT_EQ(w->tkode->text(), QStringLiteral("100003"));

    folder->messages().clear();
    folder->messages().script = {MsgAnswer::Yes};
    QTest::keyClick(w->tkode, '\'');
    ASSERT_EQ(folder->messages().boxes.size(), 2u);
    const MessageBox& q = folder->messages().boxes[0];
    EXPECT_EQ(q.text, QStringLiteral("Anda ingin Mengubah hitungan PPN ?"));
    EXPECT_EQ(q.title, QStringLiteral("KONFIRMASI"));
    EXPECT_EQ(q.buttons, MsgButtons::YesNo);
    EXPECT_EQ(folder->messages().boxes[1].text, QStringLiteral(" Hitungan PPN Anda sudah diubah .... "));
    // 11 % on top of the taxable total 32,883.
    EXPECT_EQ(w->txtppn->text(), QStringLiteral("3,617.13"));
    EXPECT_EQ(w->txttotal1->text(), QStringLiteral("36,500.13"));
    EXPECT_EQ(w->lblInfoHarga->text(), QStringLiteral("36,500"));

    // VAT switched off meanwhile: the key reads it, and the sale's lines carry no VAT any
    // more, so the whole 36,500 is the taxable total and nothing is added.
    setting("statusppn", "n");
    QTest::keyClick(w->tkode, '\'');
    EXPECT_EQ(w->txtppn->text(), QStringLiteral("0.00"));
    EXPECT_EQ(w->txttotal1->text(), QStringLiteral("36,500.00"));
    EXPECT_EQ(w->lblInfoHarga->text(), QStringLiteral("36,500"));
}

// Another station switches VAT off, or changes its rate, in the middle of a sale: the next
// line is computed with the settings as they stand, and so is every line of the sale.
TEST_F(LineEntryTest, VatSettingsChangedElsewhereTakeEffectOnTheNextLine)
{
    customer(QStringLiteral("P0002"));
    item(QStringLiteral("100003"));
    ASSERT_EQ(w->LineCount, 1);
    const QString vatAt11 = cell(w, 1, 11);
    ASSERT_NE(vatAt11, QStringLiteral("0.00"));
    const ConnectionPtr other = Connection::open(folder->databasePath(), DatabaseKeys::mainKey());
    const auto set = [&](const char* key, const char* value) {
        other->exec(QStringLiteral("UPDATE tambahan SET Status = ? WHERE aplikasi = ?"),
                    {QString::fromLatin1(value), QString::fromLatin1(key)});
    };

    set("statusppn", "n");
    item(QStringLiteral("100003"));
    ASSERT_EQ(w->LineCount, 2);
    EXPECT_EQ(cell(w, 1, 11), QStringLiteral("0.00"));
    EXPECT_EQ(cell(w, 2, 11), QStringLiteral("0.00"));
    EXPECT_EQ(w->txtppn->text(), QStringLiteral("0.00"));

    set("statusppn", "y");
    set("ppncashier", "10");
    item(QStringLiteral("100003"));
    ASSERT_EQ(w->LineCount, 3);
    const QString vatAt10 = cell(w, 3, 11);
    EXPECT_NE(vatAt10, vatAt11);
    EXPECT_NE(vatAt10, QStringLiteral("0.00"));
    EXPECT_EQ(cell(w, 1, 11), vatAt10);

    // A change made on this station's own connection is seen the same way.
    setting("statusppn", "n");
    item(QStringLiteral("100003"));
    EXPECT_EQ(cell(w, 4, 11), QStringLiteral("0.00"));
    EXPECT_EQ(cell(w, 1, 11), QStringLiteral("0.00"));
}

// On a small screen the grid's type steps down to fit the lines, its header's with it, but
// never below the floor of what they were designed in, however many lines are typed: a
// font set while the grid is fitted resizes it, and the fit that resize asks for comes
// after, not halfway through.
TEST_F(LineEntryTest, OnASmallScreenTheGridsTypeStaysAtOrAboveItsFloorLineAfterLine)
{
    QHeaderView* header = w->flexgrid->horizontalHeader();
    const double designed = header->font().pointSizeF();
    w->resize(1024, 768);
    w->show();
    QCoreApplication::processEvents();
    customer(QStringLiteral("P0002"));
    std::vector<double> sizes;
    for (int i = 0; i < 12; ++i) {
        item(QStringLiteral("1000%1").arg(i % 9 + 1, 2, 10, QLatin1Char('0')));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        sizes.push_back(header->font().pointSizeF());
        EXPECT_GE(sizes.back(), designed * kWindowFitFloor - 1e-9) << "after line " << i + 1;
    }
    EXPECT_EQ(w->LineCount, 12);
}

TEST_F(LineEntryTest, EditorsMoveWithTheArrowsAndTheGridScrollsAtTheLastVisibleRow)
{
    w->resize(1366, 768);
    w->show();
    QCoreApplication::processEvents();
    customer(QStringLiteral("P0002"));
    const char* codes[] = {"100001", "100002", "100003", "100004", "100005", "100006", "100007", "100008"};
    // Commits on rows 1..6 move the editors down; a commit on the seventh (last visible)
    // row scrolls the grid instead.
    const int topAfter[] = {1, 1, 1, 1, 1, 1, 2, 3};
    for (int i = 0; i < 8; ++i) {
        item(QString::fromLatin1(codes[i]));
        EXPECT_EQ(w->CurrentRow, i + 2);
        EXPECT_EQ(topRow(), topAfter[i]) << "after row " << i + 1;
    }
    EXPECT_EQ(w->flexgrid->currentIndex().row(), 9);
    EXPECT_EQ(w->tkode->geometry().top(), w->flexgrid->rowViewportPosition(9));

    struct Step {
        int key;
        int row, top;
        bool deleteEnabled;
        const char* code;  // what the code box shows
    } steps[] = {
        {Qt::Key_Down, 9, 3, false, ""},  // already on the row after the last line
        {Qt::Key_Up, 8, 3, true, "100008"},
        {Qt::Key_Up, 7, 3, true, "100007"},
        {Qt::Key_Up, 6, 3, true, "100006"},
        {Qt::Key_Up, 5, 3, true, "100005"},
        {Qt::Key_Up, 4, 3, true, "100004"},
        {Qt::Key_Up, 3, 3, true, "100003"},
        {Qt::Key_Up, 2, 2, true, "100002"},  // above the first visible row: the grid follows
        {Qt::Key_Up, 1, 1, true, "100001"},
        {Qt::Key_Up, 1, 1, true, "100001"},  // line 1 stays
        {Qt::Key_Down, 2, 1, true, "100002"},
        {Qt::Key_Down, 3, 1, true, "100003"},
        {Qt::Key_Down, 4, 1, true, "100004"},
        {Qt::Key_Down, 5, 1, true, "100005"},
        {Qt::Key_Down, 6, 1, true, "100006"},
        {Qt::Key_Down, 7, 2, true, "100007"},  // a move down keeps one visible row below
        {Qt::Key_Down, 8, 3, true, "100008"},
        {Qt::Key_Down, 9, 4, false, ""},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(n++);
        key(w->tkode, s.key);
        EXPECT_EQ(w->CurrentRow, s.row);
        EXPECT_EQ(w->flexgrid->currentIndex().row(), s.row);
        EXPECT_EQ(topRow(), s.top);
        EXPECT_EQ(w->tombol->isEnabled(), s.deleteEnabled);
        EXPECT_EQ(w->tkode->text(), QString::fromLatin1(s.code));
        EXPECT_EQ(w->tkode->geometry().top(), w->flexgrid->rowViewportPosition(s.row));
    }
    EXPECT_EQ(w->LineCount, 8);

    // Space in the empty code box: the quantity of the line above.
    QTest::keyClick(w->tkode, ' ');
    EXPECT_EQ(w->CurrentRow, 8);
    EXPECT_EQ(focused(), QStringLiteral("txtjumlah"));
    EXPECT_EQ(w->txtjumlah->text(), QStringLiteral("1"));

    // A click on an empty row far below the lines puts the editors after the last line.
    w->flexgrid->verticalScrollBar()->setValue(20);
    clickRow(w, 25, 2);
    EXPECT_EQ(w->CurrentRow, 9);
    EXPECT_EQ(topRow(), 9);
    EXPECT_FALSE(w->tombol->isEnabled());
    EXPECT_EQ(focused(), QStringLiteral("tkode"));
    clickRow(w, 9, 1);
    EXPECT_EQ(w->CurrentRow, 9);
    // The payment panel is open over the sale being paid: clicks change nothing.
    ASSERT_TRUE(w->saleForTesting().startPayment());
    w->Frame6->show();
    clickRow(w, 3, 1);
    EXPECT_EQ(w->CurrentRow, 9);
}

TEST_F(LineEntryTest, QuantityBoxChecksItsNumber)
{
    w->Check1->setChecked(false);
    customer(QStringLiteral("P0002"));
    item(QStringLiteral("100003"));
    const QString wrong = QStringLiteral("Nilai yang Anda masukkan salah, silahkan dicek kembali");
    const QString zero = QStringLiteral("Nilai yang diinput tidak dapat nol");
    struct Case {
        const char* qty;
        const QString* message;
    } cases[] = {{"", &wrong}, {"-", &wrong}, {".", &wrong},  {"1a", &wrong},
                 {"0", &zero}, {"00", &zero}, {"0.0", &zero}, {"-0", &zero}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.qty);
        folder->messages().clear();
        CashierEdits(w->txtjumlah, QString::fromLatin1(c.qty));
        key(w->txtjumlah, Qt::Key_Return);
        EXPECT_EQ(folder->messages().texts(), QStringList({*c.message}));
        EXPECT_EQ(folder->messages().boxes[0].title, kAppTitle);
        EXPECT_EQ(focused(), QStringLiteral("txtjumlah"));
        EXPECT_EQ(w->CurrentRow, 1);
    }

    // Only digits, "-" and "." are typed.
    CashierEdits(w->txtjumlah, QString());
    QTest::keyClicks(w->txtjumlah, QStringLiteral("-2a/,5."));
    EXPECT_EQ(w->txtjumlah->text(), QStringLiteral("-25."));

    // A valid quantity prices the line; the price box finishes it unless prices are locked.
    folder->messages().clear();
    CashierEdits(w->txtjumlah, QStringLiteral("3"));
    key(w->txtjumlah, Qt::Key_Return);
    EXPECT_TRUE(folder->messages().boxes.empty());
    EXPECT_EQ(row(1, 3, 8), QStringList({"3", "PCS", "36,500.00", "0", "109,500.00", "99,000.00"}));
    EXPECT_EQ(focused(), QStringLiteral("jual"));
    EXPECT_EQ(w->CurrentRow, 1);

    GlobalSettings::instance().editharga = true;
    key(w->txtjumlah, Qt::Key_Return);
    EXPECT_EQ(w->CurrentRow, 2);
    EXPECT_EQ(focused(), QStringLiteral("tkode"));
    EXPECT_EQ(rowTexts(*folder,
                       QStringLiteral("SELECT brs, kode, jumlah, harga, satuan, total, kasir, simpan "
                                      "FROM dpenjualan_temp")),
              QStringList({"1|100003|3|36500|PCS|109500|ADMIN|b"}));
}

TEST_F(LineEntryTest, DeletingAMiddleLineMovesTheOthersUpAndLogsIt)
{
    customer(QStringLiteral("P0002"));
    const char* codes[] = {"100001", "100002", "100003", "100004", "100005"};
    for (const char* code : codes) journalledLine(QString::fromLatin1(code), QStringLiteral("2"));
    ASSERT_EQ(w->LineCount, 5);
    ASSERT_EQ(folder->scalar(QStringLiteral("SELECT COUNT(*) FROM dpenjualan_temp")).toInt(), 5);
    const QStringList line3 = row(3), line4 = row(4), line5 = row(5);

    clickRow(w, 2, 1);
    ASSERT_TRUE(w->tombol->isEnabled());
    folder->messages().clear();
    folder->messages().script = {MsgAnswer::No};
    QTest::keyClick(w->tkode, '.');
    ASSERT_EQ(folder->messages().boxes.size(), 1u);
    EXPECT_EQ(folder->messages().boxes[0].text, QStringLiteral("Hapus Baris ini?"));
    EXPECT_EQ(folder->messages().boxes[0].title, QStringLiteral("KONFIRMASI"));
    EXPECT_EQ(folder->messages().boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(w->LineCount, 5);

    folder->messages().script = {MsgAnswer::Yes};
    key(w->tkode, Qt::Key_Delete);
    EXPECT_EQ(w->LineCount, 4);
    EXPECT_EQ(w->CurrentRow, 2);
    EXPECT_EQ(row(2), line3);
    EXPECT_EQ(row(3), line4);
    EXPECT_EQ(row(4), line5);
    EXPECT_EQ(row(5), QStringList(13, QString()));
    EXPECT_EQ(w->tkode->text(), QStringLiteral("100003"));
    EXPECT_EQ(w->txtjumlah->text(), QStringLiteral("2"));
    EXPECT_TRUE(w->tombol->isEnabled());
    EXPECT_EQ(focused(), QStringLiteral("tkode"));
    EXPECT_EQ(rowTexts(*folder,
                       QStringLiteral("SELECT nomor, brs, kode, jumlah, harga, total, kasir, simpan, "
                                      "\"Update\", jam, tanggal FROM dpenjualan_hapus WHERE tanggal = '2026-12-14'")),
              QStringList({w->txtnomor->text() + "|2|100002|2|17500|35000|ADMIN|Hapus|b|09:30:00|2026-12-14"}));
    EXPECT_EQ(rowTexts(*folder, QStringLiteral("SELECT brs, kode FROM dpenjualan_temp ORDER BY ID")),
              QStringList({"1|100001", "2|100003", "3|100004", "4|100005"}));
    // 2 x (74,500 + 36,500 + 13,000 + 11,500)
    EXPECT_EQ(w->txttotal1->text(), QStringLiteral("271,000.00"));

    // The last line: the editors go to the free row and the delete button is disabled.
    clickRow(w, 4, 1);
    folder->messages().script = {MsgAnswer::Yes};
    w->tombol->click();
    EXPECT_EQ(w->LineCount, 3);
    EXPECT_EQ(w->CurrentRow, 4);
    EXPECT_EQ(row(4), QStringList(13, QString()));
    EXPECT_EQ(w->tkode->text(), QString());
    EXPECT_FALSE(w->tombol->isEnabled());
    EXPECT_EQ(rowTexts(*folder, QStringLiteral("SELECT brs, kode FROM dpenjualan_temp ORDER BY ID")),
              QStringList({"1|100001", "2|100003", "3|100004"}));
}

TEST_F(LineEntryTest, TheGridHolds199LinesAndDeletesInItsLastRow)
{
    customer(QStringLiteral("P0002"));
    for (int r = 1; r <= kLastLine - 1; ++r) placeLines(w, {{"100001", "", "1", "", "1,000.00"}});
    ASSERT_EQ(w->LineCount, kLastLine - 1);
    clickRow(w, kLastLine, 1);
    ASSERT_EQ(w->CurrentRow, kLastLine);
    item(QStringLiteral("100003"));  // fast key: line 199 is committed
    EXPECT_EQ(w->LineCount, kLastLine);
    EXPECT_EQ(w->CurrentRow, kLastLine + 1);
    EXPECT_EQ(cell(w, kLastLine, 2), QStringLiteral("Minyak Goreng 2 Liter"));
    EXPECT_EQ(w->tkode->text(), QString());

    folder->messages().clear();
    item(QStringLiteral("100004"));  // a 200th line
    EXPECT_EQ(folder->messages().texts(), QStringList({kSaleGridFullMessage}));
    EXPECT_EQ(folder->messages().boxes[0].title, QStringLiteral("Pesan"));
    EXPECT_EQ(w->LineCount, kLastLine);
    EXPECT_EQ(w->flexgrid->model()->rowCount(), kRows);
    EXPECT_EQ(cell(w, kLastLine, 2), QStringLiteral("Minyak Goreng 2 Liter"));

    clickRow(w, kLastLine, 1);
    w->Text9->setText(QStringLiteral("M"));  // no question
    w->tombol->click();
    EXPECT_EQ(w->LineCount, kLastLine - 1);
    EXPECT_EQ(w->CurrentRow, kLastLine);
    EXPECT_EQ(row(kLastLine), QStringList(13, QString()));
    EXPECT_FALSE(w->tombol->isEnabled());
    EXPECT_EQ(w->tkode->text(), QString());
}

TEST_F(LineEntryTest, ChoosingATierRepricesTheLinesWhenTheStoreWantsIt)
{
    customer(QStringLiteral("P0002"));
    item(QStringLiteral("100003"));
    item(QStringLiteral("100004"));
    recommit(w, 2, 4, QStringLiteral("DUS"));  // a big-unit line
    struct Case {
        const char* autoReprice;
        QRadioButton* Tpenjualan::*option;
        const char *small, *big, *total;
    } cases[] = {
        {"y", &Tpenjualan::Option3, "35,000.00", "145,500.00", "180,500.00"},
        {"n", &Tpenjualan::Option2, "35,000.00", "145,500.00", "180,500.00"},
        {"y", &Tpenjualan::Option1, "36,500.00", "151,500.00", "188,000.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.autoReprice);
        setting("autoubahharga", c.autoReprice);
        (w->*c.option)->click();
        EXPECT_EQ(cell(w, 1, 5), QString::fromLatin1(c.small));
        EXPECT_EQ(cell(w, 2, 5), QString::fromLatin1(c.big));
        EXPECT_EQ(w->txttotal1->text(), QString::fromLatin1(c.total));
    }

    // An item entered now takes the selected tier's price.
    setting("autoubahharga", "n");
    w->Option2->click();
    item(QStringLiteral("100005"));
    EXPECT_EQ(cell(w, 3, 5), QStringLiteral("11,300.00"));
}

// After the customer the focus waits on the first tier, plainly marked; a code typed at
// once goes to the code box as if typed there, and Enter on the tier still leads there.
TEST_F(LineEntryTest, KeysTypedOnTheTierAfterTheCustomerReachTheCodeBox)
{
    w->show();
    QApplication::setActiveWindow(w);
    w->Check1->setChecked(false);
    customer(QStringLiteral("P0002"));
    ASSERT_EQ(focused(), QStringLiteral("Option1"));
    const QImage marked = w->Option1->grab().toImage();
    w->Option2->setFocus();
    EXPECT_NE(w->Option1->grab().toImage(), marked);  // the mark goes with the focus
    w->Option1->setFocus();
    EXPECT_EQ(w->Option1->grab().toImage(), marked);

    // Enter on the tier: the code box, empty.
    key(w->Option1, Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("tkode"));
    EXPECT_EQ(w->tkode->text(), QString());

    // Back on the tier, the cashier scans a code and Enter at once, each key to the focus.
    w->Option1->setFocus();
    for (const QChar c : QStringLiteral("100003")) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    EXPECT_EQ(focused(), QStringLiteral("tkode"));
    EXPECT_EQ(w->tkode->text(), QStringLiteral("100003"));
    key(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(row(1, 1, 5), QStringList({"100003", "Minyak Goreng 2 Liter", "1", "PCS", "36,500.00"}));
    EXPECT_EQ(w->LineCount, 1);
    EXPECT_EQ(focused(), QStringLiteral("txtjumlah"));

    // A key of the code box's own keeps its meaning: "/" from the tier opens the payment
    // (of the line committed: quantity, price and discount entered).
    key(w->txtjumlah, Qt::Key_Return);
    key(w->jual, Qt::Key_Return);
    key(w->TDis, Qt::Key_Return);
    ASSERT_EQ(w->sale().lineCount(), 1);
    w->Option1->setFocus();
    QTest::keyClick(QApplication::focusWidget(), '/');
    EXPECT_TRUE(w->Frame6->isVisibleTo(w));
}

// A code typed on the tier right after the customer reaches the code box whole, at a
// scanner's pace (every key queued before the events run) and at a person's (the events
// run after each key), item codes and barcodes alike: no first character is selected and
// replaced by the second.
TEST_F(LineEntryTest, ACodeTypedOnTheTierArrivesWholeAtAnyPace)
{
    const struct {
        const char* typed;
        bool scannerPace;
        const char* code;
        const char* name;
    } cases[] = {
        {"100001", false, "100001", "Beras Premium 5 Kg"},
        {"100001", true, "100001", "Beras Premium 5 Kg"},
        {"8997121000038", false, "100003", "Minyak Goreng 2 Liter"},
        {"8997121000038", true, "100003", "Minyak Goreng 2 Liter"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.scannerPace ? " scanned" : " typed"));
        reopen();
        w->show();
        QApplication::setActiveWindow(w);
        w->Check1->setChecked(false);
        customer(QStringLiteral("P0002"));
        QCoreApplication::processEvents();
        ASSERT_EQ(focused(), QStringLiteral("Option1"));
        TypeAtFocus(QString::fromLatin1(c.typed) + u'\r', c.scannerPace);
        EXPECT_EQ(row(1, 1, 2), QStringList({c.code, c.name}));
        EXPECT_EQ(w->LineCount, 1);
        EXPECT_EQ(focused(), QStringLiteral("txtjumlah"));
        EXPECT_FALSE(Windows::find<Dbarang3>() && Windows::find<Dbarang3>()->isVisible());  // no picker
        EXPECT_TRUE(folder->messages().boxes.empty());
    }
}

TEST_F(LineEntryTest, ThePoleDisplayFollowsTheBigTotal)
{
    FakePolePort* p = port(w);
    ASSERT_NE(p, nullptr);
    customer(QStringLiteral("P0002"));
    p->pieces.clear();
    item(QStringLiteral("100001"));
    // The item just entered, with its total less the decimals.
    EXPECT_PRED2([](const QByteArray& all, const QByteArray& end) { return all.endsWith(end); }, p->all(),
                 QByteArray("\x1B\x49\x0C\x1B\x48\x00", 6) + "Beras Premium 5 Kg  " + QByteArray("\x1B\x48\x14", 3)
                     + "74,500              ");

    p->pieces.clear();
    w->htotal();  // the total stays: nothing is sent
    EXPECT_TRUE(p->pieces.empty());

    GlobalSettings::instance().CheckPosi = false;
    item(QStringLiteral("100002"));
    EXPECT_EQ(w->lblInfoHarga->text(), QStringLiteral("92,000"));
    EXPECT_TRUE(p->pieces.empty());
}

// A cashier's sale from the customer to a deleted line, with the big total and the
// customer's display following each step.
// The unit list opened by Down in the unit box is answered by Enter with the entry it
// shows: the line's unit first, the next one a Down further; the line is committed in it.
TEST_F(LineEntryTest, DownOpensTheUnitListAndEnterTakesItsHighlightedUnit)
{
    showAt1024();
    const auto down = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); };
    w->tkode->setFocus();
    TypeAtFocus(QStringLiteral("100005\r2\r"), false);
    ASSERT_EQ(focused(), QStringLiteral("jual"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    ASSERT_EQ(focused(), QStringLiteral("Text1"));
    ASSERT_EQ(w->Text1->text(), QStringLiteral("PCS"));

    down();
    ASSERT_EQ(focused(), QStringLiteral("List1"));
    EXPECT_TRUE(w->List1->isVisible());
    TypeAtFocus(QStringLiteral("\r"), false);
    EXPECT_EQ(w->Text1->text(), QStringLiteral("PCS"));
    EXPECT_EQ(focused(), QStringLiteral("jual"));
    EXPECT_FALSE(w->List1->isVisible());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    ASSERT_EQ(focused(), QStringLiteral("Text1"));
    down();
    down();
    EXPECT_EQ(w->Text1->text(), QStringLiteral("DUS"));
    TypeAtFocus(QStringLiteral("\r"), false);
    EXPECT_EQ(w->Text1->text(), QStringLiteral("DUS"));
    EXPECT_EQ(w->jual->text(), QStringLiteral("267,500.00"));
    TypeAtFocus(QStringLiteral("\r\r"), false);
    EXPECT_EQ(folder->messages().texts(), QStringList());
    ASSERT_EQ(w->LineCount, 1);
    EXPECT_EQ(row(1, 1, 5), QStringList({"100005", "Biskuit Kelapa 300 g", "2", "DUS", "267,500.00"}));
}

TEST_F(LineEntryTest, ACashierRingsUpASaleAndTheTotalsAndThePoleFollow)
{
    FakePolePort* p = port(w);
    ASSERT_NE(p, nullptr);
    auto pole = [](const char* name, const char* total) {
        return QByteArray("\x1B\x49\x0C\x1B\x48\x00", 6) + QByteArray(name).leftJustified(20, ' ')
            + QByteArray("\x1B\x48\x14", 3) + QByteArray(total).leftJustified(20, ' ');
    };
    auto poleEndsWith = [&](const QByteArray& end) { return p->all().endsWith(end); };

    // The customer from the picker: the remaining credit shows on the big label.
    w->Command4->click();
    Dpelanggan2* picker = Windows::find<Dpelanggan2>();
    ASSERT_NE(picker, nullptr);
    picker->Text3->setText(QStringLiteral("budi"));
    key(picker->Text3, Qt::Key_Return);
    p->pieces.clear();
    picker->cmdpilih->click();
    flushDeletes();
    EXPECT_EQ(w->txtkode->text(), QStringLiteral("P0002"));
    EXPECT_EQ(w->Text16->text(), QStringLiteral("1,000,000.00"));
    EXPECT_EQ(w->lblInfoHarga->text(), QStringLiteral("Limit: 1,000,000"));
    EXPECT_FALSE(p->pieces.empty());

    // Three items by code and one by barcode, each committed at once (FastKeyMode).
    ASSERT_TRUE(w->Check1->isChecked());
    for (const char* code : {"100001", "100002", "100003", "8997121000045"}) item(QString::fromLatin1(code));
    EXPECT_EQ(w->LineCount, 4);
    EXPECT_EQ(w->CurrentRow, 5);
    EXPECT_EQ(row(4, 1, 2), QStringList({"100004", "Tepung Terigu 1 Kg"}));
    // Prices include 11 % VAT; only the oil is taxable: 36,500 holds 3,617.
    EXPECT_EQ(w->txttotalnoppn->text(), QStringLiteral("105,000.00"));
    EXPECT_EQ(w->txttotal->text(), QStringLiteral("137,883.00"));
    EXPECT_EQ(w->txtppn->text(), QStringLiteral("3,617.00"));
    EXPECT_EQ(w->txttotal1->text(), QStringLiteral("141,500.00"));
    EXPECT_EQ(w->lblInfoHarga->text(), QStringLiteral("141,500"));
    EXPECT_PRED1(poleEndsWith, pole("Tepung Terigu 1 Kg", "13,000"));

    // Three bags of sugar: quantity, price and discount box, each with Enter.
    clickRow(w, 2, 1);
    CashierEdits(w->txtjumlah, QStringLiteral("3"));
    key(w->txtjumlah, Qt::Key_Return);
    EXPECT_EQ(w->lblInfoHarga->text(), QStringLiteral("176,500"));
    EXPECT_PRED1(poleEndsWith, pole("Gula Pasir 1 Kg", "52,500"));
    key(w->jual, Qt::Key_Return);
    key(w->TDis, Qt::Key_Return);
    EXPECT_EQ(row(2, 1, 7), QStringList({"100002", "Gula Pasir 1 Kg", "3", "PCS", "17,500.00", "0", "52,500.00"}));
    EXPECT_EQ(w->CurrentRow, 3);
    EXPECT_EQ(w->LineCount, 4);
    EXPECT_EQ(focused(), QStringLiteral("tkode"));

    // The rice goes: the other lines move up and the totals follow.
    clickRow(w, 1, 1);
    folder->messages().clear();
    folder->messages().script = {MsgAnswer::Yes};
    w->tombol->click();
    EXPECT_EQ(w->LineCount, 3);
    EXPECT_EQ(row(1, 1, 3), QStringList({"100002", "Gula Pasir 1 Kg", "3"}));
    EXPECT_EQ(row(3, 1, 2), QStringList({"100004", "Tepung Terigu 1 Kg"}));
    EXPECT_EQ(row(4, 1, 2), QStringList({"", ""}));
    EXPECT_EQ(w->txttotal->text(), QStringLiteral("98,383.00"));
    EXPECT_EQ(w->txttotal1->text(), QStringLiteral("102,000.00"));
    EXPECT_EQ(w->lblInfoHarga->text(), QStringLiteral("102,000"));
    EXPECT_PRED1(poleEndsWith, pole("Gula Pasir 1 Kg", "52,500"));
}

}  // namespace

// The columns stay put while a barcode's digits are typed into the code box over the
// current row (they used to widen at each digit once the code outgrew its column, the
// neighbours narrowing), and fit the line once it is committed and the row is left.
TEST_F(LineEntryTest, TypingABarcodeLeavesTheColumnsStillTheCommittedLineIsFitted)
{
    showAt1024();
    const auto widths = [this] {
        QList<int> out;
        for (int c = 0; c < w->flexgrid->model()->columnCount(); ++c) out << w->flexgrid->columnWidth(c);
        return out;
    };
    QCoreApplication::processEvents();  // the fit the resize asked for
    const QList<int> before = widths();
    // The barcode's digits outgrow the code column.
    ASSERT_GT(QFontMetrics(w->flexgrid->font()).horizontalAdvance(QStringLiteral("8997121000038")),
              before[SaleGrid::ColCode]);
    w->tkode->setFocus();
    for (const QChar digit : QStringLiteral("8997121000038")) {
        QTest::keyClick(w->tkode, digit.toLatin1());
        QCoreApplication::processEvents();
        ASSERT_EQ(widths(), before) << "after the digit " << digit.toLatin1() << " of "
                                    << w->tkode->text().toStdString();
    }
    TypeAtFocus(QStringLiteral("\r1\r"), false);
    QCoreApplication::processEvents();
    ASSERT_EQ(w->LineCount, 1);
    // The committed line's code is whole in its column.
    const QString code = cell(w, 1, SaleGrid::ColCode);
    EXPECT_EQ(code, QStringLiteral("100003"));
    EXPECT_GE(w->flexgrid->columnWidth(SaleGrid::ColCode), QFontMetrics(w->flexgrid->font()).horizontalAdvance(code));
}

// A figure is never shortened at 1024 x 768: a line of 12,345 x 75,000 at 10 % shows its
// total whole while it is typed and once committed, and no column is pushed past the grid's
// view (no sideways scroll bar cutting the totals): the name gives its room first.
TEST_F(LineEntryTest, LargeFiguresStayWholeInTheGridAt1024x768)
{
    GlobalSettings::instance().editharga = false;
    showAt1024();
    const auto cutInGrid = [this] {
        std::vector<CutText> cuts;
        // A name may give its room (shortened, visibly); no figure may.
        static const QRegularExpression nameCell(QStringLiteral("cell \\d+,%1\\b").arg(ColName));
        for (const CutText& cut : FindCutTexts(w))
            if (cut.where.contains(QLatin1String("flexgrid")) && !cut.where.contains(nameCell)) cuts.push_back(cut);
        return DescribeCutTexts(cuts).toStdString();
    };
    const auto inView = [this](int column) {
        return w->flexgrid->columnViewportPosition(column) + w->flexgrid->columnWidth(column)
            <= w->flexgrid->viewport()->width();
    };
    const auto wideEnough = [this](int row, int column) {
        return QFontMetrics(w->flexgrid->font()).horizontalAdvance(cell(w, row, column))
            < w->flexgrid->columnWidth(column);
    };
    w->tkode->setFocus();
    TypeAtFocus(QStringLiteral("100005\r12345\r75000\r"), false);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_EQ(focused(), QStringLiteral("TDis")) << folder->messages().texts().join('\n').toStdString();
    EXPECT_EQ(cell(w, 1, ColTotal), QStringLiteral("925,875,000.00"));
    EXPECT_TRUE(wideEnough(1, ColTotal)) << w->flexgrid->columnWidth(ColTotal);
    EXPECT_TRUE(inView(ColTotal));

    TypeAtFocus(QStringLiteral("10\r"), false);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_EQ(w->sale().lineCount(), 1) << folder->messages().texts().join('\n').toStdString();
    EXPECT_EQ(cell(w, 1, ColTotal), QStringLiteral("833,287,500.00"));
    for (int column : {ColCode, ColQty, ColUnit, ColPrice, ColDiscount, ColTotal}) {
        SCOPED_TRACE(column);
        EXPECT_TRUE(wideEnough(1, column));
        EXPECT_TRUE(inView(column));
    }
    EXPECT_FALSE(w->flexgrid->horizontalScrollBar()->isVisible());
    EXPECT_EQ(cutInGrid(), "");

    // The big figure shows a figure of many digits whole, in smaller type as it must.
    EXPECT_EQ(w->lblInfoHarga->text(), QStringLiteral("833,287,500"));
    const QFont designed = w->lblInfoHarga->font();
    const QString many = QStringLiteral("99,999,999,999");
    w->lblInfoHarga->setText(many);
    QCoreApplication::processEvents();
    EXPECT_LT(w->lblInfoHarga->font().pointSizeF(), designed.pointSizeF());
    EXPECT_LE(QFontMetricsF(w->lblInfoHarga->font()).horizontalAdvance(many), w->lblInfoHarga->contentsRect().width());
}

// The big figure changes at every line: it repaints itself alone, not the header band
// beneath it, and shows what it paints afresh (its style sheet's black ground and frame).
TEST_F(LineEntryTest, TheBigFigureRepaintsAloneAndShowsAsPainted)
{
    showAt1024();
    w->tkode->setFocus();
    QCoreApplication::processEvents();
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint) ++paints;
            return false;
        }
    } counter;
    QWidget* band = w->findChild<QWidget*>(QStringLiteral("headerBand"));
    ASSERT_NE(band, nullptr);
    band->installEventFilter(&counter);
    const QString before = w->lblInfoHarga->text();
    TypeAtFocus(QStringLiteral("100005\r"), false);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_NE(w->lblInfoHarga->text(), before);
    EXPECT_EQ(counter.paints, 0);
    // What the test screen shows of it.
    const QRect at = QRect(w->lblInfoHarga->mapTo(w, QPoint()), w->lblInfoHarga->size())
                         .intersected(QRect(QPoint(), QGuiApplication::primaryScreen()->size()));
    ASSERT_GT(at.width(), 100);
    const QImage shown = QGuiApplication::primaryScreen()->grabWindow(w->winId()).toImage().copy(at);
    const QImage fresh = w->grab(at).toImage();
    ASSERT_EQ(shown.size(), fresh.size());
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), fresh.convertToFormat(QImage::Format_RGB32));
}

namespace {

// What keeps an amount from the cashier's eye, or "" when it shows whole: the text reads
// back as the whole figure, fits the room the box paints it in (measured in the box's own
// font), and the box lies whole inside every widget that holds it and the screen, on top of
// whatever shares its place.
std::string amountNotWhole(QWidget* box, double figure)
{
    QString text;
    double room = 0;
    if (auto* e = qobject_cast<QLineEdit*>(box)) {
        text = e->text();
        // The room QLineEdit paints its text in: its contents within the frame, less the
        // text margins and the two pixels it keeps at either side.
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.rect = e->contentsRect();
        opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
        opt.midLineWidth = 0;
        opt.state |= QStyle::State_Sunken;
        if (e->isReadOnly()) opt.state |= QStyle::State_ReadOnly;
        opt.features = QStyleOptionFrame::None;
        const QRect r
            = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
        room = r.width() - 4 - 1;  // and a pixel for the text's own end
    } else if (auto* l = qobject_cast<QLabel*>(box)) {
        text = l->text();
        room = l->contentsRect().width() - 2 * l->margin() - std::max(0, l->indent());
    }
    const std::string shown = '"' + text.toStdString() + '"';
    const std::optional<double> read = ParseNumber(text);
    if (!read || std::abs(*read - figure) > 0.005) return shown + " is not the whole of " + std::to_string(figure);
    const double needed = QFontMetricsF(box->font(), box).horizontalAdvance(text);
    if (needed > room) return shown + " needs " + std::to_string(needed) + " px, its box gives " + std::to_string(room);
    if (!box->isVisible()) return shown + " is hidden";
    const QRect own = box->rect();
    for (QWidget* p = box->parentWidget(); p; p = p->parentWidget()) {
        if (!p->rect().contains(QRect(box->mapTo(p, QPoint()), own.size())))
            return shown + " is cut by " + p->objectName().toStdString();
        if (p->isWindow()) {
            if (!p->screen()->geometry().contains(QRect(box->mapToGlobal(QPoint()), own.size())))
                return shown + " lies past the screen";
            for (const QPoint at : {own.center(), own.topLeft() + QPoint(1, 1), own.bottomRight() - QPoint(1, 1)}) {
                QWidget* top = p->childAt(box->mapTo(p, at));
                if (top != box && !box->isAncestorOf(top))
                    return shown + " is covered by " + (top ? top->objectName().toStdString() : "nothing");
            }
            break;
        }
    }
    return {};
}

// Set in the run on a till's screen of 1024 x 768.
constexpr const char* kTillScreen = "KV_TILL_SCREEN";

}  // namespace

// The payment panel at 1024 x 768 shows every amount whole, as the cashier goes through it
// by keys: opened, a discount and a voucher taken in their frames, the amount paid typed
// and entered. The due the panel opens on, and the change the amount paid leaves, are
// written "###,###,###,###.##": a whole amount ends in its point ("27,000."), an amount of
// one decimal shows that one ("13,861.5"); both are the amount whole.
TEST_F(LineEntryTest, ThePaymentPanelShowsEveryAmountWholeAt1024x768)
{
    struct Case {
        const char* name;
        const char* lines;  // the keys of the lines: code, quantity, price, discount
        const char* customer;
        double receivables;  // open before the sale
        double voucherBalance;
        const char* discount;  // typed in the discount frame; "" takes none
        double discounted;
        const char* voucher;  // typed in the voucher frame; "" takes none
        double vouchered;
        const char* paid;
        double gross;
        const char* dueOpened;  // "Total Transaksi" as the panel opens
        const char* changeEntered;  // "Kembalian" once the amount paid is entered
    };
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    if (screen.width() < 1024 || screen.height() < 768) {
        ASSERT_FALSE(qEnvironmentVariableIsSet(kTillScreen)) << "the screen is not the one asked for";
        RunOnOffscreenScreen({1024, 768}, kTillScreen, QStringLiteral("1"),
                             QStringLiteral("LineEntryTest.ThePaymentPanelShowsEveryAmountWholeAt1024x768"), kHangMs);
        return;
    }
    // Prices are typed whole (the price box takes no point): the cents come from quantities.
    const Case cases[] = {
        {"a whole due", "100012\r2\r13500\r\r", "P0002", 0, 0, "", 0, "", 0, "30000", 27000, "27,000.", "3,000."},
        {"a due of one decimal", "100012\r1.5\r9241\r\r", "P0002", 0, 0, "", 0, "", 0, "15000.25", 13861.5, "13,861.5",
         "1,138.75"},
        {"two lines, receivables and a discount of cents", "100012\r2\r13500\r\r100004\r1\r111350\r\r", "P0001",
         123456.78, 0, "1234.56", 1234.56, "", 0, "140000", 138350, "138,350.", "2,884.56"},
        {"a voucher of cents", "100012\r1.5\r9241\r\r", "P0004", 0, 987654.32, "", 0, "2500.25", 2500.25, "20000",
         13861.5, "13,861.5", "8,638.75"},
        {"millions, receivables, a discount and a voucher", "100012\r1.11\r9009009\r\r", "P0001", 123456.78, 1234567.89,
         "99999.99", 99999.99, "123456.78", 123456.78, "9800000", 9999999.99, "9,999,999.99", "23,456.78"},
        {"billions and receivables", "100012\r0.01\r987654321098\r\r", "P0001", 123456.78, 0, "0.98", 0.98, "", 0,
         "9876600000", 9876543210.98, "9,876,543,210.98", "56,790."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reopen();
        folder->exec(QStringLiteral("DELETE FROM piutang WHERE kode_pelanggan = ?"), {QString::fromLatin1(c.customer)});
        if (c.receivables != 0)
            folder->exec(QStringLiteral("INSERT INTO piutang (kode_pelanggan, sisa, status) VALUES (?, ?, 'b')"),
                         {QString::fromLatin1(c.customer), c.receivables});
        folder->exec(QStringLiteral("UPDATE pelanggan SET voucher = ? WHERE kode = ?"),
                     {c.voucherBalance, QString::fromLatin1(c.customer)});
        showAt1024();
        customer(QString::fromLatin1(c.customer));
        ASSERT_EQ(w->size(), QSize(1024, 768));

        // Every box the moment shows, with the figure it stands for.
        const auto allWhole = [&](const char* moment, std::vector<std::pair<QWidget*, double>> shown) {
            SCOPED_TRACE(moment);
            QCoreApplication::processEvents();
            for (const auto& [box, figure] : shown)
                EXPECT_EQ(amountNotWhole(box, figure), "") << box->objectName().toStdString();
        };
        const double due = c.gross - c.discounted - c.vouchered;
        const auto amounts = [&](double dueNow, double paid) {
            std::vector<std::pair<QWidget*, double>> boxes
                = {{w->txtsisa, dueNow}, {w->tbayar, paid}, {w->tkembali, paid - dueNow}};
            if (c.receivables != 0) boxes.push_back({w->Text4, dueNow + c.receivables});
            return boxes;
        };

        w->tkode->setFocus();
        TypeAtFocus(QString::fromLatin1(c.lines) + QLatin1Char('/'), false);
        ASSERT_TRUE(w->Frame6->isVisible()) << folder->messages().texts().join('\n').toStdString();
        ASSERT_EQ(focused(), QStringLiteral("tbayar"));
        EXPECT_EQ(w->txtsisa->text(), QString::fromLatin1(c.dueOpened));
        EXPECT_EQ(w->Text4->isVisible(), c.receivables != 0);
        allWhole("opened", amounts(c.gross, 0));

        double dueNow = c.gross;
        if (*c.discount) {
            TypeAtFocus(QLatin1Char('d') + QString::fromLatin1(c.discount) + QLatin1Char('\r'), false);
            ASSERT_TRUE(w->Frame5->isVisible());
            dueNow -= c.discounted;
            auto boxes = amounts(dueNow, 0);
            boxes.insert(boxes.end(), {{w->Text10, c.gross}, {w->Text6, c.discounted}});
            allWhole("the discount taken", boxes);
        }
        if (*c.voucher) {
            TypeAtFocus(QLatin1Char('v') + QString::fromLatin1(c.voucher) + QLatin1Char('\r'), false);
            ASSERT_TRUE(w->Frame14->isVisible());
            dueNow -= c.vouchered;
            auto boxes = amounts(dueNow, 0);
            boxes.insert(boxes.end(),
                         {{w->Text20, c.gross - c.discounted},
                          {w->Text17, c.voucherBalance},
                          {w->Text19, c.vouchered},
                          {w->Text22, c.voucherBalance - c.vouchered},
                          {w->Text21, due}});
            allWhole("the voucher taken", boxes);
        }
        ASSERT_EQ(folder->messages().texts(), QStringList());

        const double paid = NumberOr0(QString::fromLatin1(c.paid));
        TypeAtFocus(QString::fromLatin1(c.paid), false);
        auto boxes = amounts(due, paid);
        boxes.push_back({w->lblInfoHarga, std::round(paid)});
        allWhole("the amount paid typed", boxes);

        TypeAtFocus(QStringLiteral("\r"), false);
        ASSERT_EQ(focused(), QStringLiteral("Optbayarkas"));
        EXPECT_EQ(w->tkembali->text(), QString::fromLatin1(c.changeEntered));
        boxes = amounts(due, paid);
        boxes.push_back({w->lblInfoHarga, std::round(paid - due)});
        allWhole("the amount paid entered", boxes);
        EXPECT_EQ(folder->messages().texts(), QStringList());
    }
}
