#include "receipt/CupsSpooler.h"

#include <QFile>
#include <QLoggingCategory>
#include <QUrl>
#include <cups/cups.h>
#include <netdb.h>

#include "core/StationSettings.h"
#include "platform/FileErrors.h"
#include "platform/StationStore.h"

#include "platform/Log.h"

namespace {

// A connection of our own to the scheduler, each request under the print deadline.
struct Http {
    PrintServer::Connection c;
    http_t* h = c.get();
};

QString jobUri(int job)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/jobs/%d", job);
    return QString::fromUtf8(uri);
}

// The IPv4 addresses of a printer's host, as /proc/net/tcp writes them (the address as
// this machine holds it in memory, in hexadecimal).
QStringList procAddresses(const QString& host)
{
    QStringList out;
    addrinfo hints {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.toUtf8().constData(), nullptr, &hints, &found) != 0) return out;
    for (addrinfo* a = found; a; a = a->ai_next) {
        const quint32 raw = reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr.s_addr;
        out << QStringLiteral("%1").arg(raw, 8, 16, QLatin1Char('0')).toUpper();
    }
    freeaddrinfo(found);
    return out;
}

// The connections open to host:port and the bytes they still hold for it (sent by the
// backend, not yet taken by the printer); nothing when the system does not tell.
struct DeviceQueue {
    int connections = 0;
    qint64 queued = 0;
    // Connections whose sender has sent everything and had it all acknowledged, its end
    // closed (FIN_WAIT2), and that a live process (the backend) still holds.
    int allAcknowledged = 0;
};
DeviceQueue deviceQueue(const QStringList& addresses, int port)
{
    DeviceQueue q;
    if (addresses.isEmpty()) return q;
    QFile tcp(QStringLiteral("/proc/net/tcp"));
    if (!tcp.open(QIODevice::ReadOnly)) return q;
    const QString portHex = QStringLiteral("%1").arg(port, 4, 16, QLatin1Char('0')).toUpper();
    tcp.readLine();  // the heading
    for (QByteArray line = tcp.readLine(); !line.isEmpty(); line = tcp.readLine()) {
        const QList<QByteArray> f = line.simplified().split(' ');
        // Connected and still holding data: established, or closed for sending by the
        // backend (it shuts its side once everything is written) with bytes left.
        static const QByteArrayList kConnected {"01", "04", "08", "09", "0B"};
        if (f.size() < 5) continue;
        const QList<QByteArray> remote = f[2].split(':');
        if (remote.size() != 2 || remote[1] != portHex.toLatin1()
            || !addresses.contains(QString::fromLatin1(remote[0])))
            continue;
        // An orphaned socket (inode 0) is an earlier job's, its backend gone.
        if (f[3] == "05" && f.size() > 9 && f[9] != "0") ++q.allAcknowledged;
        if (!kConnected.contains(f[3])) continue;
        ++q.connections;
        q.queued += f[4].split(':').value(0).toLongLong(nullptr, 16);
    }
    return q;
}

}  // namespace

CupsSpooler::CupsSpooler(QString queue) : queue_(std::move(queue)) { }

CupsSpooler::~CupsSpooler() { closePrinter(); }

QString CupsSpooler::ConfiguredQueue()
{
    return StationStore().read(StationSettingsKey(), QStringLiteral("ReceiptQueue")).value_or(QString()).trimmed();
}

bool CupsSpooler::failed(const QString& what)
{
    // A scheduler that did not answer is named as such; a request it answered without an
    // error (a queue it does not know) has no words of the spooler to add.
    if (silent_)
        error_ = what + QStringLiteral(": ") + (slow_ ? PrintServer::AnswersTooSlowlyText() : PrintServer::LateText());
    else if (cupsLastError() > IPP_STATUS_OK_CONFLICTING)
        error_ = what + QStringLiteral(": ") + QString::fromUtf8(cupsLastErrorString());
    else
        error_ = what;
    qCWarning(lcReceipt) << error_;
    return false;
}

bool CupsSpooler::answered(const PrintServer::Connection& c)
{
    silent_ = c.expired();
    slow_ = silent_ && c.tooSlow();
    return !silent_;
}

