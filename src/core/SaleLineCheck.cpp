#include "core/SaleLineCheck.h"

#include <QHash>
#include <algorithm>
#include <cmath>

#include "core/ItemUnits.h"
#include "core/LineMasterFacts.h"
#include "core/Payment.h"
#include "core/ReturnOfSale.h"
#include "core/SaleGrid.h"
#include "core/SaleReturns.h"
#include "core/SaleTotals.h"
#include "platform/NumberFormat.h"

namespace {

// Two amounts the same to the cent: each taken to the cent as its box shows it, then compared
// exactly. No slack: the store writes what it checked, so the figures of a sale and of its
// returns add up exactly.
bool sameToTheCent(double a, double b) { return Money::FromDouble(a) == Money::FromDouble(b); }

// A line's cost against the item master's: the master's cost of a small unit times the
// quantity, which the line keeps to its own rounding. Costs are no money of the payment; a
// cent either way is the same cost.
bool sameCost(double a, double b) { return std::abs(std::round(a * 100) - std::round(b * 100)) <= 1; }

QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

QString yesNo(bool on) { return on ? QStringLiteral("y") : QStringLiteral("n"); }

SaleLineFault saleFault(const QString& why, SaleLineFault::Kind kind = SaleLineFault::Kind::TotalMismatch)
{
    return SaleLineFault {kind, 0, QString(), QString(),
                          QStringLiteral("Maaf, transaksi tidak dapat disimpan: ") + why};
}

QString beyondLimit(const QString& what, double amount)
{
    return QStringLiteral("%1 %2 melebihi batas %3").arg(what, FormatStandard(amount), FormatStandard(kMaxSaleFigure));
}

struct LinesResult {
    std::optional<SaleLineFault> fault;
    double lineDiscounts = 0;  // quantity x price less the line total, over the lines
};

// `terms`: the stored sale a return returns; a line it takes back (a negative quantity of an
// item the sale sold) is held to the sale's price, discount, VAT and cost instead of the item
// master's and today's VAT settings. With `saleFigures` false only the lines are checked, not
// the sale's total and VAT.
LinesResult checkLines(const ConnectionPtr& conn, const std::vector<SaleDraft::Line>& lines, double saleTotal,
                       double vat, const ReturnOfSale* terms = nullptr, bool saleFigures = true)
{
    const VatSettings settings = VatSettings::Load(conn);
    // The returned sale's lines as this document takes them back, one line after another.
    std::optional<ReturnOfSale::Walk> walk;
    if (terms) walk.emplace(*terms);
    QHash<QString, std::optional<ItemMasterRow>> items;
    std::vector<LineAmounts> amounts;
    amounts.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const SaleDraft::Line& l = lines[i];
        const int number = int(i) + 1;
        const auto fault = [&](SaleLineFault::Kind kind, const QString& why) {
            return LinesResult {
                SaleLineFault {kind, number, l.kode, l.nama, SaleLineCheck::LineMessage(number, l.kode, l.nama, why)},
                0};
        };
        if (!items.contains(l.kode)) items.insert(l.kode, ItemMasterRow::Read(conn, l.kode));
        const std::optional<ItemMasterRow>& master = items[l.kode];
        if (!master) return fault(SaleLineFault::Kind::UnknownItem, QStringLiteral("kode barang tidak ditemukan"));
        const ItemMasterRow& item = *master;
        if (!SaleLineCheck::HasVisibleCharacter(l.nama))
            return fault(SaleLineFault::Kind::EmptyName, QStringLiteral("nama barang kosong"));

        const std::optional<SaleUnit> unit = l.satuan.isEmpty() ? std::nullopt : item.unitOf(l.satuan);
        if (!unit)
            return fault(SaleLineFault::Kind::UnknownUnit,
                         QStringLiteral("satuan %1 bukan satuan barang ini (%2 / %3)")
                             .arg(quoted(l.satuan), item.nunit, item.bunit));
        // The shelf moves by the item's own conversion: a big unit that converts to no
        // small unit (or fewer than none) would sell without moving the stock sold.
        const double itemConversion = *unit == SaleUnit::Big ? item.konversi : 1.0;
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
        // A discount takes off between nothing and the whole line: a negative one would
        // raise the line past its price, one above 100 % pay the customer for taking it.
        if (l.discountPercent < 0 || l.discountPercent > 100)
            return fault(SaleLineFault::Kind::DiscountOutsideLine,
                         QStringLiteral("diskon %1% di luar 0 - 100% dari jumlah x harga")
                             .arg(SaleTotals::GeneralNumber(l.discountPercent)));

        // A line sold in a return (an exchange) is sold under today's settings: only while they
        // charge VAT as the returned sale did, so one document never holds two VAT rules.
        if (terms && l.qty > 0 && SaleVatUnder(settings) != terms->vat)
            return fault(SaleLineFault::Kind::NotTheSale,
                         QStringLiteral("PPN sekarang (%1) bukan PPN transaksi %2 yang diretur (%3): jual barang ini "
                                        "sebagai transaksi berikutnya")
                             .arg(SaleVatText(SaleVatUnder(settings)), terms->number, SaleVatText(terms->vat)));
        SaleGrid::Line g;
        g.qty = l.qty;
        g.price = l.price;
        g.discountPercent = l.discountPercent;
        g.vatFlag = yesNo(l.vatFlag);
        g.cost = l.cost;
        LineAmounts a = SaleTotals::ComputeLine(g, settings);
        // A line taken back from the stored sale is the sale's line, whatever the master
        // and the settings say now: the sold line it names, at the price the sale charged it.
        // One at a price the sale never charged is held to the master here; what it takes
        // back is judged after (takenBack).
        const ReturnOfSale::Line* sold = walk && l.qty < 0 ? walk->line(l.soldLine, l.kode, l.satuan) : nullptr;
        if (sold && Money::FromDouble(l.price) != Money::FromDouble(sold->price)) sold = nullptr;
        if (sold) {
            const ReturnOfSale::Figures part = sold->partFor(-l.qty);
            // The discount the line says it takes off: the sale's percent of it, or another.
            const auto percentOff
                = [&](double percent) { return Money::FromDouble(-l.qty * l.price * (percent / 100)); };
            if (percentOff(l.discountPercent) != percentOff(sold->discountPercent()))
                return fault(
                    SaleLineFault::Kind::NotTheSale,
                    QStringLiteral("diskon %1 bukan diskon barang ini di transaksi %2 (%3)")
                        .arg(percentOff(l.discountPercent).standard(), terms->number, part.discount.standard()));
            double shownTotal = 0;
            a = terms->amountsFor(*sold, l.qty, &shownTotal);
            g.total = shownTotal;
            g.vat = a.vat;
            if (!sameToTheCent(l.vat, a.vat))
                return fault(SaleLineFault::Kind::NotTheSale,
                             QStringLiteral("PPN %1 bukan PPN barang ini di transaksi %2 (%3)")
                                 .arg(FormatStandard(l.vat), terms->number, FormatStandard(a.vat)));
            if (!sameToTheCent(l.cost, a.cost))
                return fault(SaleLineFault::Kind::NotTheSale,
                             QStringLiteral("HPP %1 bukan HPP barang ini di transaksi %2 (%3)")
                                 .arg(FormatStandard(l.cost), terms->number, FormatStandard(a.cost)));
            // The next line that names it takes what this one left.
            walk->take(l.soldLine, l.kode, l.satuan, -l.qty);
        }
        amounts.push_back(a);
        if (!sameToTheCent(l.total, g.total))
            return fault(SaleLineFault::Kind::LineFigureMismatch,
                         QStringLiteral("total baris %1 tidak sama dengan jumlah x harga - diskon %2")
                             .arg(FormatStandard(l.total), FormatStandard(g.total)));
        if (!sameToTheCent(l.vat, g.vat))
            return fault(SaleLineFault::Kind::LineFigureMismatch,
                         QStringLiteral("PPN baris %1 tidak sama dengan PPN dari totalnya %2")
                             .arg(FormatStandard(l.vat), FormatStandard(g.vat)));
        if (!WithinSaleFigureLimit(g.total))
            return fault(SaleLineFault::Kind::BeyondLimit, beyondLimit(QStringLiteral("total baris"), g.total));

        // What the item says of the line, as the master holds it now.
        const LineMasterFacts facts = LineMasterFacts::Of(item, unit, l.qty);
        // A line taken back carries VAT as its sale charged it, whatever the item says now.
        const bool takenBack = terms && l.qty < 0 && terms->sells(l.kode, l.satuan);
        if (!takenBack && l.vatFlag != facts.taxable())
            return fault(SaleLineFault::Kind::NotTheItems,
                         QStringLiteral("status PPN %1 bukan status PPN barang ini (%2)")
                             .arg(yesNo(l.vatFlag), yesNo(facts.taxable())));
        if (!sameCost(l.unitCost, facts.unitCost))
            return fault(SaleLineFault::Kind::NotTheItems,
                         QStringLiteral("HPP satuan %1 bukan HPP barang ini (%2)")
                             .arg(FormatStandard(l.unitCost), FormatStandard(facts.unitCost)));
        if (!sold && !sameCost(l.cost, facts.cost))
            return fault(SaleLineFault::Kind::NotTheItems,
                         QStringLiteral("HPP %1 tidak sama dengan jumlah x HPP %2")
                             .arg(FormatStandard(l.cost), FormatStandard(facts.cost)));
        if (l.consignment != facts.consigned())
            return fault(SaleLineFault::Kind::NotTheItems,
                         QStringLiteral("status konsinyasi %1 bukan status konsinyasi barang ini (%2)")
                             .arg(yesNo(l.consignment), yesNo(facts.consigned())));
        if (l.supplier.trimmed().compare(facts.supplierCode(), Qt::CaseInsensitive) != 0)
            return fault(SaleLineFault::Kind::NotTheItems,
                         QStringLiteral("pemasok %1 bukan pemasok barang ini (%2)")
                             .arg(quoted(l.supplier), quoted(facts.supplierCode())));
    }

