#include "data/Recordset.h"

#include "data/AppDatabase.h"
#include "data/StoredValue.h"
#include "platform/NumberFormat.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

namespace {

// What a column holds, from its declared type; decides how a written value is converted
// and how Find compares.
enum class Kind { Any, Number, Text, Date, Time, DateTime };

Kind kindOf(const char* decl)
{
    if (!decl || !*decl) return Kind::Any;
    QByteArray t = QByteArray(decl).toUpper();
    const qsizetype paren = t.indexOf('(');
    if (paren >= 0) t.truncate(paren);
    t = t.trimmed();
    if (t == "DATE") return Kind::Date;
    if (t == "DATETIME" || t == "TIMESTAMP") return Kind::DateTime;
    if (t == "TIME") return Kind::Time;
    // The engine's own affinity rules, in its order.
    if (t.contains("INT")) return Kind::Number;
    if (t.contains("CHAR") || t.contains("CLOB") || t.contains("TEXT")) return Kind::Text;
    if (t.contains("BLOB")) return Kind::Any;
    return Kind::Number;  // REAL, FLOAT, DOUBLE, NUMERIC, DECIMAL, ...
}

bool isNullValue(const QVariant& v) { return !v.isValid() || v.isNull(); }

// A number as text, as the windows show a stored number.
QString numberText(double d) { return PlainNumber(d); }

QString valueText(const QVariant& v)
{
    switch (KindOfValue(v)) {
    case ValueKind::Null:
        return QString();
    case ValueKind::Real:
        return numberText(v.toDouble());
    case ValueKind::Blob:
        return QString::fromUtf8(v.toByteArray());
    default:
        return StoredText(v);
    }
}

std::optional<QTime> parseTimeText(const QString& s)
{
    const QString t = s.trimmed();
    for (const char* f : {"HH:mm:ss", "H:mm:ss", "HH:mm", "H:mm"}) {
        const QTime tm = QTime::fromString(t, QLatin1String(f));
        if (tm.isValid()) return tm;
    }
    return std::nullopt;
}

// "date" or "date time", the date in any form ParseDateText reads.
std::optional<QDateTime> parseDateTimeText(const QString& s)
{
    const QStringList parts = s.simplified().split(QLatin1Char(' '));
    if (parts.isEmpty() || parts.size() > 2) return std::nullopt;
    const auto date = ParseDateText(parts.at(0));
    if (!date) return std::nullopt;
    QTime time(0, 0, 0);
    if (parts.size() == 2) {
        const auto t = parseTimeText(parts.at(1));
        if (!t) return std::nullopt;
        time = *t;
    }
    return QDateTime(*date, time);
}

// Keys only need equality: a number's key is its bit pattern, cheap to build.
QString numberKey(double d)
{
    if (d == 0) d = 0;  // -0 and 0 are one key
    quint64 bits;
    std::memcpy(&bits, &d, sizeof bits);
    QString key(5, Qt::Uninitialized);
    key[0] = QLatin1Char('#');
    for (int i = 0; i < 4; ++i) key[i + 1] = QChar(ushort(bits >> (16 * i)));
    return key;
}

QString textKey(const QString& s) { return QLatin1Char('$') + s.toCaseFolded(); }

const QString kNullKey = QStringLiteral("N");

QString quoteIdent(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

const QString kRowidAlias = QStringLiteral("__kv_rowid");

// One value as a result set hands it around: numbers inline, text and blobs as an entry in
// the result set's byte pool.
struct Cell {
    enum Type : quint8 { Null, Int, Real, Text, Blob };
    Type type = Null;
    union {
        qint64 i;
        double d;
        const char* entry;
    };
    Cell() : i(0) { }
};

// A pool entry is its length (one byte, or 0xFF and four bytes) and then its bytes.
constexpr char kEmptyEntry[1] = {0};

QByteArrayView entryBytes(const char* e)
{
    const auto first = static_cast<unsigned char>(e[0]);
    if (first < 0xFF) return QByteArrayView(e + 1, first);
    quint32 n;
    std::memcpy(&n, e + 1, sizeof n);
    return QByteArrayView(e + 1 + sizeof n, n);
}

// Append-only storage for text and blob bytes; blocks never move, so cells can point into them.
class Arena {
public:
    const char* add(const char* p, size_t n)
    {
        if (n == 0) return kEmptyEntry;
        const size_t head = n < 0xFF ? 1 : 1 + sizeof(quint32);
        const size_t need = head + n;
        if (used_ + need > cap_) {
            // Small result sets stay small: blocks grow from 4 KiB up to 256 KiB (the last
            // block's unused room is what a big one keeps spare).
            cap_ = std::max(need, next_);
            next_ = std::min(next_ * 2, kMaxBlock);
            blocks_.emplace_back(new char[cap_]);
            used_ = 0;
        }
        char* dst = blocks_.back().get() + used_;
        if (head == 1) {
            dst[0] = char(n);
        } else {
            dst[0] = char(0xFF);
            const quint32 len = quint32(n);
            std::memcpy(dst + 1, &len, sizeof len);
        }
        std::memcpy(dst + head, p, n);
        used_ += need;
        return dst;
    }

private:
    static constexpr size_t kMinBlock = size_t(1) << 12;
    static constexpr size_t kMaxBlock = size_t(1) << 18;
    size_t next_ = kMinBlock;
    std::vector<std::unique_ptr<char[]>> blocks_;
    size_t used_ = 0;
    size_t cap_ = 0;
};

// The prepared statements of one result set's writes. A save adds many rows through one
// result set, and preparing a statement costs more than running it.
class StatementCache {
public:
    StatementCache() = default;
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;
    ~StatementCache() { clear(); }

    sqlite3_stmt* get(const Connection& conn, const QString& sql)
    {
        // After a reopen the connection finalized these with its old handle.
        if (conn_ == &conn && generation_ != conn.generation()) map_.clear();
        if (conn_ != &conn) clear();
        conn_ = &conn;
        generation_ = conn.generation();
        if (sqlite3_stmt* st = map_.value(sql)) return st;
        // An edit writes only the columns it set, so the column sets can be many.
        if (map_.size() >= kMax) clear();
        sqlite3_stmt* st = conn.prepare(sql);
        map_.insert(sql, st);
        return st;
    }
    // The connection must still be alive (the result set lets go of it only after this).
    void clear()
    {
        if (conn_ && conn_->generation() == generation_)
            for (sqlite3_stmt* st : std::as_const(map_)) sqlite3_finalize(st);
        map_.clear();
        conn_ = nullptr;
    }

private:
    static constexpr qsizetype kMax = 16;
    QHash<QString, sqlite3_stmt*> map_;
    const Connection* conn_ = nullptr;
    quint64 generation_ = 0;
};

// Steps a cached statement to its end and leaves it reset (holding no lock) on every path.
class CachedRun {
public:
    CachedRun(sqlite3* db, sqlite3_stmt* st, const QVariantList& params) : db_(db), st_(st)
    {
        sqlite3_reset(st_);
        Connection::bindAll(st_, params, db_);
    }
    ~CachedRun() { sqlite3_reset(st_); }
    CachedRun(const CachedRun&) = delete;
    CachedRun& operator=(const CachedRun&) = delete;
    bool step()
    {
        const int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        const QString msg = QString::fromUtf8(sqlite3_errmsg(db_));
        const int code = sqlite3_extended_errcode(db_);
        sqlite3_reset(st_);
        throw DbError(msg, code);
    }
    sqlite3_stmt* get() const { return st_; }

private:
    sqlite3* db_;
    sqlite3_stmt* st_;
};

// While a query is read: the code of each distinct text of a column, found by the text's
// hash and compared through the text itself (code n is texts[n - 1]).
class CodeTable {
public:
    // Eight bytes at a time: the texts are short and many, the hash only spreads them.
    static quint32 hashOf(QByteArrayView bytes)
    {
        const char* p = bytes.data();
        size_t n = size_t(bytes.size());
        quint64 h = 0x9E3779B97F4A7C15ULL ^ n;
        const auto mix = [&h](quint64 word) {
            h = (h ^ word) * 0xBF58476D1CE4E5B9ULL;
            h ^= h >> 29;
        };
        for (; n >= 8; n -= 8, p += 8) {
            quint64 word;
            std::memcpy(&word, p, sizeof word);
            mix(word);
        }
        if (n > 0) {
            quint64 word = 0;
            std::memcpy(&word, p, n);
            mix(word);
        }
        return quint32(h ^ (h >> 32));
    }
    // The text's code, or 0.
    quint32 find(QByteArrayView bytes, quint32 h, const std::vector<const char*>& texts) const
    {
        if (slots_.empty()) return 0;
        const size_t mask = slots_.size() - 1;
        for (size_t i = h & mask;; i = (i + 1) & mask) {
            const quint32 code = slots_[i];
            if (code == 0) return 0;
            if (entryBytes(texts[code - 1]) == bytes) return code;
        }
    }
    // The code of texts.back(), whose hash is h.
    void add(quint32 h, const std::vector<const char*>& texts)
    {
        if (texts.size() * 2 > slots_.size()) {
            slots_.assign(std::max<size_t>(64, slots_.size() * 2), 0);
            for (size_t code = 1; code < texts.size(); ++code)
                place(hashOf(entryBytes(texts[code - 1])), quint32(code));
        }
        place(h, quint32(texts.size()));
    }
    void clear() { std::vector<quint32>().swap(slots_); }

private:
    void place(quint32 h, quint32 code)
    {
        const size_t mask = slots_.size() - 1;
        size_t i = h & mask;
        while (slots_[i] != 0) i = (i + 1) & mask;
        slots_[i] = code;
    }
    std::vector<quint32> slots_;  // a code, 0 for none
};

// One column of a snapshot, held as compactly as its values allow, each cell read back
// exactly as it was stored (its kind included):
//  - integers, and REAL values that are whole and within 32 bits (prices in rupiah,
//    quantities, flags), in cells of 1, 2, 4 or 8 bytes: the narrowest that holds every
//    value; the width's smallest number stands for NULL (an integer column holding the
//    smallest 64-bit integer mixes kinds instead);
//  - other REAL values as 8-byte doubles, NULL as a NaN the engine never returns;
//  - texts that repeat (a unit, a group, a status, an account, blank) as 1- or 2-byte
//    codes into the column's own list of its distinct texts, 0 for NULL; texts that do not
//    repeat enough for that to pay (codes, names) as 8-byte pointers to their pool entries;
//  - a column that mixes kinds (or holds a value its kind's cells cannot) as 8 bytes and
//    a kind byte per cell. A column of NULLs alone holds nothing.
// A column starts as narrow as its first value allows and is widened, as a whole, when a
// later value needs it. A big table's screen keeps every row of it, so its cells must cost
// no more than a plain struct of its columns would.
class Column {
public:
    size_t size() const { return count_; }

    Cell get(size_t r) const
    {
        Cell x;
        switch (rep_) {
        case Rep::Empty:
            break;
        case Rep::Real: {
            const quint64 s = loadUnsigned(cells_.data(), 8, r);
            if (s != kNullReal) {
                x.type = Cell::Real;
                std::memcpy(&x.d, &s, sizeof s);
            }
            break;
        }
        case Rep::Int:
        case Rep::Whole: {
            const qint64 v = loadSigned(cells_.data(), width_, r);
            if (v != smallest(width_)) {
                if (rep_ == Rep::Int) {
                    x.type = Cell::Int;
                    x.i = v;
                } else {
                    x.type = Cell::Real;
                    x.d = double(v);
                }
            }
            break;
        }
        case Rep::Text: {
            const quint64 s = loadUnsigned(cells_.data(), 8, r);
            if (s) {
                x.type = Cell::Text;
                x.entry = reinterpret_cast<const char*>(quintptr(s));
            }
            break;
        }
        case Rep::Coded: {
            const quint64 code = loadUnsigned(cells_.data(), width_, r);
            if (code) {
                x.type = Cell::Text;
                x.entry = texts_[size_t(code - 1)];
            }
            break;
        }
        case Rep::Mixed: {
            x.type = Cell::Type(types_[r]);
            const quint64 s = loadUnsigned(cells_.data(), 8, r);
            if (x.type == Cell::Text || x.type == Cell::Blob)
                x.entry = reinterpret_cast<const char*>(quintptr(s));
            else if (x.type != Cell::Null)
                std::memcpy(&x.i, &s, sizeof s);
            break;
        }
        }
        return x;
    }

    void push(const Cell& x)
    {
        ++count_;
        // cells_ may be longer than the cells (room for the next ones, zeroed).
        const size_t need = count_ * width_;
        if (cells_.size() < need) cells_.resize(std::max(need, cells_.size() * 2));
        if (rep_ == Rep::Mixed) types_.push_back(Cell::Null);
        set(count_ - 1, x);  // the new cell's zero bytes read as a value of the column's kind, or NULL
    }

    void set(size_t r, const Cell& x)
    {
        // The cell fits as the column holds its cells now: the common case, stored at once.
        switch (rep_) {
        case Rep::Real:
            if (x.type == Cell::Real && bitsOf(x.d) != kNullReal) return storeUnsigned(r, bitsOf(x.d));
            break;
        case Rep::Whole:
            if (x.type == Cell::Real)
                if (const auto v = wholeOf(x.d); v && fits(*v)) return storeUnsigned(r, quint64(*v));
            break;
        case Rep::Int:
            if (x.type == Cell::Int && fits(x.i)) return storeUnsigned(r, quint64(x.i));
            break;
        case Rep::Text:
            if (x.type == Cell::Text) return storeUnsigned(r, quint64(quintptr(x.entry)));
            break;
        case Rep::Empty:
        case Rep::Coded:
        case Rep::Mixed:
            break;
        }
        if (x.type == Cell::Null || rep_ == Rep::Mixed) {
            put(r, x);
            return;
        }
        if (rep_ == Rep::Coded && x.type == Cell::Text) {
            const quint64 code = codeOf(x.entry);
            const int width = code <= 0xFF ? 1 : code <= 0xFFFF ? 2 : 0;
            if (width == 0) {
                change(Rep::Text, 8);
            } else {
                if (width > width_) widen(width);
                storeUnsigned(r, code);
                return;
            }
        }
        const auto [rep, width] = layoutFor(x);
        if (rep != rep_)
            change(rep, width);
        else if (width > width_)
            widen(width);
        put(r, x);
    }

    // While the rows are read, whether the column looks up each text among its own.
    bool coding() const { return rep_ == Rep::Coded && !settled_; }
    // The pool entry already holding these bytes, while the rows are read; null if none.
    const char* known(QByteArrayView bytes)
    {
        if (rep_ != Rep::Coded || settled_) return nullptr;
        const quint32 code = codes_.find(bytes, CodeTable::hashOf(bytes), texts_);
        if (code == 0) return nullptr;
        lastCode_ = code;  // the cell about to be set
        return texts_[code - 1];
    }

    // After the rows are read: the cheaper way to hold the texts (whether a column's texts
    // repeat enough shows only over the whole read: names repeat more as a table grows), and
    // no room kept for rows that will not come.
    void shrink()
    {
        if (rep_ == Rep::Coded && !codesPay()) change(Rep::Text, 8);
        codes_.clear();
        settled_ = true;  // later texts are appended to the list, not looked up
        cells_.resize(count_ * width_);
        cells_.shrink_to_fit();
        types_.shrink_to_fit();
        texts_.shrink_to_fit();
    }

private:
    enum class Rep : quint8 { Empty, Real, Int, Whole, Text, Coded, Mixed };
    static constexpr quint64 kNullReal = 0x7FF4B1A500000001ULL;  // a NaN the engine never returns

    static qint64 smallest(int width)
    {
        switch (width) {
        case 1:
            return std::numeric_limits<qint8>::min();
        case 2:
            return std::numeric_limits<qint16>::min();
        case 4:
            return std::numeric_limits<qint32>::min();
        default:
            return std::numeric_limits<qint64>::min();
        }
    }
    bool fits(qint64 v) const { return v > smallest(width_) && (width_ == 8 || v < -smallest(width_)); }
    // The narrowest width holding v beside its NULL, or 0 when none does.
    static int widthOf(qint64 v)
    {
        for (int w : {1, 2, 4, 8})
            if (v > smallest(w) && (w == 8 || v < -smallest(w))) return w;
        return 0;
    }
    // The whole number a double holds exactly (not -0, within 32 bits), if it does.
    static std::optional<qint64> wholeOf(double d)
    {
        if (!(d > -2147483648.0 && d < 2147483648.0)) return std::nullopt;
        const auto v = qint64(d);
        if (double(v) != d || (v == 0 && std::signbit(d))) return std::nullopt;
        return v;
    }
    static quint64 bitsOf(double d)
    {
        quint64 b;
        std::memcpy(&b, &d, sizeof b);
        return b;
    }
    static quint64 loadUnsigned(const unsigned char* cells, int width, size_t r)
    {
        const unsigned char* p = cells + r * size_t(width);
        switch (width) {
        case 1:
            return *p;
        case 2: {
            quint16 v;
            std::memcpy(&v, p, sizeof v);
            return v;
        }
        case 4: {
            quint32 v;
            std::memcpy(&v, p, sizeof v);
            return v;
        }
        default: {
            quint64 v;
            std::memcpy(&v, p, sizeof v);
            return v;
        }
        }
    }
    static qint64 loadSigned(const unsigned char* cells, int width, size_t r)
    {
        const quint64 u = loadUnsigned(cells, width, r);
        switch (width) {
        case 1:
            return qint8(u);
        case 2:
            return qint16(u);
        case 4:
            return qint32(u);
        default:
            return qint64(u);
        }
    }
    void storeUnsigned(size_t r, quint64 v)
    {
        unsigned char* p = cells_.data() + r * size_t(width_);
        switch (width_) {
        case 1:
            *p = quint8(v);
            break;
        case 2: {
            const auto n = quint16(v);
            std::memcpy(p, &n, sizeof n);
            break;
        }
        case 4: {
            const auto n = quint32(v);
            std::memcpy(p, &n, sizeof n);
            break;
        }
        default:
            std::memcpy(p, &v, sizeof v);
            break;
        }
    }

    // The text's code in the column's list, added when it is not there yet.
    quint64 codeOf(const char* entry)
    {
        if (settled_) {
            texts_.push_back(entry);
            return texts_.size();
        }
        if (lastCode_ && texts_[lastCode_ - 1] == entry) return lastCode_;
        const QByteArrayView bytes = entryBytes(entry);
        const quint32 h = CodeTable::hashOf(bytes);
        if (const quint32 code = codes_.find(bytes, h, texts_)) return code;
        texts_.push_back(entry);
        codes_.add(h, texts_);
        return texts_.size();
    }
    bool codesPay() const { return texts_.size() * sizeof(char*) + count_ * size_t(width_) < count_ * 8; }

    // The representation and width that hold the column's cells and x (not NULL) too.
    std::pair<Rep, int> layoutFor(const Cell& x) const
    {
        const bool real = x.type == Cell::Real && bitsOf(x.d) != kNullReal;
        const int intWidth = x.type == Cell::Int ? widthOf(x.i) : 0;
        std::optional<qint64> whole;
        if (real) whole = wholeOf(x.d);
        switch (rep_) {
        case Rep::Empty:
            if (whole) return {Rep::Whole, widthOf(*whole)};
            if (real) return {Rep::Real, 8};
            if (intWidth) return {Rep::Int, intWidth};
            if (x.type == Cell::Text) return {Rep::Coded, 1};
            break;
        case Rep::Real:
            if (real) return {rep_, width_};
            break;
        case Rep::Whole:
            if (whole) return {rep_, std::max(int(width_), widthOf(*whole))};
            if (real) return {Rep::Real, 8};
            break;
        case Rep::Int:
            if (intWidth) return {rep_, std::max(int(width_), intWidth)};
            break;
        case Rep::Text:
        case Rep::Coded:  // a text's code is chosen in set()
            if (x.type == Cell::Text) return {rep_, width_};
            break;
        case Rep::Mixed:
            break;
        }
        return {Rep::Mixed, 8};
    }

    // Stores x in row r; the column's representation holds it.
    void put(size_t r, const Cell& x)
    {
        switch (rep_) {
        case Rep::Empty:
            break;
        case Rep::Real:
            storeUnsigned(r, x.type == Cell::Null ? kNullReal : bitsOf(x.d));
            break;
        case Rep::Int:
            storeUnsigned(r, quint64(x.type == Cell::Null ? smallest(width_) : x.i));
            break;
        case Rep::Whole:
            storeUnsigned(r, quint64(x.type == Cell::Null ? smallest(width_) : *wholeOf(x.d)));
            break;
        case Rep::Text:
            storeUnsigned(r, x.type == Cell::Null ? 0 : quint64(quintptr(x.entry)));
            break;
        case Rep::Coded:
            storeUnsigned(r, x.type == Cell::Null ? 0 : codeOf(x.entry));
            break;
        case Rep::Mixed:
            types_[r] = x.type;
            if (x.type == Cell::Text || x.type == Cell::Blob)
                storeUnsigned(r, quint64(quintptr(x.entry)));
            else
                std::memcpy(cells_.data() + r * 8, &x.i, sizeof x.i);
            break;
        }
    }

    // The same representation in wider cells.
    void widen(int width)
    {
        const std::vector<unsigned char> old = std::move(cells_);
        const int from = width_;
        width_ = quint8(width);
        cells_.assign(count_ * size_t(width_), 0);
        for (size_t r = 0; r < count_; ++r) {
            if (rep_ == Rep::Coded) {
                storeUnsigned(r, loadUnsigned(old.data(), from, r));
            } else {
                const qint64 v = loadSigned(old.data(), from, r);
                storeUnsigned(r, quint64(v == smallest(from) ? smallest(width_) : v));
            }
        }
    }

    // Every cell so far held another way.
    void change(Rep rep, int width)
    {
        std::vector<Cell> cells(count_);
        for (size_t r = 0; r < count_; ++r) cells[r] = get(r);
        rep_ = rep;
        width_ = quint8(width);
        cells_.assign(count_ * size_t(width_), 0);
        types_.clear();
        if (rep_ == Rep::Mixed) types_.assign(count_, Cell::Null);
        texts_.clear();
        codes_.clear();
        lastCode_ = 0;
        for (size_t r = 0; r < count_; ++r) put(r, cells[r]);
    }

    Rep rep_ = Rep::Empty;
    quint8 width_ = 0;  // bytes a cell
    bool settled_ = false;  // the rows are read
    size_t count_ = 0;
    std::vector<unsigned char> cells_;  // row by row, width_ bytes each
    std::vector<quint8> types_;  // Mixed only
    std::vector<const char*> texts_;  // Coded: the entry of code n at n - 1
    CodeTable codes_;  // Coded, while the rows are read
    quint32 lastCode_ = 0;  // the code known() found last
};

// Per column, built on the first Find: the live rows of each key, sorted. A key is not
// kept: its group is known by the key's hash and compared through the key of the group's
// first row, so the index of a big table costs some twenty bytes a row.
class FindIndex {
public:
    // keyOf(row) is the key of that row's cell.
    using KeyOf = std::function<QString(int)>;

    // The first row from `from` on whose key is `key`, or -1.
    int first(const QString& key, int from, const KeyOf& keyOf) const
    {
        const qsizetype at = find(key, hashOf(key), keyOf);
        if (at < 0) return -1;
        const Group& g = groups_[slots_[size_t(at)] - 1];
        if (g.more < 0) return g.first >= from ? g.first : -1;
        const std::vector<int>& rows = lists_[size_t(g.more)];
        const auto it = std::lower_bound(rows.begin(), rows.end(), from);
        return it == rows.end() ? -1 : *it;
    }

    void insert(const QString& key, int row, const KeyOf& keyOf)
    {
        const quint32 h = hashOf(key);
        const qsizetype at = find(key, h, keyOf);
        if (at >= 0) {
            Group& g = groups_[slots_[size_t(at)] - 1];
            if (g.more < 0) {
                if (g.first == row) return;
                g.more = int(lists_.size());
                lists_.push_back({std::min(g.first, row), std::max(g.first, row)});
            } else {
                std::vector<int>& rows = lists_[size_t(g.more)];
                if (rows.back() < row) {
                    rows.push_back(row);
                } else {
                    const auto it = std::lower_bound(rows.begin(), rows.end(), row);
                    if (*it != row) rows.insert(it, row);
                }
            }
            g.first = g.more < 0 ? g.first : lists_[size_t(g.more)].front();
            return;
        }
        if ((used_ + 1) * 2 > slots_.size()) rehash();
        const size_t mask = slots_.size() - 1;
        size_t i = h & mask;
        while (slots_[i] != kEmpty && slots_[i] != kGone) i = (i + 1) & mask;
        if (slots_[i] == kEmpty) ++used_;
        groups_.push_back({h, row, -1});
        slots_[i] = quint32(groups_.size());
    }

    void remove(const QString& key, int row, const KeyOf& keyOf)
    {
        const qsizetype at = find(key, hashOf(key), keyOf);
        if (at < 0) return;
        Group& g = groups_[slots_[size_t(at)] - 1];
        if (g.more < 0) {
            if (g.first == row) slots_[size_t(at)] = kGone;
            return;
        }
        std::vector<int>& rows = lists_[size_t(g.more)];
        const auto it = std::lower_bound(rows.begin(), rows.end(), row);
        if (it != rows.end() && *it == row) rows.erase(it);
        if (rows.empty()) {
            std::vector<int>().swap(rows);
            slots_[size_t(at)] = kGone;
        } else {
            g.first = rows.front();
        }
    }

    // Once built: no room kept for keys that will not come.
    void trim()
    {
        groups_.shrink_to_fit();
        lists_.shrink_to_fit();
        for (std::vector<int>& rows : lists_) rows.shrink_to_fit();
    }

private:
    struct Group {
        quint32 hash;
        int first;  // the smallest row
        int more;  // -1: `first` is the only row; otherwise every row, in lists_[more]
    };
    static constexpr quint32 kEmpty = 0;
    static constexpr quint32 kGone = 0xFFFFFFFF;

    static quint32 hashOf(const QString& key) { return quint32(qHash(key, 0)); }

    // The slot of the key's group, or -1.
    qsizetype find(const QString& key, quint32 h, const KeyOf& keyOf) const
    {
        if (slots_.empty()) return -1;
        const size_t mask = slots_.size() - 1;
        for (size_t i = h & mask;; i = (i + 1) & mask) {
            const quint32 s = slots_[i];
            if (s == kEmpty) return -1;
            if (s != kGone) {
                const Group& g = groups_[s - 1];
                if (g.hash == h && keyOf(g.first) == key) return qsizetype(i);
            }
        }
    }

    // Twice the room, the groups of removed keys and their slots dropped.
    void rehash()
    {
        std::vector<Group> live;
        std::vector<std::vector<int>> lists;
        for (quint32 s : slots_) {
            if (s == kEmpty || s == kGone) continue;
            Group g = groups_[s - 1];
            if (g.more >= 0) {
                lists.push_back(std::move(lists_[size_t(g.more)]));
                g.more = int(lists.size()) - 1;
            }
            live.push_back(g);
        }
        // At most 3/8 full after a rehash (half full starts the next): a run of edits that
        // remove and add keys cannot rehash at every other add.
        size_t size = 16;
        while (size * 3 < (live.size() + 1) * 8) size *= 2;
        slots_.assign(size, kEmpty);
        for (size_t k = 0; k < live.size(); ++k) {
            size_t i = live[k].hash & (size - 1);
            while (slots_[i] != kEmpty) i = (i + 1) & (size - 1);
            slots_[i] = quint32(k + 1);
        }
        groups_ = std::move(live);
        lists_ = std::move(lists);
        used_ = groups_.size();
    }

    std::vector<quint32> slots_;  // a group's number + 1, kEmpty or kGone
    std::vector<Group> groups_;
    std::vector<std::vector<int>> lists_;
    size_t used_ = 0;  // slots not empty
};

// While a query is read: the texts a column repeats (a status, a unit, an account) are kept
// once. A few recent texts are remembered by their hash; a column whose texts do not
// repeat (codes, names) soon stops looking.
class TextReuse {
public:
    const char* entry(Arena& arena, const char* p, size_t n)
    {
        if (n == 0) return kEmptyEntry;
        if (!looking_) return arena.add(p, n);
        const QByteArrayView bytes(p, qsizetype(n));
        const size_t slot = qHash(bytes, 0) % kSlots;
        const char*& known = recent_[slot];
        ++tries_;
        if (known && entryBytes(known) == bytes) {
            ++hits_;
            return known;
        }
        known = arena.add(p, n);
        // After a fair sample, a column that hit less than one time in ten stops looking.
        if (tries_ == kSample && hits_ * 10 < tries_) looking_ = false;
        return known;
    }

private:
    static constexpr size_t kSlots = 64;
    static constexpr int kSample = 512;
    std::array<const char*, kSlots> recent_ {};
    int tries_ = 0;
    int hits_ = 0;
    bool looking_ = true;
};

// The rows of a snapshot. Cursors opened on one snapshot share them until one of them
// writes; the writer then takes its own copy (the cell bytes stay shared: the arena only grows).
struct SnapshotRows {
    std::vector<Column> columns;
    std::shared_ptr<Arena> arena = std::make_shared<Arena>();
    Column rowids;  // integers, narrow like any column's

    qint64 rowid(size_t r) const { return rowids.get(r).i; }
    void pushRowid(qint64 id)
    {
        Cell x;
        x.type = Cell::Int;
        x.i = id;
        rowids.push(x);
    }
    std::vector<char> deleted;
    std::vector<std::unique_ptr<FindIndex>> indexes;
};

}  // namespace

struct Recordset::Impl {
    enum class Mode { None, Edit, Add };

