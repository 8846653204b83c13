// The customer pole display: the bytes of each state, failure reporting, the port
// mapping, and the real serial and USB paths over a socat pty pair.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "core/PoleDisplay.h"
#include "core/StationSettings.h"
#include "platform/Messages.h"
#include "platform/StationStore.h"

namespace {

const QByteArray kCursorLine1("\x1B\x48\x00", 3);
const QByteArray kCursorLine2("\x1B\x48\x14", 3);
const QByteArray kClear("\x1B\x49\x0C", 3);
const QString kConnection = QStringLiteral("Pole Display : Koneksi Port COM/USB belum sukses... ");

std::string hex(const QByteArray& b) { return b.toHex(' ').toStdString(); }

std::vector<std::string> hexPieces(const std::vector<QByteArray>& pieces)
{
    std::vector<std::string> out;
    for (const QByteArray& p : pieces) out.push_back(hex(p));
    return out;
}

// A station settings file of the test's own, named by KELVORANT_STATION.
class StationFile {
public:
    StationFile()
    {
        old_ = qgetenv("KELVORANT_STATION");
        hadOld_ = qEnvironmentVariableIsSet("KELVORANT_STATION");
        qputenv("KELVORANT_STATION", QFile::encodeName(dir_.filePath(QStringLiteral("station.ini"))));
        StationStore().createKey(StationSettingsKey());
    }
    ~StationFile()
    {
        if (hadOld_)
            qputenv("KELVORANT_STATION", old_);
        else
            qunsetenv("KELVORANT_STATION");
    }
    void set(const QString& name, const QString& value) { StationStore().write(StationSettingsKey(), name, value); }

private:
    QTemporaryDir dir_;
    QByteArray old_;
    bool hadOld_ = false;
};

PoleScreenState itemState(QString name, QString total, int row = 2)
{
    PoleScreenState s;
    s.infoHarga = QStringLiteral("37,500");
    s.currentRow = row;
    s.itemName = std::move(name);
    s.lineTotal = std::move(total);
    s.poleText = QStringLiteral("Total :        37,500");
    return s;
}

}  // namespace

TEST(PoleCommands, AreTheDisplaysEscapeSequences)
{
    EXPECT_EQ(hex(PoleDisplay::PoleClearCommand), hex(kClear));
    EXPECT_EQ(hex(PoleDisplay::PoleCursorCommand(0)), hex(kCursorLine1));
    EXPECT_EQ(hex(PoleDisplay::PoleCursorCommand(20)), hex(kCursorLine2));
}