    // The sale's figures as the totals compute them from these lines, now.
    const SaleTotalsResult totals = SaleTotals::Sum(amounts, 0, 0);
    if (!saleFigures) return {std::nullopt, totals.TotDis};
    if (!sameToTheCent(saleTotal, totals.txttotal))
        return {saleFault(QStringLiteral("total %1 tidak sama dengan total baris-barisnya %2")
                              .arg(FormatStandard(saleTotal), FormatStandard(totals.txttotal))),
                0};
    // The VAT key works the VAT out of the taxable total instead, always on top of it.
    const double keyVat = settings.VatEnabled
        ? RoundAsStandard((totals.txttotal - totals.txttotalnoppn) * settings.VatRatePercent / 100.0)
        : 0.0;
    if (!sameToTheCent(vat, totals.txtppn) && !sameToTheCent(vat, keyVat))
        return {saleFault(QStringLiteral("PPN %1 tidak sama dengan PPN baris-barisnya %2")
                              .arg(FormatStandard(vat), FormatStandard(totals.txtppn))),
                0};
    if (!WithinSaleFigureLimit(saleTotal + vat))
        return {saleFault(beyondLimit(QStringLiteral("total transaksi"), saleTotal + vat),
                          SaleLineFault::Kind::BeyondLimit),
                0};
    return {std::nullopt, totals.TotDis};
}

