// The payment panel's pole lines through a real serial device: a socat pty pair stands
// in for the display, and what arrives at its far end must be exactly what the screen
// writes to a recording port for the same steps.
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "SalesFixture.h"
#include "core/StationSettings.h"
#include "platform/StationStore.h"

namespace {

class PolePtyTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        if (QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty()) GTEST_SKIP() << "socat is not installed";
        folder->exec(QStringLiteral("UPDATE tambahan SET Status = 'n' WHERE aplikasi = 'statusppn'"));
        oldStation_ = qgetenv("KELVORANT_STATION");
        hadStation_ = qEnvironmentVariableIsSet("KELVORANT_STATION");
        qputenv("KELVORANT_STATION", QFile::encodeName(dir_.filePath(QStringLiteral("station.ini"))));
        StationStore().createKey(StationSettingsKey());

        a_ = dir_.filePath(QStringLiteral("pole-a"));
        b_ = dir_.filePath(QStringLiteral("pole-b"));
        socat_.start(QStringLiteral("socat"),
                     {QStringLiteral("-d"), QStringLiteral("-d"), QStringLiteral("pty,raw,echo=0,link=") + a_,
                      QStringLiteral("pty,raw,echo=0,link=") + b_});
        ASSERT_TRUE(socat_.waitForStarted(kHangMs)) << socat_.errorString().toStdString();
        const QDeadlineTimer deadline(kHangMs);
        while (!(QFileInfo::exists(a_) && QFileInfo::exists(b_)) && !deadline.hasExpired()) QThread::msleep(20);
        ASSERT_TRUE(QFileInfo::exists(a_) && QFileInfo::exists(b_));
        reader_ = ::open(QFile::encodeName(b_).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader_, 0);
        StationStore().write(StationSettingsKey(), QStringLiteral("PortCOM3"), a_);
    }
    void TearDown() override
    {
        if (reader_ >= 0) ::close(reader_);
        if (socat_.state() != QProcess::NotRunning) {
            socat_.terminate();
            if (!socat_.waitForFinished(3000)) socat_.kill();
        }
        SalesTest::TearDown();
        if (hadStation_)
            qputenv("KELVORANT_STATION", oldStation_);
        else
            qunsetenv("KELVORANT_STATION");
    }

    // Whatever reaches the display's end until nothing more comes for `quietMs`.
    QByteArray drain(int quietMs = 300)
    {
        QByteArray got;
        for (;;) {
            pollfd p {reader_, POLLIN, 0};
            if (::poll(&p, 1, quietMs) <= 0) return got;
            char buf[512];
            const ssize_t n = ::read(reader_, buf, sizeof buf);
            if (n > 0) got.append(buf, n);
        }
    }

    // Three lines, the panel opened, 70,000 typed and confirmed.
    void pay(Tpenjualan* w, const std::function<void()>& beforePanel)
    {
        w->show();
        QApplication::setActiveWindow(w);
        fillThreeLines(w);
        setCell(w, 3, SaleGrid::ColPrice, QStringLiteral("5,000.00"));
        w->txtkode->setText(QStringLiteral("CASH"));
        beforePanel();
        w->OpenPayment();
        TypeOver(w->tbayar, QStringLiteral("70000"));
        QTest::keyClick(w->tbayar, Qt::Key_Return);
    }

    QTemporaryDir dir_;
    QByteArray oldStation_;
    bool hadStation_ = false;
    QProcess socat_;
    QString a_, b_;
    int reader_ = -1;
};

TEST_F(PolePtyTest, PaymentLinesReachTheSerialDisplayByteForByte)
{
    // The same steps on a recording port give the bytes expected.
    QByteArray expected;
    {
        Tpenjualan* w = open();
        pay(w, [&] { port(w)->pieces.clear(); });
        expected = port(w)->all();
        closeScreen();
    }
    ASSERT_FALSE(expected.isEmpty());
    ASSERT_TRUE(expected.contains("Kembalian :"));

    Tpenjualan::setPolePortFactory({});  // the real serial port from the station setting
    Tpenjualan* w = open();
    ASSERT_FALSE(w->startupRefused());
    pay(w, [&] {
        drain();
        folder->messages().clear();
    });
    EXPECT_EQ(drain().toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    EXPECT_TRUE(folder->messages().texts().isEmpty()) << folder->messages().texts().join('|').toStdString();
}

}  // namespace