std::optional<QString> CupsSpooler::defaultDevice()
{
    Http http;
    if (!http.h) {
        answered(http.c);
        failed(QStringLiteral("CUPS tidak dapat dihubungi"));
        return std::nullopt;
    }
    cups_dest_t* dest = http.c.dest(queue_);
    const bool answering = answered(http.c);
    if (!dest) {
        // A scheduler that did not answer in time has not said the queue is missing.
        if (!answering)
            failed(QStringLiteral("Printer \"%1\"").arg(queue_.isEmpty() ? QStringLiteral("(bawaan)") : queue_));
        else
            failed(queue_.isEmpty() ? QStringLiteral("Tidak ada printer bawaan")
                                    : QStringLiteral("Printer \"%1\" tidak ada").arg(queue_));
        return std::nullopt;
    }
    const QString name = QString::fromUtf8(dest->name);
    cupsFreeDests(1, dest);
    return name;
}

int CupsSpooler::openPrinter(const QString& device)
{
    closePrinter();
    conn_ = std::make_unique<PrintServer::Connection>();
    http_ = conn_->get();
    if (!http_) return answered(*conn_), failed(QStringLiteral("CUPS tidak dapat dihubungi")), 0;
    dest_ = conn_->dest(device);
    if (!dest_) {
        failed(answered(*conn_) ? QStringLiteral("Printer \"%1\" tidak ada").arg(device)
                                : QStringLiteral("Printer \"%1\"").arg(device));
        closePrinter();
        return 0;
    }
    conn_->arm();
    info_ = cupsCopyDestInfo(http_, dest_);
    if (!info_ || !answered(*conn_)) {
        // Without the queue's details no job can be made on it.
        failed(answered(*conn_) ? QStringLiteral("Printer \"%1\": Get-Printer-Attributes").arg(device)
                                : QStringLiteral("Printer \"%1\"").arg(device));
        closePrinter();
        return 0;
    }
    return ++handles_;
}

int CupsSpooler::startDoc(const QString& docName, const QString& outputFile)
{
    cancelled_ = false;
    writeFailed_ = false;
    job_ = 0;
    if (!outputFile.isEmpty()) {
        out_ = std::make_unique<QFile>(outputFile);
        if (!out_->open(QIODevice::WriteOnly)) {
            error_ = FileErrorText(*out_);
            out_.reset();
            return 0;
        }
        return ++handles_;
    }
    if (!http_ || !dest_) return 0;
    conn_->arm();
    const QByteArray title = docName.toUtf8();
    cups_option_t* options = nullptr;
    int count = cupsAddIntegerOption("job-priority", priority_, 0, &options);
    if (copies_ > 1) count = cupsAddIntegerOption("copies", copies_, count, &options);
    const ipp_status_t created = cupsCreateDestJob(http_, dest_, info_, &job_, title.constData(), count, options);
    cupsFreeOptions(count, options);
    answered(*conn_);
    if (created != IPP_STATUS_OK || job_ <= 0) {
        job_ = 0;
        return failed(QStringLiteral("Create-Job")), 0;
    }
    const char* format = format_.isEmpty() ? CUPS_FORMAT_RAW : format_.constData();
    conn_->arm();
    const bool started = cupsStartDestDocument(http_, dest_, info_, job_, title.constData(), format, 0, nullptr, 1)
        == HTTP_STATUS_CONTINUE;
    if (!answered(*conn_) || !started) {
        failed(QStringLiteral("Send-Document"));
        const QString error = error_;
        cancel(QString::fromUtf8(dest_->name), job_);
        error_ = error;
        job_ = 0;
        return 0;
    }
    return job_;
}

bool CupsSpooler::write(const QByteArray& chunk, qint64* written)
{
    if (out_) {
        *written = out_->write(chunk);
        if (*written < 0) error_ = FileErrorText(*out_);
        return *written >= 0;
    }
    if (!http_ || job_ <= 0 || cancelled_) return false;
    conn_->arm();
    const bool sent
        = cupsWriteRequestData(http_, chunk.constData(), static_cast<size_t>(chunk.size())) == HTTP_STATUS_CONTINUE;
    if (!answered(*conn_) || !sent) {
        writeFailed_ = true;
        return failed(QStringLiteral("Write"));
    }
    *written = chunk.size();
    return true;
}

bool CupsSpooler::endDoc()
{
    if (out_) {
        const bool ok = out_->flush();
        out_.reset();
        return ok;
    }
    if (cancelled_ || job_ <= 0 || !http_) return cancelled_;
    if (writeFailed_) {
        // Half a receipt (perhaps with its drawer kick) must never come out later: what
        // this connection still holds for the scheduler is dropped with it, unsent.
        const QString error = error_;
        const bool silent = silent_;
        conn_->abort();
        http_ = nullptr;
        cancelJob();
        error_ = error;
        silent_ = silent_ || silent;
        return false;
    }
    conn_->arm();
    const bool finished = cupsFinishDestDocument(http_, dest_, info_) == IPP_STATUS_OK;
    if (!answered(*conn_) || !finished) return failed(QStringLiteral("Finish-Document"));
    return true;
}

