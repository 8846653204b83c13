#include "core/DirectReceipt.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "core/SaleTotals.h"
#include "data/Recordset.h"
#include "platform/ControlCharacters.h"
#include "platform/FileErrors.h"
#include "platform/NumberFormat.h"
#include "platform/OwnFiles.h"

namespace {

// The columns of one width.
struct WidthLayout {
    int W;  // separator and centring width
    int N;  // item name cut
    int Q, P, D, S;  // figures with discount
    int S0;  // subtotal without discount
    int I;  // totals indent
    bool wide;  // 48 or 40 columns: time on the date line, salesman, separator after payment
    QString timeGap;
    QString number, date, cashier, code, name, credit;
    QString dpp, diskon, ppn, grand, dibayar, hutang, kembali;
};

const WidthLayout& layoutOf(ReceiptWidth width)
{
    static const WidthLayout w48 {48,
                                  40,
                                  7,
                                  15,
                                  8,
                                  17,
                                  26,
                                  20,
                                  true,
                                  QStringLiteral("      "),
                                  QStringLiteral("No. Trans.  : "),
                                  QStringLiteral("Tgl.Trans.  : "),
                                  QStringLiteral("Kasir       : "),
                                  QStringLiteral("Kode Plgn   : "),
                                  QStringLiteral("Nama        : "),
                                  QStringLiteral("Kredit Lalu : "),
                                  QStringLiteral("DPP          : "),
                                  QStringLiteral("DISKON /VC   : "),
                                  QStringLiteral("PPN          : "),
                                  QStringLiteral("GRAND TOTAL  : "),
                                  QStringLiteral("DIBAYAR      : "),
                                  QStringLiteral("BAYAR HUTANG : "),
                                  QStringLiteral("KEMBALI      : ")};
    static const WidthLayout w40 {40,
                                  35,
                                  7,
                                  15,
                                  3,
                                  14,
                                  18,
                                  12,
                                  true,
                                  QStringLiteral(" "),
                                  QStringLiteral("No. Trans. : "),
                                  QStringLiteral("Tgl.Trans. : "),
                                  QStringLiteral("Kasir      : "),
                                  QStringLiteral("Kode Plgn  : "),
                                  QStringLiteral("Nama       : "),
                                  QStringLiteral("Kredit Lalu: "),
                                  w48.dpp,
                                  w48.diskon,
                                  w48.ppn,
                                  w48.grand,
                                  w48.dibayar,
                                  w48.hutang,
                                  w48.kembali};
    static const WidthLayout w32 {32,
                                  32,
                                  4,
                                  12,
                                  3,
                                  12,
                                  16,
                                  4,
                                  false,
                                  QString(),
                                  w40.number,
                                  w40.date,
                                  w40.cashier,
                                  w40.code,
                                  w40.name,
                                  w40.credit,
                                  QStringLiteral("DPP       : "),
                                  QStringLiteral("DISKON /VC  : "),
                                  QStringLiteral("PPN         : "),
                                  QStringLiteral("GRAND TOTAL : "),
                                  QStringLiteral("DIBAYAR     : "),
                                  QStringLiteral("BAYAR HUTANG: "),
                                  QStringLiteral("KEMBALI     : ")};
    switch (width) {
    case ReceiptWidth::Columns48:
        return w48;
    case ReceiptWidth::Columns40:
        return w40;
    case ReceiptWidth::Columns32:
        break;
    }
    return w32;
}

// Rounds a half-integer count to the even neighbour.
int halfToEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Discount percent of a line; a line without a price or a quantity has none.
double discountPercent(const ReceiptLine& l)
{
    if (l.harga == 0 || l.jumlah == 0) return 0;
    return l.diskon / l.harga * 100 / l.jumlah;
}

class Writer {
public:
    void line(const QString& text)
    {
        out_ += DeviceBytes(text);  // data never carries a printer command
        out_ += "\r\n";
    }
    void raw(const QByteArray& bytes) { out_ += bytes; }
    QByteArray take() { return std::move(out_); }

private:
    QByteArray out_;
};

}  // namespace

