#include "core/PoleDisplay.h"

#include <QFile>
#include <QFileInfo>
#include <QSerialPort>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include "core/StationSettings.h"
#include "platform/ControlCharacters.h"
#include "platform/FileErrors.h"
#include "platform/Messages.h"
#include "platform/StationStore.h"

namespace {

constexpr int kLineWidth = 20;
constexpr int kWriteTimeoutMs = 2000;

const QString kErrorSource = QStringLiteral("Tpenjualan");
const QString kConnectionMessage = QStringLiteral("Pole Display : Koneksi Port COM/USB belum sukses... ");

// One byte per character: Latin-1, "?" for anything Latin-1 lacks, and "?" for a control
// character: only the display's own commands (clear, cursor) are control bytes, never
// a name or a text from data (ESC @ would reset the display).
QByteArray poleBytes(const QString& text) { return DeviceBytes(text); }

QByteArray displayLine(QByteArray bytes)
{
    bytes.truncate(kLineWidth);
    return bytes.leftJustified(kLineWidth, ' ');
}

QString withErrno(const QString& device, int err) { return QStringLiteral("%1: %2").arg(device, FileErrorText(err)); }

// The kernel's entry for a character device, "/sys/dev/char/M:m", empty when it has none.
QString sysfsEntry(dev_t rdev)
{
    const QString node = QStringLiteral("/sys/dev/char/%1:%2").arg(major(rdev)).arg(minor(rdev));
    return QFileInfo(node).exists() ? node : QString();
}

// The kernel subsystem of a character device ("tty", "usb", "mem", ...), read from sysfs.
QString deviceSubsystem(const QString& entry)
{
    const QString target = QFileInfo(entry + QStringLiteral("/subsystem")).symLinkTarget();
    return target.isEmpty() ? QString() : QFileInfo(target).fileName();
}

// Whether a character device is a serial port, a USB display or a pseudo-terminal's
// slave side: the devices a pole display or a serial line can be. Decided on the node's
// own device numbers, so a link or a copy of a node made anywhere counts as what it
// leads to. Terminals that belong to the machine itself are never one: the virtual
// consoles (tty0 to tty63), the controlling terminal (/dev/tty), the console and the
// pseudo-terminal multiplexer (/dev/ptmx), where a write would land on a screen or
// open a new terminal instead of reaching a device.
bool isSerialOrUsb(const struct stat& st)
{
    if (!S_ISCHR(st.st_mode)) return false;
    const unsigned maj = major(st.st_rdev), mnr = minor(st.st_rdev);
    if (maj >= 136 && maj <= 143) return true;  // a pseudo-terminal's slave side, /dev/pts/N
    if (maj == 4) return mnr >= 64;  // ttyS serial ports; below 64 the virtual consoles
    if (maj == 5) return false;  // /dev/tty, /dev/console, /dev/ptmx, the kernel's printk tty
    if (maj == 166 || maj == 188) return true;  // ttyACM, ttyUSB: USB serial
    const QString entry = sysfsEntry(st.st_rdev);
    const QString subsystem = deviceSubsystem(entry);
    if (subsystem == QLatin1String("usb") || subsystem == QLatin1String("usbmisc")) return true;
    // Any other terminal is a serial port only when hardware stands behind it (a UART of
    // the board, a serial card); the kernel's own terminals have none.
    return subsystem == QLatin1String("tty") && QFileInfo::exists(entry + QStringLiteral("/device"));
}

QString notSerialOrUsb(const QString& setting, const QString& device)
{
    return QStringLiteral("%1 (%2): bukan perangkat serial atau USB, tidak dibuka").arg(setting, device);
}

// A station setting naming a device, or the fallback when it is missing or blank.
QString stationDevice(const QString& name, const QString& fallback)
{
    const std::optional<QString> value = StationStore().read(StationSettingsKey(), name);
    if (!value || value->trimmed().isEmpty()) return fallback;
    return value->trimmed();
}

}  // namespace

// --- the ports ------------------------------------------------------------------------

std::unique_ptr<PolePort> MakePolePort(const QString& comPosi)
{
    if (comPosi.startsWith(QLatin1String("USB"))) {
        const QString setting = QStringLiteral("PoleUSBDevice");
        return std::make_unique<UsbPolePort>(stationDevice(setting, QStringLiteral("/dev/ttyACM0")), setting);
    }
    if (!comPosi.startsWith(QLatin1String("COM"))) return nullptr;
    const QString digits = comPosi.mid(3);
    if (digits.isEmpty()) return nullptr;
    for (QChar c : digits)
        if (c < u'0' || c > u'9') return nullptr;
    bool ok = false;
    const int n = digits.toInt(&ok);
    if (!ok || n < 1) return nullptr;
    const QString setting = QStringLiteral("PortCOM%1").arg(n);
    return std::make_unique<SerialPolePort>(stationDevice(setting, QStringLiteral("/dev/ttyS%1").arg(n - 1)), setting);
}