// What a return takes back of the sale it names: each line taken back names a line of that
// sale and takes no more of it, in quantity and money, than the sale charged for it less what
// its stored returns took back, at the price the sale charged. A line that sells (a positive
// quantity) takes nothing back and names no sold line; a return takes back at least one line.
std::optional<SaleLineFault> takenBack(const ReturnOfSale& terms, const SaleDraft& sale)
{
    ReturnOfSale::Walk walk(terms);
    bool takesAny = false;
    for (size_t i = 0; i < sale.lines.size(); ++i) {
        const SaleDraft::Line& l = sale.lines[i];
        const int number = int(i) + 1;
        const auto fault = [&](SaleLineFault::Kind kind, const QString& why) {
            return SaleLineFault {kind, number, l.kode, l.nama,
                                  SaleLineCheck::LineMessage(number, l.kode, l.nama, why)};
        };
        if (!(l.qty < 0)) {
            if (l.soldLine != 0)
                return fault(SaleLineFault::Kind::NotTheSale,
                             QStringLiteral("jumlah barang yang diretur harus kurang dari 0 (%1)")
                                 .arg(SaleTotals::GeneralNumber(l.qty)));
            continue;
        }
        takesAny = true;
        if (!terms.sells(l.kode, l.satuan))
            return fault(SaleLineFault::Kind::ReturnOverSale,
                         QStringLiteral("barang ini tidak ada di transaksi %1 yang diretur").arg(terms.number));
        const ReturnOfSale::Line* sold = walk.line(l.soldLine, l.kode, l.satuan);
        if (!sold)
            return fault(SaleLineFault::Kind::NotTheSale,
                         QStringLiteral("baris ini tidak menyebut baris barang ini di transaksi %1").arg(terms.number));
        const double qty = -l.qty;
        if (qty > sold->left + ReturnOfSale::kNoQuantity)
            return fault(SaleLineFault::Kind::ReturnOverSale,
                         QStringLiteral("jumlah retur %1 melebihi sisa %2 yang belum diretur dari transaksi %3")
                             .arg(SaleTotals::GeneralNumber(qty), SaleTotals::GeneralNumber(std::max(0.0, sold->left)),
                                  terms.number));
        const ReturnOfSale::Figures part = sold->partFor(qty);
        const Money value = -Money::FromDouble(l.total);
        if (value > part.value())
            return fault(SaleLineFault::Kind::ReturnOverSale,
                         QStringLiteral("nilai retur %1 melebihi nilai %2 yang dibayar untuk barang ini di transaksi "
                                        "%3")
                             .arg(value.standard(), part.value().standard(), terms.number));
        if (Money::FromDouble(l.price) != Money::FromDouble(sold->price))
            return fault(SaleLineFault::Kind::NotTheSale,
                         QStringLiteral("harga %1 bukan harga barang ini di transaksi %2")
                             .arg(FormatStandard(l.price), terms.number));
        walk.take(l.soldLine, l.kode, l.satuan, qty);
    }
    if (!takesAny)
        return saleFault(QStringLiteral("retur tanpa barang yang dikembalikan dari transaksi %1").arg(terms.number),
                         SaleLineFault::Kind::NotTheSale);
    return std::nullopt;
}

