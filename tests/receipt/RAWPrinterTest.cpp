// The raw printer class on the recording spooler: chunking, states, every error, the
// priority clamp, document names and release with a document open.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "receipt/RAWPrinter.h"
#include "support/FakeSpooler.h"

namespace {

class RawPrinterTest : public ::testing::Test {
protected:
    QString file(qint64 size)
    {
        const QString path = dir_.filePath(QString::number(size) + ".bin");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray b(size, '\0');
        for (qint64 i = 0; i < size; ++i) b[i] = static_cast<char>(i * 7 % 256);
        f.write(b);
        return path;
    }
    QTemporaryDir dir_;
    FakeSpooler spooler;
};

TEST_F(RawPrinterTest, FilesGoInChunksOf8192)
{
    const std::pair<qint64, std::vector<qint64>> cases[]
        = {{20000, {8192, 8192, 3616}}, {16384, {8192, 8192}}, {1, {1}}, {0, {}}};
    for (const auto& [size, chunks] : cases) {
        SCOPED_TRACE(size);
        FakeSpooler s;
        RAWPrinter p(s);
        const QString path = file(size);
        p.PrintFile(path);
        EXPECT_TRUE(p.InDocument()) << "the document stays open after PrintFile";
        EXPECT_EQ(s.writes(), chunks);
        EXPECT_EQ(p.BytesHandedOver(), size);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(s.received(), f.readAll());
        EXPECT_NO_THROW(p.EndDoc());
        EXPECT_FALSE(p.InDocument());
    }
}

TEST_F(RawPrinterTest, OneJobFromStartToEnd)
{
    RAWPrinter p(spooler);
    EXPECT_EQ(p.DeviceName(), "struk");
    EXPECT_EQ(p.DocumentName(), RAWPrinter::DefaultDocumentName);
    p.PrintFile(file(10));
    p.PrintText(QStringLiteral("ab\u00e9\u20ac"));
    EXPECT_EQ(p.BytesHandedOver(), 14);
    EXPECT_TRUE(spooler.received().endsWith("ab\xe9?"));
    const int job = p.hJob();
    p.EndDoc();
    EXPECT_EQ(spooler.calls(),
              QStringList({"open struk", "startDoc Nota Kelvorant|", "startPage", "write 10", "write 4", "endPage",
                           "endDoc", "close"}));
    EXPECT_EQ(p.hJob(), job) << "the job id is kept after the document ends";
    EXPECT_EQ(p.hPrinter(), 7);
    EXPECT_NO_THROW(p.EndDoc()) << "EndDoc when idle does nothing";
    EXPECT_EQ(spooler.calls().size(), 8);
}

struct ErrorCase {
    const char* name;
    const char* failAt;
    int failAtCall;
    std::function<void(RAWPrinter&, const QString& file)> act;
    int number;
    bool inDocumentAfter;
};

TEST_F(RawPrinterTest, EveryErrorAndTheStateAfterIt)
{
    const auto printFile = [](RAWPrinter& p, const QString& f) { p.PrintFile(f); };
    const auto newDoc = [](RAWPrinter& p, const QString&) { p.NewDoc(QString(), QString()); };
    const auto endDoc = [](RAWPrinter& p, const QString& f) {
        p.PrintFile(f);
        p.EndDoc();
    };
    const ErrorCase cases[] = {
        {"open fails", "open", 1, newDoc, 2000, false},
        {"job refused", "startDoc", 1, newDoc, 2001, false},
        {"page refused", "startPage", 1, newDoc, 2002, false},
        {"open fails inside PrintFile reads as 2007", "open", 1, printFile, 2007, false},
        {"a write fails in the middle", "write", 2, printFile, 2006, false},
        {"PrintText write fails", "write", 1, [](RAWPrinter& p, const QString&) { p.PrintText("x"); }, 2006, false},
        {"missing file", "", 1, [](RAWPrinter& p, const QString&) { p.PrintFile("/nonexistent/cetak.txt"); }, 2007,
         false},
        {"end page fails", "endPage", 1, endDoc, 2008, false},
        {"end job fails", "endDoc", 1, endDoc, 2009, false},
        {"NewPage end fails", "endPage", 1,
         [](RAWPrinter& p, const QString&) {
             p.NewPage();
             p.NewPage();
         },
         2008, false},
        {"NewPage start fails", "startPage", 2,
         [](RAWPrinter& p, const QString&) {
             p.NewPage();
             p.NewPage();
         },
         2002, false},
        {"KillDoc when idle", "", 1, [](RAWPrinter& p, const QString&) { p.KillDoc(); }, 2004, false},
        {"cancel refused", "cancelJob", 1,
         [](RAWPrinter& p, const QString& f) {
             p.PrintFile(f);
             p.KillDoc();
         },
         2004, false},
        {"rename refused", "setJobName", 1,
         [](RAWPrinter& p, const QString& f) {
             p.PrintFile(f);
             p.setDocumentName("baru");
         },
         2005, true},
        {"device change while printing", "", 1,
         [](RAWPrinter& p, const QString& f) {
             p.PrintFile(f);
             p.setDeviceName("lain");
         },
         2010, true},
    };
    const QString f = file(20000);
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSpooler s;
        s.failAt = c.failAt;
        s.failAtCall = c.failAtCall;
        RAWPrinter p(s);
        try {
            c.act(p, f);
            ADD_FAILURE() << "no error raised";
        } catch (const RawPrinterError& e) {
            EXPECT_EQ(e.number, c.number);
            EXPECT_EQ(e.source(), "RAWPrinter");
            EXPECT_FALSE(e.description.isEmpty());
        }
        EXPECT_EQ(p.InDocument(), c.inDocumentAfter);
        if (!c.inDocumentAfter && s.calls().contains("open struk") && QString(c.failAt) != "open") {
            EXPECT_EQ(s.calls().last(), "close") << "the printer is closed before the error";
        }
    }
}

