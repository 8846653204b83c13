#pragma once
// The card-type pickers as the sales screen reaches them: the customers subsystem installs
// them at start-up. The chosen type's name goes into nameBox and the focus to numberBox;
// boxes closed in the meantime are left alone. With nothing installed the call does nothing
// but report the fault (ui/MissingPeer.h).
#include <QLineEdit>
#include <functional>

namespace CardTypePickers {

enum class Kind { Debit, Credit };

void Pick(Kind kind, QLineEdit* nameBox, QWidget* numberBox);
void Install(std::function<void(Kind, QLineEdit*, QWidget*)> pick);

}  // namespace CardTypePickers