// The value a return's lines take back of its sale, as the sale charged them.
Money valueTakenBack(const ReturnOfSale& terms, const SaleDraft& sale)
{
    Money value;
    for (const auto& part : terms.partsFor(sale.lines))
        if (part) value += part->value();
    return value;
}

// The stored sale a return names, read into `terms`: a return names one, it is found, it is
// no return itself, and the return is of its customer.
std::optional<SaleLineFault> returnedSale(const ConnectionPtr& conn, const SaleDraft& sale,
                                          std::optional<ReturnOfSale>& terms)
{
    // A return names the sale it gives back: without one nothing bounds its prices, its
    // share or its refund.
    if (sale.isReturn && sale.returnOf.trimmed().isEmpty())
        return saleFault(QStringLiteral("retur tidak menyebut transaksi yang diretur"),
                         SaleLineFault::Kind::NotTheSale);
    if (sale.returnOf.isEmpty()) return std::nullopt;
    terms = ReturnOfSale::Read(conn, sale.returnOf);
    if (!terms)
        return saleFault(QStringLiteral("transaksi %1 yang diretur tidak ditemukan").arg(sale.returnOf),
                         SaleLineFault::Kind::ReturnOverSale);
    // A return gives back a sale, never another return.
    if (!terms->returnOf.isEmpty())
        return saleFault(QStringLiteral("transaksi %1 adalah retur dan tidak dapat diretur lagi").arg(terms->number),
                         SaleLineFault::Kind::NotTheSale);
    if (sale.customerCode.trimmed().compare(terms->customerCode.trimmed(), Qt::CaseInsensitive) != 0)
        return saleFault(QStringLiteral("pelanggan %1 bukan pelanggan transaksi %2 yang diretur (%3)")
                             .arg(sale.customerCode, terms->number, terms->customerCode),
                         SaleLineFault::Kind::NotTheSale);
    return std::nullopt;
}

