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

// Captions of the 22 rights as the user windows list them, position 1 first.
QStringList captions();
}  // namespace AccessRights
