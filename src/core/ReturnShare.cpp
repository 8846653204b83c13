#include "core/ReturnShare.h"

#include <cmath>

double ReturnShare::LineValue(double qty, double price, double discountPercent)
{
    const double gross = qty * price;
    return gross - gross * (discountPercent / 100);
}

double ReturnShare::part(double whole, double value) const
{
    if (whole == 0 || amount <= 0 || value <= 0) return 0;
    // Every line at its quantity: the amount whole, with no rounding on the way (the
    // percent a stored discount was read back as may leave a trace below the cent).
    if (value >= amount - 0.005) return whole;
    return std::round(whole * value / amount * 100) / 100;
}
