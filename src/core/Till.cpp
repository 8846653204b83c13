#include "core/Till.h"

namespace {

template <class... F> struct Overloaded : F... {
    using F::operator()...;
};
template <class... F> Overloaded(F...) -> Overloaded<F...>;

// A move the state refused after all (its own conditions beyond the table's row).
constexpr unsigned kRefused = ~0u;

}  // namespace

std::optional<SaleAction> Till::Asks(const TillAction& action)
{
    using A = SaleAction;
    return std::visit(Overloaded {
                          [](const TillAct::CommitLine&) -> std::optional<A> { return A::CommitLine; },
                          [](const TillAct::ClearLines&) -> std::optional<A> { return A::CommitLine; },
                          [](const TillAct::EditLine&) -> std::optional<A> { return A::EditLine; },
                          [](const TillAct::RemoveLine&) -> std::optional<A> { return A::RemoveLine; },
                          [](const TillAct::ChooseCustomer&) -> std::optional<A> { return A::ChooseCustomer; },
                          [](const TillAct::ChooseTier&) -> std::optional<A> { return A::ChooseTier; },
                          [](const TillAct::OpenPicker&) -> std::optional<A> { return A::OpenPicker; },
                          [](const TillAct::TakePick&) -> std::optional<A> { return A::CommitLine; },
                          [](const TillAct::OpenPayment&) -> std::optional<A> { return A::OpenPayment; },
                          [](const TillAct::LeavePayment&) -> std::optional<A> { return A::LeavePayment; },
                          [](const TillAct::PayAmount&) -> std::optional<A> { return A::ChangePayment; },
                          [](const TillAct::CloseAmount&) -> std::optional<A> { return A::ChangePayment; },
                          [](const TillAct::Discount&) -> std::optional<A> { return A::ChangePayment; },
                          [](const TillAct::Voucher&) -> std::optional<A> { return A::ChangePayment; },
                          [](const TillAct::NameMeans&) -> std::optional<A> { return A::ChangePayment; },
                          [](const TillAct::ChangePaysReceivables&) -> std::optional<A> { return A::Save; },
                          [](const TillAct::ChoosePayKind&) -> std::optional<A> { return A::ChoosePayKind; },
                          [](const TillAct::StartStoring& s) -> std::optional<A> { return s.what; },
                          [](const TillAct::LinkReturn&) -> std::optional<A> { return A::StartReturn; },
                          [](const TillAct::Recalled& r) -> std::optional<A> {
                              // Released (no sale named): the journal let the held sale go, whatever the state.
                              if (r.number.isEmpty()) return std::nullopt;
                              return A::Recall;
                          },
                          [](const TillAct::Print&) -> std::optional<A> { return A::Print; },
                          [](const TillAct::NewSale&) -> std::optional<A> { return A::NewSale; },
                          // The database's answers and the notices: the moves they make check themselves.
                          [](const auto&) -> std::optional<A> { return std::nullopt; },
                      },
                      action);
}

bool Till::allows(const TillAction& action) const
{
    if (const auto* pick = std::get_if<TillAct::TakePick>(&action)) return sale_.takesPickFor(pick->ticket);
    if (const auto* commit = std::get_if<TillAct::CommitLine>(&action))
        if (commit->row < 1 || commit->row > sale_.lineCount() + 1) return false;
    if (const auto* store = std::get_if<TillAct::StartStoring>(&action))
        if (store->what != SaleAction::Save && store->what != SaleAction::Hold && store->what != SaleAction::Recall)
            return false;
    // The database's answers, to the store on its way: a save is saved (or, paid and stored
    // at once, a sale being paid), a hold held; any store may end without either.
    const bool storing = sale_.state() == SaleState::Storing;
    if (std::holds_alternative<TillAct::StoreEnded>(action)) return storing;
    if (std::holds_alternative<TillAct::Held>(action)) return storing && sale_.storing() == SaleAction::Hold;
    if (std::holds_alternative<TillAct::Saved>(action))
        return (storing && sale_.storing() == SaleAction::Save) || sale_.state() == SaleState::Paying;
    // A number changes only while nothing is on its way to the database under the old one.
    if (std::holds_alternative<TillAct::Number>(action)) return sale_.state() != SaleState::Storing;
    const std::optional<SaleAction> asked = Asks(action);
    return !asked || sale_.allows(*asked);
}

QString Till::ReturnedLineSoldMessage()
{
    return QStringLiteral(
        "Maaf, jumlah barang yang diretur harus minus. Hapus barisnya bila barang ini tidak diretur.");
}

QString Till::ExchangeVatMessage(const QString& sale)
{
    return QStringLiteral("Maaf, PPN sekarang tidak sama dengan PPN transaksi %1 yang diretur. Jual barang ini sebagai "
                          "transaksi berikutnya.")
        .arg(sale);
}

std::optional<QString> Till::ruleRefusal(const TillAction& action) const
{
    const auto* commit = std::get_if<TillAct::CommitLine>(&action);
    if (!commit || !sale_.returnTerms || !sale_.isReturn()) return std::nullopt;
    const double qty = commit->line.qty.value_or(0);
    if (qty < 0) return std::nullopt;
    // A row taken back keeps being taken back: a quantity above nought there would sell the
    // sold line again under the return.
    if (sale_.hasLine(commit->row) && sale_.line(commit->row).soldLine > 0) return ReturnedLineSoldMessage();
    if (qty > 0 && SaleVatUnder(commit->vat) != sale_.returnTerms->vat)
        return ExchangeVatMessage(sale_.returnTerms->number);
    return std::nullopt;
}

