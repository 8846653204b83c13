// Sales typed at a scanner's pace into the program itself: the kelvorant binary on an X
// display of its own (Xvfb) without a window manager, on a copy of the sample shop, driven
// by real key events alone (xdotool, XTEST). Each sale is made by a seeded generator and
// typed as one burst, every key of it sent 5 ms apart before the program handles any:
// its customer, item lines by code and by barcode, quantities, a removed line, a hold and
// its recall, the sale's discount, the exact amount and the cash save, and now and then the
// start of the next sale while this one is on its way to the database, or the return of a
// sale typed earlier, whole, through the transaction picker. Once the program
// has ended, every stored sale is compared with the keys typed for it. The same sales are
// typed once more with the pointer among the keys: the payment opened by a click on
// "[/] Bayar" and the return started by a click on "Retur", each click made right after the
// keys before it, at 5 ms a key or with no pause at all.
//
// Run by the CTest entries app_program_key_bursts and app_program_click_bursts, which name
// the program (KV_BURST_PROGRAM); skipped without it. KV_BURST_SEED replays a run (the seed
// is printed with every failure), KV_BURST_SALES sets how many sales it types.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <map>
#include <memory>
#include <signal.h>
#include <vector>

#include "core/GlobalSettings.h"
#include "data/Recordset.h"
#include "sales/Tpenjualan.h"
#include "support/ProgramFolder.h"
#include "support/XdoTool.h"

namespace {

// Clicks among the keys: a click on the sales screen's pay button, and on its return button.
constexpr char16_t kClickPay = 0xE001;
constexpr char16_t kClickReturn = 0xE002;

// The keys as a reader of the failure reads them: Enter shown as "⏎", a click by its button.
QString Readable(const QString& keys)
{
    QString out = keys;
    return out.replace(u'\r', QStringLiteral("⏎"))
        .replace(QChar(kClickPay), QStringLiteral("[klik Bayar]"))
        .replace(QChar(kClickReturn), QStringLiteral("[klik Retur]"));
}

struct ShopItem {
    QString code;
    QString barcode;
    double price = 0;
    double shelf = 0;
};

struct TypedLine {
    QString code;
    double qty = 1;
    double price = 0;
};

// A sale as its keys say it must be stored.
struct TypedSale {
    QString customer;
    std::vector<TypedLine> lines;
    double discount = 0;
    QString keys;
    bool nextTypedAhead = false;  // the keys end with the start of the next sale
    QString returnOf;  // a return: the number of the sale it takes back whole

    double gross() const
    {
        double sum = 0;
        for (const TypedLine& l : lines) sum += l.qty * l.price;
        return sum;
    }
    double due() const { return gross() - discount; }
    QString stored() const
    {
        QStringList parts;
        const double sign = returnOf.isEmpty() ? 1 : -1;
        for (const TypedLine& l : lines) parts << l.code + u'x' + QString::number(sign * l.qty);
        return (returnOf.isEmpty() ? QString() : QStringLiteral("return of %1, ").arg(returnOf))
            + QStringLiteral("%1: %2 less %3 = %4")
                  .arg(customer, parts.join(u' '), QString::number(sign * discount), QString::number(sign * due()));
    }

    // The return of this sale, stored as `number`, whole: from a new sale's customer box,
    // Shift+Tab six times reaches "Retur", whose Enter opens the transaction picker on its
    // search box; the number and Enter find the sale, Enter loads it; "/" opens its payment
    // and the refund, all it took, is paid out in cash.
    TypedSale returned(const QString& number) const
    {
        TypedSale r = *this;
        r.returnOf = number;
        r.nextTypedAhead = false;
        r.keys = QStringLiteral("<<<<<<\r") + number + QStringLiteral("\r\r/-") + QString::number(qint64(due()))
            + QStringLiteral("\r\r");
        return r;
    }
};

// Sales made from one seed: the same seed makes the same sales. No item is sold beyond its
// shelf, whatever the run typed before.
class SaleMaker {
public:
    SaleMaker(quint32 seed, std::vector<ShopItem> items) : rng_(seed), items_(std::move(items)) { }

