#include "platform/PrintQueues.h"

#include <QRegularExpression>

#include <cups/cups.h>

#include "platform/PrintServer.h"

namespace PrintQueues {

Kind QueueKind(const QString& queue, QString* error)
{
    // A connection of our own, under the print deadline, to the scheduler the spooler's
    // own connections ask.
    const PrintServer::Connection http;
    cups_dest_t* dest = http.dest(queue);
    if (!dest) {
        // A scheduler that did not answer in time is remembered by the print that asked.
        const bool late = http.expired();
        if (error) *error = late ? PrintServer::LateText() : QString::fromUtf8(cupsLastErrorString());
        return Kind::Unknown;
    }
    const QString model
        = QString::fromUtf8(cupsGetOption("printer-make-and-model", dest->num_options, dest->options)).trimmed();
    cupsFreeDests(1, dest);
    static const QRegularExpression raw(QStringLiteral("\\braw\\b"), QRegularExpression::CaseInsensitiveOption);
    return model.isEmpty() || raw.match(model).hasMatch() ? Kind::Raw : Kind::Pages;
}

}  // namespace PrintQueues