bool FakePolePort::open(QString* error)
{
    ++opens;
    if (failOpen) {
        if (error) *error = QStringLiteral("fake pole port: cannot open");
        return false;
    }
    open_ = true;
    return true;
}

bool FakePolePort::write(const QByteArray& bytes, QString* error)
{
    if (!open_ || failWrite) {
        if (error)
            *error
                = open_ ? QStringLiteral("fake pole port: write refused") : QStringLiteral("fake pole port: not open");
        return false;
    }
    pieces.push_back(bytes);
    return true;
}

QByteArray FakePolePort::all() const
{
    QByteArray out;
    for (const QByteArray& p : pieces) out += p;
    return out;
}

// The one gate of every pole or serial device: the node a setting names, followed through
// any link, must be a serial port, a USB display node or a pseudo-terminal's slave side
// before anything opens it, so a setting naming /dev/kmsg, /dev/null, a console, /dev/tty,
// /dev/ptmx, a disk or a regular file is refused, not written.
bool CheckPoleDevice(const QString& device, const QString& setting, QString* error)
{
    struct stat st { };
    if (::stat(QFile::encodeName(device).constData(), &st) != 0) {
        if (error) *error = withErrno(device, errno);
        return false;
    }
    if (!isSerialOrUsb(st)) {
        if (error) *error = notSerialOrUsb(setting, device);
        return false;
    }
    return true;
}

namespace {

// The descriptor opened is still a serial or USB node (the path was not swapped in between).
bool openedSerialOrUsb(int fd)
{
    struct stat st { };
    return ::fstat(fd, &st) == 0 && isSerialOrUsb(st);
}

}  // namespace

SerialPolePort::SerialPolePort(QString device, QString setting)
    : device_(std::move(device)), setting_(std::move(setting)), port_(std::make_unique<QSerialPort>())
{ }

SerialPolePort::~SerialPolePort() = default;

bool SerialPolePort::isOpen() const { return port_->isOpen(); }

bool SerialPolePort::open(QString* error)
{
    if (port_->isOpen()) return true;
    if (!CheckPoleDevice(device_, setting_, error)) return false;
    port_->setPortName(device_);
    port_->clearError();
    const bool ok = port_->open(QIODevice::WriteOnly) && openedSerialOrUsb(int(port_->handle()))
        && port_->setBaudRate(QSerialPort::Baud9600) && port_->setDataBits(QSerialPort::Data8)
        && port_->setParity(QSerialPort::NoParity) && port_->setStopBits(QSerialPort::OneStop)
        && port_->setFlowControl(QSerialPort::NoFlowControl);
    if (!ok) {
        if (error)
            *error = port_->isOpen() && !openedSerialOrUsb(int(port_->handle()))
                ? notSerialOrUsb(setting_, device_)
                : QStringLiteral("%1: %2").arg(device_, TranslateFileError(port_->errorString()));
        port_->close();
    }
    return ok;
}

void SerialPolePort::close() { port_->close(); }

bool SerialPolePort::write(const QByteArray& bytes, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error) *error = QStringLiteral("%1: %2").arg(device_, why);
        port_->clear(QSerialPort::Output);  // no stale bytes ahead of the next piece
        return false;
    };
    if (!port_->isOpen()) return fail(QStringLiteral("port not open"));
    port_->clearError();
    if (port_->write(bytes) != bytes.size()) return fail(TranslateFileError(port_->errorString()));
    while (port_->bytesToWrite() > 0) {
        if (!port_->waitForBytesWritten(kWriteTimeoutMs))
            return fail(port_->error() == QSerialPort::NoError ? QStringLiteral("write timed out")
                                                               : TranslateFileError(port_->errorString()));
    }
    return true;
}

UsbPolePort::UsbPolePort(QString device, QString setting) : device_(std::move(device)), setting_(std::move(setting)) { }

UsbPolePort::~UsbPolePort() { close(); }

