#include "platform/StationStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "platform/FileErrors.h"
#include "platform/Log.h"
#include "platform/OwnFiles.h"

// File format, one Latin-1 text file:
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Some\Key]
//   Name=value
// A value is written after the first unescaped "=" with backslash escapes for "\",
// line feed ("\n") and carriage return ("\r"); a value that begins or ends with a
// blank or tab, or begins with a double quote, is wrapped in double quotes so its
// text survives exactly. Names use the same escapes plus "\=" and "\[". Blank lines are
// ignored. Lines the store does not understand (comments starting with ";" or "#",
// lines without "=", lines before the first section) are kept as they are, in their
// place, whenever the file is written again.

namespace {

// One line of a section: a value, or a line kept as it was read.
struct Entry {
    QString name;
    QString value;
    std::optional<QString> kept;  // the line as read, when the store does not understand it
};

struct Section {
    QString path;  // null for the lines before the first section
    std::vector<Entry> values;
};

using Model = std::vector<Section>;

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString escape(const QString& s, bool isName)
{
    QString out;
    out.reserve(s.size() + 2);
    for (QChar c : s) {
        if (c == u'\\')
            out += QLatin1String("\\\\");
        else if (c == u'\n')
            out += QLatin1String("\\n");
        else if (c == u'\r')
            out += QLatin1String("\\r");
        else if (isName && c == u'=')
            out += QLatin1String("\\=");
        else if (isName && c == u'[')
            out += QLatin1String("\\[");
        else
            out += c;
    }
    return out;
}

QString unescape(QStringView s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c != u'\\' || i + 1 == s.size()) {
            out += c;
            continue;
        }
        const QChar n = s[++i];
        if (n == u'n')
            out += u'\n';
        else if (n == u'r')
            out += u'\r';
        else
            out += n;
    }
    return out;
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

QString encodeValue(const QString& v)
{
    const QString e = escape(v, false);
    if (!v.isEmpty() && (isBlank(v.front()) || isBlank(v.back()) || v.front() == u'"')) return u'"' + e + u'"';
    return e;
}

QString decodeValue(QStringView raw)
{
    if (raw.size() >= 2 && raw.front() == u'"' && raw.back() == u'"') raw = raw.mid(1, raw.size() - 2);
    return unescape(raw);
}

// Why the file cannot be read (in Indonesian) when it exists but is no regular file of
// a settings file's size or cannot be opened; empty when it is fine or missing.
QString readProblem(const QString& path, Model* model)
{
    const OwnFile file = ReadOwnFile(path);
    if (file.status == OwnFile::Status::Refused) return file.refusal;
    if (file.status == OwnFile::Status::Missing || !model) return QString();
    const QString text = QString::fromLatin1(file.bytes);
    Section* current = nullptr;
    const auto keep = [&](QStringView line) {
        if (!current) {
            if (model->empty() || !model->front().path.isNull()) model->insert(model->begin(), Section {});
            current = &model->front();
        }
        current->values.push_back(Entry {QString(), QString(), line.toString()});
    };
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.trimmed().isEmpty()) continue;
        if (line.front() == u';' || line.front() == u'#') {
            keep(line);
            continue;
        }
        if (line.front() == u'[' && line.back() == u']') {
            const QString p = line.mid(1, line.size() - 2).toString();
            current = nullptr;
            for (Section& s : *model)
                if (!s.path.isNull() && same(s.path, p)) current = &s;
            if (!current) {
                model->push_back(Section {p, {}});
                current = &model->back();
            }
            continue;
        }
        if (!current || current->path.isNull()) {
            keep(line);
            continue;
        }
        qsizetype eq = -1;
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (line[i] == u'\\')
                ++i;
            else if (line[i] == u'=') {
                eq = i;
                break;
            }
        }
        if (eq < 0) {
            keep(line);
            continue;
        }
        const QString name = unescape(line.left(eq));
        const QString value = decodeValue(line.mid(eq + 1));
        bool replaced = false;
        for (Entry& e : current->values)
            if (!e.kept && same(e.name, name)) {
                e.value = value;
                replaced = true;
            }
        if (!replaced) current->values.push_back(Entry {name, value, std::nullopt});
    }
    return QString();
}

