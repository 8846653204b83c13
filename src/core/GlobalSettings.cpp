#include "core/GlobalSettings.h"

namespace {
GlobalSettings& storage()
{
    static GlobalSettings settings;
    return settings;
}
}  // namespace

GlobalSettings& GlobalSettings::instance() { return storage(); }
void GlobalSettings::reset() { storage() = GlobalSettings(); }
