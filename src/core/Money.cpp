#include "core/Money.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "platform/NumberFormat.h"

namespace {

using I128 = __int128;

// A quantity in millionths of its unit.
I128 micro(double qty) { return std::isfinite(qty) ? I128(std::llround(qty * 1e6)) : 0; }

// n / d to the nearest whole, halves away from zero; d > 0.
I128 divideRounded(I128 n, I128 d)
{
    const I128 q = n / d, r = n % d;
    if (2 * (r < 0 ? -r : r) >= d) return n < 0 ? q - 1 : q + 1;
    return q;
}

}  // namespace

Money Money::FromDouble(double amount)
{
    if (!std::isfinite(amount)) return Money();
    return Money(std::llround(RoundAsStandard(amount) * 100.0));
}

Money Money::wholeRupiahHalfEven() const
{
    const std::int64_t rupiah = cents_ / 100, rest = cents_ % 100;
    const std::int64_t away = cents_ < 0 ? -1 : 1;
    if (rest == 0) return *this;
    if (std::abs(rest) < 50) return Rupiah(rupiah);
    if (std::abs(rest) > 50) return Rupiah(rupiah + away);
    return Rupiah(rupiah % 2 == 0 ? rupiah : rupiah + away);
}

Money Money::Share(Money whole, double part, double of)
{
    const I128 d = micro(of);
    if (d <= 0) return Money();
    return Money(std::int64_t(divideRounded(I128(whole.cents_) * micro(part), d)));
}

Money Money::Ratio(Money whole, Money part, Money of)
{
    if (of.cents_ <= 0) return Money();
    return Money(std::int64_t(divideRounded(I128(whole.cents_) * part.cents_, of.cents_)));
}

Money Money::NextShare(Money whole, Money taken, double before, double qty, double of)
{
    const Money left = whole - taken;
    if (micro(of) <= 0 || micro(qty) <= 0) return Money();
    if (micro(before) + micro(qty) >= micro(of)) return left;
    const Money share = Share(whole, before + qty, of) - taken;
    // Never past what is left nor below nothing, whichever sign the whole has.
    const Money lo = std::min(Money(), left), hi = std::max(Money(), left);
    return std::clamp(share, lo, hi);
}

QString Money::standard() const { return FormatStandard(toDouble()); }

void PrintTo(const Money& m, std::ostream* os) { *os << m.standard().toStdString(); }
