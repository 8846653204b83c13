#include "core/OpenSale.h"

#include <atomic>

#include "platform/NumberFormat.h"

const ReturnOfSale::Line* OpenSale::soldLine(const SaleGrid::Line& line) const
{
    if (!returnTerms || !isReturn() || !(line.qty.value_or(0) < 0)) return nullptr;
    return ReturnOfSale::Walk(*returnTerms).line(line.soldLine, line.kode, line.satuan);
}

LineAmounts OpenSale::amountsOf(SaleGrid::Line& line, const VatSettings& vat) const
{
    if (!soldLine(line)) return SaleTotals::ComputeLine(line, vat);
    // A line taken back alone: as the first to take from its sold line.
    ReturnOfSale::Walk walk(*returnTerms);
    return takenAmounts(line, walk, vat);
}

LineAmounts OpenSale::takenAmounts(SaleGrid::Line& line, ReturnOfSale::Walk& walk, const VatSettings& vat) const
{
    const ReturnOfSale::Line* sold
        = line.qty.value_or(0) < 0 ? walk.line(line.soldLine, line.kode, line.satuan) : nullptr;
    if (!returnTerms || !isReturn() || !sold) return SaleTotals::ComputeLine(line, vat);
    const bool carriedVat = !sold->charged.vat.isZero();
    const ReturnOfSale::Figures part = *walk.take(line.soldLine, line.kode, line.satuan, -line.qty.value_or(0));
    double shown = 0;
    const LineAmounts a = returnTerms->amountsOf(part, carriedVat, &shown);
    line.total = shown;
    line.vat = a.vat;
    line.vatCharged = a.vat != 0;
    line.cost = a.cost;
    return a;
}

void OpenSale::apportion(const VatSettings& vat) const
{
    if (!returnTerms || !isReturn()) return;
    // Each line taken back takes its part of what the lines before it left of its sold line,
    // so the return's lines add up as its store will work them out.
    ReturnOfSale::Walk walk(*returnTerms);
    for (Kept& k : lines_) k.amounts = takenAmounts(k.line, walk, vat);
}

ReturnOfSale::Refund OpenSale::refundOf(double due) const
{
    const Money refund = -Money::FromDouble(due);
    if (refund <= Money()) return {};
    if (returnTerms) return returnTerms->refundOf(refund);
    return {Money(), refund};
}

void OpenSale::refresh(const VatSettings& vat) const
{
    if (vat == amountsVat_) return;
    // Another station changed the VAT settings: every line takes them up at once.
    for (Kept& k : lines_) k.amounts = amountsOf(k.line, vat);
    amountsVat_ = vat;
    apportion(vat);
}

void OpenSale::nameSoldLine(int row, SaleGrid::Line& line) const
{
    // A line taken back keeps what its sale charged, whatever quantity it is given: the
    // row it replaces tells which of the sale's lines it came from; one typed anew takes
    // the first line of its item with something left.
    if (returnTerms && isReturn() && line.qty.value_or(0) < 0 && line.soldLine == 0) {
        if (hasLine(row) && this->line(row).kode.compare(line.kode, Qt::CaseInsensitive) == 0)
            line.soldLine = this->line(row).soldLine;
        if (line.soldLine == 0)
            if (const ReturnOfSale::Line* sold = returnTerms->lineFor(line.kode, line.satuan, line.price.value_or(0)))
                line.soldLine = sold->place;
    }
    if (const ReturnOfSale::Line* sold = soldLine(line)) {
        line.price = sold->price;
        line.discountPercent = sold->discountPercent();
        line.vatFlag = sold->charged.vat.isZero() ? QStringLiteral("n") : QStringLiteral("y");
    }
}

