#pragma once
// The access rights of RightsFlags (user1.Flag): one "0"/"1" character per right, in a
// fixed order. A position beyond the end of the text grants. The map from position to
// what it gates lives here and nowhere else.
#include <QString>
#include <QStringList>

namespace AccessRights {
// Number of rights the user windows write.
constexpr int kCount = 22;

// True unless position (1-based) holds "0".
inline bool granted(const QString& flags, int position)
{
    return position < 1 || position > flags.size() || flags.at(position - 1) != QLatin1Char('0');
}

// The main menu object names each position gates (buttons or tabs); empty for a
// position that gates something outside the main menu.
QStringList menuTargets(int position);

// The right to post the sold lines to stock ("Menghitung Ulang Persediaan "), wherever
// the posting starts.
constexpr int kPostSoldLines = 2;
// The refusal of what position withholds, naming it by its caption.
QString deniedMessage(int position);

// Captions of the 22 rights as the user windows list them, position 1 first.
QStringList captions();

// Positions the login reads. From kFirstRestriction on a position is a restriction: "1"
// (or nothing, beyond the end) keeps it, only "0" lifts it.
constexpr int kLoginCount = 23;
constexpr int kFirstRestriction = 20;

// True when the user of flags may do what position stands for: a right granted to him,
// or a restriction lifted for him.
bool holds(const QString& flags, int position);

// Rights are changed only by someone who holds them: the first position at which proposed
// differs from current (a right or a lifted restriction given or taken away) while giver
// may not do it himself; 0 when there is none. On a user's own flags (giver == current)
// no widening is possible, since what he lacks he cannot give.
int firstNotGivable(const QString& giver, const QString& current, const QString& proposed);

// The refusal for position, naming the right by its caption: giving it when `giving`,
// else taking it away.
QString refusalMessage(int position, bool giving = true);

// The rights that reach the users and rights windows through the main menu: the
// "Lain-lain" tab and its "Ubah Password" button.
constexpr int kUserManagementRights[] = {16, 17};
// Whether the user of flags holds both.
bool reachesUserManagement(const QString& flags);
// The refusal of a change that takes position (one of kUserManagementRights) from the
// user who makes it.
QString ownUserManagementMessage(int position);
// The refusal of a change that would leave no user reaching them.
QString lastUserManagerMessage();

// A user may change the rights of another only when everything the other holds he holds
// too: the first position the target holds and the giver does not, 0 when there is none.
int firstHeldBeyond(const QString& giver, const QString& target);
// The refusal of a change to a user who holds position while the giver does not.
QString heldBeyondMessage(int position);
// The refusal of a change that takes a right from the last user holding it.
QString lastHolderMessage(int position);
}  // namespace AccessRights
