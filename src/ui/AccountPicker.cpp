#include "ui/AccountPicker.h"

#include "ui/MissingPeer.h"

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
    if (picker())
        picker()(request);
    else
        ReportMissingPeer("AccountPicker::Ask");
}

void SetPicker(std::function<void(const Request&)> ask) { picker() = std::move(ask); }

}  // namespace AccountPicker