TEST(PolePieces, EachStateSendsItsPiecesByteForByte)
{
    const QString idleText = QStringLiteral("*** Terima kasih atas kunjungan Anda **");
    PoleScreenState idleZero = itemState(QStringLiteral("Gula Pasir 1kg"), QStringLiteral("12,500.00"));
    idleZero.infoHarga = QStringLiteral("0");
    idleZero.poleText = idleText;
    PoleScreenState idleEmpty = idleZero;
    idleEmpty.infoHarga.clear();
    PoleScreenState payment = itemState(QStringLiteral("Gula Pasir 1kg"), QStringLiteral("12,500.00"), 3);
    payment.paymentPanelVisible = true;
    payment.poleText = QStringLiteral("Kembalian :    2,500");
    PoleScreenState paymentFirstRow = payment;
    paymentFirstRow.currentRow = 1;
    PoleScreenState nonLatin1 = itemState(QStringLiteral("Kopi Lúwak ☕ 😀 Susu"), QStringLiteral("1,250,000.00"));
    // Control characters in data (a pasted name, a stored one, the scrolling text) would
    // be commands to the display: ESC @ resets it, FF clears it.
    const QString commands = QString::fromUtf16(u"GULA\x1b@\x0c\r\n\x7f.");
    PoleScreenState controlInName = itemState(commands, QStringLiteral("3,000.00"));
    // A soft hyphen and a no-break space would be 0xAD and 0xA0, other letters on the display.
    PoleScreenState hiddenInName = itemState(QString::fromUtf16(u"Gula\u00adPasir\u00a01kg"), QStringLiteral("500.00"));
    PoleScreenState hiddenInText = idleZero;
    hiddenInText.poleText = QString::fromUtf16(u"Selamat\u00a0datang\u00ad");
    PoleScreenState controlInText = idleZero;
    controlInText.poleText = commands;

    struct Case {
        const char* what;
        PoleScreenState state;
        std::vector<QByteArray> expected;
    };
    const std::vector<Case> cases = {
        {"a 25-character name shows its first 20, 12,500.00 shows as 12,500",
         itemState(QStringLiteral("Minyak Goreng Bimoli 2Ltr"), QStringLiteral("12,500.00")),
         {kCursorLine1, "Minyak Goreng Bimoli", kCursorLine2, "12,500              "}},
        {"a 6-character name is padded with 14 blanks",
         itemState(QStringLiteral("Garam "), QStringLiteral("500.00")),
         {kCursorLine1, "Garam               ", kCursorLine2, "500                 "}},
        {"an empty line total leaves line 2 blank",
         itemState(QStringLiteral("Teh"), QString()),
         {kCursorLine1, "Teh                 ", kCursorLine2, QByteArray(20, ' ')}},
        {"a sale total of 0 with the panel hidden is idle, whatever the grid holds",
         idleZero,
         {kCursorLine1, idleText.toLatin1()}},
        {"an empty sale total with the panel hidden is idle", idleEmpty, {kCursorLine1, idleText.toLatin1()}},
        {"the open payment panel shows the payment text", payment, {kCursorLine1, "Kembalian :    2,500"}},
        {"the open payment panel on row 1 shows the item of row 1",
         paymentFirstRow,
         {kCursorLine1, "Gula Pasir 1kg      ", kCursorLine2, "12,500              "}},
        {"text is Latin-1, one byte a character, ? for what Latin-1 lacks",
         nonLatin1,
         {kCursorLine1, QByteArray("Kopi L\xFAwak ? ? Susu "), kCursorLine2, "1,250,000           "}},
        {"a control character of an item name is ? on the display",
         controlInName,
         {kCursorLine1, "GULA?@????.         ", kCursorLine2, "3,000               "}},
        {"a control character of the pole text is ? on the display", controlInText, {kCursorLine1, "GULA?@????."}},
        {"a soft hyphen is ? and a no-break space a blank in an item name",
         hiddenInName,
         {kCursorLine1, "Gula?Pasir 1kg      ", kCursorLine2, "500                 "}},
        {"the same in the pole text", hiddenInText, {kCursorLine1, "Selamat datang?"}},
    };
    for (const Case& c : cases) EXPECT_EQ(hexPieces(PoleDisplay::Pieces(c.state)), hexPieces(c.expected)) << c.what;

    // A pole text of 40 characters goes out unchanged and fills both lines.
    PoleScreenState long40 = idleZero;
    long40.poleText = QStringLiteral("Selamat datang di Toko Kelvorant Jaya!!!");
    ASSERT_EQ(long40.poleText.size(), 40);
    EXPECT_EQ(PoleDisplay::Pieces(long40).back(), long40.poleText.toLatin1());
}

TEST(PoleDisplayWrites, ClearAndWriteSendOnePiecePerCallOnTheOpenedPort)
{
    ScopedMessageRecorder rec;
    FakePolePort port;
    PoleDisplay display(&port);

    display.clear_posiflex();
    display.tulis_posiflex(itemState(QStringLiteral("Teh"), QString()));  // empty total: no box
    ASSERT_EQ(port.pieces.size(), 5u);
    EXPECT_EQ(hex(port.pieces[0]), hex(kClear));
    EXPECT_EQ(hex(port.all()),
              hex(kClear + kCursorLine1 + "Teh                 " + kCursorLine2 + QByteArray(20, ' ')));
    EXPECT_EQ(port.opens, 1);
    EXPECT_TRUE(rec->boxes.empty());

    // After the sales screen has closed the port, the next piece opens it again.
    port.close();
    display.mWritePD("x");
    EXPECT_EQ(port.opens, 2);
    EXPECT_EQ(port.pieces.back(), QByteArray("x"));

    // A refused port text leaves no port: nothing is sent and nothing reported.
    PoleDisplay none(nullptr);
    none.clear_posiflex();
    none.tulis_posiflex(itemState(QStringLiteral("Teh"), QStringLiteral("1.00")));
    EXPECT_TRUE(rec->boxes.empty());
}