    ConnectionPtr conn;
    StatementCache statements;  // finalized before conn lets go of the connection
    bool open = false;
    QString table;  // non-empty: rows are written back by rowid
    QStringList names;
    std::vector<Kind> kinds;
    QHash<QString, int> byName;  // case-folded name -> column
    int ncols = 0;

    // Row r, column c is rows->columns[c].get(r).
    std::shared_ptr<SnapshotRows> rows = std::make_shared<SnapshotRows>();
    int live = 0;
    int deletedCount = 0;
    int pos = -1;  // -1 BOF, rowCount() EOF

    Mode mode = Mode::None;
    int posBeforeAdd = -1;
    std::vector<QVariant> pending;
    std::vector<char> pendingSet;

    int rowCount() const { return int(rows->deleted.size()); }
    Cell cell(int r, int c) const { return rows->columns[size_t(c)].get(size_t(r)); }

    static QVariant value(const Cell& x)
    {
        switch (x.type) {
        case Cell::Int:
            return QVariant(qlonglong(x.i));
        case Cell::Real:
            return QVariant(x.d);
        case Cell::Text:
            return QVariant(QString::fromUtf8(entryBytes(x.entry)));
        case Cell::Blob:
            return QVariant(entryBytes(x.entry).toByteArray());
        case Cell::Null:
            break;
        }
        return QVariant();
    }
    Cell makeCell(const QVariant& v)
    {
        Cell x;
        const ValueKind kind = KindOfValue(v);
        switch (kind) {
        case ValueKind::Null:
            return x;
        case ValueKind::Bool:
        case ValueKind::Integer:
            x.type = Cell::Int;
            x.i = v.toLongLong();
            return x;
        case ValueKind::Real:
            x.type = Cell::Real;
            x.d = v.toDouble();
            return x;
        default: {
            const bool blob = kind == ValueKind::Blob;
            const QByteArray bytes = blob ? v.toByteArray() : valueText(v).toUtf8();
            x.type = blob ? Cell::Blob : Cell::Text;
            x.entry = rows->arena->add(bytes.constData(), size_t(bytes.size()));
            return x;
        }
        }
    }
    bool onLiveRow() const { return pos >= 0 && pos < rowCount() && !rows->deleted[size_t(pos)]; }