SaleGrid::Line OpenSale::asCommitted(int row, SaleGrid::Line line, const VatSettings& vat) const
{
    nameSoldLine(row, line);
    if (!soldLine(line) || row < 1 || row > lineCount() + 1) {
        SaleTotals::ComputeLine(line, vat);
        return line;
    }
    // Its part of its sold line is what the lines before it left.
    ReturnOfSale::Walk walk(*returnTerms);
    for (int r = 1; r < row; ++r) {
        const SaleGrid::Line& before = this->line(r);
        if (before.qty.value_or(0) < 0) walk.take(before.soldLine, before.kode, before.satuan, -before.qty.value_or(0));
    }
    takenAmounts(line, walk, vat);
    return line;
}

void OpenSale::commitLine(int row, SaleGrid::Line line, const VatSettings& vat)
{
    if (row < 1 || row > lineCount() + 1) return;
    refresh(vat);
    nameSoldLine(row, line);
    Kept k {std::move(line), {}};
    k.amounts = amountsOf(k.line, vat);
    if (row == lineCount() + 1)
        lines_.push_back(std::move(k));
    else
        lines_[size_t(row - 1)] = std::move(k);
    apportion(vat);
}

void OpenSale::setPrice(int row, double price, const VatSettings& vat)
{
    if (!hasLine(row)) return;
    refresh(vat);
    Kept& k = lines_[size_t(row - 1)];
    k.line.price = price;
    k.amounts = amountsOf(k.line, vat);
    apportion(vat);
}

Money OpenSale::returnedValue() const { return returnedValue(std::nullopt); }

Money OpenSale::returnedValue(const std::optional<OpenSaleDraft>& draft) const
{
    if (!isReturn()) return Money();
    Money value;
    if (!returnTerms) {
        for (const Kept& k : lines_)
            value -= ReturnShare::LineValue(k.line.qty.value_or(0), k.line.price.value_or(0), k.line.discountPercent);
        return value;
    }
    // Only what is taken back of the sale: a line sold in the return carries no part.
    const bool drafted = draft && draft->row >= 1 && draft->row <= lineCount() + 1;
    ReturnOfSale::Walk walk(*returnTerms);
    for (int row = 1; row <= lineCount() + (drafted && draft->row == lineCount() + 1 ? 1 : 0); ++row) {
        SaleGrid::Line l = drafted && row == draft->row ? draft->line : line(row);
        if (drafted && row == draft->row) nameSoldLine(row, l);
        if (l.qty.value_or(0) < 0)
            if (const auto part = walk.take(l.soldLine, l.kode, l.satuan, -l.qty.value_or(0))) value += part->value();
    }
    return value;
}

double OpenSale::shownTotal(const SaleTotalsResult& t, const std::optional<OpenSaleDraft>& draft) const
{
    if (!isReturn()) return t.txttotal1;
    const Money value = returnedValue(draft);
    return RoundAsStandard(t.txttotal1 + share().discountFor(value).toDouble() + share().voucherFor(value).toDouble());
}

void OpenSale::removeLine(int row)
{
    if (!hasLine(row)) return;
    lines_.erase(lines_.begin() + (row - 1));
    apportion(amountsVat_);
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
    if (returnTerms && isReturn() && draft && draft->row >= 1 && draft->row <= lineCount() + 1) {
        // The line being typed stands in its row as the lines are taken back in order.
        ReturnOfSale::Walk walk(*returnTerms);
        for (int row = 1; row <= lineCount() + 1; ++row) {
            if (row == draft->row) {
                SaleGrid::Line typed = draft->line;
                nameSoldLine(row, typed);
                amounts.push_back(takenAmounts(typed, walk, vat));
            } else if (row <= lineCount()) {
                SaleGrid::Line kept = line(row);
                amounts.push_back(takenAmounts(kept, walk, vat));
            }
        }
        return SaleTotals::Sum(amounts, downPayment, paid);
    }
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
        case SaleAction::Recall:
        case SaleAction::StartReturn:
            // Another sale comes onto the screen only over an empty one: the lines typed stay.
            return lineCount() == 0;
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
