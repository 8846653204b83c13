// The receipt output the sales screen calls: the route by the settings, the preview seam,
// the direct receipt's refusals, and the debt-payment slip.
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "core/DirectReceipt.h"
#include "receipt/ReceiptOutput.h"
#include "receipt/ReceiptPrintQueue.h"
#include "support/FakeReceiptOutput.h"
#include "support/FakeSpooler.h"
#include "support/ProgramFolder.h"
#include "support/ReceiptRows.h"

namespace {

TEST(ReceiptRouteTest, ChosenBySettings)
{
    struct Case {
        bool SPreview, chkPrinter80, D4;
        ReceiptRoute route;
    };
    const Case cases[] = {
        {true, true, true, ReceiptRoute::PreviewPrint80},  {true, true, false, ReceiptRoute::PreviewPrint80},
        {true, false, true, ReceiptRoute::PreviewReport2}, {true, false, false, ReceiptRoute::PreviewReport2},
        {false, true, true, ReceiptRoute::Direct48},       {false, true, false, ReceiptRoute::Direct48},
        {false, false, true, ReceiptRoute::Direct32},      {false, false, false, ReceiptRoute::Direct40},
    };
    for (const Case& c : cases) {
        GlobalSettings s;
        s.SPreview = c.SPreview, s.chkPrinter80 = c.chkPrinter80, s.D4 = c.D4;
        EXPECT_EQ(ChooseReceiptRoute(s), c.route) << c.SPreview << c.chkPrinter80 << c.D4;
    }
    EXPECT_EQ(PreviewLayoutName(ReceiptRoute::PreviewPrint80), "DataReportPrint80");
    EXPECT_EQ(PreviewLayoutName(ReceiptRoute::PreviewReport2), "DataReport2");
}

class ReceiptOutputTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        AddReceiptSale(*folder);
        oldData_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder->dir() + "/data"));
        queue.setSpoolerFactory([this] { return std::make_unique<BorrowedSpooler>(spooler); });
        settings.SPreview = false;
        settings.chkPrinter80 = false;
        settings.D4 = true;
        settings.D3 = true;
        settings.spasi = "1";
        settings.kodedraw = "1", settings.CD1 = "7";
        settings.kodecut = "1", settings.CP1 = "9";
    }
    void TearDown() override
    {
        qputenv("XDG_DATA_HOME", oldData_);
        ProgramFolderTest::TearDown();
    }
    ReceiptRequest request(const QString& number = kReceiptSaleNumber) const
    {
        return {number, "150,000.00", "50,000.00", "y", "Budi Santoso", {"H1", " ", " ", "F1", " ", " "}};
    }
    QByteArray receiptFile() const
    {
        QFile f(ReceiptFilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    FakeSpooler spooler;
    ReceiptPrintQueue queue;
    GlobalSettings settings;
    FakeReceiptPreview preview;

private:
    QByteArray oldData_;
};

TEST_F(ReceiptOutputTest, PreviewRouteGoesToTheReportSide)
{
    settings.SPreview = true;
    StandardReceiptOutput output(settings, &preview, queue);
    output.PrintReceipt(request());
    ASSERT_EQ(preview.layouts.size(), 1u);
    EXPECT_EQ(preview.layouts[0], "DataReport2");
    EXPECT_EQ(preview.requests[0].saleNumber, kReceiptSaleNumber);
    EXPECT_TRUE(receiptFile().isEmpty()) << "no direct receipt";
}

TEST_F(ReceiptOutputTest, DirectRouteWritesTheFileAndSendsTheSameBytes)
{
    StandardReceiptOutput output(settings, &preview, queue);
    QSignalSpy spy(&queue, &ReceiptPrintQueue::finished);
    output.PrintReceipt(request());
    ASSERT_TRUE(spy.wait(kHangMs));
    const QByteArray file = receiptFile();
    EXPECT_TRUE(file.startsWith("\x07\r\n" + QByteArray(32, '-'))) << "32 columns with the drawer line";
    EXPECT_TRUE(file.contains("BAYAR HUTANG:        50,000"));
    EXPECT_EQ(spooler.received(), file);
    EXPECT_TRUE(preview.layouts.empty());
}

TEST_F(ReceiptOutputTest, RefusalsSendNothing)
{
    struct Case {
        const char* name;
        std::function<void(GlobalSettings&, ReceiptRequest&, QString&)> setup;
        QString message;
    };
    const Case cases[] = {
        {"drawer code out of range",
         [](GlobalSettings& s, ReceiptRequest&, QString&) {
             s.kodedraw = "2";
             s.CD2 = "256";
         },
         "Maaf, kode printer CD2 harus di antara 0 dan 255 !"},
        {"cutter code out of range", [](GlobalSettings& s, ReceiptRequest&, QString&) { s.CP1 = "-1"; },
         "Maaf, kode printer CP1 harus di antara 0 dan 255 !"},
        {"sale without rows", [](GlobalSettings&, ReceiptRequest& r, QString&) { r.saleNumber = "0000XX0000"; },
         " Data tidak ditemukan ..."},
        {"file cannot be written",
         [this](GlobalSettings&, ReceiptRequest&, QString& path) {
             QFile blocker(folder->dir() + "/blocker");
             blocker.open(QIODevice::WriteOnly);
             path = folder->dir() + "/blocker/cetak.txt";
         },
         "Nota belum tercetak, transaksi sudah tersimpan.\nFile nota "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalSettings s = settings;
        ReceiptRequest r = request();
        QString path = folder->dir() + "/out/cetak.txt";
        c.setup(s, r, path);
        folder->messages().clear();
        EXPECT_FALSE(PrepareDirectReceipt(ReceiptWidth::Columns40, r, s, path));
        ASSERT_EQ(folder->messages().boxes.size(), 1u);
        EXPECT_TRUE(folder->messages().boxes[0].text.startsWith(c.message))
            << folder->messages().boxes[0].text.toStdString();
        EXPECT_FALSE(QFile::exists(folder->dir() + "/out/cetak.txt"));
    }
    EXPECT_TRUE(folder->messages().boxes[0].text.contains(folder->dir() + "/blocker/cetak.txt")) << "names the file";
}

TEST_F(ReceiptOutputTest, GarbageScreenTextsCountAsZero)
{
    ReceiptRequest r = request();
    r.TPiutang = "abc";
    r.tkembali = "";
    r.ctkSl = "n";
    const std::optional<QByteArray> bytes
        = PrepareDirectReceipt(ReceiptWidth::Columns32, r, settings, folder->dir() + "/c.txt");
    ASSERT_TRUE(bytes);
    EXPECT_FALSE(bytes->contains("Kredit Lalu")) << "32 columns: no receivables line when the box reads 0";
    EXPECT_TRUE(bytes->contains("KEMBALI     :       -12,150"));
}

TEST_F(ReceiptOutputTest, DebtPaymentSlipLabelsAndNewReceivables)
{
    folder->exec("DELETE FROM perusahaan");
    folder->exec("INSERT INTO perusahaan (nama, alamat) VALUES ('Toko Maju', 'Jl. Kenari 5')");
    StandardReceiptOutput output(settings, &preview, queue);
    const QString piutbaru = output.PrintDebtPaymentSlip(request());
    EXPECT_EQ(piutbaru, "100,000.00");
    ASSERT_EQ(preview.slips.size(), 1u);
    const DebtPaymentSlip& s = preview.slips[0];
    EXPECT_EQ(s.Label13, kReceiptSaleNumber);
    EXPECT_EQ(s.Label6, "Budi Santoso");
    EXPECT_EQ(s.Label20, "Toko Maju");
    EXPECT_EQ(s.Label21, "Jl. Kenari 5");
    EXPECT_EQ(s.Label4, "150,000.00");
    EXPECT_EQ(s.Label7, "50,000.00");
    EXPECT_EQ(s.Label8, "100,000.00");

    // Beyond single precision the amounts stay exact; no company row leaves the design texts.
    folder->exec("DELETE FROM perusahaan");
    ReceiptRequest big = request();
    big.TPiutang = "123,456,789.12";
    big.tkembali = "0.01";
    EXPECT_EQ(output.PrintDebtPaymentSlip(big), "123,456,789.11");
    EXPECT_FALSE(preview.slips.back().hasCompany);

    FakeReceiptOutput fake;
    EXPECT_EQ(fake.PrintDebtPaymentSlip(request()), "100,000.00");
    ASSERT_EQ(fake.calls.size(), 1u);
    EXPECT_EQ(fake.calls[0].kind, FakeReceiptOutput::Call::DebtPaymentSlip);
}

}  // namespace