    void requireOpen() const
    {
        if (!open) throw DbError(QStringLiteral("Recordset tidak terbuka"));
    }
    void requireWritable() const
    {
        requireOpen();
        if (table.isEmpty()) throw DbError(QStringLiteral("Recordset ini hanya dapat dibaca"));
    }
    void requireLiveRow() const
    {
        requireOpen();
        if (pos < 0 || pos >= rowCount())
            throw DbError(QStringLiteral("BOF atau EOF bernilai True, atau baris aktif telah dihapus"));
        if (rows->deleted[size_t(pos)]) throw DbError(QStringLiteral("Baris aktif telah dihapus"));
    }
    int column(const QString& name) const
    {
        requireOpen();
        const auto it = byName.constFind(name.toCaseFolded());
        if (it == byName.constEnd()) throw DbError(QStringLiteral("Kolom '%1' tidak ada dalam recordset").arg(name));
        return it.value();
    }

    int nextLive(int from) const
    {
        for (int r = std::max(from, 0); r < rowCount(); ++r)
            if (!rows->deleted[size_t(r)]) return r;
        return rowCount();
    }
    int prevLive(int from) const
    {
        for (int r = std::min(from, rowCount() - 1); r >= 0; --r)
            if (!rows->deleted[size_t(r)]) return r;
        return -1;
    }