TEST(PoleDisplayFailures, ARefusedWriteIsReportedOnceUntilAWriteSucceeds)
{
    ScopedMessageRecorder rec;
    FakePolePort port;
    port.failWrite = true;
    PoleDisplay display(&port);

    display.tulis_posiflex(itemState(QStringLiteral("Teh"), QStringLiteral("3,000.00")));
    ASSERT_EQ(rec->boxes.size(), 2u);
    EXPECT_EQ(rec->boxes[0].text, kConnection);
    EXPECT_EQ(rec->boxes[0].title, kAppTitle);
    EXPECT_EQ(rec->boxes[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(rec->boxes[1].text,
              QStringLiteral("Error # 57 was generated by Tpenjualan\rfake pole port: write refused"));
    EXPECT_EQ(rec->boxes[1].title, QStringLiteral("Error"));
    EXPECT_EQ(rec->boxes[1].buttons, MsgButtons::Ok);

    // Every further keystroke stays silent while the port keeps failing.
    display.clear_posiflex();
    display.tulis_posiflex(itemState(QStringLiteral("Kopi"), QStringLiteral("4,000.00")));
    display.mWritePD("x");
    EXPECT_EQ(rec->boxes.size(), 2u);
    EXPECT_TRUE(port.pieces.empty());

    // Once a write gets through, the next failure is reported again.
    port.failWrite = false;
    display.clear_posiflex();
    EXPECT_EQ(port.pieces.size(), 1u);
    port.failWrite = true;
    display.clear_posiflex();
    EXPECT_EQ(rec->boxes.size(), 4u);
}

TEST(PoleDisplayFailures, APortThatCannotBeOpenedIsReportedOnceAtTheEndOfTheWrite)
{
    ScopedMessageRecorder rec;
    FakePolePort port;
    port.failOpen = true;
    PoleDisplay display(&port);

    display.tulis_posiflex(itemState(QStringLiteral("Teh"), QStringLiteral("3,000.00")));
    EXPECT_EQ(port.opens, 4);  // every piece tries to open the port
    ASSERT_EQ(rec->boxes.size(), 1u);
    EXPECT_EQ(rec->boxes[0].text,
              QStringLiteral("Error # 8005 was generated by Tpenjualan\rfake pole port: cannot open"));
    EXPECT_EQ(rec->boxes[0].title, QStringLiteral("Error"));

    display.clear_posiflex();
    display.tulis_posiflex(itemState(QStringLiteral("Teh"), QStringLiteral("3,000.00")));
    EXPECT_EQ(rec->boxes.size(), 1u);

    port.failOpen = false;
    display.clear_posiflex();
    ASSERT_EQ(port.pieces.size(), 1u);
    port.close();
    port.failOpen = true;
    display.mWritePD("x");
    EXPECT_EQ(rec->boxes.size(), 2u);
}

TEST(MakePolePort, MapsThePortTextToADeviceAndRefusesTheRest)
{
    StationFile station;
    station.set(QStringLiteral("PortCOM12"), QStringLiteral("/dev/ttyUSB7"));

    struct Case {
        const char* text;
        enum { Refused, Serial, Usb } kind;
        const char* device;
    };
    const Case cases[] = {
        {"COM2", Case::Serial, "/dev/ttyS1"}, {"COM12", Case::Serial, "/dev/ttyUSB7"},
        {"COM3", Case::Serial, "/dev/ttyS2"}, {"COMX", Case::Refused, ""},
        {"COM", Case::Refused, ""},           {"COM0", Case::Refused, ""},
        {"COM 3", Case::Refused, ""},         {"COM3x", Case::Refused, ""},
        {"USB", Case::Usb, "/dev/ttyACM0"},   {"USB2", Case::Usb, "/dev/ttyACM0"},
        {"LPT1", Case::Refused, ""},          {"", Case::Refused, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::unique_ptr<PolePort> port = MakePolePort(QString::fromLatin1(c.text));
        if (c.kind == Case::Refused) {
            EXPECT_EQ(port, nullptr);
        } else if (c.kind == Case::Serial) {
            auto* serial = dynamic_cast<SerialPolePort*>(port.get());
            ASSERT_NE(serial, nullptr);
            EXPECT_EQ(serial->device(), QString::fromLatin1(c.device));
        } else {
            auto* usb = dynamic_cast<UsbPolePort*>(port.get());
            ASSERT_NE(usb, nullptr);
            EXPECT_EQ(usb->device(), QString::fromLatin1(c.device));
        }
    }

    station.set(QStringLiteral("PoleUSBDevice"), QStringLiteral("/dev/ttyACM3"));
    const std::unique_ptr<PolePort> port = MakePolePort(QStringLiteral("USB2"));
    auto* usb = dynamic_cast<UsbPolePort*>(port.get());
    ASSERT_NE(usb, nullptr);
    EXPECT_EQ(usb->device(), QStringLiteral("/dev/ttyACM3"));
}

// --- a real pty pair ------------------------------------------------------------------

namespace {

class PtyPair : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty()) GTEST_SKIP() << "socat is not installed";
        static std::atomic<int> serial {0};
        const QString base = QStringLiteral("/tmp/kvpole-%1-%2-%3")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(::testing::UnitTest::GetInstance()->current_test_info()->name())
                                 .arg(serial++);
        a = base + QStringLiteral("-a");
        b = base + QStringLiteral("-b");
        socat.start(QStringLiteral("socat"),
                    {QStringLiteral("-d"), QStringLiteral("-d"), QStringLiteral("pty,raw,echo=0,link=") + a,
                     QStringLiteral("pty,raw,echo=0,link=") + b});
        ASSERT_TRUE(socat.waitForStarted(kHangMs)) << socat.errorString().toStdString();
        const QDeadlineTimer deadline(kHangMs);
        while (!(QFileInfo::exists(a) && QFileInfo::exists(b)) && !deadline.hasExpired()) QThread::msleep(20);
        ASSERT_TRUE(QFileInfo::exists(a) && QFileInfo::exists(b)) << socat.readAllStandardError().toStdString();
        reader = ::open(QFile::encodeName(b).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0) << std::strerror(errno);
    }
    void TearDown() override
    {
        if (reader >= 0) ::close(reader);
        if (socat.state() != QProcess::NotRunning) {
            socat.terminate();
            if (!socat.waitForFinished(3000)) socat.kill();
            socat.waitForFinished(3000);
        }
    }

    // Exactly the expected number of bytes, or what arrived before the timeout.
    QByteArray readBytes(qsizetype expected, int timeoutMs = kHangMs)
    {
        QByteArray got;
        const QDeadlineTimer deadline(timeoutMs);
        while (got.size() < expected && !deadline.hasExpired()) {
            pollfd p {reader, POLLIN, 0};
            if (::poll(&p, 1, int(deadline.remainingTime())) <= 0) continue;
            char buf[256];
            const ssize_t n = ::read(reader, buf, sizeof buf);
            if (n > 0) got.append(buf, n);
        }
        // Anything beyond the expected bytes is a fault too.
        pollfd p {reader, POLLIN, 0};
        if (::poll(&p, 1, 200) > 0) {
            char buf[256];
            const ssize_t n = ::read(reader, buf, sizeof buf);
            if (n > 0) got.append(buf, n);
        }
        return got;
    }

    QProcess socat;
    QString a, b;
    int reader = -1;
};

}  // namespace

