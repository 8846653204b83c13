#include "ui/MissingPeer.h"

#include <utility>

#include "platform/Log.h"

namespace {
std::function<void(const QString&)>& handler()
{
    static std::function<void(const QString&)> h;
    return h;
}
}  // namespace

void ReportMissingPeer(const QString& entryPoint)
{
    qCWarning(lcUi).noquote() << "entry point called with nothing installed:" << entryPoint;
    if (handler()) handler()(entryPoint);
}

std::function<void(const QString&)> SetMissingPeerHandler(std::function<void(const QString&)> h)
{
    return std::exchange(handler(), std::move(h));
}
