#pragma once
// A return's part of what its sale took off as a whole: the sale's global discount and the
// voucher it was paid with in part go back in proportion to the value of the lines returned
// (quantity x price less the line discount, as sold) against the value of the lines they
// were given on. Every line returned carries them whole; a line removed or a quantity
// lowered takes its part with it. The part is always worked out from the lines as they
// stand: the screen, a hold and the store each ask it of the same lines.
struct ReturnShare {
    double discount = 0;  // the global discount given on `amount`, as sold (not negated)
    double voucher = 0;  // the voucher paid on `amount`
    double amount = 0;  // the value of the lines they were given on

    // A line's value as sold: quantity x price less its discount.
    static double LineValue(double qty, double price, double discountPercent);

    // The part of the discount, and of the voucher, that lines of value `value` carry: to the
    // cent, the whole at the whole value, never more than the whole nor below nothing.
    double discountFor(double value) const { return part(discount, value); }
    double voucherFor(double value) const { return part(voucher, value); }

    bool operator==(const ReturnShare&) const = default;

private:
    double part(double whole, double value) const;
};