QStringList LabelledLines(const QString& label, const QString& value, int width)
{
    const qsizetype room = std::max<qsizetype>(1, width - label.size());
    const QString indent(label.size(), u' ');
    QStringList lines;
    QString rest = value;
    do {
        QString piece;
        if (rest.size() <= room) {
            piece = std::exchange(rest, QString());
        } else {
            // The last blank within the room ends the piece; a word longer than the room
            // is cut where the paper ends.
            qsizetype cut = rest.lastIndexOf(u' ', room);
            if (cut <= 0) cut = room;
            piece = rest.left(cut);
            while (piece.endsWith(u' ')) piece.chop(1);
            rest = rest.mid(cut);
            while (rest.startsWith(u' ')) rest.remove(0, 1);
        }
        lines << (lines.isEmpty() ? label : indent) + piece;
    } while (!rest.isEmpty());
    return lines;
}

namespace {

// A money value to 15 significant digits, so its rupiah and its fraction are taken apart
// as the figure stands for them.
double cleanMoney(double v) { return SaleTotals::Clean(v); }

// A figure to whole rupiah, halves away from nought, as the receipt has always shown it.
double wholeRupiah(double v) { return std::round(cleanMoney(v)); }

bool sameCent(double a, double b) { return std::abs(cleanMoney(a - b)) < 0.005; }

}  // namespace

std::vector<double> WholeParts(const std::vector<double>& parts, double target)
{
    const size_t n = parts.size();
    std::vector<double> whole(n), fraction(n);
    double missing = wholeRupiah(target);
    for (size_t i = 0; i < n; ++i) {
        const double v = cleanMoney(parts[i]);
        whole[i] = std::floor(v);
        fraction[i] = v - whole[i];
        missing -= whole[i];
    }
    if (n == 0 || !std::isfinite(missing)) return whole;
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t {0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return fraction[a] > fraction[b]; });
    // Whole rounds first (only a target far from the sum needs them, or a surplus, which a
    // round of minus one and the rest given back leaves on the smallest fractions), then
    // one rupiah each down the order.
    const double rounds = std::floor(missing / double(n));
    for (double& w : whole) w += rounds;
    const auto rest = static_cast<size_t>(missing - rounds * double(n));
    for (size_t k = 0; k < rest && k < n; ++k) whole[order[k]] += 1;
    return whole;
}

ReceiptFigures WholeReceiptFigures(const ReceiptSale& sale)
{
    double lineDiscounts = 0, lineSum = 0;
    std::vector<double> subtotals;
    for (const ReceiptLine& l : sale.lines) {
        lineDiscounts += l.diskon;
        lineSum += l.subtotal;
        subtotals.push_back(l.subtotal);
    }
    const double dpp = sale.total1 + lineDiscounts;
    const double diskon = sale.gdiskon + lineDiscounts;
    const double total = sale.total1 - sale.gdiskon + sale.ppn;
    const double paidLessChange = sale.dibayar - sale.kembali;

    ReceiptFigures f;
    // The total is rounded once; its parts share that rounding, largest remainder first.
    // A payment that does not meet the total (a sale stored by hand) keeps its own.
    const double grand = wholeRupiah(sameCent(paidLessChange, total) ? total : paidLessChange);
    const std::vector<double> parts = WholeParts({dpp, -diskon, sale.ppn}, wholeRupiah(total));
    f.dpp = parts[0];
    f.diskon = 0.0 - parts[1];  // never a negative nought, which prints as "-0"
    f.ppn = parts[2];
    const std::vector<double> paid = WholeParts({sale.dibayar, -sale.kembali}, grand);
    f.dibayar = paid[0];
    f.kembali = 0.0 - paid[1];
    f.grandTotal = grand;
    // The lines carry DPP's rounding: they differ from it by the line discounts and, when
    // the prices hold the VAT, by the VAT, both whole.
    f.lines = WholeParts(subtotals, lineSum + (f.dpp - dpp));
    return f;
}

int FeedLineCount(const QString& spasi)
{
    // A huge count would fill the paper roll; no printer set-up asks for more than this.
    constexpr double kMaxFeed = 1000;
    const double v = std::nearbyint(Val(spasi));
    if (!(v > 0)) return 0;
    return static_cast<int>(std::min(v, kMaxFeed));
}

