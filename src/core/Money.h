#pragma once
// Money as whole cents. A sale's, a payment's and a return's figures are rounded once, where
// the rules round them, and from then on added, split and compared as integers: no sum in
// another order, no residue of binary arithmetic, can make two figures differ by a trace or
// store 7.3e-12 where nothing was meant. The REAL columns are written from the cents
// (`toDouble`), so what is stored reads back as the same cents.
#include <QString>
#include <compare>
#include <cstdint>
#include <iosfwd>

class Money {
public:
    constexpr Money() = default;
    static constexpr Money Cents(std::int64_t cents) { return Money(cents); }
    static constexpr Money Rupiah(std::int64_t rupiah) { return Money(rupiah * 100); }
    // An amount to the cent as the "standard" box shows it: halves away from zero, on the
    // 15 significant digits the amount stands for (a stored 0.285 is 29 cents). Not finite: 0.
    static Money FromDouble(double amount);

    constexpr std::int64_t cents() const { return cents_; }
    // The nearest double to the amount in cents: what a REAL column keeps of it.
    double toDouble() const { return double(cents_) / 100.0; }
    // To whole rupiah, halves to the even neighbour: how a line's discount and VAT are charged.
    Money wholeRupiahHalfEven() const;

    constexpr bool isZero() const { return cents_ == 0; }
    constexpr Money operator-() const { return Money(-cents_); }
    constexpr Money operator+(Money o) const { return Money(cents_ + o.cents_); }
    constexpr Money operator-(Money o) const { return Money(cents_ - o.cents_); }
    constexpr Money& operator+=(Money o)
    {
        cents_ += o.cents_;
        return *this;
    }
    constexpr Money& operator-=(Money o)
    {
        cents_ -= o.cents_;
        return *this;
    }
    constexpr auto operator<=>(const Money&) const = default;

    // `whole` x part / of, to the cent (halves away from zero), worked out exactly: what the
    // `part` of `of` units carries of it. Quantities are taken to a millionth of a unit (a
    // gram of a kilo with room to spare). `of` of no positive quantity carries nothing.
    static Money Share(Money whole, double part, double of);
    // `whole` x part / of, to the cent (halves away from zero), exactly; nothing when `of` is
    // not above nothing.
    static Money Ratio(Money whole, Money part, Money of);
    // What the next `qty` units carry of `whole`, when `before` units carrying `taken` of it
    // already went: the share of all of them less what went, never past what is left nor
    // below nothing; the units that complete `of` take all that is left. Shares taken so one
    // after another add up to exactly `whole`, however the units were grouped.
    static Money NextShare(Money whole, Money taken, double before, double qty, double of);

    // "1,234.50" as the "standard" box shows it.
    QString standard() const;
    // How a test's failure shows it.
    friend void PrintTo(const Money& m, std::ostream* os);

private:
    constexpr explicit Money(std::int64_t cents) : cents_(cents) { }
    std::int64_t cents_ = 0;
};
