#include "core/OpenSale.h"

#include <atomic>

#include "platform/NumberFormat.h"

const ReturnOfSale::Line* OpenSale::soldLine(const SaleGrid::Line& line, std::optional<double> price) const
{
    if (!returnTerms || !isReturn() || !(line.qty.value_or(0) < 0)) return nullptr;
    const ReturnOfSale& terms = *returnTerms;
    if (price)
        if (const ReturnOfSale::Line* sold = terms.lineFor(line.kode, line.satuan, *price)) return sold;
    if (const ReturnOfSale::Line* sold = terms.lineFor(line.kode, line.satuan, line.price.value_or(0))) return sold;
    if (!terms.sells(line.kode, line.satuan)) return nullptr;
    // Typed at another price (the master's): the first line of the item with something left.
    const ReturnOfSale::Line* first = nullptr;
    for (const ReturnOfSale::Line& l : terms.lines) {
        if (l.sold <= 0 || l.kode.compare(line.kode, Qt::CaseInsensitive) != 0
            || l.satuan.compare(line.satuan, Qt::CaseInsensitive) != 0)
            continue;
        if (l.left > 0) return &l;
        if (!first) first = &l;
    }
    return first;
}

LineAmounts OpenSale::amountsOf(SaleGrid::Line& line, const VatSettings& vat) const
{
    const ReturnOfSale::Line* sold = soldLine(line);
    if (!sold) return SaleTotals::ComputeLine(line, vat);
    const LineAmounts a = returnTerms->amountsFor(*sold, line.qty.value_or(0));
    line.total = RoundAsStandard(a.vat != 0 && !returnTerms->vatOnTop ? a.total + a.vat : a.total);
    line.vat = a.vat;
    line.vatCharged = a.vat != 0;
    return a;
}

ReturnOfSale::Refund OpenSale::refundOf(double due) const
{
    if (due >= 0) return {};
    if (returnTerms) return returnTerms->refundOf(-due);
    return {0, -due};
}

void OpenSale::refresh(const VatSettings& vat) const
{
    if (vat == amountsVat_) return;
    // Another station changed the VAT settings: every line takes them up at once.
    for (Kept& k : lines_) k.amounts = amountsOf(k.line, vat);
    amountsVat_ = vat;
}

void OpenSale::commitLine(int row, SaleGrid::Line line, const VatSettings& vat)
{
    if (row < 1 || row > lineCount() + 1) return;
    refresh(vat);
    // A line taken back keeps what its sale charged, whatever quantity it is given: the
    // row it replaces tells which of the sale's lines it came from.
    std::optional<double> loadedAt;
    if (hasLine(row) && this->line(row).kode.compare(line.kode, Qt::CaseInsensitive) == 0)
        loadedAt = this->line(row).price;
    if (const ReturnOfSale::Line* sold = soldLine(line, loadedAt)) {
        line.price = sold->price;
        line.discountPercent = sold->discountPercent();
        line.cost = -sold->costFor(-line.qty.value_or(0));
        line.vatFlag = sold->vat != 0 ? QStringLiteral("y") : QStringLiteral("n");
    }
    Kept k {std::move(line), {}};
    k.amounts = amountsOf(k.line, vat);
    if (row == lineCount() + 1)
        lines_.push_back(std::move(k));
    else
        lines_[size_t(row - 1)] = std::move(k);
}

void OpenSale::setPrice(int row, double price, const VatSettings& vat)
{
    if (!hasLine(row)) return;
    refresh(vat);
    Kept& k = lines_[size_t(row - 1)];
    k.line.price = price;
    k.amounts = amountsOf(k.line, vat);
}

double OpenSale::returnedValue() const
{
    if (!isReturn()) return 0;
    double value = 0;
    for (const Kept& k : lines_)
        value -= ReturnShare::LineValue(k.line.qty.value_or(0), k.line.price.value_or(0), k.line.discountPercent);
    return value;
}