    void reset()
    {
        statements.clear();
        conn.reset();
        open = false;
        table.clear();
        names.clear();
        kinds.clear();
        byName.clear();
        ncols = 0;
        rows = std::make_shared<SnapshotRows>();
        live = deletedCount = 0;
        pos = -1;
        clearPending();
    }
    // Before a write: a snapshot shared with another cursor is copied first.
    void detach()
    {
        if (rows.use_count() <= 1) return;
        auto own = std::make_shared<SnapshotRows>();
        own->columns = rows->columns;
        own->arena = rows->arena;
        own->rowids = rows->rowids;
        own->deleted = rows->deleted;
        for (const auto& idx : rows->indexes)
            own->indexes.emplace_back(idx ? std::make_unique<FindIndex>(*idx) : nullptr);
        rows = std::move(own);
    }
    void clearPending()
    {
        mode = Mode::None;
        pending.clear();
        pendingSet.clear();
    }
    void startPending(Mode m)
    {
        mode = m;
        pending.assign(size_t(ncols), QVariant());
        pendingSet.assign(size_t(ncols), 0);
    }

    // Find keys.
    QString cellKey(int c, const Cell& x) const
    {
        switch (x.type) {
        case Cell::Null:
            return kNullKey;
        case Cell::Int:
            return numberKey(double(x.i));
        case Cell::Real:
            return numberKey(x.d);
        case Cell::Text:
        case Cell::Blob:
            break;
        }
        const QString s = QString::fromUtf8(entryBytes(x.entry));
        if (kinds[size_t(c)] == Kind::Number) {
            if (const auto n = ParseNumber(s)) return numberKey(*n);
        }
        return textKey(s);
    }
    QStringList valueKeys(int c, const QVariant& v) const
    {
        switch (KindOfValue(v)) {
        case ValueKind::Null:
            return {kNullKey};
        case ValueKind::Bool:
            return {numberKey(v.toBool() ? 1 : 0)};
        case ValueKind::Integer:
        case ValueKind::Real:
            return {numberKey(v.toDouble()), textKey(valueText(v))};
        case ValueKind::Date:
        case ValueKind::Time:
        case ValueKind::DateTime:
            return {textKey(valueText(v))};
        case ValueKind::Blob:
        case ValueKind::Text:
            break;
        }
        const QString s = valueText(v);
        QStringList keys {textKey(s)};
        switch (kinds[size_t(c)]) {
        case Kind::Number:
        case Kind::Any:
            if (const auto n = ParseNumber(s)) keys << numberKey(*n);
            break;
        case Kind::Date:
            if (const auto d = ParseDateText(s)) keys << textKey(d->toString(kStoredDateFormat));
            break;
        case Kind::Time:
            if (const auto tm = parseTimeText(s)) keys << textKey(tm->toString(kStoredTimeFormat));
            break;
        case Kind::DateTime:
            if (const auto dt = parseDateTimeText(s)) keys << textKey(dt->toString(kStoredDateTimeFormat));
            break;
        case Kind::Text:
            break;
        }
        return keys;
    }
    FindIndex::KeyOf keyOf(int c) const
    {
        return [this, c](int r) { return cellKey(c, cell(r, c)); };
    }
    const FindIndex& index(int c)
    {
        auto& slot = rows->indexes[size_t(c)];
        if (!slot) {
            slot = std::make_unique<FindIndex>();
            const FindIndex::KeyOf key = keyOf(c);
            for (int r = 0; r < rowCount(); ++r)
                if (!rows->deleted[size_t(r)]) slot->insert(key(r), r, key);
            slot->trim();
        }
        return *slot;
    }
    void indexInsert(int c, const QString& key, int r) { rows->indexes[size_t(c)]->insert(key, r, keyOf(c)); }
    void indexRemove(int c, const QString& key, int r) { rows->indexes[size_t(c)]->remove(key, r, keyOf(c)); }
    // Replaces the cells of row r, keeping the built indexes in step. `fresh` rows are
    // not in any index yet.
    void storeRow(int r, std::vector<QVariant>&& values, bool fresh)
    {
        for (int c = 0; c < ncols; ++c) {
            const Cell slot = cell(r, c);
            const Cell stored = makeCell(values[size_t(c)]);
            if (rows->indexes[size_t(c)]) {
                const QString newKey = cellKey(c, stored);
                if (fresh) {
                    indexInsert(c, newKey, r);
                } else {
                    const QString oldKey = cellKey(c, slot);
                    if (oldKey != newKey) {
                        indexRemove(c, oldKey, r);
                        indexInsert(c, newKey, r);
                    }
                }
            }
            rows->columns[size_t(c)].set(size_t(r), stored);
        }
    }

