#include "core/UserStore.h"

#include "core/AccessRights.h"
#include "core/Password.h"
#include "core/StatementHelpers.h"
#include "data/Transaction.h"

namespace UserStore {

namespace {
QString trimBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == QLatin1Char(' ')) ++b;
    while (e > b && s.at(e - 1) == QLatin1Char(' ')) --e;
    return s.mid(b, e - b);
}

// Flags that hold nothing: every right withheld, every restriction kept.
QString nothingHeld()
{
    return QString(AccessRights::kFirstRestriction - 1, QLatin1Char('0'))
        + QString(AccessRights::kLoginCount - AccessRights::kFirstRestriction + 1, QLatin1Char('1'));
}

// The giver's row and flags, read inside the caller's transaction so a change made
// meanwhile at another station counts. A giver who is no cashier has no row (0) and holds
// nothing.
struct Giver {
    qint64 rowId = 0;
    QString flags;
};
Giver giverRow(const ConnectionPtr& conn, const QString& giver)
{
    const auto row = FirstRow(conn,
                              QStringLiteral("SELECT rowid, coalesce(Flag, '') FROM user1 WHERE kelompok = 'r' "
                                             "AND trim(\"User\") = ? COLLATE NOCASE ORDER BY rowid LIMIT 1"),
                              {trimBlanks(giver)});
    if (!row) return {0, nothingHeld()};
    return {row->at(0).toLongLong(), row->at(1).toString()};
}
QString giverFlags(const ConnectionPtr& conn, const QString& giver) { return giverRow(conn, giver).flags; }

bool givable(const QString& giver, const QString& current, const QString& proposed, int* refusedRight)
{
    const int pos = AccessRights::firstNotGivable(giver, current, proposed);
    if (refusedRight) *refusedRight = pos;
    return pos == 0;
}
}  // namespace

QString RightsFlagsFrom(const QList<bool>& checked)
{
    QString flags;
    for (int i = 0; i < AccessRights::kCount; ++i)
        flags += (i < checked.size() && checked.at(i)) ? QLatin1Char('1') : QLatin1Char('0');
    return flags;
}

QList<bool> RightsFromFlags(const QString& flags)
{
    QList<bool> out;
    for (int pos = 1; pos <= AccessRights::kCount; ++pos) out << AccessRights::granted(flags, pos);
    return out;
}

QString MergeRightsFlags(const QString& flags, const QList<bool>& checked)
{
    return RightsFlagsFrom(checked) + flags.mid(AccessRights::kCount);
}

AddResult AddUser(const ConnectionPtr& conn, const QString& giver, const QString& name, const QString& id,
                  const QString& password, const QString& flags, int* refusedRight)
{
    const QString userName = trimBlanks(name);
    const QString userId = trimBlanks(id);
    if (IsBlankPassword(password)) return AddResult::BlankPassword;
    // Hashing takes a noticeable moment: done before the write lock is taken.
    const QString hash = HashUserPassword(trimBlanks(password));

    Transaction tx(conn);
    // Checked inside the transaction, so a user added meanwhile at another station counts.
    if (conn->scalar(QStringLiteral("SELECT 1 FROM user1 WHERE trim(\"User\") = ? COLLATE NOCASE LIMIT 1"), {userName})
            .isValid())
        return AddResult::NameTaken;
    if (conn->scalar(QStringLiteral("SELECT 1 FROM user1 WHERE trim(user_id) = ? COLLATE NOCASE LIMIT 1"), {userId})
            .isValid())
        return AddResult::IdTaken;
    if (!givable(giverFlags(conn, giver), nothingHeld(), flags, refusedRight)) return AddResult::RightNotGivable;

    conn->exec(QStringLiteral("INSERT INTO user1 (\"User\", user_id, Password, Flag, kelompok) "
                              "VALUES (?, ?, ?, ?, 'r')"),
               {userName, userId, hash, flags});
    // A counter row left over from a removed user with this id is used as it stands.
    if (!conn->scalar(QStringLiteral("SELECT 1 FROM hitung WHERE trim(user_id) = ? COLLATE NOCASE LIMIT 1"), {userId})
             .isValid())
        conn->exec(QStringLiteral("INSERT INTO hitung (user_id) VALUES (?)"), {userId});
    tx.commit();
    return AddResult::Added;
}

ChangeResult ChangePassword(const ConnectionPtr& conn, const QString& name, const QString& oldPassword,
                            const QString& newPassword)
{
    if (IsBlankPassword(newPassword)) return ChangeResult::BlankPassword;
    Statement st(
        *conn,
        QStringLiteral("SELECT rowid, Password FROM user1 WHERE \"User\" = ? COLLATE NOCASE ORDER BY rowid LIMIT 1"));
    st.bind({trimBlanks(name)});
    if (!st.step()) return ChangeResult::NoSuchUser;
    const qint64 rowId = Connection::columnValue(st.get(), 0).toLongLong();
    const QString stored = Connection::columnValue(st.get(), 1).toString();
    if (!VerifyUserPassword(stored, oldPassword)) return ChangeResult::WrongPassword;
    const QString hash = HashUserPassword(trimBlanks(newPassword));
    conn->exec(QStringLiteral("UPDATE user1 SET Password = ? WHERE rowid = ?"), {hash, rowId});
    return ChangeResult::Changed;
}

