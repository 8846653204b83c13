#include "core/StationSettings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QUuid>

#include "core/GlobalSettings.h"
#include "platform/Log.h"
#include "platform/Messages.h"
#include "platform/StationStore.h"

#include <array>

namespace {
struct HiveName {
    Hive hive;
    const char* name;
};
constexpr std::array<HiveName, 7> kHives {{
    {Hive::ClassesRoot, "HKEY_CLASSES_ROOT"},
    {Hive::CurrentUser, "HKEY_CURRENT_USER"},
    {Hive::LocalMachine, "HKEY_LOCAL_MACHINE"},
    {Hive::Users, "HKEY_USERS"},
    {Hive::PerformanceData, "HKEY_PERFORMANCE_DATA"},
    {Hive::CurrentConfig, "HKEY_CURRENT_CONFIG"},
    {Hive::DynData, "HKEY_DYN_DATA"},
}};

QString hiveName(Hive hive)
{
    for (const auto& h : kHives)
        if (h.hive == hive) return QString::fromLatin1(h.name);
    return {};
}

// The store's key path of a split path: the root alone, or "<ROOT>\<subkey>".
QString storeKey(Hive root, const QString& subKey)
{
    return subKey.isEmpty() ? hiveName(root) : hiveName(root) + QLatin1Char('\\') + subKey;
}

// The read buffer holds 255 bytes including the terminating NUL.
constexpr int kMaxValueChars = 254;
const QString kError = QStringLiteral("Error");

QString trimLeadingBlanks(const QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == QLatin1Char(' ')) ++i;
    return s.mid(i);
}

bool missing(const QString& value) { return value.isEmpty() || value == kError; }

// A check box takes the value as a whole number: 1 checks it; anything else clears it.
bool checked(const QString& value) { return value.trimmed().toInt() == 1; }
}  // namespace

QString StationSettingsKey()
{
    return QStringLiteral(
        "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\Controls Folder\\Device\\shellex\\Driver\\Support");
}

std::optional<Hive> HiveFromName(const QString& name)
{
    for (const auto& h : kHives)
        if (name == QLatin1String(h.name)) return h.hive;
    return std::nullopt;
}

bool SplitRegistryPath(const QString& path, Hive* root, QString* subKey)
{
    if (!path.startsWith(QLatin1String("HKEY_")) || path.endsWith(QLatin1Char('\\'))) {
        Messages::plain(QStringLiteral("Incorrect Format:\n\n") + path);
        return false;
    }
    const qsizetype slash = path.indexOf(QLatin1Char('\\'));
    const QString rootName = slash < 0 ? path : path.left(slash);
    const auto hive = HiveFromName(rootName);
    if (!hive) return false;
    if (root) *root = *hive;
    if (subKey) *subKey = slash < 0 ? QString() : path.mid(slash + 1);
    return true;
}

QString RegReadString(const QString& path, const QString& name)
{
    Hive root;
    QString subKey;
    if (!SplitRegistryPath(path, &root, &subKey)) return QString();
    const StationStore store;
    const QString key = storeKey(root, subKey);
    // A predefined root always exists; any other key must have been created.
    if (!subKey.isEmpty() && !store.keyExists(key)) return kError;
    const std::optional<QString> value = store.read(key, name);
    if (!value || value->size() > kMaxValueChars) return kError;
    return trimLeadingBlanks(*value);
}

void RegCreateKeyPath(const QString& path)
{
    Hive root;
    QString subKey;
    if (!SplitRegistryPath(path, &root, &subKey)) return;
    StationStore store;
    store.createKey(storeKey(root, subKey));
}

void RegWriteString(const QString& path, const QString& name, const QString& value)
{
    Hive root;
    QString subKey;
    if (!SplitRegistryPath(path, &root, &subKey)) return;
    StationStore store;
    const QString key = storeKey(root, subKey);
    if (subKey.isEmpty()) {
        // The root itself always opens.
        if (!store.keyExists(key)) store.createKey(key);
    } else if (!store.keyExists(key)) {
        return;
    }
    store.write(key, name, value);
}

