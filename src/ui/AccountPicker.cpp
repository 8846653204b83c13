#include "ui/AccountPicker.h"

#include "ui/EntryPoint.h"

namespace AccountPicker {

namespace {
EntryPoint<void(const Request&)> picker("AccountPicker::Ask");
}  // namespace

void Ask(const Request& request) { picker(request); }

void SetPicker(std::function<void(const Request&)> ask) { picker.set(std::move(ask)); }

}  // namespace AccountPicker