    // The row as the database holds it now (defaults, conversions, triggers); falls back
    // to the written values when it cannot be read back.
    std::vector<QVariant> readBack(qint64 rowid, std::vector<QVariant> written)
    {
        const QString sql = QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(quoteIdent(table));
        CachedRun s(conn->handle(), statements.get(*conn, sql), {rowid});
        if (s.step() && sqlite3_column_count(s.get()) == ncols) {
            for (int c = 0; c < ncols; ++c) written[size_t(c)] = Connection::columnValue(s.get(), c);
        }
        return written;
    }

    // Runs a write through the statement cache; returns the rows it changed.
    int write(const QString& sql, const QVariantList& params)
    {
        sqlite3* db = conn->handle();
        CachedRun s(db, statements.get(*conn, sql), params);
        const auto before = sqlite3_total_changes(db);
        while (s.step()) { }
        // sqlite3_changes keeps the count of the last write; a statement that changed
        // nothing must not report that older count.
        return sqlite3_total_changes(db) == before ? 0 : sqlite3_changes(db);
    }

    // Optimistic: the condition that row r still holds every value of the snapshot, its
    // parameters appended to params. Text compares exactly: a change of letter case by
    // another station is a change.
    QString unchangedSince(int r, QVariantList& params) const
    {
        QString where = QStringLiteral("rowid = ?");
        params << rows->rowid(size_t(r));
        for (int c = 0; c < ncols; ++c) {
            where += QStringLiteral(" AND ") + quoteIdent(names.at(c)) + QStringLiteral(" IS ? COLLATE BINARY");
            params << value(cell(r, c));
        }
        return where;
    }
    // A write of row r that changed nothing: the row was changed or deleted since the snapshot.
    [[noreturn]] void refuseChanged(int r)
    {
        const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE rowid = ?").arg(quoteIdent(table));
        CachedRun s(conn->handle(), statements.get(*conn, sql), {rows->rowid(size_t(r))});
        if (s.step()) throw DbError(QStringLiteral("Baris telah diubah oleh pengguna lain"));
        throw DbError(QStringLiteral("Baris telah dihapus oleh pengguna lain"));
    }