QString ReceiptAmount(double value) { return FormatNumber(value, QStringLiteral("#,##0")); }

QString ReceiptQuantity(double value) { return GeneralNumberText(value); }

QString RightAligned(const QString& text, int width)
{
    return text.size() >= width ? text : QString(width - text.size(), u' ') + text;
}

QString Centred(const QString& text, int width)
{
    const int d = width - static_cast<int>(text.size());
    const int indent = d > 0 ? halfToEven(d / 2.0) : 0;
    return QString(indent, u' ') + text;
}

namespace {

// A figure of an item line and the column its right edge stands at (counted from 0,
// exclusive) when the line has room for it.
struct Figure {
    QString text;
    int end;
};

// figures[from, to) on one line of width columns, each at its column's right edge or, where
// the one before needs more room, pushed right to stay a blank apart; failing that, packed
// a blank apart towards the line's right end. Nothing when they cannot all fit.
std::optional<QString> figuresLine(const std::vector<Figure>& figures, size_t from, size_t to, int width)
{
    QString pushed;
    for (size_t i = from; i < to; ++i) {
        const int gap = pushed.isEmpty() ? 0 : 1;
        const int start = std::max(figures[i].end - int(figures[i].text.size()), int(pushed.size()) + gap);
        pushed += QString(start - pushed.size(), u' ') + figures[i].text;
    }
    if (pushed.size() <= width) return pushed;
    std::vector<int> starts(to - from);
    int next = width + 1;  // the start of the figure to the right, a blank included
    for (size_t i = to; i-- > from;) {
        const int end = std::min({figures[i].end, next - 1, width});
        starts[i - from] = end - int(figures[i].text.size());
        next = starts[i - from];
    }
    if (starts.front() < 0) return std::nullopt;
    QString packed;
    for (size_t i = from; i < to; ++i) packed += QString(starts[i - from] - packed.size(), u' ') + figures[i].text;
    return packed;
}

}  // namespace

QStringList ReceiptItemFigures(ReceiptWidth width, const ReceiptLine& line)
{
    const WidthLayout& L = layoutOf(width);
    const double p = discountPercent(line);
    std::vector<Figure> figures;
    int end = L.Q;
    figures.push_back({ReceiptQuantity(line.jumlah), end});
    end += L.P;
    figures.push_back({ReceiptAmount(line.harga), end});
    if (p > 0) {
        end += L.D + 1;
        figures.push_back({ReceiptAmount(p) + u'%', end});
        end += L.S;
    } else {
        end += L.S0;
    }
    figures.push_back({ReceiptAmount(line.subtotal), end});
    // The figures stay a blank apart and no line runs past the paper, where the printer
    // would wrap it inside a figure: those that do not fit go on a line of their own below,
    // at its right end.
    if (const auto one = figuresLine(figures, 0, figures.size(), L.W)) return {*one};
    for (size_t first = figures.size() - 1; first > 0; --first) {
        const auto head = figuresLine(figures, 0, first, L.W);
        if (!head) continue;
        const auto tail = figuresLine(figures, first, figures.size(), L.W);
        if (tail) return {*head, *tail};
    }
    // Wider than any paper: every figure on a line of its own.
    QStringList lines;
    for (const Figure& f : figures) lines << RightAligned(f.text, L.W);
    return lines;
}

