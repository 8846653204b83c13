#include "platform/Clock.h"

namespace {

std::shared_ptr<Clock>& installed()
{
    static std::shared_ptr<Clock> clock;
    return clock;
}

}  // namespace

Clock& Clock::instance()
{
    static SystemClock system;
    const std::shared_ptr<Clock>& c = installed();
    return c ? *c : system;
}

void Clock::install(std::shared_ptr<Clock> clock) { installed() = std::move(clock); }