    QVariant convert(int c, const QVariant& v) const;
    void update();
};

QVariant Recordset::Impl::convert(int c, const QVariant& v) const
{
    const ValueKind kind = KindOfValue(v);
    if (kind == ValueKind::Null) return QVariant();
    const int t = v.typeId();
    const bool isString = t == QMetaType::QString || kind == ValueKind::Blob;
    const bool isDateOrTime = kind == ValueKind::Date || kind == ValueKind::Time || kind == ValueKind::DateTime;
    const QString name = names.at(c);
    auto refuse = [&](const QString& what) -> DbError {
        return DbError(QStringLiteral("Nilai '%1' bukan %2 (kolom %3)").arg(valueText(v), what, name));
    };

    switch (kinds[size_t(c)]) {
    case Kind::Number: {
        if (kind == ValueKind::Bool) return QVariant(qlonglong(v.toBool() ? 1 : 0));
        if (kind == ValueKind::Integer) return QVariant(v.toLongLong());
        if (kind == ValueKind::Real) return QVariant(v.toDouble());
        const QString s = valueText(v);
        if (!isString && t != QMetaType::QChar) throw refuse(QStringLiteral("angka"));
        if (s.trimmed().isEmpty()) return QVariant();
        if (const auto n = ParseNumber(s)) return QVariant(*n);
        throw refuse(QStringLiteral("angka"));
    }
    case Kind::Date: {
        if (kind == ValueKind::Date)
            return v.toDate().isValid() ? QVariant(v.toDate().toString(kStoredDateFormat)) : QVariant();
        if (kind == ValueKind::DateTime)
            return v.toDateTime().isValid() ? QVariant(v.toDateTime().date().toString(kStoredDateFormat)) : QVariant();
        if (!isString) throw refuse(QStringLiteral("tanggal"));
        const QString s = valueText(v);
        if (s.trimmed().isEmpty()) return QVariant();
        if (const auto d = ParseDateText(s.trimmed())) return QVariant(d->toString(kStoredDateFormat));
        throw refuse(QStringLiteral("tanggal"));
    }
    case Kind::Time: {
        if (kind == ValueKind::Time)
            return v.toTime().isValid() ? QVariant(v.toTime().toString(kStoredTimeFormat)) : QVariant();
        if (kind == ValueKind::DateTime)
            return v.toDateTime().isValid() ? QVariant(v.toDateTime().time().toString(kStoredTimeFormat)) : QVariant();
        if (!isString) throw refuse(QStringLiteral("jam"));
        const QString s = valueText(v);
        if (s.trimmed().isEmpty()) return QVariant();
        if (const auto tm = parseTimeText(s)) return QVariant(tm->toString(kStoredTimeFormat));
        throw refuse(QStringLiteral("jam"));
    }
    case Kind::DateTime: {
        if (kind == ValueKind::DateTime)
            return v.toDateTime().isValid() ? QVariant(v.toDateTime().toString(kStoredDateTimeFormat)) : QVariant();
        if (kind == ValueKind::Date)
            return v.toDate().isValid() ? QVariant(QDateTime(v.toDate(), QTime(0, 0)).toString(kStoredDateTimeFormat))
                                        : QVariant();
        if (!isString) throw refuse(QStringLiteral("tanggal dan jam"));
        const QString s = valueText(v);
        if (s.trimmed().isEmpty()) return QVariant();
        if (const auto dt = parseDateTimeText(s)) return QVariant(dt->toString(kStoredDateTimeFormat));
        throw refuse(QStringLiteral("tanggal dan jam"));
    }
    case Kind::Text:
        if (t == QMetaType::QString) return v;
        return QVariant(valueText(v));
    case Kind::Any:
        if (isDateOrTime) return QVariant(valueText(v));
        return v;
    }
    return v;
}

void Recordset::Impl::update()
{
    if (mode == Mode::None) return;
    detach();
    if (mode == Mode::Edit) {
        requireLiveRow();
        const int r = pos;
        QStringList sets;
        QVariantList params;
        for (int c = 0; c < ncols; ++c) {
            if (!pendingSet[size_t(c)]) continue;
            sets << quoteIdent(names.at(c)) + QStringLiteral(" = ?");
            params << pending[size_t(c)];
        }
        if (sets.isEmpty()) {
            clearPending();
            return;
        }
        const QString where = unchangedSince(r, params);
        const int changed = write(
            QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(quoteIdent(table), sets.join(QStringLiteral(", ")), where),
            params);
        if (changed != 1) refuseChanged(r);
        std::vector<QVariant> written(static_cast<size_t>(ncols));
        for (int c = 0; c < ncols; ++c)
            written[size_t(c)] = pendingSet[size_t(c)] ? pending[size_t(c)] : value(cell(r, c));
        storeRow(r, readBack(rows->rowid(size_t(r)), std::move(written)), false);
        clearPending();
        return;
    }

    // A new row.
    QStringList cols;
    QStringList marks;
    QVariantList params;
    for (int c = 0; c < ncols; ++c) {
        if (!pendingSet[size_t(c)]) continue;
        cols << quoteIdent(names.at(c));
        marks << QStringLiteral("?");
        params << pending[size_t(c)];
    }
    const QString sql = cols.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdent(table))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(quoteIdent(table), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    write(sql, params);
    const qint64 rowid = conn->lastInsertRowId();
    std::vector<QVariant> written(pending.begin(), pending.end());
    written = readBack(rowid, std::move(written));

    const int r = rowCount();
    for (Column& column : rows->columns) column.push(Cell());
    rows->pushRowid(rowid);
    rows->deleted.push_back(0);
    ++live;
    storeRow(r, std::move(written), true);
    pos = r;
    clearPending();
}

Recordset::Recordset() : d(std::make_unique<Impl>()) { }
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

void Recordset::Open(const QString& sql, const QVariantList& params) { Open(sql, AppConnection(), params); }

void Recordset::Open(const QString& sql, ConnectionPtr conn, const QVariantList& params)
{
    open(sql, std::move(conn), params, false);
}

void Recordset::Open(const QString& sql, ConnectionPtr conn, const QVariantList& params, Statement::ReuseTag)
{
    open(sql, std::move(conn), params, true);
}

namespace {

// What a result's columns are: their names, kinds, the names' index, and the one table the
// rows are written back to (empty: not writable).
struct ColumnsRead {
    QStringList names;
    std::vector<Kind> kinds;
    QHash<QString, int> byName;  // case-folded name -> column
    QString table;
};

// The columns of st from `first` on; `table` is the table a "SELECT *" names.
std::shared_ptr<const ColumnsRead> describeColumns(sqlite3_stmt* st, QString table, int first)
{
    const int total = sqlite3_column_count(st);
    if (!table.isEmpty()) {
        // Writable only when every column comes straight from that one table.
        for (int i = first; i < total; ++i) {
            const char* tn = sqlite3_column_table_name(st, i);
            const char* on = sqlite3_column_origin_name(st, i);
            if (!tn || !on || QString::fromUtf8(tn).compare(table, Qt::CaseInsensitive) != 0
                || QString::fromUtf8(on).compare(QString::fromUtf8(sqlite3_column_name(st, i)), Qt::CaseInsensitive)
                    != 0) {
                table.clear();
                break;
            }
        }
        if (!table.isEmpty()) table = QString::fromUtf8(sqlite3_column_table_name(st, first < total ? first : 0));
    }
    auto out = std::make_shared<ColumnsRead>();
    out->table = table;
    out->names.reserve(total - first);
    out->kinds.reserve(size_t(std::max(0, total - first)));
    for (int i = first; i < total; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(st, i));
        out->names << name;
        out->kinds.push_back(kindOf(sqlite3_column_decltype(st, i)));
        const QString key = name.toCaseFolded();
        if (!out->byName.contains(key)) out->byName.insert(key, int(out->names.size()) - 1);
    }
    return out;
}

// The columns of a kept statement, described once while they stay as they were: a lookup
// run at every sale line reads one row, and making the names of its forty columns cost
// more than the row. What they are described from is compared at every run (a statement
// prepared again after its table changed has other columns), byte for byte, as one hash.
std::shared_ptr<const ColumnsRead> keptColumns(const QString& sql, sqlite3_stmt* st, const QString& table, int first)
{
    quint64 sign = 1469598103934665603ULL;  // FNV-1a
    const auto mix = [&sign](const char* text) {
        for (const char* c = text ? text : ""; *c; ++c) sign = (sign ^ quint64(quint8(*c))) * 1099511628211ULL;
        sign = (sign ^ (text ? 0x1fU : 0x1eU)) * 1099511628211ULL;  // the end of a text, or none
    };
    const int total = sqlite3_column_count(st);
    sign = (sign ^ quint64(total)) * 1099511628211ULL;
    for (int i = first; i < total; ++i) {
        mix(sqlite3_column_name(st, i));
        mix(sqlite3_column_decltype(st, i));
        if (!table.isEmpty()) {
            mix(sqlite3_column_table_name(st, i));
            mix(sqlite3_column_origin_name(st, i));
        }
    }
    struct Kept {
        QString sql, table;
        int first = 0;
        quint64 sign = 0;
        std::shared_ptr<const ColumnsRead> columns;
    };
    thread_local std::vector<Kept> kept;  // the latest last
    for (auto it = kept.begin(); it != kept.end(); ++it)
        if (it->sign == sign && it->first == first && it->sql == sql && it->table == table) {
            std::rotate(it, it + 1, kept.end());
            return kept.back().columns;
        }
    constexpr size_t kKeptDescriptions = 32;
    if (kept.size() >= kKeptDescriptions) kept.erase(kept.begin());
    kept.push_back({sql, table, first, sign, describeColumns(st, table, first)});
    return kept.back().columns;
}

}  // namespace

