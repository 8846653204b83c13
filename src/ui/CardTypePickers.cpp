#include "ui/CardTypePickers.h"

#include "ui/MissingPeer.h"

namespace CardTypePickers {

namespace {
std::function<void(Kind, QLineEdit*, QWidget*)>& picker()
{
    static std::function<void(Kind, QLineEdit*, QWidget*)> p;
    return p;
}
}  // namespace

void Pick(Kind kind, QLineEdit* nameBox, QWidget* numberBox)
{
    if (picker())
        picker()(kind, nameBox, numberBox);
    else
        ReportMissingPeer("CardTypePickers::Pick");
}

void Install(std::function<void(Kind, QLineEdit*, QWidget*)> pick) { picker() = std::move(pick); }

}  // namespace CardTypePickers
