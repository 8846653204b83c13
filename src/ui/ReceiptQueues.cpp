#include "ui/ReceiptQueues.h"

#include <QPointer>

#include "ui/MissingPeer.h"

namespace {
std::function<void(QObject*, std::function<void(const QStringList&)>)>& lister()
{
    static std::function<void(QObject*, std::function<void(const QStringList&)>)> f;
    return f;
}
}  // namespace

namespace ReceiptQueues {

void List(QObject* context, std::function<void(const QStringList&)> done)
{
    if (lister()) {
        lister()(context, std::move(done));
        return;
    }
    ReportMissingPeer("ReceiptQueues::List");
    QMetaObject::invokeMethod(
        context, [done = std::move(done)] { done({}); }, Qt::QueuedConnection);
}

void SetLister(std::function<void(QObject*, std::function<void(const QStringList&)>)> l) { lister() = std::move(l); }

}  // namespace ReceiptQueues
