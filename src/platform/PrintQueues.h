#pragma once
// What the spooler says about a print queue. A raw queue hands the job's bytes to the
// printer unchanged: right for receipts written in the printer's own language, garbage
// for a page of a report. Blocking CUPS calls: never on the window's thread.
#include <QString>

namespace PrintQueues {

enum class Kind {
    Pages,  // the queue turns a document into the printer's language (it has a driver)
    Raw,  // the queue passes bytes through untouched
    Unknown,  // the spooler could not be asked, or knows no such queue
};

// The kind of the named queue by its make-and-model: a queue without a driver is reported
// as "Local Raw Printer" (or with no make-and-model at all).
Kind QueueKind(const QString& queue, QString* error = nullptr);

}  // namespace PrintQueues