    TypedSale next()
    {
        static const QString customers[] = {QStringLiteral("0000"), QStringLiteral("P0001"), QStringLiteral("P0002"),
                                            QStringLiteral("P0003"), QStringLiteral("P0004")};
        TypedSale s;
        s.customer = customers[pick(5)];
        s.keys = s.customer + u'\r';
        const int steps = 1 + pick(6);
        bool held = false;
        for (int i = 0; i < steps; ++i) {
            addLine(s);
            if (pick(5) == 0) {
                // Up to one of the last lines, "." asks "Hapus Baris ini?", Enter answers it;
                // the lines below move up, and Down goes back to the free row after them.
                const int up = 1 + pick(qMin(int(s.lines.size()), 3));
                s.keys += QString(up, u'^') + QStringLiteral(".\r") + QString(up - 1, u'_');
                s.lines.erase(s.lines.end() - up);
            }
            if (!held && !s.lines.empty() && pick(5) == 0) {
                // "+" asks whether to hold, Enter holds; "-" in the new sale's customer box
                // lists the held sales, Enter recalls the first.
                s.keys += QStringLiteral("+\r-\r");
                held = true;
            }
        }
        if (s.lines.empty()) addLine(s);
        s.keys += u'/';  // the payment, its amount box focused
        if (pick(3) == 0) {
            s.discount = 100.0 * (1 + pick(int(s.gross() / 200)));
            s.keys += u'd' + QString::number(qint64(s.discount)) + u'\r';
        }
        // The exact amount, then Enter on the cash kind saves.
        s.keys += QString::number(qint64(s.due())) + QStringLiteral("\r\r");
        // The saved sale keeps its panel with the print button focused: Right goes to
        // "Transaksi Baru", whose Enter starts the next sale in the customer box; typed at
        // once, while the sale is on its way to the database, or once it is stored.
        s.nextTypedAhead = pick(2) == 0;
        if (s.nextTypedAhead) s.keys += QStringLiteral(">\r");
        return s;
    }

private:
    static constexpr double kMostQty = 5;

    int pick(int n) { return int(rng_.bounded(n)); }

    void addLine(TypedSale& s)
    {
        std::vector<const ShopItem*> left;
        for (const ShopItem& i : items_)
            if (i.shelf - used_[i.code] >= kMostQty) left.push_back(&i);
        EXPECT_FALSE(left.empty()) << "the shop ran out of items to sell";
        if (left.empty()) return;
        const ShopItem& item = *left[size_t(pick(int(left.size())))];
        const bool byBarcode = !item.barcode.isEmpty() && pick(2) == 0;
        s.keys += (byBarcode ? item.barcode : item.code) + u'\r';  // committed at once with quantity 1
        TypedLine line {item.code, 1, item.price};
        if (pick(4) == 0) {
            // Space in the empty code box goes to the quantity of the line above.
            line.qty = 2 + pick(int(kMostQty) - 1);
            s.keys += u' ' + QString::number(line.qty) + u'\r';
        }
        used_[item.code] += line.qty;  // a removed line counts too: it was checked when typed
        s.lines.push_back(line);
    }

    QRandomGenerator rng_;
    std::vector<ShopItem> items_;
    std::map<QString, double> used_;
};

quint32 SeedFromEnv()
{
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("KV_BURST_SEED").toUInt(&ok);
    return ok ? seed : 20261214;
}

int SalesFromEnv()
{
    bool ok = false;
    const int n = qEnvironmentVariable("KV_BURST_SALES").toInt(&ok);
    return ok && n > 0 ? n : 12;
}

// The program on its own X display, and every process the test started, ended whatever way
// the test ends.
class ProgramKeyBursts : public ::testing::Test {
protected:
    void SetUp() override
    {
        program_ = qEnvironmentVariable("KV_BURST_PROGRAM");
        if (program_.isEmpty()) GTEST_SKIP() << "run by the CTest entry app_program_key_bursts";
        folder_ = std::make_unique<ProgramFolder>(DbContent::Sample);
        ASSERT_TRUE(QDir(folder_->dir()).mkpath(QStringLiteral("user/run")));
        QFile(userDir() + QStringLiteral("/run"))
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void TearDown() override
    {
        if (const qint64 pid = program.processId(); pid > 0) ::kill(pid_t(pid), SIGKILL);
        program.waitForFinished(kHangMs);
        // Asked to end, the server takes its lock file and socket with it.
        if (xvfb_.state() != QProcess::NotRunning) xvfb_.terminate();
        xvfb_.waitForFinished(kHangMs);
        folder_.reset();
    }

    QString userDir() const { return folder_->dir() + QStringLiteral("/user"); }
    QString programLog() const { return folder_->dir() + QStringLiteral("/program.log"); }

    // Xvfb on a display no other test uses: the server picks a free number and says which.
    // It never resets, since a client connecting as the last one leaves would be turned away.
    void startDisplay()
    {
        xvfb_.setProcessChannelMode(QProcess::SeparateChannels);
        xvfb_.start(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                     QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                     QStringLiteral("-noreset")});
        ASSERT_TRUE(xvfb_.waitForStarted(kHangMs)) << xvfb_.errorString().toStdString();
        QByteArray number;
        QDeadlineTimer deadline(kHangMs);
        while (!number.contains('\n') && !deadline.hasExpired()) {
            ASSERT_EQ(xvfb_.state(), QProcess::Running) << xvfb_.readAllStandardError().toStdString();
            xvfb_.waitForReadyRead(100);
            number += xvfb_.readAllStandardOutput();
        }
        ASSERT_TRUE(number.contains('\n')) << "Xvfb named no display";
        display_ = u':' + QString::fromLatin1(number).trimmed();
    }

