#include "core/ScaleBarcode.h"

#include "core/GlobalSettings.h"
#include "platform/NumberFormat.h"

std::optional<int> ReadWholeNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 9) return std::nullopt;
    for (const QChar c : t)
        if (c < u'0' || c > u'9') return std::nullopt;
    return t.toInt();
}

namespace {

// Read as the store settings' save reads it before storing it.
std::optional<int> position(const QString& text)
{
    const std::optional<int> v = ReadWholeNumber(text);
    if (!v || *v < 1) return std::nullopt;
    return v;
}

bool allDigits(const QString& text)
{
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

ScaleBarcode::Result refused(const QString& message)
{
    ScaleBarcode::Result r;
    r.outcome = ScaleBarcode::Outcome::Refused;
    r.message = message;
    return r;
}

}  // namespace

std::optional<ScaleBarcodeLayout> ScaleBarcodeLayout::From(const GlobalSettings& gs)
{
    const auto tkd1 = position(gs.tkd1), tkd2 = position(gs.tkd2);
    const auto thrg1 = position(gs.thrg1), thrg2 = position(gs.thrg2);
    if (!tkd1 || !tkd2 || !thrg1 || !thrg2) return std::nullopt;
    ScaleBarcodeLayout l;
    l.tkd1 = *tkd1;
    l.tkd2 = *tkd2;
    l.thrg1 = *thrg1;
    l.thrg2 = *thrg2;
    l.valueIsPrice = gs.Checktharga;
    return l;
}

bool ScaleBarcodeLayout::Fits(const QString& label) const
{
    // 64-bit sums: positions near INT_MAX must not wrap into a fit.
    const qint64 n = label.size();
    return qint64(tkd1) + tkd2 - 1 <= n && qint64(thrg1) + thrg2 - 1 <= n;
}

bool ScaleBarcode::IsLabelCandidate(const QString& text, bool scaleBarcodesEnabled)
{
    return scaleBarcodesEnabled && text.size() > 12;
}

std::optional<QString> ScaleBarcode::LabelItemCode(const QString& label, const GlobalSettings& gs)
{
    if (!IsLabelCandidate(label, gs.ScaleBarcodesEnabled)) return std::nullopt;
    const std::optional<int> tkd1 = position(gs.tkd1), tkd2 = position(gs.tkd2);
    if (!tkd1 || !tkd2 || qint64(*tkd1) + *tkd2 - 1 > label.size()) return std::nullopt;
    return label.mid(*tkd1 - 1, *tkd2);
}

ScaleBarcode::Result ScaleBarcode::ReadScaleBarcode(Recordset& items, const QString& label, const GlobalSettings& gs)
{
    if (!IsLabelCandidate(label, gs.ScaleBarcodesEnabled)) return {};

    // First whether the text is a label at all: an ordinary product barcode is as long,
    // and must reach the ordinary search whatever the value positions say. Without an
    // item part in the text, or one naming no item, it is not a label of ours.
    const std::optional<QString> code = LabelItemCode(label, gs);
    if (!code) return {};
    if (items.RecordCount() == 0) return {};
    items.MoveFirst();
    if (!items.Find(QStringLiteral("kode"), *code)) return {};

    // A label of an existing item: now an unusable layout is the shop's to mend.
    const std::optional<ScaleBarcodeLayout> layout = ScaleBarcodeLayout::From(gs);
    if (!layout || !layout->Fits(label)) return refused(kScaleLayoutMessage);
    const QString valueText = label.mid(layout->thrg1 - 1, layout->thrg2);

    if (items.Text(QStringLiteral("Status")).trimmed().compare(QLatin1String("Tidak Aktif"), Qt::CaseInsensitive) == 0)
        return refused(kInactiveItemMessage);
    if (!allDigits(valueText)) return refused(kScaleLayoutMessage);
    const double hargaJual = items.Number(QStringLiteral("harga_jual"));
    if (hargaJual == 0) return refused(kScaleZeroPriceMessage);

    const double value = valueText.toDouble();
    const double hpp = items.Number(QStringLiteral("hpp"));

    // Each amount to the decimals its cell shows, so later arithmetic sees the same.
    const auto standard = [](double v) { return RoundAsStandard(v); };
    SaleGrid::Line l;
    l.kode = items.Text(QStringLiteral("kode"));
    l.nama = items.Text(QStringLiteral("nama"));
    l.satuan = items.Text(QStringLiteral("nunit"));
    l.price = standard(hargaJual);
    l.discountPercent = 0;
    double qty = 0;
    if (layout->valueIsPrice) {
        qty = RoundAsFormatted(value / hargaJual, 3);
        l.total = standard(value);
    } else {
        const double weight = value / 10000.0;
        qty = NumberOr0(SaleTotals::GeneralNumber(weight));
        l.total = standard(hargaJual * weight);
    }
    l.qty = qty;
    l.cost = standard(hpp * qty);
    l.vatFlag = items.Text(QStringLiteral("ppn")).toLower();
    l.unitCost = standard(hpp);
    l.consignment = items.Text(QStringLiteral("konsinyasi"));
    l.supplier = items.Text(QStringLiteral("kd_pemasok"));

    Result r;
    r.outcome = Outcome::Filled;
    r.line = l;
    r.bunit = items.Text(QStringLiteral("bunit"));
    r.quantityFromPrice = layout->valueIsPrice;
    return r;
}