// Says once per file and process what keeps the file readable by others.
void reportWideFile(const QString& path, const QString& why)
{
    static QMutex mutex;
    static QSet<QString> reported;
    {
        QMutexLocker lock(&mutex);
        if (reported.contains(path)) return;
        reported.insert(path);
    }
    qCWarning(lcPlatform).noquote() << "station file" << path << "stays readable by other users:" << why;
}

// The file may hold the database keys. One found readable by others (as an earlier build
// wrote it, or as a person copied it) is made the owner's alone when it is read, not only
// when it is next written. A link is not followed: the file it names is left as it is, and
// so is a file this user may not change; both are said in the log.
void keepOwnerOnly(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st { };
    if (name.isEmpty() || ::lstat(name.constData(), &st) != 0) return;  // nothing there
    if (S_ISLNK(st.st_mode)) {
        struct stat target { };
        if (::stat(name.constData(), &target) == 0 && S_ISREG(target.st_mode) && (target.st_mode & 077) != 0)
            reportWideFile(path, QStringLiteral("it is a link, and the file it names is not changed through it"));
        return;
    }
    if (!S_ISREG(st.st_mode) || (st.st_mode & 077) == 0) return;
    // The mode is changed on the file opened, never through a link or on a FIFO put in its
    // place meanwhile.
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reportWideFile(path, qt_error_string(errno));
        return;
    }
    struct stat opened { };
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && (opened.st_mode & 077) != 0
        && ::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
        const int error = errno;
        reportWideFile(path,
                       QStringLiteral("its mode cannot be changed (owner uid %1, this user %2): %3")
                           .arg(opened.st_uid)
                           .arg(::geteuid())
                           .arg(qt_error_string(error)));
    }
    ::close(fd);
}

// nullopt when the file exists but cannot be read; an empty model when it is missing.
std::optional<Model> load(const QString& path)
{
    keepOwnerOnly(path);
    Model model;
    if (!readProblem(path, &model).isEmpty()) return std::nullopt;
    return model;
}

// False with the system's reason, in the boxes' language, when the file cannot be written.
bool save(const QString& path, const Model& model, QString* why = nullptr)
{
    QString text;
    for (const Section& s : model) {
        if (!s.path.isNull()) text += u'[' + s.path + QLatin1String("]\n");
        for (const Entry& e : s.values)
            text += (e.kept ? *e.kept : escape(e.name, true) + u'=' + encodeValue(e.value)) + u'\n';
        text += u'\n';
    }
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        if (why) *why = FileErrorText(errno);
        return false;
    }
    // Never through a link, never over a device, a FIFO or a folder: only a regular file
    // is replaced.
    OwnFileSave save(path);
    if (!save.open()) {
        if (why) *why = save.why();
        return false;
    }
    QSaveFile& f = save.file();
    // The file may hold the database keys: the owner alone reads it, however the file it
    // replaces was set (the new file takes the old one's mode otherwise).
    if (::fchmod(f.handle(), S_IRUSR | S_IWUSR) != 0) {
        if (why) *why = FileErrorText(errno);
        save.cancel();
        return false;
    }
    // Single-byte text: a character outside Latin-1 is stored as "?".
    const QByteArray bytes = text.toLatin1();
    if (f.write(bytes) != bytes.size()) {
        if (why) *why = FileErrorText(f);
        save.cancel();
        return false;
    }
    if (!save.commit()) {
        if (why) *why = save.why();
        return false;
    }
    return true;
}

Section* findSection(Model& model, const QString& keyPath)
{
    for (Section& s : model)
        if (!s.path.isNull() && same(s.path, keyPath)) return &s;
    return nullptr;
}