void LoadStationSettings()
{
    GlobalSettings& g = GlobalSettings::instance();
    const QString key = StationSettingsKey();

    // A missing value is written with its default; the field takes the default directly,
    // so the running program has it even when the write fails.
    auto single = [&](const char* name, const char* def) -> QString {
        const QString value = RegReadString(key, QLatin1String(name));
        if (!missing(value)) return value;
        RegCreateKeyPath(key);
        RegWriteString(key, QLatin1String(name), QLatin1String(def));
        return QLatin1String(def);
    };

    g.SPreview = checked(single("Cetak", "1"));
    g.spasi = single("Spasi", "1");
    g.D3 = checked(single("Drawer", "0"));
    g.D4 = checked(single("MiniPrint", "0"));
    g.chkPrinter80 = checked(single("print80", "0"));
    // No default is written: an empty value means the spooler's default queue, so a station
    // follows its default printer until someone picks a queue.
    const QString queue = RegReadString(key, QStringLiteral("ReceiptQueue"));
    g.ReceiptQueue = missing(queue) ? QString() : queue.trimmed();

    // A group is tested on its count alone. A missing count rewrites all five codes; with
    // the count present a code that cannot be read takes its default here and is not
    // written, so the text "Error" never becomes a printer code.
    struct Group {
        const char* countName;
        const char* countDefault;
        const char* codePrefix;
        std::array<const char*, 5> codeDefaults;
        QString* count;
        std::array<QString*, 5> codes;
    };
    const std::array<Group, 2> groups {{
        {"KodeDraw",
         "5",
         "CD",
         {"27", "112", "48", "25", "250"},
         &g.kodedraw,
         {&g.CD1, &g.CD2, &g.CD3, &g.CD4, &g.CD5}},
        {"KodeCut", "3", "CP", {"27", "100", "48", "0", "0"}, &g.kodecut, {&g.CP1, &g.CP2, &g.CP3, &g.CP4, &g.CP5}},
    }};
    for (const Group& grp : groups) {
        const QString count = RegReadString(key, QLatin1String(grp.countName));
        if (missing(count)) {
            RegCreateKeyPath(key);
            RegWriteString(key, QLatin1String(grp.countName), QLatin1String(grp.countDefault));
            *grp.count = QLatin1String(grp.countDefault);
            for (int i = 0; i < 5; ++i) {
                const QString name = QLatin1String(grp.codePrefix) + QString::number(i + 1);
                RegWriteString(key, name, QLatin1String(grp.codeDefaults[i]));
                *grp.codes[i] = QLatin1String(grp.codeDefaults[i]);
            }
        } else {
            *grp.count = count;
            for (int i = 0; i < 5; ++i) {
                const QString name = QLatin1String(grp.codePrefix) + QString::number(i + 1);
                const QString code = RegReadString(key, name);
                *grp.codes[i] = missing(code) ? QLatin1String(grp.codeDefaults[i]) : code;
            }
        }
    }
}

QString NewStartToken() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

namespace {

QString& machineOverride()
{
    static QString machine;
    return machine;
}

}  // namespace

QString StationMachine()
{
    if (!machineOverride().isEmpty()) return machineOverride();
    const QString id = QString::fromLatin1(QSysInfo::machineUniqueId()).trimmed();
    return id.isEmpty() ? QStringLiteral("host:") + QSysInfo::machineHostName() : id;
}

void SetStationMachine(const QString& machine) { machineOverride() = machine; }

QString StationId()
{
    const QString name = QStringLiteral("StationId");
    const QString machineName = QStringLiteral("StationMachine");
    const QString key = StationSettingsKey();
    const QString machine = StationMachine();
    StationStore store;
    const auto read = [&](const QString& value) -> QString {
        const std::optional<QString> v = store.read(key, value);
        return v ? v->trimmed() : QString();
    };
    // The id stands when it was made on this computer.
    const auto stored = [&]() -> QString {
        const QString id = read(name);
        if (id.isEmpty()) return id;
        const QString recorded = read(machineName);
        if (recorded == machine) return id;
        if (recorded.isEmpty() && store.write(key, machineName, machine)) return id;
        return QString();
    };
    if (QString id = stored(); !id.isEmpty()) return id;

    // A station file that is not written (no regular file, or a link) is not locked beside.
    const bool usable = store.writeRefusal().isEmpty();
    // Two programs starting at once on this station write one id between them.
    if (usable) QDir().mkpath(QFileInfo(store.path()).absolutePath());
    QLockFile lock(store.path() + QStringLiteral(".lock"));
    lock.setStaleLockTime(30000);
    if (usable && !lock.tryLock(10000)) qCWarning(lcCore) << "station identity: the station file's lock was not taken";
    if (QString id = stored(); !id.isEmpty()) return id;
    const QString carried = read(name);
    if (usable && store.createKey(key) && store.write(key, machineName, machine)
        && store.write(key, name, NewStartToken())) {
        if (QString id = stored(); !id.isEmpty()) {
            if (carried.isEmpty())
                qCInfo(lcCore) << "station identity created:" << id;
            else
                qCWarning(lcCore) << "station file made on another computer: identity" << carried << "replaced by"
                                  << id;
            return id;
        }
    }
    const QByteArray place = machine.toUtf8() + '|' + QFileInfo(store.path()).absoluteFilePath().toUtf8();
    const QString id = QStringLiteral("mesin-")
        + QString::fromLatin1(QCryptographicHash::hash(place, QCryptographicHash::Sha256).toHex().left(32));
    qCWarning(lcCore) << "station identity could not be written to" << store.path() << "; using" << id;
    return id;
}
