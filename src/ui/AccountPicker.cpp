#include "ui/AccountPicker.h"

namespace AccountPicker {

namespace {
std::function<void(const Request&)>& picker()
{
    static std::function<void(const Request&)> p;
    return p;
}
}  // namespace

void Ask(const Request& request)
{
    if (picker()) picker()(request);
}

void SetPicker(std::function<void(const Request&)> ask) { picker() = std::move(ask); }

}  // namespace AccountPicker
