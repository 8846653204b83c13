#include "ui/CardTypePickers.h"

#include "ui/EntryPoint.h"

namespace CardTypePickers {

namespace {
EntryPoint<void(Kind, Chosen)> picker("CardTypePickers::Pick");
}  // namespace

void Pick(Kind kind, Chosen chosen) { picker(kind, std::move(chosen)); }

void Install(std::function<void(Kind, Chosen)> pick) { picker.set(std::move(pick)); }

}  // namespace CardTypePickers