void Recordset::open(const QString& sql, ConnectionPtr conn, const QVariantList& params, bool keep)
{
    if (!d) d = std::make_unique<Impl>();
    d->reset();
    if (!conn) throw DbError(QStringLiteral("Tidak ada koneksi database"));

    // "SELECT * FROM <table> ..." is written back by rowid, which is read alongside.
    static const QRegularExpression selectAll(QStringLiteral(R"(^\s*select\s+\*\s+from\s+([A-Za-z_][A-Za-z0-9_]*)\b)"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString table;
    sqlite3_stmt* st = nullptr;
    QString prepared;  // the text st was prepared from
    const auto prepare = [&](const QString& text) {
        st = keep ? conn->takeReusable(text) : conn->prepare(text);
        prepared = text;
    };
    const auto m = selectAll.match(sql);
    if (m.hasMatch()) {
        const QString rewritten
            = QStringLiteral("SELECT rowid AS %1, * FROM ").arg(kRowidAlias) + sql.mid(m.capturedStart(1));
        try {
            prepare(rewritten);
            table = m.captured(1);
        } catch (const DbError&) {
            st = nullptr;  // a view, a compound query: read it as it is
        }
    }
    if (!st) prepare(sql);
    // A kept statement goes back to the connection (reset, its values cleared), any other
    // is finalized; the connection outlives this call in the result set or the caller.
    struct Finalizer {
        const Connection* keeper;
        const QString& sql;
        sqlite3_stmt* st;
        ~Finalizer()
        {
            if (keeper)
                keeper->giveBackReusable(sql, st);
            else
                sqlite3_finalize(st);
        }
    } finalizer {keep ? conn.get() : nullptr, prepared, st};

    Connection::bindAll(st, params, conn->handle());
    // The first step comes before the columns are read: a kept statement whose table was
    // altered since it was prepared is prepared again by it, with the table's columns now.
    int rc = sqlite3_step(st);

    const int total = sqlite3_column_count(st);
    const int first = table.isEmpty() ? 0 : 1;
    const std::shared_ptr<const ColumnsRead> columns
        = keep ? keptColumns(prepared, st, table, first) : describeColumns(st, table, first);
    table = columns->table;

    Impl& I = *d;
    I.ncols = total - first;
    I.names = columns->names;
    I.kinds = columns->kinds;
    I.byName = columns->byName;
    I.rows->indexes.resize(size_t(I.ncols));
    I.rows->columns.resize(size_t(I.ncols));

    // Repeated texts in a column (a status letter, a unit name) share their bytes: a column
    // that keeps its distinct texts knows them all, the others remember a few recent ones.
    std::vector<TextReuse> reuse(size_t(I.ncols));
    for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
        if (first) I.rows->pushRowid(sqlite3_column_int64(st, 0));
        for (int c = 0; c < I.ncols; ++c) {
            const int i = c + first;
            Cell x;
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER:
                x.type = Cell::Int;
                x.i = sqlite3_column_int64(st, i);
                break;
            case SQLITE_FLOAT:
                x.type = Cell::Real;
                x.d = sqlite3_column_double(st, i);
                break;
            case SQLITE_TEXT: {
                x.type = Cell::Text;
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                const auto n = size_t(sqlite3_column_bytes(st, i));
                Column& column = I.rows->columns[size_t(c)];
                if (column.coding()) {
                    x.entry = column.known(QByteArrayView(p, qsizetype(n)));
                    if (!x.entry) x.entry = I.rows->arena->add(p, n);
                } else {
                    x.entry = reuse[size_t(c)].entry(*I.rows->arena, p, n);
                }
                break;
            }
            case SQLITE_BLOB:
                x.type = Cell::Blob;
                x.entry = I.rows->arena->add(static_cast<const char*>(sqlite3_column_blob(st, i)),
                                             size_t(sqlite3_column_bytes(st, i)));
                break;
            default:
                break;
            }
            I.rows->columns[size_t(c)].push(x);
        }
    }
    if (rc != SQLITE_DONE) {
        const QString msg = QString::fromUtf8(sqlite3_errmsg(conn->handle()));
        const int code = sqlite3_extended_errcode(conn->handle());
        d->reset();
        throw DbError(msg, code);
    }
    for (Column& column : I.rows->columns) column.shrink();
    const size_t count = I.ncols > 0 ? I.rows->columns.front().size() : size_t(0);
    if (I.ncols == 0) I.rows->rowids = Column();
    I.rows->deleted.assign(count, 0);
    if (!first)
        for (size_t r = 0; r < count; ++r) I.rows->pushRowid(0);
    I.rows->rowids.shrink();
    I.live = int(count);
    I.table = table;
    I.conn = std::move(conn);
    I.open = true;
    I.pos = I.live > 0 ? 0 : I.rowCount();
}

void Recordset::OpenCursorOn(const Recordset& other)
{
    const Impl& O = other.impl();
    O.requireOpen();
    if (&other == this) return;
    if (!d) d = std::make_unique<Impl>();
    d->reset();
    Impl& I = *d;
    I.rows = O.rows;
    I.names = O.names;
    I.kinds = O.kinds;
    I.byName = O.byName;
    I.ncols = O.ncols;
    I.live = O.live;
    I.deletedCount = O.deletedCount;
    I.table = O.table;
    I.conn = O.conn;
    I.open = true;
    I.pos = I.live > 0 ? I.nextLive(0) : I.rowCount();
}

void Recordset::Close()
{
    if (d) d->reset();
}

int Recordset::State() const { return d && d->open ? adStateOpen : adStateClosed; }

Recordset::Impl& Recordset::impl() const
{
    if (!d) throw DbError(QStringLiteral("Recordset tidak terbuka"));
    return *d;
}

int Recordset::RecordCount() const
{
    impl().requireOpen();
    return d->live;
}

bool Recordset::Eof() const
{
    const Impl& I = impl();
    I.requireOpen();
    if (I.mode == Impl::Mode::Add) return false;
    return I.pos >= I.rowCount() || (I.live == 0 && I.pos < 0);
}

bool Recordset::Bof() const
{
    const Impl& I = impl();
    I.requireOpen();
    if (I.mode == Impl::Mode::Add) return false;
    return I.pos < 0 || (I.live == 0 && I.pos >= I.rowCount());
}

// A move with an edit pending writes it first, as ADO does.
void Recordset::MoveFirst()
{
    Impl& I = impl();
    I.requireOpen();
    I.update();
    I.pos = I.nextLive(0);
}

void Recordset::MoveLast()
{
    Impl& I = impl();
    I.requireOpen();
    I.update();
    I.pos = I.live > 0 ? I.prevLive(I.rowCount() - 1) : I.rowCount();
}