bool UsbPolePort::open(QString* error)
{
    if (fd_ >= 0) return true;
    // Only a serial or USB node is written: the setting naming a regular file (the
    // database, a receipt) or another device (/dev/kmsg) must never get display bytes.
    // Checked before opening, so nothing else is even opened for writing, and again on the
    // descriptor, in case the path was swapped in between.
    if (!CheckPoleDevice(device_, setting_, error)) return false;
    const QByteArray path = QFile::encodeName(device_);
    // Non-blocking, so neither opening a line without carrier nor a stalled display
    // can hang the till; writes wait a bounded time instead. Never created or truncated.
    const int fd = ::open(path.constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = withErrno(device_, errno);
        return false;
    }
    if (!openedSerialOrUsb(fd)) {
        ::close(fd);
        if (error) *error = notSerialOrUsb(setting_, device_);
        return false;
    }
    // A tty node must pass the bytes unchanged (no newline translation).
    termios tio {};
    if (::tcgetattr(fd, &tio) == 0) {
        tio.c_oflag &= ~OPOST;
        ::tcsetattr(fd, TCSANOW, &tio);
    }
    fd_ = fd;
    return true;
}

void UsbPolePort::close()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool UsbPolePort::write(const QByteArray& bytes, QString* error)
{
    if (fd_ < 0) {
        if (error) *error = QStringLiteral("%1: not open").arg(device_);
        return false;
    }
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        const int err = n < 0 ? errno : EIO;
        if (err == EINTR) continue;
        if (err == EAGAIN || err == EWOULDBLOCK) {
            pollfd p {fd_, POLLOUT, 0};
            const int r = ::poll(&p, 1, kWriteTimeoutMs);
            if (r > 0 && !(p.revents & (POLLERR | POLLHUP | POLLNVAL))) continue;
            if (r < 0 && errno == EINTR) continue;
            if (error) *error = r == 0 ? QStringLiteral("%1: write timed out").arg(device_) : withErrno(device_, EIO);
            return false;
        }
        if (error) *error = withErrno(device_, err);
        return false;
    }
    return true;
}

// --- the display ----------------------------------------------------------------------

const QByteArray PoleDisplay::PoleClearCommand = QByteArray("\x1B\x49\x0C", 3);

QByteArray PoleDisplay::PoleCursorCommand(int position)
{
    QByteArray cmd("\x1B\x48", 2);
    cmd.append(char(position));
    return cmd;
}

std::vector<QByteArray> PoleDisplay::Pieces(const PoleScreenState& s)
{
    const bool idle = !s.paymentPanelVisible && (s.infoHarga == QLatin1String("0") || s.infoHarga.isEmpty());
    const bool payment = s.paymentPanelVisible && s.currentRow > 1;
    if (idle || payment) return {PoleCursorCommand(0), poleBytes(s.poleText)};

    // The line total without its decimal separator and two decimals, at the left of
    // line 2; a cell too short for that (an empty one) leaves the line blank.
    QByteArray total = poleBytes(s.lineTotal);
    total.chop(3);
    return {PoleCursorCommand(0), displayLine(poleBytes(s.itemName)), PoleCursorCommand(kLineWidth),
            displayLine(total)};
}

void PoleDisplay::clear_posiflex()
{
    pending_.reset();
    sendPiece(PoleClearCommand);
    reportPending();
}

void PoleDisplay::tulis_posiflex(const PoleScreenState& state)
{
    pending_.reset();
    for (const QByteArray& piece : Pieces(state)) sendPiece(piece);
    reportPending();
}

void PoleDisplay::mWritePD(const QByteArray& mdata)
{
    pending_.reset();
    sendPiece(mdata);
    reportPending();
}

void PoleDisplay::sendPiece(const QByteArray& piece)
{
    if (!port_) return;  // a refused port text: nothing is sent
    QString error;
    if (!port_->isOpen() && !port_->open(&error)) {
        failed({OpenErrorNumber, error}, false);
        return;
    }
    if (!port_->write(piece, &error)) {
        failed({WriteErrorNumber, error}, true);
        return;
    }
    failing_ = false;
}

// A failing port is reported once; every keystroke would otherwise bring the boxes
// back until the display works again.
void PoleDisplay::failed(const Failure& failure, bool duringWrite)
{
    if (failing_) return;
    failing_ = true;
    if (!duringWrite) {
        pending_ = failure;  // the routine reports it when it has sent its other pieces
        return;
    }
    Messages::plain(kConnectionMessage);
    pending_ = failure;
    reportPending();
}

void PoleDisplay::reportPending()
{
    if (!pending_) return;
    const Failure f = *pending_;
    pending_.reset();
    Messages::plain(QStringLiteral("Error # %1 was generated by %2\r%3").arg(f.number).arg(kErrorSource, f.description),
                    QStringLiteral("Error"));
}