TillAnswer Till::perform(const TillAction& action)
{
    if (!allows(action)) return {};
    if (auto why = ruleRefusal(action)) return {false, TillNothing, *why};
    OpenSale& s = sale_;
    Payment& p = payment_;
    const unsigned changed = std::visit(
        Overloaded {
            [&](const TillAct::CommitLine& a) -> unsigned {
                s.commitLine(a.row, a.line, a.vat);
                return TillLines;
            },
            [&](const TillAct::EditLine&) -> unsigned { return TillNothing; },
            [&](const TillAct::RemoveLine& a) -> unsigned {
                // The row being typed, not yet a line of the sale, goes from the boxes only.
                if (!s.hasLine(a.row)) return TillNothing;
                s.removeLine(a.row);
                return TillLines;
            },
            [&](const TillAct::ClearLines&) -> unsigned {
                s.clearLines();
                return TillLines;
            },
            [&](const TillAct::ChooseCustomer& a) -> unsigned {
                s.customer = a.customer;
                return TillCustomer;
            },
            [&](const TillAct::ChooseTier& a) -> unsigned {
                if (a.tier >= 0 && a.tier <= 3) s.tier = a.tier;
                unsigned c = TillTier;
                for (const auto& [row, price] : a.prices) {
                    // A line taken back keeps the price its sale charged.
                    if (!s.hasLine(row) || s.takesBack(row)) continue;
                    s.setPrice(row, price, a.vat);
                    c |= TillLines;
                }
                return c;
            },
            [&](const TillAct::OpenPicker&) -> unsigned { return TillNothing; },
            [&](const TillAct::TakePick&) -> unsigned { return TillNothing; },
            [&](const TillAct::LineOnItsWay& a) -> unsigned {
                s.setOnItsWay(a.what, a.onItsWay);
                return TillState;
            },
            [&](const TillAct::OpenPayment& a) -> unsigned {
                if (!s.startPayment()) return kRefused;
                const SaleTotalsResult t = s.totals(a.vat, s.downPayment, s.downPaymentPaid);
                p.Open(OpenSale::DueBeforeReductions(t), s.customer.receivables, s.customer.voucherBalance, t.TotDis,
                       s.isReturn());
                // A return's refund settles what its sale still owes first.
                p.setReturnSettles(s.returnTerms ? s.returnTerms->receivableLeft.toDouble() : 0);
                return TillState | TillPayment;
            },
            [&](const TillAct::LeavePayment&) -> unsigned { return s.leavePayment() ? TillState : kRefused; },
            [&](const TillAct::PayAmount& a) -> unsigned {
                p.setPaid(a.amount, a.onItsWay);
                return TillPayment;
            },
            [&](const TillAct::CloseAmount&) -> unsigned {
                p.closeAmount();
                return TillPayment;
            },
            [&](const TillAct::Discount& a) -> unsigned {
                p.setDiscount(a.amount);
                return TillPayment;
            },
            [&](const TillAct::Voucher& a) -> unsigned {
                p.setVoucher(a.amount);
                return TillPayment;
            },
            [&](const TillAct::ChoosePayKind& a) -> unsigned {
                p.setKind(a.kind);
                return TillPayment;
            },
            [&](const TillAct::NameMeans& a) -> unsigned {
                p.means = a.means;
                return TillPayment;
            },
            [&](const TillAct::ChangePaysReceivables& a) -> unsigned {
                p.setChangePaysReceivables(a.pays);
                return TillPayment;
            },
            [&](const TillAct::StartStoring& a) -> unsigned { return s.startStoring(a.what) ? TillState : kRefused; },
            [&](const TillAct::StoreEnded&) -> unsigned { return s.storingEnded() ? TillState : kRefused; },
            [&](const TillAct::Saved& a) -> unsigned {
                if (!s.markSaved()) return kRefused;
                s.number = a.number;
                s.recalled.clear();  // stored: its held rows went with the save
                if (!a.changePaidReceivables) p.setChangePaysReceivables(false);
                return TillState | TillNumber;
            },
            [&](const TillAct::Held&) -> unsigned { return s.markHeld() ? TillState : kRefused; },
            [&](const TillAct::Number& a) -> unsigned {
                s.number = a.number;
                return TillNumber;
            },
            [&](const TillAct::LinkReturn& a) -> unsigned {
                s.returnPaidBy = a.paidBy;
                s.returnOf = a.paidBy.isEmpty() ? QString() : a.of;
                s.returnShare = a.paidBy.isEmpty() ? ReturnShare() : a.share;
                s.returnTerms = a.paidBy.isEmpty() ? nullptr : a.terms;
                return TillReturn;
            },
            [&](const TillAct::Recalled& a) -> unsigned {
                s.recalled = a.number;
                return TillNumber;
            },
            [&](const TillAct::Print&) -> unsigned { return TillNothing; },
            [&](const TillAct::NewSale& a) -> unsigned {
                const QString recalled = s.recalled;
                const int tier = s.tier;  // the option shown stays for the next sale
                const PaymentKind kind = p.kind();
                s.reset();
                s.recalled = recalled;  // released with the journal, after the sale has gone
                s.number = a.number;
                s.tier = tier;
                p = Payment();
                p.setKind(kind);  // the option shown, until the next sale's is chosen
                return TillLines | TillPayment | TillState | TillCustomer | TillReturn | TillNumber;
            },
        },
        action);
    if (changed == kRefused) return {};
    return {true, changed, QString()};
}