// What a return takes back of its sale (in quantity and money, at what price), and its
// discount and voucher (negated, as the payment carries them): exactly its lines' part of
// what its sale took off as a whole, over all the returns of the sale, not a cent either way.
std::optional<SaleLineFault> returnShare(const ReturnOfSale& terms, const SaleDraft& sale, double discount,
                                         double voucher)
{
    if (const auto over = takenBack(terms, sale)) return over;
    const Money value = valueTakenBack(terms, sale);
    const Money discountShare = terms.share.discountFor(value);
    const Money voucherShare = terms.share.voucherFor(value);
    const Money discountBack = -Money::FromDouble(discount), voucherBack = -Money::FromDouble(voucher);
    if (discountBack != discountShare)
        return saleFault(QStringLiteral("diskon retur %1 bukan bagian baris yang dikembalikan %2")
                             .arg(discountBack.standard(), discountShare.standard()),
                         SaleLineFault::Kind::NotTheSale);
    if (voucherBack != voucherShare)
        return saleFault(QStringLiteral("voucher retur %1 bukan bagian baris yang dikembalikan %2")
                             .arg(voucherBack.standard(), voucherShare.standard()),
                         SaleLineFault::Kind::NotTheSale);
    return std::nullopt;
}

}  // namespace

std::optional<LineItemFacts> SaleLineCheck::ItemFacts(const ConnectionPtr& conn, const QString& kode,
                                                      const QString& satuan, double qty)
{
    const std::optional<ItemMasterRow> item = ItemMasterRow::Read(conn, kode);
    if (!item) return std::nullopt;
    const std::optional<SaleUnit> unit = item->unitOf(satuan);
    if (!unit) return std::nullopt;
    const LineMasterFacts facts = LineMasterFacts::Of(*item, unit, qty);
    return LineItemFacts {facts.unitCost, facts.cost, facts.taxable(), facts.consigned(), facts.supplierCode()};
}

bool SaleLineCheck::HasVisibleCharacter(const QString& text)
{
    for (const char32_t c : text.toUcs4()) {
        switch (QChar::category(c)) {
        case QChar::Letter_Uppercase:
        case QChar::Letter_Lowercase:
        case QChar::Letter_Titlecase:
        case QChar::Letter_Modifier:
        case QChar::Letter_Other:
        case QChar::Number_DecimalDigit:
        case QChar::Number_Letter:
        case QChar::Number_Other:
        case QChar::Punctuation_Connector:
        case QChar::Punctuation_Dash:
        case QChar::Punctuation_Open:
        case QChar::Punctuation_Close:
        case QChar::Punctuation_InitialQuote:
        case QChar::Punctuation_FinalQuote:
        case QChar::Punctuation_Other:
        case QChar::Symbol_Math:
        case QChar::Symbol_Currency:
        case QChar::Symbol_Modifier:
        case QChar::Symbol_Other:
            return true;
        default:
            break;
        }
    }
    return false;
}

QString SaleLineCheck::LineMessage(int line, const QString& kode, const QString& nama, const QString& why)
{
    const QString name = HasVisibleCharacter(nama) ? kode + QStringLiteral(" - ") + nama : kode;
    return QStringLiteral("Maaf, baris %1 (%2) tidak dapat disimpan: %3").arg(line).arg(name, why);
}

std::optional<SaleLineFault> SaleLineCheck::Check(const ConnectionPtr& conn, const std::vector<SaleDraft::Line>& lines,
                                                  double saleTotal, double vat, const QString& returnOf)
{
    const std::optional<ReturnOfSale> terms = returnOf.isEmpty() ? std::nullopt : ReturnOfSale::Read(conn, returnOf);
    return checkLines(conn, lines, saleTotal, vat, terms ? &*terms : nullptr).fault;
}