TEST_F(PtyPair, TheSerialDisplayReceivesTheExactBytes)
{
    StationFile station;
    station.set(QStringLiteral("PortCOM3"), a);
    ScopedMessageRecorder rec;
    std::unique_ptr<PolePort> port = MakePolePort(QStringLiteral("COM3"));
    ASSERT_NE(dynamic_cast<SerialPolePort*>(port.get()), nullptr);
    PoleDisplay display(port.get());

    display.clear_posiflex();
    display.tulis_posiflex(itemState(QStringLiteral("Kopi Lúwak Premium 250g"), QStringLiteral("125,000.00")));
    const QByteArray expected
        = kClear + kCursorLine1 + QByteArray("Kopi L\xFAwak Premium 2") + kCursorLine2 + "125,000             ";
    EXPECT_EQ(hex(readBytes(expected.size())), hex(expected));

    // Closed by the sales screen, opened again by the next piece.
    port->close();
    display.clear_posiflex();
    EXPECT_EQ(hex(readBytes(3)), hex(kClear));
    EXPECT_TRUE(rec->boxes.empty());
}

TEST_F(PtyPair, TheUsbDisplayNodeReceivesTheExactBytes)
{
    StationFile station;
    station.set(QStringLiteral("PoleUSBDevice"), a);
    ScopedMessageRecorder rec;
    std::unique_ptr<PolePort> port = MakePolePort(QStringLiteral("USB"));
    ASSERT_NE(dynamic_cast<UsbPolePort*>(port.get()), nullptr);
    PoleDisplay display(port.get());

    PoleScreenState idle;
    idle.infoHarga = QStringLiteral("0");
    idle.poleText = QStringLiteral("Selamat datang\n\xE9\xFA");
    display.clear_posiflex();
    display.tulis_posiflex(idle);
    EXPECT_EQ(hex(readBytes(3 + 3 + 16)), hex(kClear + kCursorLine1 + QByteArray("Selamat datang?\xE9\xFA")));
    EXPECT_TRUE(rec->boxes.empty());
}

