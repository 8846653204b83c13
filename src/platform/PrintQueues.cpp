#include "platform/PrintQueues.h"

#include <QRegularExpression>

#include <cups/cups.h>

namespace PrintQueues {

Kind QueueKind(const QString& queue, QString* error)
{
    const QByteArray name = queue.toUtf8();
    // A long-lived thread keeps the scheduler it first asked; read CUPS_SERVER afresh, as
    // the spooler's own connections do, so both ask the same scheduler.
    cupsSetServer(nullptr);
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest) {
        if (error) *error = QString::fromUtf8(cupsLastErrorString());
        return Kind::Unknown;
    }
    const QString model
        = QString::fromUtf8(cupsGetOption("printer-make-and-model", dest->num_options, dest->options)).trimmed();
    cupsFreeDests(1, dest);
    static const QRegularExpression raw(QStringLiteral("\\braw\\b"), QRegularExpression::CaseInsensitiveOption);
    return model.isEmpty() || raw.match(model).hasMatch() ? Kind::Raw : Kind::Pages;
}

}  // namespace PrintQueues
