#include "core/Till.h"

#include <algorithm>

#include "core/HeldSaleStore.h"
#include "core/SaleStore.h"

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
                          [](const TillAct::LinkReturn& l) -> std::optional<A> {
                              // A sale again: its kind changes while its lines may, the lines staying.
                              return l.paidBy.isEmpty() ? A::CommitLine : A::StartReturn;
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
    // The recall that brought the held sale took (its lines are placed by then); released
    // (no sale named), the journal let the held sale go, whatever the state.
    if (const auto* recalled = std::get_if<TillAct::Recalled>(&action))
        return recalled->number.isEmpty() || sale_.state() == SaleState::Entering;
    // An approval belongs to the sale and the customer it was given for.
    if (const auto* approval = std::get_if<TillAct::ApproveShortfall>(&action))
        if (approval->ticket != sale_.ticket() || approval->code != sale_.customer.code) return false;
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

QString Till::SaleNotEmptyMessage() { return QStringLiteral("Data penjualan masih ada isinya"); }
QString Till::NothingToPayMessage() { return QStringLiteral(" Belum ada Transaksi ...."); }
QString Till::DiscountBoundsMessage() { return QStringLiteral(" Maaf, diskon harus antara 0 dan Total Transaksi ! "); }
QString Till::VoucherBoundsMessage() { return QStringLiteral(" Maaf, voucher harus antara 0 dan Total Transaksi ! "); }
QString Till::VoucherOverLimitMessage() { return QStringLiteral(" Over Limit ! "); }
QString Till::ChangeTooLargeMessage()
{
    return QStringLiteral(" Kembalian Anda melebihi dari Rp 10.000.000,- , silahkan ulangi ");
}
QString Till::ReturnShareFixedMessage()
{
    return QStringLiteral("Maaf, diskon dan voucher retur mengikuti transaksi yang diretur.");
}
QString Till::HoldWithoutTotalMessage()
{
    return QStringLiteral(" Maaf, Anda belum melakukan transaksi , silahkan lakukan transaksi terlebih dahulu");
}
QString Till::WalkInShortfallMessage() { return QStringLiteral(" Maaf, tidak boleh piutang "); }
QString Till::CashNotPaidInFullMessage() { return QStringLiteral(" Maaf, Pembayaran harus lunas "); }
QString Till::CashSaleDataMessage() { return QStringLiteral("Maaf, masih ada data yang belum diisi!"); }
QString Till::ReceivableWithoutCustomerMessage() { return QStringLiteral("Maaf, data nama pelanggan belum diisi!"); }
QString Till::PasswordAgainMessage() { return QStringLiteral("Maaf, password pelanggan harus dimasukkan lagi!"); }
QString Till::CreditLimitMessage() { return QStringLiteral("Maaf, jumlah piutang melebihi batas kredit ! "); }

QString Till::stateWhy(SaleAction asked) const
{
    if (sale_.state() != SaleState::Entering) return {};
    // Another sale comes onto the screen only over an empty one: the lines typed stay.
    if ((asked == SaleAction::Recall || asked == SaleAction::StartReturn) && sale_.lineCount() > 0)
        return SaleNotEmptyMessage();
    if (asked == SaleAction::OpenPayment && sale_.lineCount() == 0) return NothingToPayMessage();
    return {};
}

std::optional<QString> Till::refusal(const TillAction& action) const
{
    if (!allows(action)) {
        const std::optional<SaleAction> asked = Asks(action);
        return asked ? stateWhy(*asked) : QString();
    }
    return ruleRefusal(action);
}

std::optional<QString> Till::refusal(SaleAction asked) const
{
    if (!sale_.allows(asked)) return stateWhy(asked);
    return std::nullopt;
}

namespace {

// Two amounts alike to the cent.
bool sameCents(double a, double b) { return Money::FromDouble(a) == Money::FromDouble(b); }

}  // namespace

std::optional<QString> Till::saveAmountsRefusal() const
{
    const Money due = payment_.due(), paid = payment_.paidAmount().value_or(Money());
    // A due below zero is a refund, and only a return has one.
    if (!sale_.isReturn() && due < Money()) return SaleStore::NegativeDueMessage();
    if (Payment::PaidRefused(paid, due, sale_.isReturn()))
        return SaleStore::PaidRefusalMessage(paid.toDouble(), due.toDouble());
    return std::nullopt;
}

std::optional<QString> Till::cashSaveRefusal(bool fromEnter) const
{
    // The walk-in customer leaves nothing unpaid: there is no one to owe it.
    if (payment_.WalkInShortfall()) return fromEnter ? WalkInShortfallMessage() : CashNotPaidInFullMessage();
    if (sale_.totals(sale_.keptVat()).txttotal == 0 || sale_.customer.name.isEmpty() || sale_.customer.code.isEmpty())
        return CashSaleDataMessage();
    return std::nullopt;
}

bool Till::shortfallKept() const { return payment_.change() < Money() && !payment_.changePaysReceivables(); }

std::optional<QString> Till::receivableCustomerRefusal() const
{
    if (sale_.totals(sale_.keptVat()).txttotal == 0 || sale_.customer.name.isEmpty() || sale_.customer.code.isEmpty())
        return ReceivableWithoutCustomerMessage();
    return std::nullopt;
}

bool Till::approvalHeld() const
{
    return approval_ && approval_->ticket == sale_.ticket() && approval_->code == sale_.customer.code;
}

bool Till::approvalCovers() const
{
    return approvalHeld() && Payment::ApprovalCovers(approval_->shortfall, payment_.Shortfall());
}

std::optional<QString> Till::creditLimitRefusal() const
{
    if (sale_.OverCreditLimit(payment_.Change())) return CreditLimitMessage();
    return std::nullopt;
}

bool Till::refundSettlesReceivable() const
{
    return sale_.isReturn() && payment_.change() > Money() && sale_.refundOf(payment_.Due()).settles > Money();
}

bool Till::asksChangePaysReceivables(bool settingOn) const
{
    return settingOn && payment_.Owes() && payment_.change() > Money();
}

std::optional<QString> Till::changeOverReceivablesRefusal() const
{
    if (payment_.due() + Money::FromDouble(payment_.receivables()) < payment_.paidAmount().value_or(Money()))
        return SaleStore::ChangeOverReceivablesMessage();
    return std::nullopt;
}

SaleSaveKind Till::saveRoute() const { return sale_.walkIn() ? SaleSaveKind::Cash : SaleSaveKind::Registered; }

std::optional<PaymentKind> Till::RefundKind(const QString& caraBayar)
{
    if (caraBayar.compare(QLatin1String("Debit"), Qt::CaseInsensitive) == 0) return PaymentKind::Debit;
    if (caraBayar.compare(QLatin1String("Kredit"), Qt::CaseInsensitive) == 0) return PaymentKind::Credit;
    if (caraBayar.compare(QLatin1String("Lain-lain"), Qt::CaseInsensitive) == 0) return PaymentKind::Other;
    return std::nullopt;
}

void Till::openReturnPayment()
{
    Payment& p = payment_;
    // A return gives back exactly its lines' part of the discount and voucher its sale had,
    // as the lines stand now.
    const double discount = sale_.returnDiscount(), voucher = sale_.returnVoucher();
    if (discount != 0 || voucher != 0) {
        if (!ruleRefusal(TillAct::Discount {discount})) p.setDiscount(discount);
        if (!ruleRefusal(TillAct::Voucher {voucher, true})) p.setVoucher(voucher);
    }
    if (p.due() >= Money()) return;
    // The refund first settles what its sale still owes; the rest goes back the way the sale
    // was paid, a card's or another means' by that means, not from the drawer. A return held
    // before it named its sale pays out in cash only when that sale did.
    if (sale_.returnTerms)
        if (const std::optional<PaymentKind> kind = RefundKind(sale_.returnTerms->caraBayar)) p.setKind(*kind);
    const Money paysOut = sale_.refundOf(p.Due()).paysOut;
    const bool paidBack = sale_.returnTerms || sale_.refundInCash();
    const double offered = paidBack && paysOut > Money() ? (-paysOut).toDouble() : 0.0;
    if (!ruleRefusal(TillAct::PayAmount {offered})) p.setPaid(offered);
}

std::optional<QString> Till::saveRefusal(const TillAct::StartStoring& save) const
{
    if (auto why = saveAmountsRefusal()) return why;
    if (save.route == SaleSaveKind::Cash) return cashSaveRefusal(save.fromEnter);
    if (save.route == SaleSaveKind::AfterPassword && !approvalCovers()) return PasswordAgainMessage();
    if (shortfallKept()) {
        if (auto why = receivableCustomerRefusal()) return why;
        // The store asks the customer's password for it: only the save after it keeps it.
        if (save.route == SaleSaveKind::Registered && save.passwordNeeded) return PasswordAgainMessage();
    }
    return creditLimitRefusal();
}

std::optional<QString> Till::ruleRefusal(const TillAction& action) const
{
    const Payment& p = payment_;
    if (const auto* paid = std::get_if<TillAct::PayAmount>(&action)) {
        if (!paid->amount || paid->onItsWay) return std::nullopt;
        // Only a refund pays money out, no more than its due.
        if (p.PaidRefused(*paid->amount)) return SaleStore::PaidRefusalMessage(*paid->amount, p.Due());
        // A change that large was mistyped.
        if (Payment::ChangeTooLarge(Money::FromDouble(*paid->amount) - p.due(), p.due(), p.isReturn()))
            return ChangeTooLargeMessage();
        return std::nullopt;
    }
    if (const auto* discount = std::get_if<TillAct::Discount>(&action)) {
        // A return of a stored sale carries its lines' share of its sale's discount, not
        // the cashier's.
        if (sale_.ofStoredSale())
            return sameCents(discount->amount, sale_.returnDiscount()) ? std::nullopt
                                                                       : std::optional(ReturnShareFixedMessage());
        if (!p.DiscountFits(discount->amount)) return DiscountBoundsMessage();
        return std::nullopt;
    }
    if (const auto* voucher = std::get_if<TillAct::Voucher>(&action)) {
        if (sale_.ofStoredSale())
            return sameCents(voucher->amount, sale_.returnVoucher()) ? std::nullopt
                                                                     : std::optional(ReturnShareFixedMessage());
        if (p.VoucherOverLimit(voucher->amount, voucher->lockOn)) return VoucherOverLimitMessage();
        if (!p.VoucherFits(voucher->amount)) return VoucherBoundsMessage();
        return std::nullopt;
    }
    if (const auto* store = std::get_if<TillAct::StartStoring>(&action)) {
        if (store->what == SaleAction::Save) return saveRefusal(*store);
        if (store->what == SaleAction::Hold) {
            // A negative total (a return on the screen) is held like any sale.
            if (sale_.totals(store->vat).txttotal == 0) return HoldWithoutTotalMessage();
            if (sale_.customer.code.isEmpty()) return HeldSaleStore::NoCustomerMessage();
        }
        return std::nullopt;
    }
    const auto* commit = std::get_if<TillAct::CommitLine>(&action);
    if (!commit) return std::nullopt;
    // No line and no sale beyond what the boxes show to the cent, whichever path sends it.
    {
        SaleGrid::Line computed = commit->line;
        const LineAmounts amounts = SaleTotals::ComputeLine(computed, commit->vat);
        if (auto why = SaleTotals::FigureRefusal(
                amounts, sale_.totals(commit->vat, 0, 0, OpenSaleDraft {commit->row, commit->line})))
            return why;
    }
    if (!sale_.returnTerms || !sale_.isReturn()) return std::nullopt;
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
    if (auto why = refusal(action)) return {false, TillNothing, *why};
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
                approval_.reset();  // given by the customer before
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
                p.setReturnSettles(s.returnTerms ? s.returnTerms->receivableLeft : Money());
                if (s.isReturn()) openReturnPayment();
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
            [&](const TillAct::ApproveShortfall& a) -> unsigned {
                approval_ = Approval {a.ticket, a.code, a.shortfall};
                return TillPayment;
            },
            [&](const TillAct::NewSale& a) -> unsigned {
                const QString recalled = s.recalled;
                const int tier = s.tier;  // the option shown stays for the next sale
                const PaymentKind kind = p.kind();
                s.reset();
                s.recalled = recalled;  // released with the journal, after the sale has gone
                s.number = a.number;
                s.tier = tier;
                p = Payment();
                p.setKind(kind);
                approval_.reset();  // the option shown, until the next sale's is chosen
                return TillLines | TillPayment | TillState | TillCustomer | TillReturn | TillNumber;
            },
        },
        action);
    if (changed == kRefused) return {};
    return {true, changed, QString()};
}
