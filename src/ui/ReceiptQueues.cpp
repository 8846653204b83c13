#include "ui/ReceiptQueues.h"

#include "ui/EntryPoint.h"

namespace {
EntryPoint<void(QObject*, std::function<void(const QStringList&)>)> lister("ReceiptQueues::List");
}  // namespace

namespace ReceiptQueues {

void List(QObject* context, std::function<void(const QStringList&)> done)
{
    if (lister.installed()) {
        lister(context, std::move(done));
        return;
    }
    lister.reportMissing();
    QMetaObject::invokeMethod(
        context, [done = std::move(done)] { done({}); }, Qt::QueuedConnection);
}

void SetLister(std::function<void(QObject*, std::function<void(const QStringList&)>)> l) { lister.set(std::move(l)); }

}  // namespace ReceiptQueues