    QProcessEnvironment displayEnv() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        return env;
    }

    void startProgram()
    {
        QProcessEnvironment env = displayEnv();
        env.insert(QStringLiteral("KELVORANT_HOME"), folder_->dir());
        env.insert(QStringLiteral("KELVORANT_STATION"), folder_->stationPath());
        env.insert(QStringLiteral("KELVORANT_LOG"), programLog());
        env.insert(QStringLiteral("HOME"), userDir());
        env.insert(QStringLiteral("XDG_DATA_HOME"), userDir() + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), userDir() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), userDir() + QStringLiteral("/cache"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), userDir() + QStringLiteral("/run"));
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.setStandardOutputFile(folder_->dir() + QStringLiteral("/program.out"));
        program.start(program_, {});
        ASSERT_TRUE(program.waitForStarted(kHangMs)) << program.errorString().toStdString();
    }

    QString x(const QStringList& args) const { return Xdotool(args, displayEnv()); }
    void key(const QStringList& names) const
    {
        x(QStringList {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")} + names);
    }
    void type(const QString& text) const
    {
        x({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
    }
    // Every key sent before the program handles any: a scanner on a busy till, `delayMs`
    // apart; a click among them is made at its button, right after the keys before it.
    void burst(const QString& keys, int delayMs = 5) const
    {
        QStringList args;
        QString typed;
        const auto typeSoFar = [&] {
            if (typed.isEmpty()) return;
            args << QStringLiteral("key") << QStringLiteral("--delay") << QString::number(delayMs) << XKeyNames(typed);
            typed.clear();
        };
        for (const QChar c : keys) {
            const auto at = clickPoints_.find(c.unicode());
            if (at == clickPoints_.end()) {
                typed += c;
                continue;
            }
            typeSoFar();
            args << QStringLiteral("mousemove") << QString::number(at->second.x()) << QString::number(at->second.y())
                 << QStringLiteral("click") << QStringLiteral("1");
        }
        typeSoFar();
        x(args);
    }

    // Where the sales screen's pay and return buttons stand when it fills `area`: a sales
    // screen of this build over the test's copy of the shop, laid out here (offscreen, with
    // the program's style and fonts) as the program lays it out on its display.
    void placeClicks(const QRect& area)
    {
        GlobalSettings::reset();
        GlobalSettings::instance().Text1 = QStringLiteral("01");
        GlobalSettings::instance().Text2 = QStringLiteral("ADMIN");
        auto* screen = new Tpenjualan;
        screen->setWindowState(Qt::WindowNoState);
        screen->setGeometry(area);
        screen->show();
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
        }
        const auto centre = [&](const QWidget* b) { return area.topLeft() + b->mapTo(screen, b->rect().center()); };
        clickPoints_[kClickPay] = centre(screen->cmdBayar);
        clickPoints_[kClickReturn] = centre(screen->cmdRetur);
        delete screen;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GlobalSettings::reset();
    }

    QString focused() const { return x({QStringLiteral("getwindowfocus")}); }
    QString nameOf(const QString& w) const { return x({QStringLiteral("getwindowname"), w}); }
    // Whether the window is shown and, when wide, fills the screen's width (the main window).
    bool shown(const QString& w, bool wide) const
    {
        QProcess p;
        p.setProcessEnvironment(displayEnv());
        p.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), w});
        if (!p.waitForFinished(kHangMs)) return false;
        const QString info = QString::fromLatin1(p.readAllStandardOutput());
        if (!info.contains(QLatin1String("Map State: IsViewable"))) return false;
        if (!wide) return true;
        const qsizetype at = info.indexOf(QLatin1String("Width:"));
        return at >= 0 && info.mid(at + 6).section(u'\n', 0, 0).trimmed().toInt() >= 1000;
    }

    // Where the window stands on the display, as the X server says.
    QRect area(const QString& w) const
    {
        QProcess p;
        p.setProcessEnvironment(displayEnv());
        p.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), w});
        if (!p.waitForFinished(kHangMs)) return {};
        const QString info = QString::fromLatin1(p.readAllStandardOutput());
        const auto field = [&info](const char* name) {
            const qsizetype at = info.indexOf(QLatin1String(name));
            return at < 0 ? -1 : info.mid(at + qsizetype(qstrlen(name))).section(u'\n', 0, 0).trimmed().toInt();
        };
        return {field("Absolute upper-left X:"), field("Absolute upper-left Y:"), field("Width:"), field("Height:")};
    }

    // What the program says of itself, for a failure's message.
    std::string account() const
    {
        QString out = QStringLiteral("\n--- windows shown:");
        for (const QString& w :
             x({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QString()})
                 .split(u'\n', Qt::SkipEmptyParts))
            out += u'\n' + w + u' ' + nameOf(w);
        out += QStringLiteral("\n--- keyboard on: ") + focused();
        for (const auto& [what, id] : windows) out += QStringLiteral("\n--- ") + what + u' ' + id;
        QFile log(programLog());
        if (log.open(QIODevice::ReadOnly))
            out += QStringLiteral("\n--- the program's log:\n") + QString::fromUtf8(log.readAll());
        QFile output(folder_->dir() + QStringLiteral("/program.out"));
        if (output.open(QIODevice::ReadOnly))
            out += QStringLiteral("\n--- its output:\n") + QString::fromUtf8(output.readAll());
        return out.toStdString();
    }

    // Waits until the window with the keyboard passes `test`; returns its id.
    QString waitFocus(const char* what, const std::function<bool(const QString&)>& test)
    {
        QDeadlineTimer deadline(kHangMs);
        while (!deadline.hasExpired()) {
            if (program.state() != QProcess::Running) {
                ADD_FAILURE() << "the program ended while waiting for " << what << account();
                return {};
            }
            const QString w = focused();
            if (!w.isEmpty() && test(w)) return w;
            QThread::msleep(100);
        }
        ADD_FAILURE() << what << " never took the keyboard" << account();
        return {};
    }

    int stored() const { return folder_->scalar(QStringLiteral("SELECT count(*) FROM TBL_TRANSAKSI")).toInt(); }
    int heldOpen() const
    {
        return folder_->scalar(QStringLiteral("SELECT count(*) FROM TBL_TRANSAKSIPEND WHERE diambil IS NULL")).toInt();
    }

    std::vector<ShopItem> shopItems() const
    {
        std::vector<ShopItem> items;
        // Items without a discount of their own: a line's amount is its quantity at its price.
        Recordset rs;
        rs.Open(QStringLiteral("SELECT kode, barcode, harga_jual, jumlah_etalase FROM barang "
                               "WHERE Status = 'Aktif' AND discount = 0 ORDER BY kode"),
                folder_->db());
        for (; !rs.Eof(); rs.MoveNext())
            items.push_back({rs.Text(QStringLiteral("kode")), rs.Text(QStringLiteral("barcode")),
                             rs.Number(QStringLiteral("harga_jual")), rs.Number(QStringLiteral("jumlah_etalase"))});
        return items;
    }

    // Types `count` seeded sales into the program, each as one burst (`withClicks`: the
    // sale's keys with clicks among them, and how far apart its keys go), ends the program
    // and compares every stored sale with its keys.
    void typeSalesAndCompare(const std::function<QString(QString, int&)>& withClicks);

    QProcess program;
    std::unique_ptr<ProgramFolder> folder_;
    std::map<QString, QString> windows;  // the program's windows the test found, by what they are