QByteArray ComposeDirectReceipt(ReceiptWidth width, const ReceiptSale& sale, const ReceiptScreen& screen,
                                const ReceiptTextRow& text, const DirectReceiptOptions& options)
{
    const WidthLayout& L = layoutOf(width);
    const QString separator(L.W, u'-');
    const bool credit = L.wide ? sale.bataskr != 0 : screen.piutang != 0;
    const QString date
        = sale.TGL_TRANSAKSI.isValid() ? sale.TGL_TRANSAKSI.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    Writer w;

    if (options.drawer) w.raw(options.drawerLine);
    w.line(separator);
    const auto labelled = [&](const QString& label, const QString& value) {
        for (const QString& l : LabelledLines(label, value, L.W)) w.line(l);
    };
    labelled(L.number, sale.KD_TRANSAKSI);
    if (L.wide) {
        labelled(L.date, date + L.timeGap + QStringLiteral(" Jam : ") + sale.waktu);
    } else {
        labelled(L.date, date);
        labelled(QStringLiteral("Jam        : "), sale.waktu);
    }
    labelled(L.cashier, sale.KD_KASIR);
    // A salesman of nothing but dashes (the walk-in customer's "-") is none: no " - " is
    // left with nothing after it.
    const bool salesman = L.wide && sale.nama_sales.contains(QRegularExpression(QStringLiteral("[^\\s-]")));
    labelled(L.code, sale.kd_pelanggan + (salesman ? QStringLiteral(" - ") + sale.nama_sales : QString()));
    labelled(L.name, sale.namap);
    if (credit) labelled(L.credit, screen.TPiutang);
    w.line(separator);

    // Each figure is rounded with the others of its sum, so the paper adds up as printed.
    const ReceiptFigures figures = WholeReceiptFigures(sale);
    double lineDiscounts = 0;
    for (size_t i = 0; i < sale.lines.size(); ++i) {
        ReceiptLine l = sale.lines[i];
        w.line(l.nama.left(L.N));
        l.subtotal = figures.lines[i];
        for (const QString& printed : ReceiptItemFigures(width, l)) w.line(printed);
        lineDiscounts += l.diskon;
    }
    w.line(separator);

    auto total = [&](const QString& label, double amount) {
        // An amount too wide for its 13 columns takes the indent's room, not the paper's.
        const QString text = label + RightAligned(ReceiptAmount(amount), 13);
        w.line(QString(std::clamp(L.W - int(text.size()), 0, L.I), u' ') + text);
    };
    // A return's discount, voucher and VAT are negative: they are printed with their sign
    // all the same, so its paper adds up as a sale's does; and its GRAND TOTAL, the refund,
    // stands whenever it is not nought, even with neither discount nor VAT.
    const bool anyDiscount = sale.gdiskon != 0 || lineDiscounts != 0;
    total(L.dpp, figures.dpp);
    if (anyDiscount) total(L.diskon, figures.diskon);
    if (sale.ppn != 0) total(L.ppn, figures.ppn);
    if (sale.ppn != 0 || anyDiscount || (sale.isReturn && figures.grandTotal != 0)) total(L.grand, figures.grandTotal);
    total(L.dibayar, figures.dibayar);
    const bool paysDebt = screen.ctkSl == QStringLiteral("y");
    if (paysDebt)
        total(L.hutang, sameCent(screen.tkembali, sale.kembali) ? figures.kembali : screen.tkembali);
    else
        total(L.kembali, figures.kembali);
    labelled(QStringLiteral("Cara Bayar: "), sale.keterangan);
    w.line(L.wide ? separator : QString());

    if (credit) {
        const double T = (screen.tkembali < 0 || paysDebt) ? screen.piutang - screen.tkembali : screen.piutang;
        total(QStringLiteral("TOTAL KREDIT : "), T);
        total(QStringLiteral("SISA PLAFON  : "), sale.bataskr > 0 ? sale.bataskr - T : 0);
    }

    // A header or footer line longer than the paper (set outside the set-up window, or
    // from an older database) goes on to the next, broken at a blank, each piece centred.
    auto textLine = [&](const QString& t) {
        if (t.isNull() || t == QStringLiteral(" ")) return;
        for (const QString& piece : LabelledLines(QString(), t, L.W)) w.line(Centred(piece, L.W));
    };
    textLine(text.f1);
    textLine(text.f2);
    textLine(text.f3);
    for (int i = FeedLineCount(options.spasi); i > 0; --i) w.line(QStringLiteral(" "));
    if (options.drawer) w.raw(options.cutLine);
    textLine(text.h1);
    textLine(text.h2);
    textLine(text.h3);
    return w.take();
}

