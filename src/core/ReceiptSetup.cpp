#include "core/ReceiptSetup.h"

#include <vector>

#include "core/GlobalSettings.h"
#include "core/PrinterCodes.h"
#include "core/ScaleBarcode.h"
#include "core/StationSettings.h"
#include "data/Transaction.h"
#include "platform/Log.h"
#include "platform/StationStore.h"

namespace {

// Read as the store settings read their whole numbers: digits alone ("1." is none).
bool wholeInRange(const QString& text, int min, int max)
{
    const std::optional<int> n = ReadWholeNumber(text);
    return n && *n >= min && *n <= max;
}

QString onOff(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

ReceiptSetupValues ReceiptSetup::Load(const ConnectionPtr& conn, const GlobalSettings& s)
{
    ReceiptSetupValues v;
    Statement st(*conn, QStringLiteral("SELECT h1, h2, h3, f1, f2, f3 FROM setupr ORDER BY rowid LIMIT 1"));
    if (st.step()) {
        v.hasRow = true;
        for (int i = 0; i < 6; ++i) {
            const QVariant cell = Connection::columnValue(st.get(), i);
            v.lines[i] = cell.isNull() ? QString() : cell.toString();
        }
    }
    v.spasi = s.spasi;
    v.kodedraw = s.kodedraw;
    v.kodecut = s.kodecut;
    v.cd = {s.CD1, s.CD2, s.CD3, s.CD4, s.CD5};
    v.cp = {s.CP1, s.CP2, s.CP3, s.CP4, s.CP5};
    v.direct = !s.SPreview;
    v.receiptQueue = s.ReceiptQueue;
    if (v.direct) {
        v.drawer = s.D3;
        v.miniprint = s.D4;
        v.print80 = s.chkPrinter80;
        if (v.print80) v.miniprint = false;  // the 80 mm switch wins, as switching it on would
    }
    return v;
}

ReceiptSetupSaveResult ReceiptSetup::Save(const ConnectionPtr& conn, StationStore& station,
                                          const ReceiptSetupValues& given, GlobalSettings& m)
{
    ReceiptSetupSaveResult r;
    ReceiptSetupValues v = given;
    // The counts and codes are stored as they are read: digits, without blanks around.
    for (QString* whole : {&v.spasi, &v.kodedraw, &v.kodecut}) *whole = whole->trimmed();
    for (QString& code : v.cd) code = code.trimmed();
    for (QString& code : v.cp) code = code.trimmed();
    auto refuse = [&](const QString& message, const QString& focus) {
        r.message = message;
        r.focus = focus;
        return r;
    };
    if (v.direct) {
        if (!wholeInRange(v.spasi, 0, 99))
            return refuse(QStringLiteral("Maaf, jarak spasi antar nota harus di antara 0 dan 99 !"),
                          QStringLiteral("Text7"));
        if (!wholeInRange(v.kodedraw, 0, 5))
            return refuse(QStringLiteral("Maaf, jumlah kode Cash Drawer harus di antara 0 dan 5 !"),
                          QStringLiteral("Text8"));
        for (int i = 0; i < 5; ++i)
            if (!wholeInRange(v.cd[i], 0, 255))
                return refuse(BadCodeMessage(QStringLiteral("CD%1").arg(i + 1)), QStringLiteral("tCD%1").arg(i + 1));
        if (!wholeInRange(v.kodecut, 0, 5))
            return refuse(QStringLiteral("Maaf, jumlah kode Cutting Paper harus di antara 0 dan 5 !"),
                          QStringLiteral("Text9"));
        for (int i = 0; i < 5; ++i)
            if (!wholeInRange(v.cp[i], 0, 255))
                return refuse(BadCodeMessage(QStringLiteral("CP%1").arg(i + 1)), QStringLiteral("tCP%1").arg(i + 1));
    }

    std::array<QString, 6> lines = v.lines;
    for (QString& l : lines)
        if (l.isEmpty()) l = QStringLiteral(" ");
    try {
        Transaction tx(conn);
        const QVariant rowid = conn->scalar(QStringLiteral("SELECT rowid FROM setupr ORDER BY rowid LIMIT 1"));
        QVariantList params;
        for (const QString& l : lines) params << l;
        if (rowid.isValid()) {
            params << rowid;
            conn->exec(
                QStringLiteral("UPDATE setupr SET h1 = ?, h2 = ?, h3 = ?, f1 = ?, f2 = ?, f3 = ? WHERE rowid = ?"),
                params);
        } else {
            conn->exec(QStringLiteral("INSERT INTO setupr (h1, h2, h3, f1, f2, f3) VALUES (?, ?, ?, ?, ?, ?)"), params);
        }
        tx.commit();
    } catch (const DbError& e) {
        qCWarning(lcCore) << "receipt set-up save failed:" << e.message();
        r.message = QStringLiteral("Proses penyimpanan gagal!");
        r.title = QStringLiteral("Pesan");
        r.cause = e.message();
        return r;
    }

    std::vector<std::pair<QString, QString>> values;
    if (v.direct) {
        values = {{QStringLiteral("Cetak"), QStringLiteral("0")},
                  {QStringLiteral("Spasi"), v.spasi},
                  {QStringLiteral("KodeDraw"), v.kodedraw}};
        for (int i = 0; i < 5; ++i) values.emplace_back(QStringLiteral("CD%1").arg(i + 1), v.cd[i]);
        values.emplace_back(QStringLiteral("Kodecut"), v.kodecut);
        for (int i = 0; i < 5; ++i) values.emplace_back(QStringLiteral("CP%1").arg(i + 1), v.cp[i]);
        values.emplace_back(QStringLiteral("drawer"), onOff(v.drawer));
        values.emplace_back(QStringLiteral("miniprint"), onOff(v.miniprint));
        values.emplace_back(QStringLiteral("print80"), onOff(v.print80));
        values.emplace_back(QStringLiteral("ReceiptQueue"), v.receiptQueue.trimmed());
    } else {
        values = {{QStringLiteral("Cetak"), QStringLiteral("1")}};
    }
    QString why;
    if (!station.write(StationSettingsKey(), values, &why))
        r.stationError = QStringLiteral("Pengaturan komputer ini gagal disimpan: %1: %2").arg(station.path(), why);

    m.SPreview = !v.direct;
    if (v.direct) {
        m.spasi = v.spasi;
        m.kodedraw = v.kodedraw;
        m.CD1 = v.cd[0], m.CD2 = v.cd[1], m.CD3 = v.cd[2], m.CD4 = v.cd[3], m.CD5 = v.cd[4];
        m.kodecut = v.kodecut;
        m.CP1 = v.cp[0], m.CP2 = v.cp[1], m.CP3 = v.cp[2], m.CP4 = v.cp[3], m.CP5 = v.cp[4];
        m.D3 = v.drawer;
        m.D4 = v.miniprint;
        m.chkPrinter80 = v.print80;
        m.ReceiptQueue = v.receiptQueue.trimmed();
    }
    r.saved = true;
    return r;
}
