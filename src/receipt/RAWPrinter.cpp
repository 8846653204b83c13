#include "receipt/RAWPrinter.h"

#include <QFile>
#include <QLoggingCategory>
#include <algorithm>

#include "platform/Log.h"

namespace {

QString describe(int number)
{
    switch (number) {
    case 2000:
        return QStringLiteral("Can't Open Printer Device");
    case 2001:
        return QStringLiteral("Can't start print job.");
    case 2002:
        return QStringLiteral("Can't start page.");
    case 2003:
        return QStringLiteral("Some data was not sent to the printer.");
    case 2004:
        return QStringLiteral("Could not cancle the print job.");
    case 2005:
        return QStringLiteral("Failed to change document name.");
    case 2006:
        return QStringLiteral("Failed write to printer.");
    case 2007:
        return QStringLiteral("Could not read from file.");
    case 2008:
        return QStringLiteral("Can't end page.");
    case 2009:
        return QStringLiteral("Can't end print job.");
    case 2010:
        return QStringLiteral("Can't change device while printing.");
    }
    return QString();
}

}  // namespace

const QString RAWPrinter::DefaultDocumentName = QStringLiteral("Nota Kelvorant");

QString RawPrinterError::text() const
{
    QString t = QStringLiteral("Error # %1 (%2): %3").arg(number).arg(source(), description);
    if (!detail.isEmpty()) t += u'\n' + detail;
    return t;
}

RAWPrinter::RAWPrinter(Spooler& spooler) : spooler_(spooler), docName_(DefaultDocumentName)
{
    const std::optional<QString> device = spooler_.defaultDevice();
    if (!device) throw NoPrinterError {spooler_.lastError()};
    device_ = *device;
}

RAWPrinter::RAWPrinter(Spooler& spooler, const QString& device)
    : spooler_(spooler), docName_(DefaultDocumentName), device_(device)
{ }

RAWPrinter::~RAWPrinter()
{
    if (!inDoc_) return;
    try {
        EndDoc();
    } catch (const RawPrinterError& e) {
        qCWarning(lcReceipt) << "ending the document on release failed:" << e.text();
    }
}

void RAWPrinter::raise(int number) const { throw RawPrinterError {number, describe(number), spooler_.lastError()}; }

void RAWPrinter::startDocument(const QString& docName, const QString& fileName)
{
    if (inDoc_) EndDoc();
    const int h = spooler_.openPrinter(device_);
    if (h <= 0) raise(2000);
    handle_ = h;
    if (!docName.isEmpty()) docName_ = docName;
    const int job = spooler_.startDoc(docName_, fileName);
    job_ = job;
    if (job <= 0) {
        const RawPrinterError e {2001, describe(2001), spooler_.lastError()};
        spooler_.closePrinter();
        throw e;
    }
    if (!spooler_.startPage()) {
        const RawPrinterError e {2002, describe(2002), spooler_.lastError()};
        spooler_.endDoc();
        spooler_.closePrinter();
        throw e;
    }
    written_ = handed_ = 0;
    inDoc_ = true;
}

void RAWPrinter::abandon()
{
    if (inDoc_) {
        spooler_.endPage();
        spooler_.endDoc();
        spooler_.closePrinter();
    }
    inDoc_ = false;
}

void RAWPrinter::NewDoc(const QString& DocName, const QString& FileName) { startDocument(DocName, FileName); }

void RAWPrinter::NewPage()
{
    if (!inDoc_) {
        startDocument(QString(), QString());
        return;
    }
    const auto fail = [this](int number) {
        const RawPrinterError e {number, describe(number), spooler_.lastError()};
        spooler_.endDoc();
        spooler_.closePrinter();
        inDoc_ = false;
        throw e;
    };
    if (!spooler_.endPage()) fail(2008);
    if (!spooler_.startPage()) fail(2002);
}

void RAWPrinter::PrintText(const QString& text)
{
    if (!inDoc_) startDocument(QString(), QString());
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar c : text) bytes.append(c.unicode() <= 0xFF ? static_cast<char>(c.unicode()) : '?');
    handed_ += text.size();
    qint64 n = 0;
    if (!spooler_.write(bytes, &n)) {
        const RawPrinterError e {2006, describe(2006), spooler_.lastError()};
        abandon();
        throw e;
    }
    written_ += n;
}

void RAWPrinter::PrintFile(const QString& fname)
{
    const auto unreadable = [this]() {
        const RawPrinterError e {2007, describe(2007), spooler_.lastError()};
        abandon();
        throw e;
    };
    if (!inDoc_) {
        try {
            startDocument(QString(), QString());
        } catch (const RawPrinterError&) {
            unreadable();
        }
    }
    QFile file(fname);
    if (!file.open(QIODevice::ReadOnly)) unreadable();
    qint64 left = file.size();
    while (left > 0) {
        const qint64 size = std::min(left, ChunkSize);
        const QByteArray chunk = file.read(size);
        if (chunk.size() != size) unreadable();
        handed_ += size;
        qint64 n = 0;
        if (!spooler_.write(chunk, &n)) {
            const RawPrinterError e {2006, describe(2006), spooler_.lastError()};
            abandon();
            throw e;
        }
        written_ += n;
        left -= size;
    }
}

void RAWPrinter::EndDoc()
{
    if (!inDoc_) return;
    if (!spooler_.endPage()) {
        const RawPrinterError e {2008, describe(2008), spooler_.lastError()};
        spooler_.endDoc();
        spooler_.closePrinter();
        inDoc_ = false;
        throw e;
    }
    if (!spooler_.endDoc()) {
        const RawPrinterError e {2009, describe(2009), spooler_.lastError()};
        spooler_.closePrinter();
        inDoc_ = false;
        throw e;
    }
    spooler_.closePrinter();
    inDoc_ = false;
    if (written_ != handed_) raise(2003);
}

void RAWPrinter::KillDoc()
{
    if (!inDoc_) raise(2004);
    const bool cancelled = spooler_.cancelJob();
    const QString detail = spooler_.lastError();
    abandon();
    if (!cancelled) throw RawPrinterError {2004, describe(2004), detail};
}

void RAWPrinter::setDeviceName(const QString& name)
{
    if (inDoc_) raise(2010);
    device_ = name;
}

void RAWPrinter::setDocumentName(const QString& name)
{
    if (inDoc_ && !spooler_.setJobName(name)) raise(2005);
    docName_ = name;
}

qint32 RAWPrinter::Priority() { return spooler_.priority(); }

void RAWPrinter::setPriority(qint32 priority) { spooler_.setPriority(std::clamp(priority, 1, 99)); }