void CupsSpooler::closePrinter()
{
    if (info_) cupsFreeDestInfo(info_);
    if (dest_) cupsFreeDests(1, dest_);
    conn_.reset();
    info_ = nullptr;
    dest_ = nullptr;
    http_ = nullptr;
}

bool CupsSpooler::cancelJob()
{
    if (out_) {
        out_->remove();
        out_.reset();
        return true;
    }
    if (!dest_ || job_ <= 0) return false;
    cancelled_ = cancel(QString::fromUtf8(dest_->name), job_);
    return cancelled_;
}

bool CupsSpooler::setJobAttribute(const char* name, const QString* text, int number)
{
    Http http;
    if (!http.h) return answered(http.c), failed(QStringLiteral("CUPS tidak dapat dihubungi"));
    ipp_t* request = ippNewRequest(IPP_OP_SET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, jobUri(job_).toUtf8().constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    if (text)
        ippAddString(request, IPP_TAG_JOB, IPP_TAG_NAME, name, nullptr, text->toUtf8().constData());
    else
        ippAddInteger(request, IPP_TAG_JOB, IPP_TAG_INTEGER, name, number);
    ippDelete(cupsDoRequest(http.h, request, "/jobs/"));
    return (answered(http.c) && cupsLastError() <= IPP_STATUS_OK_CONFLICTING)
        || failed(QStringLiteral("Set-Job-Attributes"));
}

bool CupsSpooler::setJobName(const QString& name)
{
    if (out_ || job_ <= 0) return true;
    return setJobAttribute("job-name", &name, 0);
}

void CupsSpooler::setPriority(int priority)
{
    priority_ = priority;
    if (!out_ && job_ > 0 && !cancelled_) setJobAttribute("job-priority", nullptr, priority);
}

Spooler::QueueState CupsSpooler::queueState(const QString& device)
{
    Http http;
    cups_dest_t* dest = http.c.dest(device);
    if (!dest) {
        if (!answered(http.c))
            failed(QStringLiteral("Printer \"%1\"").arg(device));
        else
            error_ = QStringLiteral("Printer \"%1\" tidak ada").arg(device);
        return QueueState::Missing;
    }
    silent_ = slow_ = false;
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const char* message = cupsGetOption("printer-state-message", dest->num_options, dest->options);
    error_ = message ? QString::fromUtf8(message) : QString();
    QueueState result = QueueState::Ready;
    if (state && qstrcmp(state, "5") == 0)
        result = QueueState::Stopped;
    else if (accepting && qstrcmp(accepting, "false") == 0)
        result = QueueState::NotAccepting;
    cupsFreeDests(1, dest);
    return result;
}

Spooler::JobState CupsSpooler::jobState(const QString&, int jobId, QString* reason)
{
    Http http;
    if (!http.h) return JobState::Pending;  // the scheduler may come back before the deadline
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, jobUri(jobId).toUtf8().constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t* response = cupsDoRequest(http.h, request, "/");
    answered(http.c);
    JobState result = JobState::Pending;
    if (response) {
        ipp_attribute_t* state = ippFindAttribute(response, "job-state", IPP_TAG_ENUM);
        const int s = state ? ippGetInteger(state, 0) : 0;
        if (s == IPP_JSTATE_COMPLETED) {
            result = JobState::Completed;
        } else if (s == IPP_JSTATE_STOPPED || s == IPP_JSTATE_CANCELED || s == IPP_JSTATE_ABORTED) {
            result = JobState::Failed;
            if (reason) {
                ipp_attribute_t* m = ippFindAttribute(response, "job-printer-state-message", IPP_TAG_TEXT);
                ipp_attribute_t* r = ippFindAttribute(response, "job-state-reasons", IPP_TAG_KEYWORD);
                *reason = m && ippGetString(m, 0, nullptr) && *ippGetString(m, 0, nullptr)
                    ? QString::fromUtf8(ippGetString(m, 0, nullptr))
                    : (r ? QString::fromUtf8(ippGetString(r, 0, nullptr)) : QString());
            }
        }
        ippDelete(response);
    }
    return result;
}

bool CupsSpooler::cancel(const QString& device, int jobId)
{
    Http http;
    if (!http.h) return answered(http.c), failed(QStringLiteral("CUPS tidak dapat dihubungi"));
    const QByteArray name = device.toUtf8();
    const bool done = cupsCancelJob2(http.h, name.constData(), jobId, 0) == IPP_STATUS_OK;
    answered(http.c);
    return done || failed(QStringLiteral("Cancel-Job"));
}

QStringList CupsSpooler::queues()
{
    Http http;
    QStringList names;
    if (!http.h) {
        answered(http.c);
        failed(QStringLiteral("CUPS tidak dapat dihubungi"));
        return names;
    }
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(http.h, &dests);
    default_.clear();
    if (!answered(http.c)) failed(QStringLiteral("Daftar printer"));
    for (int i = 0; i < count; ++i) {
        if (dests[i].instance) continue;
        names << QString::fromUtf8(dests[i].name);
        if (dests[i].is_default) default_ = names.last();
    }
    cupsFreeDests(count, dests);
    return names;
}

Spooler::JobProgress CupsSpooler::jobProgress(const QString& device, int jobId)
{
    JobProgress p;
    if (progressJob_ != jobId) {
        progressJob_ = jobId;
        lastQueued_ = -1;
        taken_ = 0;
    }
    Http http;
    // A scheduler already found silent in this print is not asked again; the printer's
    // own connection still tells whether it takes the job's bytes.
    bool answering = false;
    if (http.h) {
        jobCounters(http.c, jobId, &p);
        answering = answered(http.c);
        // The queue's printer address, asked once, is an answer of its own.
        if (answering) http.c.arm();
    }
    readPrinterQueue(http.c, answering, device, &p);
    return p;
}

void CupsSpooler::jobCounters(const PrintServer::Connection& c, int jobId, JobProgress* p)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, jobUri(jobId).toUtf8().constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    static const char* const kCounters[]
        = {"job-impressions-completed", "job-media-sheets-completed", "job-k-octets-processed"};
    static const char* const kAttributes[] = {"job-state", kCounters[0], kCounters[1], kCounters[2]};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr, kAttributes);
    ipp_t* response = cupsDoRequest(c.get(), request, "/");
    if (response) {
        // Processing counts once; pages and kilobytes the printer got count each.
        if (ipp_attribute_t* state = ippFindAttribute(response, "job-state", IPP_TAG_ENUM))
            if (ippGetInteger(state, 0) >= IPP_JSTATE_PROCESSING) p->done += qint64(1) << 40;
        for (const char* name : kCounters) {
            ipp_attribute_t* a = ippFindAttribute(response, name, IPP_TAG_INTEGER);
            const int n = a ? ippGetInteger(a, 0) : 0;
            if (n <= 0) continue;
            // The network backend counts its first page once it is connected and sends.
            p->reachedPrinter = true;
            p->done += qint64(n) << 24;
        }
        ippDelete(response);
    }
}

