// kv_dbgen: builds keyed SQLCipher databases from the SQL files of db/.
//
//   kv_dbgen --sample OUT1 --template OUT2 --dir DBDIR [--key KEY]
//       OUT1: the sample shop (schema, required rows, templates, first user, sample rows)
//       OUT2: the empty template copied for a new company (the same without sample rows)
//   kv_dbgen --out FILE --dir DBDIR --files a.sql,b.sql,... [--key KEY]
//       FILE: the given files of DBDIR, in the given order
//
// Each output is deleted first (with its -wal, -shm and -journal files), created, keyed with
// PRAGMA key, checked to be SQLCipher (PRAGMA cipher_version answers), and filled by running
// the files in one transaction, and left in WAL mode. On any failure the half-built output
// is removed and the tool exits non-zero with the error on stderr.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The main database key's default value (a station setting may change it at run time).
const char* const kDefaultKey = "QUALMPASTEK";

const std::vector<std::string> kTemplateFiles = {"schema.sql", "required.sql", "template.sql", "firstuser.sql"};
const std::vector<std::string> kSampleFiles
    = {"schema.sql", "required.sql", "template.sql", "firstuser.sql", "sample.sql"};

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void usage()
{
    std::cerr << "usage: kv_dbgen --sample OUT1 --template OUT2 --dir DBDIR [--key KEY]\n"
                 "       kv_dbgen --out FILE --dir DBDIR --files a.sql,b.sql,... [--key KEY]\n";
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A key as an SQL string literal: single quotes doubled.
std::string quoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

void removeWithCompanions(const fs::path& file)
{
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::error_code ec;
        fs::remove(fs::path(file.string() + suffix), ec);
        if (ec) throw Failure("cannot remove " + file.string() + suffix + ": " + ec.message());
    }
}

class Database {
public:
    explicit Database(const fs::path& path)
    {
        int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            std::string msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            sqlite3_close(db_);
            db_ = nullptr;
            throw Failure("cannot create " + path.string() + ": " + msg);
        }
    }
    ~Database() { sqlite3_close(db_); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void exec(const std::string& sql, const std::string& what)
    {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            std::string msg = err ? err : sqlite3_errmsg(db_);
            sqlite3_free(err);
            throw Failure(what + ": " + msg);
        }
    }

    // First column of the first row, or empty when the statement gives no row.
    std::string scalar(const std::string& sql)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            throw Failure(sql + ": " + sqlite3_errmsg(db_));
        std::string value;
        int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(st, 0);
            if (text) value = reinterpret_cast<const char*>(text);
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw Failure(sql + ": " + sqlite3_errmsg(db_));
        return value;
    }

private:
    sqlite3* db_ = nullptr;
};

void build(const fs::path& out, const fs::path& dir, const std::vector<std::string>& files, const std::string& key)
{
    // Read every file first, so a missing one leaves no output behind.
    std::vector<std::string> scripts;
    for (const auto& name : files) scripts.push_back(readFile(dir / name));

    removeWithCompanions(out);
    if (out.has_parent_path()) fs::create_directories(out.parent_path());
    try {
        Database db(out);
        db.exec("PRAGMA key = " + quoted(key) + ";", "PRAGMA key");
        if (db.scalar("PRAGMA cipher_version;").empty())
            throw Failure("the SQLite library is not SQLCipher (PRAGMA cipher_version gives nothing)");
        db.exec("BEGIN IMMEDIATE;", "BEGIN");
        for (size_t i = 0; i < files.size(); ++i) db.exec(scripts[i], (dir / files[i]).string());
        db.exec("COMMIT;", "COMMIT");
        if (db.scalar("PRAGMA integrity_check;") != "ok")
            throw Failure("integrity check of " + out.string() + " failed");
        // Built for one computer (WAL): the program never turns a file in rollback mode
        // into WAL, and takes one to rollback mode itself where the file is shared.
        if (db.scalar("PRAGMA journal_mode=WAL;") != "wal") throw Failure("WAL mode refused for " + out.string());
    } catch (...) {
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(fs::path(out.string() + suffix), ec);
        throw;
    }
}

std::vector<std::string> splitList(const std::string& list)
{
    std::vector<std::string> items;
    std::string item;
    std::istringstream in(list);
    while (std::getline(in, item, ','))
        if (!item.empty()) items.push_back(item);
    return items;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string sampleOut, templateOut, out, dir, files, key = kDefaultKey;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (i + 1 >= argc) {
            std::cerr << "kv_dbgen: " << arg << " needs a value\n";
            usage();
            return 2;
        }
        std::string value = argv[++i];
        if (arg == "--sample")
            sampleOut = value;
        else if (arg == "--template")
            templateOut = value;
        else if (arg == "--out")
            out = value;
        else if (arg == "--dir")
            dir = value;
        else if (arg == "--files")
            files = value;
        else if (arg == "--key")
            key = value;
        else {
            std::cerr << "kv_dbgen: unknown option " << arg << "\n";
            usage();
            return 2;
        }
    }

    bool pairForm = !sampleOut.empty() || !templateOut.empty();
    bool singleForm = !out.empty() || !files.empty();
    if (dir.empty() || pairForm == singleForm || (pairForm && (sampleOut.empty() || templateOut.empty()))
        || (singleForm && (out.empty() || splitList(files).empty()))) {
        usage();
        return 2;
    }

    try {
        if (pairForm) {
            build(sampleOut, dir, kSampleFiles, key);
            build(templateOut, dir, kTemplateFiles, key);
        } else {
            build(out, dir, splitList(files), key);
        }
    } catch (const std::exception& e) {
        std::cerr << "kv_dbgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
