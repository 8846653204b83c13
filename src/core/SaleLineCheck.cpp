#include "core/SaleLineCheck.h"

#include <QHash>
#include <cmath>

#include "core/ItemUnits.h"
#include "core/SaleGrid.h"
#include "core/SaleTotals.h"
#include "core/StockCheck.h"
#include "platform/NumberFormat.h"

namespace {

// Two amounts the same to the cent, as the boxes keep them; one cent apart is the slack
// of sums taken in another order.
bool sameToTheCent(double a, double b) { return std::abs(std::round(a * 100) - std::round(b * 100)) <= 1; }

QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

}  // namespace

QString SaleLineCheck::LineMessage(int line, const QString& kode, const QString& nama, const QString& why)
{
    const QString name = nama.trimmed().isEmpty() ? kode : kode + QStringLiteral(" - ") + nama;
    return QStringLiteral("Maaf, baris %1 (%2) tidak dapat disimpan: %3").arg(line).arg(name, why);
}

std::optional<SaleLineFault> SaleLineCheck::Check(const ConnectionPtr& conn, const std::vector<SaleDraft::Line>& lines,
                                                  double saleTotal, double vat)
{
    QHash<QString, std::optional<StockItem>> items;
    for (size_t i = 0; i < lines.size(); ++i) {
        const SaleDraft::Line& l = lines[i];
        const int number = int(i) + 1;
        const auto fault = [&](SaleLineFault::Kind kind, const QString& why) {
            return SaleLineFault {kind, number, l.kode, l.nama, LineMessage(number, l.kode, l.nama, why)};
        };
        if (!items.contains(l.kode)) items.insert(l.kode, StockItem::Read(conn, l.kode));
        const std::optional<StockItem>& item = items[l.kode];
        if (!item) return fault(SaleLineFault::Kind::UnknownItem, QStringLiteral("kode barang tidak ditemukan"));
        if (l.nama.trimmed().isEmpty())
            return fault(SaleLineFault::Kind::EmptyName, QStringLiteral("nama barang kosong"));

        const std::optional<SaleUnit> unit = l.satuan.isEmpty() ? std::nullopt : item->unitOf(l.satuan);
        if (!unit)
            return fault(SaleLineFault::Kind::UnknownUnit,
                         QStringLiteral("satuan %1 bukan satuan barang ini (%2 / %3)")
                             .arg(quoted(l.satuan), item->nunit, item->bunit));
        // The shelf moves by the item's own conversion: a big unit that converts to no
        // small unit (or fewer than none) would sell without moving the stock sold.
        const double itemConversion = *unit == SaleUnit::Big ? item->konversi : 1.0;
        if (!std::isfinite(itemConversion) || itemConversion <= 0)
            return fault(SaleLineFault::Kind::WrongConversion,
                         QStringLiteral("konversi satuan %1 barang ini tidak valid (%2)")
                             .arg(l.satuan, SaleTotals::GeneralNumber(itemConversion)));
        if (l.konversi && *l.konversi != itemConversion)
            return fault(
                SaleLineFault::Kind::WrongConversion,
                QStringLiteral("konversi %1 tidak sama dengan konversi satuan %2 barang ini (%3)")
                    .arg(SaleTotals::GeneralNumber(*l.konversi), l.satuan, SaleTotals::GeneralNumber(itemConversion)));

        if (!std::isfinite(l.qty)) return fault(SaleLineFault::Kind::NotANumber, QStringLiteral("jumlah bukan angka"));
        if (l.qty == 0) return fault(SaleLineFault::Kind::ZeroQuantity, QStringLiteral("jumlah tidak boleh nol"));
        if (!std::isfinite(l.price)) return fault(SaleLineFault::Kind::NotANumber, QStringLiteral("harga bukan angka"));
        if (!std::isfinite(l.discountPercent))
            return fault(SaleLineFault::Kind::NotANumber, QStringLiteral("diskon bukan angka"));
        // The discount as the totals take it off, against quantity x price to the whole
        // rupiah that discount is rounded to: 100 % of 3.50 is 4, and still within.
        const double gross = l.qty * l.price;
        const double discount = SaleTotals::DiscountAmount(l.qty, l.price, l.discountPercent);
        if (std::abs(discount) > SaleTotals::RoundHalfEven(std::abs(gross)))
            return fault(SaleLineFault::Kind::DiscountOverLine,
                         QStringLiteral("diskon %1 melebihi jumlah x harga %2")
                             .arg(FormatStandard(discount), FormatStandard(gross)));
    }

    // The sale's figures as the totals compute them from these lines, now.
    const VatSettings settings = VatSettings::Load(conn);
    std::vector<LineAmounts> amounts;
    amounts.reserve(lines.size());
    for (const SaleDraft::Line& l : lines) {
        SaleGrid::Line g;
        g.qty = l.qty;
        g.price = l.price;
        g.discountPercent = l.discountPercent;
        g.vatFlag = l.vatFlag ? QStringLiteral("y") : QStringLiteral("n");
        g.cost = l.cost;
        amounts.push_back(SaleTotals::ComputeLine(g, settings));
    }
    const SaleTotalsResult totals = SaleTotals::Sum(amounts, 0, 0);
    const auto saleFault = [](const QString& why) {
        return SaleLineFault {SaleLineFault::Kind::TotalMismatch, 0, QString(), QString(),
                              QStringLiteral("Maaf, transaksi tidak dapat disimpan: ") + why};
    };
    if (!sameToTheCent(saleTotal, totals.txttotal))
        return saleFault(QStringLiteral("total %1 tidak sama dengan total baris-barisnya %2")
                             .arg(FormatStandard(saleTotal), FormatStandard(totals.txttotal)));
    // The VAT key works the VAT out of the taxable total instead, always on top of it.
    const double keyVat = settings.VatEnabled
        ? RoundAsStandard((totals.txttotal - totals.txttotalnoppn) * settings.VatRatePercent / 100.0)
        : 0.0;
    if (!sameToTheCent(vat, totals.txtppn) && !sameToTheCent(vat, keyVat))
        return saleFault(QStringLiteral("PPN %1 tidak sama dengan PPN baris-barisnya %2")
                             .arg(FormatStandard(vat), FormatStandard(totals.txtppn)));
    return std::nullopt;
}