TEST_F(RawPrinterTest, ShortWriteIsReportedAtTheEnd)
{
    spooler.shortBy = 1;
    RAWPrinter p(spooler);
    p.PrintFile(file(100));
    try {
        p.EndDoc();
        FAIL() << "no error";
    } catch (const RawPrinterError& e) {
        EXPECT_EQ(e.number, 2003);
        EXPECT_EQ(e.description, "Some data was not sent to the printer.");
    }
    EXPECT_FALSE(p.InDocument());
    EXPECT_TRUE(spooler.calls().contains("endDoc")) << "the job went to the spooler";
}

TEST_F(RawPrinterTest, FailedWriteClosesTheFileForTheNextTry)
{
    spooler.failAt = "write";
    RAWPrinter p(spooler);
    const QString f = file(100);
    EXPECT_THROW(p.PrintFile(f), RawPrinterError);
    spooler.failAt.clear();
    EXPECT_NO_THROW(p.PrintFile(f));
    EXPECT_NO_THROW(p.EndDoc());
}

TEST_F(RawPrinterTest, PriorityIsClamped)
{
    const std::pair<int, int> cases[] = {{0, 1}, {-5, 1}, {1, 1}, {50, 50}, {99, 99}, {100, 99}, {1000, 99}};
    RAWPrinter p(spooler);
    for (const auto& [given, sent] : cases) {
        p.setPriority(given);
        EXPECT_EQ(spooler.calls().last(), "setPriority " + QString::number(sent));
        EXPECT_EQ(p.Priority(), sent);
    }
}

TEST_F(RawPrinterTest, DocumentNamesAndOutputFiles)
{
    RAWPrinter p(spooler);
    p.NewDoc(QString(), QString());
    EXPECT_EQ(spooler.calls()[1], "startDoc Nota Kelvorant|");
    p.NewDoc("Nota 1", "/tmp/out.prn");  // ends the open document first
    EXPECT_EQ(spooler.calls().mid(3, 5),
              QStringList({"endPage", "endDoc", "close", "open struk", "startDoc Nota 1|/tmp/out.prn"}));
    p.setDocumentName("Nota 2");
    EXPECT_EQ(spooler.calls().last(), "setJobName Nota 2");
    p.EndDoc();
    p.NewDoc(QString(), QString());
    EXPECT_EQ(spooler.calls().last(2).first(), "startDoc Nota 2|") << "the name stays changed";
    p.EndDoc();
    p.setDeviceName("lain");
    p.PrintText("x");
    EXPECT_TRUE(spooler.calls().contains("open lain"));
}

TEST_F(RawPrinterTest, ReleaseEndsAnOpenDocument)
{
    {
        RAWPrinter p(spooler);
        p.PrintText("x");
    }
    EXPECT_EQ(spooler.calls().mid(spooler.calls().size() - 3), QStringList({"endPage", "endDoc", "close"}));

    FakeSpooler failing;
    failing.failAt = "endDoc";
    {
        RAWPrinter p(failing);
        p.PrintText("x");
    }  // the failure is logged, nothing escapes the release
    EXPECT_EQ(failing.calls().last(), "close");
}

TEST_F(RawPrinterTest, NoPrinterSetUpFailsBeforeAnySpoolerStep)
{
    spooler.device.reset();
    EXPECT_THROW(RAWPrinter p(spooler), NoPrinterError);
    EXPECT_TRUE(spooler.calls().isEmpty());
}

}  // namespace