// A key exists when its own section is listed or a key below it is; a bare root
// name (no backslash) always exists, as the registry's roots do.
bool exists(const Model& model, const QString& keyPath)
{
    if (!keyPath.contains(u'\\')) return !keyPath.isEmpty();
    const QString prefix = keyPath + u'\\';
    for (const Section& s : model)
        if (!s.path.isNull() && (same(s.path, keyPath) || s.path.startsWith(prefix, Qt::CaseInsensitive))) return true;
    return false;
}

}  // namespace

QString StationStore::defaultPath()
{
    const QString env = qEnvironmentVariable("KELVORANT_STATION");
    if (!env.isEmpty()) return env;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QLatin1String("/kelvorant/station.ini");
}

StationStore::StationStore(QString path) : path_(std::move(path)) { }

QString StationStore::problem() const { return readProblem(path_, nullptr); }

QString StationStore::writeRefusal() const
{
    const QString why = problem();
    if (!why.isEmpty()) return why;
    return OwnFileWriteRefusal(path_);
}

QString StationStore::problemMessage() const
{
    const QString why = problem();
    if (why.isEmpty()) return QString();
    return QStringLiteral("File pengaturan komputer ini tidak dipakai:\r\n%1\r\n(%2)\r\n\r\n"
                          "Program memakai pengaturan bawaan dan tidak menulis ke file itu.")
        .arg(QDir::toNativeSeparators(path_), why);
}

bool StationStore::keyExists(const QString& keyPath) const
{
    const auto model = load(path_);
    return model && exists(*model, keyPath);
}

bool StationStore::createKey(const QString& keyPath)
{
    if (keyPath.isEmpty()) return false;
    auto model = load(path_);
    if (!model) return false;
    if (findSection(*model, keyPath)) return true;
    model->push_back(Section {keyPath, {}});
    return save(path_, *model);
}

std::optional<QString> StationStore::read(const QString& keyPath, const QString& name) const
{
    const auto model = load(path_);
    if (!model) return std::nullopt;
    for (const Section& s : *model) {
        if (s.path.isNull() || !same(s.path, keyPath)) continue;
        for (const Entry& e : s.values)
            if (!e.kept && same(e.name, name)) return e.value;
    }
    return std::nullopt;
}

bool StationStore::write(const QString& keyPath, const QString& name, const QString& value)
{
    return write(keyPath, {{name, value}});
}

bool StationStore::write(const QString& keyPath, const std::vector<std::pair<QString, QString>>& values, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    Model read;
    if (const QString why = readProblem(path_, &read); !why.isEmpty())
        return fail(QStringLiteral("file tidak dapat dibaca: %1").arg(why));
    std::optional<Model> model = std::move(read);
    if (!exists(*model, keyPath)) return fail(QStringLiteral("kunci %1 tidak ada").arg(keyPath));
    Section* s = findSection(*model, keyPath);
    if (!s) {  // a key that exists only as the parent of a listed one
        model->push_back(Section {keyPath, {}});
        s = &model->back();
    }
    for (const auto& [name, value] : values) {
        bool found = false;
        for (Entry& e : s->values)
            if (!e.kept && same(e.name, name)) {
                e.value = value;
                found = true;
            }
        if (!found) s->values.push_back(Entry {name, value, std::nullopt});
    }
    QString why;
    if (!save(path_, *model, &why)) return fail(QStringLiteral("file tidak dapat ditulis: %1").arg(why));
    return true;
}

QString DatabaseKeys::keyPath() { return QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Kelvorant\\Database"); }

namespace {

QString readOr(const QString& name, const QString& fallback)
{
    const auto v = StationStore().read(DatabaseKeys::keyPath(), name);
    return v && !v->isEmpty() ? *v : fallback;
}

}  // namespace

QString DatabaseKeys::mainKey() { return readOr(QStringLiteral("MainKey"), QStringLiteral("QUALMPASTEK")); }

QString DatabaseKeys::alternativeKey() { return readOr(QStringLiteral("AltKey"), QStringLiteral("KLOMPERUX")); }
