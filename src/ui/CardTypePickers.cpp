#include "ui/CardTypePickers.h"

#include "ui/EntryPoint.h"

namespace CardTypePickers {

namespace {
EntryPoint<void(Kind, QLineEdit*, QWidget*)> picker("CardTypePickers::Pick");
}  // namespace

void Pick(Kind kind, QLineEdit* nameBox, QWidget* numberBox) { picker(kind, nameBox, numberBox); }

void Install(std::function<void(Kind, QLineEdit*, QWidget*)> pick) { picker.set(std::move(pick)); }

}  // namespace CardTypePickers
