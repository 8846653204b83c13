// The drawer and cutter command lines: counts, value reading and the 0-255 refusal.
#include <gtest/gtest.h>

#include "core/GlobalSettings.h"
#include "core/PrinterCodes.h"

namespace {

std::string hex(const QByteArray& b) { return b.toHex(' ').toStdString(); }

struct CodeCase {
    const char* name;
    const char* count;
    const char* values[5];
    const char* bytes;  // hex, or "" for no line
    const char* bad;  // the refused setting's number suffix, or ""
};

const CodeCase kCases[] = {
    {"defaults drawer", "5", {"27", "112", "48", "25", "250"}, "1b 70 30 19 fa 0d 0a", ""},
    {"defaults cutter", "3", {"27", "100", "48", "0", "0"}, "1b 64 30 0d 0a", ""},
    {"one byte", "1", {"7", "", "", "", ""}, "07 0d 0a", ""},
    {"cutter count lowered to 2", "2", {"27", "100", "48", "0", "0"}, "1b 64 0d 0a", ""},
    {"count 0", "0", {"27", "1", "1", "1", "1"}, "", ""},
    {"count 6", "6", {"27", "1", "1", "1", "1"}, "", ""},
    {"empty count", "", {"27", "1", "1", "1", "1"}, "", ""},
    {"blank before count", " 2", {"27", "1", "1", "1", "1"}, "", ""},
    {"blank after count", "2 ", {"27", "1", "1", "1", "1"}, "", ""},
    {"leading zero count", "02", {"27", "1", "1", "1", "1"}, "", ""},
    {"empty value is byte 0", "2", {"27", "", "", "", ""}, "1b 00 0d 0a", ""},
    {"halves to even", "2", {"2.5", "3.5", "", "", ""}, "02 04 0d 0a", ""},
    {"text after the number", "2", {"12a", "x", "", "", ""}, "0c 00 0d 0a", ""},
    {"255 is a byte", "1", {"255", "", "", "", ""}, "ff 0d 0a", ""},
    {"256 refused", "2", {"1", "256", "", "", ""}, "", "2"},
    {"-1 refused", "1", {"-1", "", "", "", ""}, "", "1"},
    {"-0.4 rounds to 0", "1", {"-0.4", "", "", "", ""}, "00 0d 0a", ""},
    {"255.5 rounds to 256", "1", {"255.5", "", "", "", ""}, "", "1"},
    {"unused bad value does no harm", "3", {"27", "100", "48", "999", "-5"}, "1b 64 30 0d 0a", ""},
};

TEST(PrinterCodes, LineForEachCountAndValueCase)
{
    for (const CodeCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const QString values[5] = {c.values[0], c.values[1], c.values[2], c.values[3], c.values[4]};
        const CodeLine line = CodeLineFor(QString::fromLatin1(c.count), values, QStringLiteral("CD"));
        EXPECT_EQ(hex(line.bytes), c.bytes);
        EXPECT_EQ(line.badSetting, *c.bad ? QStringLiteral("CD") + QString::fromLatin1(c.bad) : QString());
    }
}

TEST(PrinterCodes, DrawerAndCutterReadTheirOwnSettings)
{
    GlobalSettings s;
    s.kodedraw = "5";
    s.CD1 = "27", s.CD2 = "112", s.CD3 = "48", s.CD4 = "25", s.CD5 = "250";
    s.kodecut = "3";
    s.CP1 = "27", s.CP2 = "100", s.CP3 = "48", s.CP4 = "0", s.CP5 = "0";
    EXPECT_EQ(hex(WriteDrawerCodes(s).bytes), "1b 70 30 19 fa 0d 0a");
    EXPECT_EQ(hex(WriteCutCodes(s).bytes), "1b 64 30 0d 0a");

    s.CP3 = "300";
    EXPECT_EQ(WriteCutCodes(s).badSetting, "CP3");
    EXPECT_TRUE(WriteCutCodes(s).bytes.isEmpty());
    EXPECT_EQ(BadCodeMessage("CP3"), "Maaf, kode printer CP3 harus di antara 0 dan 255 !");
}

}  // namespace