std::optional<SaleLineFault> SaleLineCheck::CheckLines(const ConnectionPtr& conn,
                                                       const std::vector<SaleDraft::Line>& lines)
{
    return checkLines(conn, lines, 0, 0, nullptr, false).fault;
}

std::optional<SaleLineFault> SaleLineCheck::CheckSale(const ConnectionPtr& conn, const SaleDraft& sale)
{
    const SaleDraft::Payment& p = sale.payment;
    // A return of a stored sale is a document of that sale: of its customer, its lines as
    // the sale charged them.
    std::optional<ReturnOfSale> terms;
    if (const auto fault = returnedSale(conn, sale, terms)) return fault;
    const LinesResult lines = checkLines(conn, sale.lines, p.saleTotal, p.vat, terms ? &*terms : nullptr);
    if (lines.fault) return lines.fault;

    // The payment as the panel works it out from the total with VAT.
    const double gross = p.saleTotal + p.vat;
    if (!Payment::ReductionFits(p.globalDiscount, gross - p.voucher))
        return saleFault(QStringLiteral("diskon %1 di luar 0 sampai %2")
                             .arg(FormatStandard(p.globalDiscount), FormatStandard(gross - p.voucher)));
    if (!Payment::ReductionFits(p.voucher, gross - p.globalDiscount))
        return saleFault(QStringLiteral("voucher %1 di luar 0 sampai %2")
                             .arg(FormatStandard(p.voucher), FormatStandard(gross - p.globalDiscount)));
    if (terms) {
        if (const auto fault = returnShare(*terms, sale, p.globalDiscount, p.voucher)) return fault;
    }
    const double due = gross - p.globalDiscount - p.voucher;
    if (!sameToTheCent(p.due, due))
        return saleFault(QStringLiteral("total transaksi %1 tidak sama dengan total + PPN - diskon - voucher %2")
                             .arg(FormatStandard(p.due), FormatStandard(due)));
    if (!sameToTheCent(p.change, p.paid - p.due))
        return saleFault(QStringLiteral("kembali %1 tidak sama dengan dibayar - total transaksi %2")
                             .arg(FormatStandard(p.change), FormatStandard(p.paid - p.due)));
    if (!WithinSaleFigureLimit(p.due))
        return saleFault(beyondLimit(QStringLiteral("total transaksi"), p.due), SaleLineFault::Kind::BeyondLimit);
    // A change that large was mistyped: only a refund is paid out whatever its size.
    if (Payment::ChangeTooLarge(p.change, p.due, sale.isReturn))
        return saleFault(
            QStringLiteral("kembali %1 melebihi %2").arg(FormatStandard(p.change), FormatStandard(Payment::MaxChange)),
            SaleLineFault::Kind::BeyondLimit);
    const double discounts = lines.lineDiscounts + p.globalDiscount;
    if (!sameToTheCent(p.totalDiscount, discounts))
        return saleFault(QStringLiteral("total diskon %1 tidak sama dengan diskon baris + diskon %2")
                             .arg(FormatStandard(p.totalDiscount), FormatStandard(discounts)));
    if (!terms) return std::nullopt;
    // The returns of a sale never give back more than it charged.
    if (-Money::FromDouble(p.due) > terms->dueLeft())
        return saleFault(QStringLiteral("retur %1 melebihi sisa %2 yang belum diretur dari transaksi %3")
                             .arg(FormatStandard(-p.due), terms->dueLeft().standard(), terms->number),
                         SaleLineFault::Kind::ReturnOverSale);
    return std::nullopt;
}

std::optional<SaleLineFault> SaleLineCheck::CheckHeldReturn(const ConnectionPtr& conn, const SaleDraft& sale,
                                                            double total, double vat, double discount, double voucher)
{
    std::optional<ReturnOfSale> terms;
    if (const auto fault = returnedSale(conn, sale, terms)) return fault;
    if (const auto fault = checkLines(conn, sale.lines, total, vat, terms ? &*terms : nullptr).fault) return fault;
    if (terms)
        if (const auto fault = returnShare(*terms, sale, discount, voucher)) return fault;
    return std::nullopt;
}
