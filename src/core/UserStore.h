#pragma once
// Users and their rights in user1 and their counters in hitung, without widgets: the
// user windows gather their boxes and call these.
#include "data/Connection.h"

#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace UserStore {

// RightsFlags of the 22 boxes, position 1 first: "1" checked, "0" not.
QString RightsFlagsFrom(const QList<bool>& checked);
// The 22 boxes of a stored RightsFlags; a position beyond its end grants.
QList<bool> RightsFromFlags(const QString& flags);
// flags with its first 22 positions replaced by the boxes; positions beyond 22 are kept.
QString MergeRightsFlags(const QString& flags, const QList<bool>& checked);

// Rights are given by a giver: the signed-in user, named as the login stored him
// (GlobalSettings Text2), looked up among the cashiers as the login does. He may give or
// take away only what he holds himself, so he never widens his own rights (AccessRights::
// firstNotGivable); a giver who is no cashier holds nothing. A refusal names the first
// such position in *refusedRight.

enum class AddResult { Added, NameTaken, IdTaken, RightNotGivable, BlankPassword };

// Adds a cashier (kelompok "r") in one transaction: name and id are stored trimmed, the
// password as an Argon2id string of its text without surrounding blanks (what the login
// compares). Refused when another user has the same trimmed name (any letter case) or
// the same trimmed id, or when flags give what the giver does not hold; a blank password
// is refused (BlankPassword) before anything is written. The id's hitung
// row is added, or reused when one is left over.
// Throws DbError when the database fails; nothing is written then.
AddResult AddUser(const ConnectionPtr& conn, const QString& giver, const QString& name, const QString& id,
                  const QString& password, const QString& flags, int* refusedRight = nullptr);

enum class ChangeResult { Changed, NoSuchUser, WrongPassword, BlankPassword };

// Changes the password of the first user of that (trimmed) name after checking the old
// one as the login does; the new one is stored as an Argon2id string. A blank new password
// is refused (BlankPassword) before anything is read or written.
ChangeResult ChangePassword(const ConnectionPtr& conn, const QString& name, const QString& oldPassword,
                            const QString& newPassword);

// After a successful sign-in with `typed`: a row whose Password is still in the older
// MixChars form (`stored`) is re-stored as an Argon2id string of the trimmed password.
// The row is found by its name and that very stored text, so a change made meanwhile
// elsewhere is left alone. False when nothing was rewritten.
bool UpgradeLegacyPassword(const ConnectionPtr& conn, const QString& name, const QString& stored, const QString& typed);

// The password the first user of a new database (and every sample user) is made with.
inline QString FirstUserPassword() { return QStringLiteral("admin"); }

// Gives every user whose stored Password is `password` (an Argon2id string that verifies
// with it) a hash of that password with a salt of its own, in one transaction: users
// copied from one file never share a hash. Returns how many were re-stored.
// Throws DbError when the database fails; nothing is written then.
int ResaltPassword(const ConnectionPtr& conn, const QString& password);

struct Cashier {
    qint64 rowId = 0;
    QString name;
    QString flags;
};
// The cashiers (kelompok "r") in table order.
std::vector<Cashier> Cashiers(const ConnectionPtr& conn);

// A cashier's row as the login judges it.
struct SignInRow {
    QString name;  // as stored
    QString userId;
    QString password;  // the stored Password text
    QString flags;  // RightsFlags
};
// The first cashier (kelompok "r", table order) whose name equals `name` without regard to
// case, read from the file at this moment: a password changed, rights lowered or a user
// removed at another station since the login window opened count at once. Nothing when
// there is none. Throws DbError when the database fails.
std::optional<SignInRow> CashierForSignIn(const ConnectionPtr& conn, const QString& name);

enum class RightsResult {
    Stored,
    NoSuchUser,
    RightNotGivable,
    OwnUserManagement,
    LastUserManager,
    LastHolder,
    HeldBeyondGiver
};
// Stores a user's RightsFlags in one transaction. Every right flags give or take away the
// giver must hold; a change that takes the users and rights windows from the last
// cashier who reaches them (AccessRights::reachesUserManagement) is refused, so the shop
// can never lock itself out of user management; so is one that takes a right (1 to 19)
// from the last cashier holding it (LastHolder); and only a user whose rights all lie
// within the giver's may be changed at all (HeldBeyondGiver), so a delegated manager never
// strips the owner. Nobody takes from himself either of the rights that reach those
// windows (OwnUserManagement), so the owner can always give rights back. *refusedRight
// names the position of a refusal.
RightsResult SetRightsFlags(const ConnectionPtr& conn, const QString& giver, qint64 rowId, const QString& flags,
                            int* refusedRight = nullptr);

}  // namespace UserStore