void Recordset::MoveNext()
{
    Impl& I = impl();
    I.requireOpen();
    I.update();
    if (Eof()) throw DbError(QStringLiteral("EOF bernilai True"));
    I.pos = I.nextLive(I.pos + 1);
}

void Recordset::MovePrevious()
{
    Impl& I = impl();
    I.requireOpen();
    I.update();
    if (Bof()) throw DbError(QStringLiteral("BOF bernilai True"));
    I.pos = I.prevLive(I.pos - 1);
}

int Recordset::AbsolutePosition() const
{
    const Impl& I = impl();
    I.requireOpen();
    if (!I.onLiveRow()) return 0;
    if (I.deletedCount == 0) return I.pos + 1;
    int n = 0;
    for (int r = 0; r <= I.pos; ++r) n += I.rows->deleted[size_t(r)] ? 0 : 1;
    return n;
}

bool Recordset::Find(const QString& column, const QVariant& value)
{
    Impl& I = impl();
    const int c = I.column(column);
    I.update();
    if (I.pos >= I.rowCount()) return false;
    const int start = std::max(I.pos, 0);
    const FindIndex& idx = I.index(c);
    const FindIndex::KeyOf keyOf = I.keyOf(c);
    int best = I.rowCount();
    for (const QString& key : I.valueKeys(c, value)) {
        const int at = idx.first(key, start, keyOf);
        if (at >= 0 && at < best) best = at;
    }
    I.pos = best;
    return best < I.rowCount();
}

void Recordset::IndexColumn(const QString& column)
{
    Impl& I = impl();
    I.index(I.column(column));
}

QStringList Recordset::ColumnNames() const
{
    impl().requireOpen();
    return d->names;
}

QVariant Recordset::Field(const QString& column) const
{
    const Impl& I = impl();
    const int c = I.column(column);
    if (I.mode == Impl::Mode::Add) return I.pendingSet[size_t(c)] ? I.pending[size_t(c)] : QVariant();
    I.requireLiveRow();
    if (I.mode == Impl::Mode::Edit && I.pendingSet[size_t(c)]) return I.pending[size_t(c)];
    return Impl::value(I.cell(I.pos, c));
}

QString Recordset::Text(const QString& column) const { return valueText(Field(column)); }

double Recordset::Number(const QString& column) const
{
    const QVariant v = Field(column);
    switch (KindOfValue(v)) {
    case ValueKind::Null:
        return 0;
    case ValueKind::Bool:
    case ValueKind::Integer:
    case ValueKind::Real:
        return v.toDouble();
    default:
        return NumberOr0(valueText(v));
    }
}

bool Recordset::IsNull(const QString& column) const { return isNullValue(Field(column)); }

void Recordset::SetField(const QString& column, const QVariant& value)
{
    Impl& I = impl();
    I.requireWritable();
    const int c = I.column(column);
    if (I.mode == Impl::Mode::None) I.requireLiveRow();
    QVariant converted = I.convert(c, value);  // refuses garbage before anything changes
    if (I.mode == Impl::Mode::None) I.startPending(Impl::Mode::Edit);
    I.pending[size_t(c)] = std::move(converted);
    I.pendingSet[size_t(c)] = 1;
}

void Recordset::AddNew()
{
    Impl& I = impl();
    I.requireWritable();
    I.update();
    I.posBeforeAdd = I.pos;
    I.startPending(Impl::Mode::Add);
}

void Recordset::Update()
{
    Impl& I = impl();
    I.requireWritable();
    I.update();
}

void Recordset::CancelUpdate()
{
    Impl& I = impl();
    I.requireOpen();
    if (I.mode == Impl::Mode::Add) I.pos = I.posBeforeAdd;
    I.clearPending();
}

void Recordset::Delete()
{
    Impl& I = impl();
    I.requireWritable();
    if (I.mode == Impl::Mode::Add) {
        // The new row never reached the database: deleting it is dropping it.
        CancelUpdate();
        return;
    }
    I.clearPending();
    I.requireLiveRow();
    const int r = I.pos;
    // Optimistic as Update: a row another writer changed since the snapshot stays.
    QVariantList params;
    const QString where = I.unchangedSince(r, params);
    const int changed = I.write(QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoteIdent(I.table), where), params);
    if (changed != 1) I.refuseChanged(r);
    I.detach();
    for (int c = 0; c < I.ncols; ++c)
        if (I.rows->indexes[size_t(c)]) I.indexRemove(c, I.cellKey(c, I.cell(r, c)), r);
    I.rows->deleted[size_t(r)] = 1;
    --I.live;
    ++I.deletedCount;
}

void CloseRecordsetIfOpen(Recordset& rs)
{
    if (rs.IsOpen()) rs.Close();
}

void CloseRecordsetIfOpen(std::unique_ptr<Recordset>& rs)
{
    if (!rs)
        rs = std::make_unique<Recordset>();
    else if (rs->IsOpen())
        rs->Close();
}

CellBlock ReadCellBlock(const ConnectionPtr& conn, const QString& sql, const QVariantList& params)
{
    if (!conn) throw DbError(QStringLiteral("Tidak ada koneksi database"));
    Statement st(*conn, sql);
    st.bind(params);
    CellBlock block;
    sqlite3_stmt* s = st.get();
    block.columns_ = sqlite3_column_count(s);
    const auto addBytes = [&](const void* p, int n) {
        CellBlock::Slot slot;
        if (block.bytes_.size() + size_t(n) > std::numeric_limits<quint32>::max())
            throw DbError(QStringLiteral("Data terlalu besar untuk ditampilkan"));
        slot.bytes.offset = quint32(block.bytes_.size());
        slot.bytes.size = quint32(n);
        if (n > 0)
            block.bytes_.insert(block.bytes_.end(), static_cast<const char*>(p), static_cast<const char*>(p) + n);
        return slot;
    };
    while (st.step()) {
        for (int c = 0; c < block.columns_; ++c) {
            CellBlock::Slot slot;
            slot.i = 0;
            CellBlock::Kind kind = CellBlock::Null;
            switch (sqlite3_column_type(s, c)) {
            case SQLITE_INTEGER:
                kind = CellBlock::Int;
                slot.i = sqlite3_column_int64(s, c);
                break;
            case SQLITE_FLOAT:
                kind = CellBlock::Real;
                slot.d = sqlite3_column_double(s, c);
                break;
            case SQLITE_TEXT: {
                kind = CellBlock::Text;
                const unsigned char* text = sqlite3_column_text(s, c);
                slot = addBytes(text, sqlite3_column_bytes(s, c));
                break;
            }
            case SQLITE_BLOB: {
                kind = CellBlock::Blob;
                const void* blob = sqlite3_column_blob(s, c);
                slot = addBytes(blob, sqlite3_column_bytes(s, c));
                break;
            }
            default:
                break;
            }
            block.slots_.push_back(slot);
            block.kinds_.push_back(kind);
        }
        ++block.rows_;
    }
    return block;
}

bool CellBlock::isNull(int row, int column) const
{
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return true;
    return kinds_[size_t(row) * size_t(columns_) + size_t(column)] == Null;
}

QVariant CellBlock::value(int row, int column) const
{
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return {};
    const size_t i = size_t(row) * size_t(columns_) + size_t(column);
    const Slot& slot = slots_[i];
    switch (kinds_[i]) {
    case Int:
        return QVariant(qlonglong(slot.i));
    case Real:
        return QVariant(slot.d);
    case Text:
        return QVariant(QString::fromUtf8(bytes_.data() + slot.bytes.offset, qsizetype(slot.bytes.size)));
    case Blob:
        return QVariant(QByteArray(bytes_.data() + slot.bytes.offset, qsizetype(slot.bytes.size)));
    case Null:
        break;
    }
    return {};
}

QString CellBlock::text(int row, int column) const
{
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return {};
    const size_t i = size_t(row) * size_t(columns_) + size_t(column);
    const Slot& slot = slots_[i];
    switch (kinds_[i]) {
    case Int:
        return QString::number(slot.i);
    case Real:
        return numberText(slot.d);
    case Text:
    case Blob:
        return QString::fromUtf8(bytes_.data() + slot.bytes.offset, qsizetype(slot.bytes.size));
    case Null:
        break;
    }
    return {};
}
