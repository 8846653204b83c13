#include "ui/CardTypePickers.h"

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
    if (picker()) picker()(kind, nameBox, numberBox);
}

void Install(std::function<void(Kind, QLineEdit*, QWidget*)> pick) { picker() = std::move(pick); }

}  // namespace CardTypePickers
