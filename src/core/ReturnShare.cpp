#include "core/ReturnShare.h"

#include <algorithm>

Money ReturnShare::LineValue(double qty, double price, double discountPercent)
{
    const double gross = qty * price;
    return Money::FromDouble(gross - gross * (discountPercent / 100));
}

Money ReturnShare::part(Money whole, Money taken, Money value) const
{
    if (whole.isZero() || amount <= Money() || value <= Money()) return Money();
    const Money left = std::max(Money(), whole - taken);
    const Money returned = valueTaken + value;
    if (returned >= amount) return left;
    return std::clamp(Money::Ratio(whole, returned, amount) - taken, Money(), left);
}
