#include "core/PrinterCodes.h"

#include <cmath>

#include "platform/NumberFormat.h"

CodeLine CodeLineFor(const QString& count, const QString (&values)[5], const QString& prefix)
{
    static const QString kCounts[]
        = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
    int n = 0;
    for (int i = 0; i < 5; ++i)
        if (count == kCounts[i]) n = i + 1;
    CodeLine line;
    if (n == 0) return line;
    QByteArray bytes;
    for (int i = 0; i < n; ++i) {
        // std::nearbyint rounds halves to the even neighbour under the default rounding mode.
        const double v = std::nearbyint(Val(values[i]));
        if (!(v >= 0 && v <= 255)) {
            line.badSetting = prefix + QString::number(i + 1);
            return line;
        }
        bytes.append(static_cast<char>(static_cast<unsigned char>(v)));
    }
    bytes.append("\r\n", 2);
    line.bytes = bytes;
    return line;
}

CodeLine WriteDrawerCodes(const GlobalSettings& s)
{
    const QString values[5] = {s.CD1, s.CD2, s.CD3, s.CD4, s.CD5};
    return CodeLineFor(s.kodedraw, values, QStringLiteral("CD"));
}

CodeLine WriteCutCodes(const GlobalSettings& s)
{
    const QString values[5] = {s.CP1, s.CP2, s.CP3, s.CP4, s.CP5};
    return CodeLineFor(s.kodecut, values, QStringLiteral("CP"));
}

QString BadCodeMessage(const QString& setting)
{
    return QStringLiteral("Maaf, kode printer %1 harus di antara 0 dan 255 !").arg(setting);
}