private:
    QString program_, display_;
    QProcess xvfb_;
    std::map<char16_t, QPoint> clickPoints_;  // where a click among the keys is made
};

void ProgramKeyBursts::typeSalesAndCompare(const std::function<QString(QString, int&)>& withClicks)
{
    const quint32 seed = SeedFromEnv();
    const int count = SalesFromEnv();
    SCOPED_TRACE(QStringLiteral("KV_BURST_SEED=%1 KV_BURST_SALES=%2").arg(seed).arg(count).toStdString());
    // The program's sales screen fills the display.
    const QRect screenArea(0, 0, 1024, 768);
    if (withClicks) {
        ASSERT_NO_FATAL_FAILURE(placeClicks(screenArea));
    }
    SaleMaker maker(seed, shopItems());
    const int storedBefore = stored();
    const int heldBefore = heldOpen();
    const QString lastBefore
        = folder_->scalar(QStringLiteral("SELECT coalesce(max(NUM), 0) FROM TBL_TRANSAKSI")).toString();

    ASSERT_NO_FATAL_FAILURE(startDisplay());
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const auto isLogin = [this](const QString& w) { return nameOf(w).startsWith(QLatin1String("Login")); };
    const QString login = waitFocus("the sign-in", isLogin);
    ASSERT_FALSE(login.isEmpty());
    windows[QStringLiteral("sign-in")] = login;
    type(QStringLiteral("ADMIN"));
    key({QStringLiteral("Return")});
    type(QStringLiteral("admin"));
    key({QStringLiteral("Return")});
    // Only a window with a name: between two windows of the program the X server may say
    // the keyboard is on its root window, which is shown and as wide as the screen.
    const auto named = [this](const QString& w) { return !nameOf(w).isEmpty(); };
    const QString main = waitFocus(
        "the main window", [&](const QString& w) { return w != login && !isLogin(w) && named(w) && shown(w, true); });
    ASSERT_FALSE(main.isEmpty());
    windows[QStringLiteral("main window")] = main;
    // Enter on the main menu's first button, "Transaksi Penjualan", opens the sales screen.
    key({QStringLiteral("Return")});
    const QString sales
        = waitFocus("the sales screen", [&](const QString& w) { return w != main && named(w) && shown(w, false); });
    ASSERT_FALSE(sales.isEmpty());
    windows[QStringLiteral("sales screen")] = sales;
    if (withClicks) {
        ASSERT_EQ(area(sales), screenArea) << "the clicks are placed for a screen of that area";
    }

    std::vector<TypedSale> typed;
    std::vector<size_t> returnable;  // sales typed and not yet returned
    QRandomGenerator returns(seed ^ 0x5a5a5a5au);
    for (int i = 0; i < count; ++i) {
        TypedSale sale;
        if (!returnable.empty() && returns.bounded(4) == 0) {
            // Now and then a sale typed earlier is returned whole.
            const size_t at = size_t(returns.bounded(int(returnable.size())));
            const size_t which = returnable[at];
            returnable.erase(returnable.begin() + qsizetype(at));
            const QString number = folder_
                                       ->scalar(QStringLiteral("SELECT KD_TRANSAKSI FROM TBL_TRANSAKSI WHERE NUM > ? "
                                                               "ORDER BY NUM LIMIT 1 OFFSET ?"),
                                                {lastBefore, qint64(which)})
                                       .toString();
            sale = typed[which].returned(number);
        } else {
            sale = maker.next();
            returnable.push_back(typed.size());
        }
        const bool started = i == 0 || typed.back().nextTypedAhead;
        QString keys = (started ? QString() : QStringLiteral(">\r")) + sale.keys;
        int delayMs = 5;
        if (withClicks) keys = withClicks(keys, delayMs);
        burst(keys, delayMs);
        typed.push_back(sale);
        QDeadlineTimer deadline(kHangMs);
        while (stored() < storedBefore + i + 1 && !deadline.hasExpired() && program.state() == QProcess::Running)
            QThread::msleep(50);
        ASSERT_EQ(stored(), storedBefore + i + 1)
            << "sale " << i + 1 << " was not stored: " << Readable(keys).toStdString() << " (" << delayMs
            << " ms a key)" << account();
    }

    // A new sale, Esc in its customer box back to the main window, and Alt+F4 with its
    // question, whose "Ya" Enter presses: the program ends by itself.
    if (!typed.back().nextTypedAhead) burst(QStringLiteral(">\r"));
    key({QStringLiteral("Escape")});
    ASSERT_FALSE(
        waitFocus("the main window after the sales screen", [&](const QString& w) { return w == main; }).isEmpty());
    key({QStringLiteral("alt+F4")});
    ASSERT_FALSE(waitFocus("the closing question", [&](const QString& w) { return w != main && named(w); }).isEmpty());
    key({QStringLiteral("Return")});
    ASSERT_TRUE(program.waitForFinished(kHangMs)) << "the program did not end" << account();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << account();

    // Every sale once, in the order typed, as its keys say.
    QStringList got;
    Recordset rs;
    rs.Open(QStringLiteral("SELECT t.kd_pelanggan AS customer, t.nilaidiscglobal AS discount, t.total AS total, "
                           "t.retur_dari AS returnOf, "
                           "t.dibayar AS paid, (SELECT group_concat(kode || 'x' || qty, ' ') FROM "
                           "(SELECT d.kode, d.jumlah_barang AS qty FROM TDL_DETAILTRANSAKSI d "
                           "WHERE d.KD_TRANSAKSI = t.KD_TRANSAKSI ORDER BY d.ID)) AS lines "
                           "FROM TBL_TRANSAKSI t WHERE t.NUM > ? ORDER BY t.NUM"),
            folder_->db(), {lastBefore});
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList lines = rs.Text(QStringLiteral("lines")).split(u' ', Qt::SkipEmptyParts);
        for (QString& l : lines) {
            const qsizetype x = l.lastIndexOf(u'x');
            l = l.left(x + 1) + QString::number(l.mid(x + 1).toDouble());
        }
        const QString returnOf = rs.Text(QStringLiteral("returnOf"));
        QString one = (returnOf.isEmpty() ? QString() : QStringLiteral("return of %1, ").arg(returnOf))
            + QStringLiteral("%1: %2 less %3 = %4")
                  .arg(rs.Text(QStringLiteral("customer")), lines.join(u' '),
                       QString::number(rs.Number(QStringLiteral("discount"))),
                       QString::number(rs.Number(QStringLiteral("total"))));
        if (rs.Number(QStringLiteral("paid")) != rs.Number(QStringLiteral("total")))
            one += QStringLiteral(" paid ") + QString::number(rs.Number(QStringLiteral("paid")));
        got << one;
    }
    QStringList expected;
    for (const TypedSale& s : typed) expected << s.stored();
    for (int i = 0; i < qMax(got.size(), expected.size()); ++i) {
        const QString e = i < expected.size() ? expected[i] : QStringLiteral("(none typed)");
        const QString g = i < got.size() ? got[i] : QStringLiteral("(none stored)");
        EXPECT_EQ(g, e) << "sale " << i + 1 << " typed as "
                        << (size_t(i) < typed.size() ? Readable(typed[size_t(i)].keys).toStdString() : std::string());
    }
    EXPECT_EQ(heldOpen(), heldBefore) << "a held sale was left in the list";
}

TEST_F(ProgramKeyBursts, SalesTypedAsBurstsAreStoredAsTyped) { typeSalesAndCompare({}); }

// The pay key is a click on "[/] Bayar" and the way to "Retur" a click on it, each made
// right after the keys before it, which the program has not handled yet: a sale's keys 5 ms
// apart or all at once, as the seed chooses.
TEST_F(ProgramKeyBursts, SalesWithClicksAmongTheKeysAreStoredAsTyped)
{
    QRandomGenerator pace(SeedFromEnv() ^ 0x0c11c4u);
    typeSalesAndCompare([&pace](QString keys, int& delayMs) {
        delayMs = pace.bounded(2) == 0 ? 5 : 0;
        return keys.replace(QStringLiteral("<<<<<<\r"), QString(QChar(kClickReturn))).replace(u'/', QChar(kClickPay));
    });
}

}  // namespace
