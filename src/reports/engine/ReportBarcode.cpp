#include "reports/engine/ReportBarcode.h"

#include <memory>
#include <zint.h>

namespace {

constexpr double kTwipsPerMm = 1440.0 / 25.4;

bool allDigits(const QString& s)
{
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return !s.isEmpty();
}

// EAN check digit: weights 3 and 1 from the right, the check digit excluded.
bool validEanCheckDigit(const QString& digits)
{
    int sum = 0;
    const int n = int(digits.size()) - 1;
    for (int i = 0; i < n; ++i) {
        const int d = digits[n - 1 - i].digitValue();
        sum += i % 2 == 0 ? 3 * d : d;
    }
    return (10 - sum % 10) % 10 == digits[n].digitValue();
}

struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

}  // namespace

BarcodeBars EncodeBarcode(const QString& text, double boxWidthTwips, double boxHeightTwips)
{
    BarcodeBars out;
    if (text.isEmpty()) return out;

    int symbology = BARCODE_CODE128;
    out.symbology = QStringLiteral("Code 128");
    if (allDigits(text) && (text.size() == 13 || text.size() == 8) && validEanCheckDigit(text)) {
        symbology = BARCODE_EANX_CHK;
        out.symbology = text.size() == 13 ? QStringLiteral("EAN-13") : QStringLiteral("EAN-8");
    }

    if (symbology == BARCODE_CODE128) {
        // Beyond printable ASCII, Code 128 carries a letter as an extended byte that
        // scanners read as another letter ("Ä" comes back as "D" or as a code page's
        // guess): such a label would scan as another item's.
        QString outside;
        for (const QChar c : text)
            if ((c.unicode() < 0x20 || c.unicode() > 0x7E) && !outside.contains(c)) outside += c;
        if (!outside.isEmpty()) {
            out.error = QStringLiteral("huruf %1 tidak dapat dimuat Code 128 (hanya huruf, angka dan tanda ASCII)")
                            .arg(outside);
            return out;
        }
    }

    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        out.error = QStringLiteral("libzint tidak tersedia");
        return out;
    }
    symbol->symbology = symbology;
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 0;
    symbol->guard_descent = 0;
    symbol->output_options = BARCODE_QUIET_ZONES;
    const QByteArray utf8 = text.toUtf8();
    const int encoded
        = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(utf8.constData()), int(utf8.size()));
    if (encoded >= ZINT_ERROR || ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector) {
        out.error = QString::fromUtf8(symbol->errtxt);
        out.bars.clear();
        return out;
    }
    const zint_vector* v = symbol->vector;
    // One module is two vector units at scale 1; the width includes the quiet zones.
    const double modules = v->width / 2.0;
    const double moduleMm = boxWidthTwips / kTwipsPerMm / modules;
    if (moduleMm < kMinBarcodeModuleMm) {
        out.error = QStringLiteral("garis terlalu rapat (%1 mm, minimal %2 mm)")
                        .arg(moduleMm, 0, 'f', 2)
                        .arg(kMinBarcodeModuleMm, 0, 'f', 1);
        return out;
    }
    const double sx = boxWidthTwips / v->width;
    for (const zint_vector_rect* r = v->rectangles; r; r = r->next) {
        if (r->colour != -1) continue;  // only the foreground's bars
        out.bars.emplace_back(r->x * sx, 0.0, r->width * sx, boxHeightTwips);
    }
    if (out.bars.empty()) out.error = QStringLiteral("tidak ada garis");
    return out;
}
