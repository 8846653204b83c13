#pragma once
// A return's part of what its sale took off as a whole: the sale's global discount and the
// voucher it was paid with in part go back in proportion to the value of the lines returned
// (as the sale charged them: quantity x price less the line discount) against the value of
// the lines they were given on. Every line returned carries them whole; a line removed or a
// quantity lowered takes its part with it. The part is always worked out from the lines as
// they stand: the screen, a hold and the store each ask it of the same lines.
//
// A sale may come back over several returns: a return's part is the whole sale's part of
// all the lines returned so far (the earlier returns' and its own), to the cent, less what
// the earlier returns took. The rounding of one return is made up by the next, so the
// returns of a sale add up to exactly its discount and voucher. Lines sold in a return (an
// exchange) carry none of it: only the value taken back counts.
#include "core/Money.h"

struct ReturnShare {
    Money discount;  // the global discount given on `amount`, as sold (not negated)
    Money voucher;  // the voucher paid on `amount`
    Money amount;  // the value of the lines they were given on
    // What the sale's stored returns took back so far: the value of their lines and their
    // parts of the discount and the voucher (positive).
    Money valueTaken;
    Money discountTaken;
    Money voucherTaken;

    // A line's value as typed: quantity x price less its percent discount, to the cent. What
    // a return that names no stored sale gives back (a return of a stored sale takes its
    // lines' values from the sale).
    static Money LineValue(double qty, double price, double discountPercent);

    // The part of the discount, and of the voucher, that lines of value `value` carry: to the
    // cent, never more than what the earlier returns left nor below nothing; the lines that
    // complete the sale carry all that is left.
    Money discountFor(Money value) const { return part(discount, discountTaken, value); }
    Money voucherFor(Money value) const { return part(voucher, voucherTaken, value); }

    bool operator==(const ReturnShare&) const = default;

private:
    Money part(Money whole, Money taken, Money value) const;
};