void OpenSale::removeLine(int row)
{
    if (hasLine(row)) lines_.erase(lines_.begin() + (row - 1));
}

const SaleGrid::Line& OpenSale::computedLine(int row, const VatSettings& vat) const
{
    refresh(vat);
    return line(row);
}

SaleTotalsResult OpenSale::totals(const VatSettings& vat, double downPayment, double paid,
                                  const std::optional<OpenSaleDraft>& draft) const
{
    refresh(vat);
    std::vector<LineAmounts> amounts;
    amounts.reserve(lines_.size() + 1);
    for (const Kept& k : lines_) amounts.push_back(k.amounts);
    if (draft && draft->row >= 1 && draft->row <= lineCount() + 1) {
        SaleGrid::Line typed = draft->line;
        const LineAmounts a = amountsOf(typed, vat);
        if (draft->row == lineCount() + 1)
            amounts.push_back(a);
        else
            amounts[size_t(draft->row - 1)] = a;
    }
    return SaleTotals::Sum(amounts, downPayment, paid);
}

OpenSale::VatKeyResult OpenSale::VatKey(const SaleTotalsResult& t, const VatSettings& vat)
{
    VatKeyResult r;
    if (!vat.VatEnabled) {
        r.totalWithVat = RoundAsStandard(t.txttotal);
        return r;
    }
    r.vat = RoundAsStandard((t.txttotal - t.txttotalnoppn) * vat.VatRatePercent / 100.0);
    r.totalWithVat = RoundAsStandard(t.txttotal + r.vat);
    return r;
}

quint64 OpenSale::NextTicket()
{
    static std::atomic<quint64> last {0};
    return ++last;
}

bool OpenSale::allows(SaleAction action) const
{
    switch (state_) {
    case SaleState::Entering:
        switch (action) {
        case SaleAction::OpenPayment:
            return lineCount() > 0 && !lineOnItsWay();
        case SaleAction::LeavePayment:
        case SaleAction::ChangePayment:
        case SaleAction::Save:
        case SaleAction::Print:
            return false;
        case SaleAction::ChooseCustomer:
            return !customerFixed();
        default:
            return true;
        }
    case SaleState::Paying:
        return action == SaleAction::LeavePayment || action == SaleAction::ChangePayment || action == SaleAction::Save
            || action == SaleAction::NewSale || action == SaleAction::ChoosePayKind;
    case SaleState::Storing:
        // On its way to the database: whatever is pressed meanwhile would store it twice
        // or change what is being stored.
        return false;
    case SaleState::Saved:
        // Stored: it stays on the screen for its receipt, and goes with the next sale.
        return action == SaleAction::Print || action == SaleAction::NewSale;
    }
    return false;
}

bool OpenSale::startPayment()
{
    if (!allows(SaleAction::OpenPayment)) return false;
    state_ = SaleState::Paying;
    return true;
}

bool OpenSale::leavePayment()
{
    if (!allows(SaleAction::LeavePayment)) return false;
    state_ = SaleState::Entering;
    return true;
}

bool OpenSale::startStoring(SaleAction action)
{
    if ((action != SaleAction::Save && action != SaleAction::Hold && action != SaleAction::Recall) || !allows(action))
        return false;
    storedFrom_ = state_;
    storing_ = action;
    state_ = SaleState::Storing;
    // A recall brings another sale onto the screen: a pick made for the one before is not its.
    if (action == SaleAction::Recall) ticket_ = NextTicket();
    return true;
}

bool OpenSale::storingEnded()
{
    if (state_ != SaleState::Storing) return false;
    state_ = storedFrom_;
    return true;
}

bool OpenSale::markSaved()
{
    const bool savePending = state_ == SaleState::Storing && storing_ == SaleAction::Save;
    if (!savePending && !allows(SaleAction::Save)) return false;
    state_ = SaleState::Saved;
    return true;
}

bool OpenSale::markHeld()
{
    if (state_ != SaleState::Storing || storing_ != SaleAction::Hold) return false;
    state_ = SaleState::Saved;
    return true;
}
