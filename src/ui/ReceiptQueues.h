#pragma once
// The receipt-printer queues this station can send to, for the receipt set-up's list. The
// receipt subsystem installs the lister at start-up (it asks the spooler off the window's
// thread); with nothing installed the list is empty at once and the fault is reported
// (ui/MissingPeer.h).
#include <QObject>
#include <QStringList>
#include <functional>

namespace ReceiptQueues {

// Asks for the queue names; done runs later on context's thread with them (empty when
// there are none or the spooler cannot be reached), and never once context is gone.
void List(QObject* context, std::function<void(const QStringList&)> done);
void SetLister(std::function<void(QObject*, std::function<void(const QStringList&)>)> lister);

}  // namespace ReceiptQueues