TEST(PoleDisplayFailures, AMissingSerialDeviceIsReportedWithItsError)
{
    QTemporaryDir dir;
    ScopedMessageRecorder rec;
    SerialPolePort port(dir.filePath(QStringLiteral("no-such-tty")), QStringLiteral("PortCOM3"));
    PoleDisplay display(&port);
    display.clear_posiflex();
    ASSERT_EQ(rec->boxes.size(), 1u);
    EXPECT_EQ(rec->boxes[0].text,
              QStringLiteral("Error # 8005 was generated by Tpenjualan\r") + dir.filePath(QStringLiteral("no-such-tty"))
                  + QStringLiteral(": Berkas tidak ditemukan"));
}

TEST(PoleDisplayFailures, AUsbDeviceSettingNamingNoDeviceIsAPortErrorAndWritesNothing)
{
    QTemporaryDir dir;
    const QString dbFile = dir.filePath(QStringLiteral("kelvorant.mdb"));
    const QByteArray contents("SQLite format 3\0 live data that must survive", 44);
    {
        QFile f(dbFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }
    const QString link = dir.filePath(QStringLiteral("ttyACM0"));
    ASSERT_TRUE(QFile::link(dbFile, link));

    StationFile station;
    for (const QString& path : {dbFile, link, dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        station.set(QStringLiteral("PoleUSBDevice"), path);
        ScopedMessageRecorder rec;
        std::unique_ptr<PolePort> port = MakePolePort(QStringLiteral("USB"));
        ASSERT_NE(port, nullptr);
        PoleDisplay display(port.get());
        display.clear_posiflex();
        display.tulis_posiflex(itemState(QStringLiteral("Teh"), QStringLiteral("3,000.00")));
        EXPECT_FALSE(port->isOpen());
        ASSERT_EQ(rec->boxes.size(), 1u);
        EXPECT_EQ(rec->boxes[0].text,
                  QStringLiteral("Error # 8005 was generated by Tpenjualan\rPoleUSBDevice (%1): bukan perangkat serial "
                                 "atau USB, tidak dibuka")
                      .arg(path));
        EXPECT_EQ(rec->boxes[0].title, QStringLiteral("Error"));
    }
    QFile f(dbFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(hex(f.readAll()), hex(contents));
}

// A device setting must name a serial or USB node: any other character device (the
// kernel log, the null device, memory, the machine's own terminals) is refused with the
// setting's name and never opened, on either port. The pty pairs above are the accepted kind.
TEST(PoleDisplayWrites, OnlyASerialOrUsbNodeIsOpened)
{
    StationFile station;
    for (const char* node : {"/dev/kmsg", "/dev/null", "/dev/zero", "/dev/full", "/dev/tty", "/dev/console",
                             "/dev/ptmx", "/dev/tty0", "/dev/tty1"}) {
        if (!QFileInfo::exists(QLatin1String(node))) continue;
        for (const auto& [text, setting] : {std::pair {"USB", "PoleUSBDevice"}, std::pair {"COM2", "PortCOM2"}}) {
            SCOPED_TRACE(std::string(node) + " as " + setting);
            station.set(QLatin1String(setting), QLatin1String(node));
            ScopedMessageRecorder rec;
            std::unique_ptr<PolePort> port = MakePolePort(QLatin1String(text));
            ASSERT_NE(port, nullptr);
            PoleDisplay display(port.get());
            display.tulis_posiflex(itemState(QStringLiteral("Teh"), QStringLiteral("3,000.00")));
            EXPECT_FALSE(port->isOpen());
            ASSERT_EQ(rec->boxes.size(), 1u);
            EXPECT_EQ(rec->boxes[0].text,
                      QStringLiteral("Error # 8005 was generated by Tpenjualan\r%1 (%2): bukan "
                                     "perangkat serial atau USB, tidak dibuka")
                          .arg(QLatin1String(setting), QLatin1String(node)));
            QString why;
            EXPECT_FALSE(CheckPoleDevice(QLatin1String(node), QLatin1String(setting), &why));
        }
    }
}

// Which nodes the one device check lets through, judged by the node itself: serial ports,
// USB serial and USB display nodes and pseudo-terminal slaves pass; the virtual consoles,
// the controlling terminal, the console and the pseudo-terminal multiplexer never do, nor
// a link leading to one. Nodes are made here with their device numbers where the test may
// (as root), or taken from /dev; a row the machine cannot give is skipped.
TEST(PoleDeviceCheck, AcceptsSerialUsbAndPtySlavesAndRefusesTheMachinesOwnTerminals)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A pseudo-terminal of the test's own, for its slave /dev/pts/N.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0) << std::strerror(errno);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const QString slave = QString::fromLocal8Bit(::ptsname(master));

    struct Row {
        const char* name;
        QString existing;  // a node of /dev, or empty to make one with the numbers below
        unsigned major = 0, minor = 0;
        bool accepted;
    };
    const Row rows[] = {
        {"ttyS0", {}, 4, 64, true},
        {"ttyS5", {}, 4, 69, true},
        {"ttyUSB0", {}, 188, 0, true},
        {"ttyACM0", {}, 166, 0, true},
        {"pts slave made", {}, 136, 7, true},
        {"pts slave of this test", slave, 0, 0, true},
        {"tty0", {}, 4, 0, false},
        {"tty1", {}, 4, 1, false},
        {"tty63", {}, 4, 63, false},
        {"tty (controlling terminal)", {}, 5, 0, false},
        {"console", {}, 5, 1, false},
        {"ptmx", {}, 5, 2, false},
        {"null", {}, 1, 3, false},
        {"/dev/tty", QStringLiteral("/dev/tty"), 0, 0, false},
        {"/dev/console", QStringLiteral("/dev/console"), 0, 0, false},
        {"/dev/ptmx", QStringLiteral("/dev/ptmx"), 0, 0, false},
        {"/dev/pts/ptmx", QStringLiteral("/dev/pts/ptmx"), 0, 0, false},
        {"/dev/tty0", QStringLiteral("/dev/tty0"), 0, 0, false},
        {"/dev/tty1", QStringLiteral("/dev/tty1"), 0, 0, false},
        {"/dev/ttyS0", QStringLiteral("/dev/ttyS0"), 0, 0, true},
    };
    int checked = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QString node = row.existing;
        if (node.isEmpty()) {
            node = dir.filePath(QString::fromLatin1(row.name).section(QLatin1Char(' '), 0, 0));
            if (::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0600, makedev(row.major, row.minor)) != 0)
                continue;  // not allowed to make device nodes here
        } else if (!QFileInfo::exists(node)) {
            continue;
        }
        // The node itself and a link to it are judged alike.
        const QString link = dir.filePath(QStringLiteral("link-%1").arg(checked));
        ASSERT_TRUE(QFile::link(node, link));
        for (const QString& path : {node, link}) {
            QString why;
            EXPECT_EQ(CheckPoleDevice(path, QStringLiteral("PoleUSBDevice"), &why), row.accepted)
                << path.toStdString() << " " << why.toStdString();
            if (!row.accepted) {
                EXPECT_EQ(
                    why, QStringLiteral("PoleUSBDevice (%1): bukan perangkat serial atau USB, tidak dibuka").arg(path));
            }
        }
        ++checked;
    }
    ::close(master);
    EXPECT_GT(checked, 0);
}