void CupsSpooler::readPrinterQueue(const PrintServer::Connection& c, bool answering, const QString& device,
                                   JobProgress* p)
{
    // The spooler does not count the bytes a network printer has taken; the connection
    // to it does: what leaves its queue, the printer took.
    if (!printerAddresses_.contains(device)) {
        if (!answering) return;  // asked once the scheduler answers again
        // Read and resolved once per queue, not at every look.
        cups_dest_t* dest = c.dest(device);
        if (!dest && !answered(c)) return;
        const char* text = dest ? cupsGetOption("device-uri", dest->num_options, dest->options) : nullptr;
        const QUrl uri(text ? QString::fromUtf8(text) : QString());
        const bool network = uri.scheme() == QLatin1String("socket") && !uri.host().isEmpty();
        printerAddresses_.insert(device, {network ? procAddresses(uri.host()) : QStringList(), uri.port(9100)});
        if (dest) cupsFreeDests(1, dest);
    }
    const PrinterAddress& printer = printerAddresses_[device];
    if (!printer.addresses.isEmpty()) {
        const DeviceQueue q = deviceQueue(printer.addresses, printer.port);
        if (q.allAcknowledged > 0 && q.connections == 0) {
            p->reachedPrinter = true;
            p->handedOver = true;
        }
        if (q.connections > 0) {
            p->reachedPrinter = true;
            if (lastQueued_ >= 0 && q.queued < lastQueued_) taken_ += lastQueued_ - q.queued;
            lastQueued_ = q.queued;
        }
    }
    p->done += taken_;
}