std::optional<ReceiptSale> LoadReceiptSale(const QString& saleNumber)
{
    static const QString kQuery = QStringLiteral(
        "SELECT t.KD_TRANSAKSI, t.KD_KASIR, t.TGL_TRANSAKSI, t.waktu, t.dibayar, t.kembali,"
        " (IFNULL(t.kembalidisc, 0) + IFNULL(t.voucher, 0)) AS gdiskon, t.ppn, t.total,"
        " (IFNULL(t.total, 0) + IFNULL(t.kembalidisc, 0) + IFNULL(t.voucher, 0) - IFNULL(t.ppn, 0)) AS total1,"
        " t.kd_pelanggan, t.keterangan, t.retur_dari, p.nama AS namap, p.batas_kredit AS bataskr, p.nama_sales,"
        " d.nama, d.JUMLAH_BARANG AS jumlah, d.HARGA_BARANG AS harga, d.DISCOUNT AS diskon"
        " FROM (TDL_DETAILTRANSAKSI d INNER JOIN TBL_TRANSAKSI t ON d.KD_TRANSAKSI = t.KD_TRANSAKSI)"
        " INNER JOIN pelanggan p ON t.kd_pelanggan = p.kode"
        " WHERE t.KD_TRANSAKSI = ? ORDER BY d.ID");
    Recordset rs;
    rs.Open(kQuery, {saleNumber});
    if (rs.RecordCount() == 0) return std::nullopt;
    rs.MoveFirst();
    ReceiptSale s;
    s.KD_TRANSAKSI = rs.Text(QStringLiteral("KD_TRANSAKSI"));
    if (const auto d = ParseDateText(rs.Text(QStringLiteral("TGL_TRANSAKSI")))) s.TGL_TRANSAKSI = *d;
    s.waktu = rs.Text(QStringLiteral("waktu"));
    s.KD_KASIR = rs.Text(QStringLiteral("KD_KASIR"));
    s.kd_pelanggan = rs.Text(QStringLiteral("kd_pelanggan"));
    s.nama_sales = rs.Text(QStringLiteral("nama_sales"));
    s.namap = rs.Text(QStringLiteral("namap"));
    s.keterangan = rs.Text(QStringLiteral("keterangan"));
    s.bataskr = rs.Number(QStringLiteral("bataskr"));
    s.total1 = rs.Number(QStringLiteral("total1"));
    s.gdiskon = rs.Number(QStringLiteral("gdiskon"));
    s.ppn = rs.Number(QStringLiteral("ppn"));
    s.dibayar = rs.Number(QStringLiteral("dibayar"));
    s.kembali = rs.Number(QStringLiteral("kembali"));
    s.isReturn = !rs.Text(QStringLiteral("retur_dari")).isEmpty() || rs.Number(QStringLiteral("total")) < 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        ReceiptLine l;
        l.nama = rs.Text(QStringLiteral("nama"));
        l.jumlah = rs.Number(QStringLiteral("jumlah"));
        l.harga = rs.Number(QStringLiteral("harga"));
        // The discount as the charge took it off, so the lines add up to the total.
        l.diskon = SaleTotals::ChargedDiscount(rs.Number(QStringLiteral("diskon")));
        l.subtotal = l.jumlah * l.harga - l.diskon;
        s.lines.push_back(l);
    }
    return s;
}

double ReceivablesSettledBy(const QString& saleNumber)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT IFNULL(SUM(debet), 0) AS settled FROM piutang WHERE no_ref = ? AND debet < 0"),
            {saleNumber});
    if (rs.RecordCount() == 0) return 0;
    rs.MoveFirst();
    return 0.0 - rs.Number(QStringLiteral("settled"));
}

QString ReceiptFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/kelvorant/cetak.txt");
}

bool WriteReceiptFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Never through a link, never over a device, a FIFO or a folder put under its name.
    OwnFileSave save(path);
    if (!save.open()) {
        if (error) *error = save.why();
        return false;
    }
    if (save.file().write(bytes) != bytes.size()) {
        if (error) *error = FileErrorText(save.file());
        save.cancel();
        return false;
    }
    if (!save.commit()) {
        if (error) *error = save.why();
        return false;
    }
    return true;
}