bool UpgradeLegacyPassword(const ConnectionPtr& conn, const QString& name, const QString& stored, const QString& typed)
{
    if (!IsLegacyPassword(stored) || !VerifyUserPassword(stored, typed)) return false;
    const QString hash = HashUserPassword(trimBlanks(typed));
    Transaction tx(conn);
    const int changed = conn->exec(QStringLiteral("UPDATE user1 SET Password = ? WHERE kelompok = 'r' "
                                                  "AND \"User\" = ? COLLATE NOCASE AND Password = ? COLLATE BINARY"),
                                   {hash, trimBlanks(name), stored});
    tx.commit();
    return changed > 0;
}

int ResaltPassword(const ConnectionPtr& conn, const QString& password)
{
    Transaction tx(conn);
    std::vector<std::pair<qint64, QString>> users;
    {
        Statement st(*conn, QStringLiteral("SELECT rowid, Password FROM user1 ORDER BY rowid"));
        while (st.step()) {
            const QString stored = Connection::columnValue(st.get(), 1).toString();
            if (!IsLegacyPassword(stored) && VerifyUserPassword(stored, password))
                users.emplace_back(Connection::columnValue(st.get(), 0).toLongLong(), stored);
        }
    }
    for (const auto& [rowId, stored] : users)
        conn->exec(QStringLiteral("UPDATE user1 SET Password = ? WHERE rowid = ? AND Password = ? COLLATE BINARY"),
                   {HashUserPassword(password), rowId, stored});
    tx.commit();
    return int(users.size());
}

std::vector<Cashier> Cashiers(const ConnectionPtr& conn)
{
    std::vector<Cashier> out;
    Statement st(*conn, QStringLiteral("SELECT rowid, \"User\", Flag FROM user1 WHERE kelompok = 'r' ORDER BY rowid"));
    while (st.step())
        out.push_back({Connection::columnValue(st.get(), 0).toLongLong(),
                       Connection::columnValue(st.get(), 1).toString(),
                       Connection::columnValue(st.get(), 2).toString()});
    return out;
}

std::optional<SignInRow> CashierForSignIn(const ConnectionPtr& conn, const QString& name)
{
    // Names compare as the login always compared them, by their case-folded text, which
    // the engine's NOCASE (ASCII only) would not do for every letter.
    const QString wanted = name.toCaseFolded();
    Statement st(*conn,
                 QStringLiteral("SELECT \"User\", user_id, Password, Flag FROM user1 WHERE kelompok = 'r' "
                                "ORDER BY rowid"));
    while (st.step()) {
        const QString stored = Connection::columnValue(st.get(), 0).toString();
        if (stored.toCaseFolded() != wanted) continue;
        return SignInRow {stored, Connection::columnValue(st.get(), 1).toString(),
                          Connection::columnValue(st.get(), 2).toString(),
                          Connection::columnValue(st.get(), 3).toString()};
    }
    return std::nullopt;
}

RightsResult SetRightsFlags(const ConnectionPtr& conn, const QString& giver, qint64 rowId, const QString& flags,
                            int* refusedRight)
{
    Transaction tx(conn);
    const QVariant current
        = conn->scalar(QStringLiteral("SELECT coalesce(Flag, '') FROM user1 WHERE rowid = ?"), {rowId});
    if (!current.isValid()) return RightsResult::NoSuchUser;
    const Giver giverIs = giverRow(conn, giver);
    const QString& giverHolds = giverIs.flags;
    if (!givable(giverHolds, current.toString(), flags, refusedRight)) return RightsResult::RightNotGivable;
    // Whoever manages users keeps that right himself: he alone can give back what he takes
    // from others, and a manager holding less than he does could not give it back to him.
    if (giverIs.rowId == rowId) {
        for (const int pos : AccessRights::kUserManagementRights) {
            if (AccessRights::holds(current.toString(), pos) && !AccessRights::holds(flags, pos)) {
                if (refusedRight) *refusedRight = pos;
                return RightsResult::OwnUserManagement;
            }
        }
    }
    const std::vector<Cashier> cashiers = Cashiers(conn);
    if (AccessRights::reachesUserManagement(current.toString()) && !AccessRights::reachesUserManagement(flags)) {
        bool another = false;
        for (const Cashier& c : cashiers)
            another = another || (c.rowId != rowId && AccessRights::reachesUserManagement(c.flags));
        if (!another) return RightsResult::LastUserManager;
    }
    for (int pos = 1; pos < AccessRights::kFirstRestriction; ++pos) {
        if (!AccessRights::holds(current.toString(), pos) || AccessRights::holds(flags, pos)) continue;
        bool another = false;
        for (const Cashier& c : cashiers) another = another || (c.rowId != rowId && AccessRights::holds(c.flags, pos));
        if (!another) {
            if (refusedRight) *refusedRight = pos;
            return RightsResult::LastHolder;
        }
    }
    if (const int beyond = AccessRights::firstHeldBeyond(giverHolds, current.toString())) {
        if (refusedRight) *refusedRight = beyond;
        return RightsResult::HeldBeyondGiver;
    }
    conn->exec(QStringLiteral("UPDATE user1 SET Flag = ? WHERE rowid = ?"), {flags, rowId});
    tx.commit();
    return RightsResult::Stored;
}

}  // namespace UserStore
