#include "ui/AccountPicker.h"

namespace AccountPicker {

namespace {
Opener& opener()
{
    static Opener o;
    return o;
}
}  // namespace

void Install(Opener o) { opener() = std::move(o); }

void Pick(Accounts accounts, QWidget* caller, Chosen chosen)
{
    if (opener()) opener()(accounts, caller, std::move(chosen));
}

}  // namespace AccountPicker
