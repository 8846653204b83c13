#include "core/UnclosedSalesGuard.h"

#include "core/SettingRows.h"
#include "data/AppDatabase.h"
#include "data/Recordset.h"
#include "platform/NumberFormat.h"

namespace {
// The date part of a stored date (a date-time keeps its first ten characters).
std::optional<QDate> storedDate(const QString& text)
{
    const QString t = text.trimmed();
    if (auto d = ParseDateText(t)) return d;
    return ParseDateText(t.left(10));
}
}  // namespace

UnclosedSales ReadUnclosedSales()
{
    UnclosedSales result;
    result.closingMode = SettingRows::Fresh(AppConnection()).FlagIs(QStringLiteral("closing"), QStringLiteral("y"));
    Recordset groups;
    groups.Open(QStringLiteral("SELECT TGL_TRANSAKSI, KD_KASIR from TBL_TRANSAKSI WHERE closing = ? "
                               "group by TGL_TRANSAKSI, KD_KASIR order by TGL_TRANSAKSI, KD_KASIR"),
                {QStringLiteral("b")});
    if (groups.RecordCount() > 0) {
        for (groups.MoveFirst(); !groups.Eof(); groups.MoveNext())
            result.groups.push_back(
                {groups.Text(QStringLiteral("TGL_TRANSAKSI")), groups.Text(QStringLiteral("KD_KASIR"))});
    }
    return result;
}

GuardOutcome DecideUnclosedSales(const UnclosedSales& sales, const QDate& today)
{
    if (!sales.closingMode) return GuardOutcome::Open;
    if (sales.groups.empty()) return GuardOutcome::OpenAndDisable;
    const auto first = storedDate(sales.groups.front().date);
    if (first && *first == today) return GuardOutcome::OpenAndDisable;
    return GuardOutcome::Refuse;
}

QString UnclosedSalesWarningText(const UnclosedSalesGroup& group)
{
    if (auto d = storedDate(group.date)) return d->toString(QStringLiteral("dd/MM/yyyy"));
    return group.date;
}

QString UnclosedSalesWarningTitle(const UnclosedSalesGroup& group)
{
    return QStringLiteral("Kasir : ") + group.cashier + QStringLiteral(" belum tutup penjualan");
}
