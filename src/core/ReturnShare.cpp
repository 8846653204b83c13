#include "core/ReturnShare.h"

#include <algorithm>
#include <cmath>

double ReturnShare::LineValue(double qty, double price, double discountPercent)
{
    const double gross = qty * price;
    return gross - gross * (discountPercent / 100);
}

double ReturnShare::part(double whole, double taken, double value) const
{
    if (whole == 0 || amount <= 0 || value <= 0) return 0;
    const double left = std::max(0.0, std::round((whole - taken) * 100) / 100);
    const double returned = valueTaken + value;
    // Every line of the sale back: what is left whole, with no rounding on the way (the
    // percent a stored discount was read back as may leave a trace below the cent).
    if (returned >= amount - 0.005) return left;
    const double all = std::round(whole * returned / amount * 100) / 100;
    return std::clamp(std::round((all - taken) * 100) / 100, 0.0, left);
}
