#pragma once
// A return's part of what its sale took off as a whole: the sale's global discount and the
// voucher it was paid with in part go back in proportion to the value of the lines returned
// (quantity x price less the line discount, as sold) against the value of the lines they
// were given on. Every line returned carries them whole; a line removed or a quantity
// lowered takes its part with it. The part is always worked out from the lines as they
// stand: the screen, a hold and the store each ask it of the same lines.
//
// A sale may come back over several returns: a return's part is the whole sale's part of
// all the lines returned so far (the earlier returns' and its own), to the cent, less what
// the earlier returns took. The rounding of one return is made up by the next, so the
// returns of a sale add up to exactly its discount and voucher.
struct ReturnShare {
    double discount = 0;  // the global discount given on `amount`, as sold (not negated)
    double voucher = 0;  // the voucher paid on `amount`
    double amount = 0;  // the value of the lines they were given on
    // What the sale's stored returns took back so far: the value of their lines and their
    // parts of the discount and the voucher (positive).
    double valueTaken = 0;
    double discountTaken = 0;
    double voucherTaken = 0;

    // A line's value as sold: quantity x price less its discount.
    static double LineValue(double qty, double price, double discountPercent);

    // The part of the discount, and of the voucher, that lines of value `value` carry: to the
    // cent, never more than what the earlier returns left nor below nothing; the lines that
    // complete the sale carry all that is left.
    double discountFor(double value) const { return part(discount, discountTaken, value); }
    double voucherFor(double value) const { return part(voucher, voucherTaken, value); }

    bool operator==(const ReturnShare&) const = default;

private:
    double part(double whole, double taken, double value) const;
};
