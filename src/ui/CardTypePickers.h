#pragma once
// The card-type pickers as the sales screen reaches them: the customers subsystem installs
// them at start-up. The chosen type's name is handed to `chosen`, the opener's own way in;
// the picker reaches none of the opener's boxes. With nothing installed the call does
// nothing but report the fault (ui/MissingPeer.h).
#include <QString>
#include <functional>

namespace CardTypePickers {

enum class Kind { Debit, Credit };
using Chosen = std::function<void(const QString& name)>;

void Pick(Kind kind, Chosen chosen);
void Install(std::function<void(Kind, Chosen)> pick);

}  // namespace CardTypePickers
