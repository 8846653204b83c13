#include "core/StoreSettings.h"

#include <cmath>
#include <vector>

#include "core/GlobalSettings.h"
#include "core/ScaleBarcode.h"
#include "core/SettingRows.h"
#include "core/StationSettings.h"
#include "data/Transaction.h"
#include "platform/Log.h"
#include "platform/NumberFormat.h"
#include "platform/StationStore.h"

namespace {

enum class Shape { Flag, Text };

struct Default {
    Shape shape;
    const char* key;
    const char* value;
};

// The rows the load adds when they are missing, in the order it reads them.
constexpr Default kDefaults[] = {
    {Shape::Text, "h1", "Cover"},
    {Shape::Text, "h2", "Harga Jual 1"},
    {Shape::Text, "h3", "Harga Jual 2"},
    {Shape::Text, "k1", "Kode Pemasok"},
    {Shape::Text, "k2", "Kode Letak Rak"},
    {Shape::Text, "k3", "Expired (MMYY)"},
    {Shape::Text, "st", "***Terima Kasih****Sudah Berbelanja*"},
    {Shape::Flag, "kembalian", "y"},
    {Shape::Flag, "closing", "y"},
    {Shape::Flag, "statusppn", "y"},
    {Shape::Flag, "lockvoucher", "y"},
    {Shape::Flag, "autoubahharga", "y"},
    {Shape::Flag, "tmbg", "n"},
    {Shape::Flag, "tkd1", "1"},
    {Shape::Flag, "tkd2", "6"},
    {Shape::Flag, "thrg", "y"},
    {Shape::Flag, "thrg1", "7"},
    {Shape::Flag, "thrg2", "6"},
    {Shape::Flag, "duration", "3"},
};

QString keyColumn(Shape s) { return s == Shape::Flag ? QStringLiteral("aplikasi") : QStringLiteral("Status"); }
QString valueColumn(Shape s) { return s == Shape::Flag ? QStringLiteral("Status") : QStringLiteral("aplikasi"); }

bool rowExists(const SettingRows& rows, Shape s, const QString& key)
{
    return (s == Shape::Flag ? rows.Flag(key) : rows.Text(key)).has_value();
}

void addRow(Connection& c, Shape s, const QString& key, const QString& value)
{
    c.exec(QStringLiteral("INSERT INTO tambahan (%1, %2) VALUES (?, ?)").arg(keyColumn(s), valueColumn(s)),
           {key, value});
}

// Sets the first row of the key (by rowid), adding the row when there is none.
void setRow(Connection& c, Shape s, const QString& key, const QString& value)
{
    const int changed = c.exec(QStringLiteral("UPDATE tambahan SET %1 = ? WHERE rowid = "
                                              "(SELECT rowid FROM tambahan WHERE %2 = ? ORDER BY rowid LIMIT 1)")
                                   .arg(valueColumn(s), keyColumn(s)),
                               {value, key});
    if (changed == 0) addRow(c, s, key, value);
}

bool linkRowExists(Connection& c, const QString& key)
{
    return c.scalar(QStringLiteral("SELECT 1 FROM penghubung1 WHERE kode = ? LIMIT 1"), {key}).isValid();
}

QString cell(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

QString yn(bool on) { return on ? QStringLiteral("y") : QStringLiteral("n"); }

struct RangeCheck {
    const QString* text;
    const char* box;
    const char* label;
    int min;
    int max;
};

// Read as the scale label's reader reads its positions: a text it would refuse ("1.") is
// never stored, for any of the whole-number settings.
bool wholeInRange(const QString& text, int min, int max)
{
    const std::optional<int> n = ReadWholeNumber(text);
    return n && *n >= min && *n <= max;
}

}  // namespace

const std::array<QString, 8>& StoreSettings::AccountKeys()
{
    static const std::array<QString, 8> keys {QStringLiteral("kas"), QStringLiteral("dsk"), QStringLiteral("dbt"),
                                              QStringLiteral("krd"), QStringLiteral("lln"), QStringLiteral("ppn"),
                                              QStringLiteral("vch"), QStringLiteral("bvc")};
    return keys;
}

const std::array<QString, 4>& StoreSettings::PictureKeys()
{
    static const std::array<QString, 4> keys {QStringLiteral("bgr"), QStringLiteral("im1"), QStringLiteral("im2"),
                                              QStringLiteral("im3")};
    return keys;
}

StoreSettingsValues StoreSettings::Load(const ConnectionPtr& conn, const StationStore& station)
{
    // Missing rows first, all or none; a database that cannot be written now is shown as
    // it is (the defaults where rows are missing) and completed at the next opening.
    try {
        Transaction tx(conn);
        const SettingRows rows = SettingRows::Fresh(conn);
        for (const Default& d : kDefaults) {
            const QString key = QString::fromLatin1(d.key);
            if (!rowExists(rows, d.shape, key)) addRow(*conn, d.shape, key, QString::fromLatin1(d.value));
        }
        for (const QString& key : PictureKeys())
            if (!linkRowExists(*conn, key))
                conn->exec(QStringLiteral("INSERT INTO penghubung1 (kode, nomor, deskripsi) VALUES (?, '-', '-')"),
                           {key});
        tx.commit();
    } catch (const DbError& e) {
        LogIgnored(lcCore, "adding the missing store setting rows", e);
    }

    StoreSettingsValues v;
    for (size_t i = 0; i < AccountKeys().size(); ++i) {
        Statement st(*conn,
                     QStringLiteral("SELECT nomor, deskripsi FROM penghubung1 WHERE kode = ? ORDER BY rowid LIMIT 1"));
        st.bind({AccountKeys()[i]});
        if (st.step()) {
            v.accounts[i].nomor = cell(Connection::columnValue(st.get(), 0));
            v.accounts[i].deskripsi = cell(Connection::columnValue(st.get(), 1));
        }
    }

    const SettingRows rows = SettingRows::Loaded(conn);
    auto flag = [&](const char* key) { return rows.Flag(QString::fromLatin1(key), QString()); };
    // A switch is on unless it holds exactly "n".
    auto on = [&](const char* key) { return !rows.FlagIs(QString::fromLatin1(key), QStringLiteral("n")); };
    // When a row could not be added, its default shows.
    auto textOr = [&](const char* key, const char* dflt) {
        return rows.Text(QString::fromLatin1(key), QString::fromLatin1(dflt));
    };
    auto flagOr = [&](const char* key, const char* dflt) {
        return rows.Flag(QString::fromLatin1(key), QString::fromLatin1(dflt));
    };

    v.barcode = flag("barcode");
    v.h1 = textOr("h1", "Cover");
    v.h2 = textOr("h2", "Harga Jual 1");
    v.h3 = textOr("h3", "Harga Jual 2");
    v.k1 = textOr("k1", "Kode Pemasok");
    v.k2 = textOr("k2", "Kode Letak Rak");
    v.k3 = textOr("k3", "Expired (MMYY)");

    const QString key = StationSettingsKey();
    const std::optional<QString> pole = station.read(key, QStringLiteral("PoleDisplay"));
    v.poleDisplay = pole && pole->trimmed().startsWith(QLatin1Char('y'));
    const std::optional<QString> port = station.read(key, QStringLiteral("CommPD"));
    v.commPD = v.poleDisplay && port ? port->trimmed() : QStringLiteral("COM3");

    v.st = textOr("st", "***Terima Kasih****Sudah Berbelanja*");
    v.kembalian = on("kembalian");
    v.closing = on("closing");
    v.statusppn = on("statusppn");
    v.ppncashier = flag("ppncashier");
    v.pricesIncludeVat = !rows.FlagIs(QStringLiteral("includeppn"), QStringLiteral("n"));
    v.lockvoucher = on("lockvoucher");
    v.autoubahharga = on("autoubahharga");
    v.tmbg = rows.Flag(QStringLiteral("tmbg"), QStringLiteral("n")) != QLatin1String("n");
    v.tkd1 = flagOr("tkd1", "1");
    v.tkd2 = flagOr("tkd2", "6");
    v.thrgIsPrice = rows.Flag(QStringLiteral("thrg"), QStringLiteral("y")) == QLatin1String("y");
    v.thrg1 = flagOr("thrg1", "7");
    v.thrg2 = flagOr("thrg2", "6");
    for (size_t i = 0; i < PictureKeys().size(); ++i) {
        const QVariant d
            = conn->scalar(QStringLiteral("SELECT deskripsi FROM penghubung1 WHERE kode = ? ORDER BY rowid LIMIT 1"),
                           {PictureKeys()[i]});
        v.pictures[i] = d.isValid() ? cell(d) : QStringLiteral("-");
    }
    v.duration = flagOr("duration", "3");
    return v;
}

std::optional<QString> StoreSettings::StorablePort(const QString& text)
{
    const QString up = text.toUpper();
    if (up.startsWith(QLatin1String("USB"))) return up;
    if (!up.startsWith(QLatin1String("COM"))) return std::nullopt;
    // The port number is the whole rest of the text, one or more digits, not 0.
    const QString rest = up.mid(3);
    if (rest.isEmpty()) return std::nullopt;
    for (QChar c : rest)
        if (c < u'0' || c > u'9') return std::nullopt;
    if (rest.toInt() < 1) return std::nullopt;
    return up;
}

StoreSettingsSaveResult StoreSettings::Save(const ConnectionPtr& conn, StationStore& station,
                                            const StoreSettingsValues& given, GlobalSettings& mirrors)
{
    StoreSettingsValues v = given;
    StoreSettingsSaveResult r;
    auto refuse = [&](const QString& message, const QString& title, const QString& focus) {
        r.outcome = StoreSettingsSaveResult::Outcome::Refused;
        r.message = message;
        r.title = title;
        r.focus = focus;
        return r;
    };

    // Checks first: a refusal stores nothing.
    const std::pair<const QString*, const char*> required[] = {{&v.accounts[0].nomor, "t1"},
                                                               {&v.accounts[0].deskripsi, "t2"},
                                                               {&v.accounts[1].nomor, "t3"},
                                                               {&v.accounts[1].deskripsi, "t4"},
                                                               {&v.barcode, "Text1"},
                                                               {&v.h1, "Text2"},
                                                               {&v.h2, "Text3"},
                                                               {&v.h3, "Text4"}};
    for (const auto& [text, box] : required)
        if (text->isEmpty())
            return refuse(QStringLiteral("Masih ada data yang belum diisi!"), QStringLiteral("Pesan"),
                          QString::fromLatin1(box));

    if (v.statusppn && v.ppncashier.isEmpty())
        return refuse(QStringLiteral("Silahkan isi PPN terlebih dahulu !"), QString(), QStringLiteral("txtPPN"));

    // A whole number is stored as it is read: its digits, without the blanks around them.
    for (QString* whole : {&v.barcode, &v.tkd1, &v.tkd2, &v.thrg1, &v.thrg2, &v.duration, &v.ppncashier})
        *whole = whole->trimmed();
    const RangeCheck ranges[] = {
        {&v.barcode, "Text1", "Panjang Barcode", 1, 99},    {&v.tkd1, "Text7", "mulai digit kode barang", 1, 99},
        {&v.tkd2, "Text8", "panjang kode barang", 1, 99},   {&v.thrg1, "Text9", "mulai digit harga / qty", 1, 99},
        {&v.thrg2, "Text10", "panjang harga / qty", 1, 99}, {&v.duration, "Text15", "Durasi", 0, 99},
    };
    for (const RangeCheck& c : ranges)
        if (!wholeInRange(*c.text, c.min, c.max))
            return refuse(QStringLiteral("Maaf, isian %1 harus angka %2 sampai %3 !")
                              .arg(QString::fromLatin1(c.label))
                              .arg(c.min)
                              .arg(c.max),
                          QString(), QString::fromLatin1(c.box));
    if (v.statusppn && !wholeInRange(v.ppncashier, 0, 100))
        return refuse(QStringLiteral("Maaf, isian PPN harus angka 0 sampai 100 !"), QString(),
                      QStringLiteral("txtPPN"));

    const std::optional<QString> port = StorablePort(v.commPD);
    r.portRejected = !port;
    r.idleTextShown = v.st.isEmpty() ? QStringLiteral("-") : v.st;

    try {
        Transaction tx(conn);
        for (const QString& k : AccountKeys())
            if (!linkRowExists(*conn, k))
                return refuse(QStringLiteral("Perkiraan penghubung '%1' tidak ada di database !").arg(k),
                              QStringLiteral("Pesan"), QString());
        for (size_t i = 0; i < AccountKeys().size(); ++i)
            conn->exec(QStringLiteral("UPDATE penghubung1 SET nomor = ?, deskripsi = ? WHERE rowid = "
                                      "(SELECT rowid FROM penghubung1 WHERE kode = ? ORDER BY rowid LIMIT 1)"),
                       {v.accounts[i].nomor, v.accounts[i].deskripsi, AccountKeys()[i]});
        setRow(*conn, Shape::Flag, QStringLiteral("barcode"), v.barcode);
        setRow(*conn, Shape::Text, QStringLiteral("h1"), v.h1);
        setRow(*conn, Shape::Text, QStringLiteral("h2"), v.h2);
        setRow(*conn, Shape::Text, QStringLiteral("h3"), v.h3);
        setRow(*conn, Shape::Text, QStringLiteral("k1"), v.k1);
        setRow(*conn, Shape::Text, QStringLiteral("k2"), v.k2);
        setRow(*conn, Shape::Text, QStringLiteral("k3"), v.k3);
        if (!v.st.isEmpty()) setRow(*conn, Shape::Text, QStringLiteral("st"), v.st);
        setRow(*conn, Shape::Flag, QStringLiteral("kembalian"), yn(v.kembalian));
        setRow(*conn, Shape::Flag, QStringLiteral("lockvoucher"), yn(v.lockvoucher));
        setRow(*conn, Shape::Flag, QStringLiteral("autoubahharga"), yn(v.autoubahharga));
        setRow(*conn, Shape::Flag, QStringLiteral("closing"), yn(v.closing));
        setRow(*conn, Shape::Flag, QStringLiteral("statusppn"), yn(v.statusppn));
        setRow(*conn, Shape::Flag, QStringLiteral("tmbg"), yn(v.tmbg));
        setRow(*conn, Shape::Flag, QStringLiteral("tkd1"), v.tkd1);
        setRow(*conn, Shape::Flag, QStringLiteral("tkd2"), v.tkd2);
        setRow(*conn, Shape::Flag, QStringLiteral("thrg"), yn(v.thrgIsPrice));
        setRow(*conn, Shape::Flag, QStringLiteral("thrg1"), v.thrg1);
        setRow(*conn, Shape::Flag, QStringLiteral("thrg2"), v.thrg2);
        // With VAT off the rate box is locked: its stored rate stays.
        if (v.statusppn) setRow(*conn, Shape::Flag, QStringLiteral("ppncashier"), v.ppncashier);
        setRow(*conn, Shape::Flag, QStringLiteral("includeppn"), yn(v.pricesIncludeVat));
        setRow(*conn, Shape::Flag, QStringLiteral("duration"), v.duration);
        tx.commit();
    } catch (const DbError& e) {
        qCWarning(lcCore) << "store settings save failed:" << e.message();
        r.outcome = StoreSettingsSaveResult::Outcome::DatabaseFailed;
        r.message = QStringLiteral("Proses penyimpanan gagal!");
        r.title = QStringLiteral("Pesan");
        r.cause = e.message();
        r.portRejected = false;
        return r;
    }

    // The station's own values, in one rewrite of its file.
    std::vector<std::pair<QString, QString>> values {{QStringLiteral("PoleDisplay"), yn(v.poleDisplay)}};
    if (port) values.emplace_back(QStringLiteral("CommPD"), *port);
    QString why;
    if (!station.write(StationSettingsKey(), values, &why))
        r.stationError = QStringLiteral("Pengaturan komputer ini gagal disimpan: %1: %2").arg(station.path(), why);

    // The running program uses the new values at once.
    mirrors.CheckPosi = v.poleDisplay;
    if (port) mirrors.ComPosi = *port;
    mirrors.PosiScroll = r.idleTextShown;
    mirrors.ChangePaysReceivable = v.kembalian;
    mirrors.ScaleBarcodesEnabled = v.tmbg;
    mirrors.tkd1 = v.tkd1;
    mirrors.tkd2 = v.tkd2;
    mirrors.Checktharga = v.thrgIsPrice;
    mirrors.thrg1 = v.thrg1;
    mirrors.thrg2 = v.thrg2;
    return r;
}
