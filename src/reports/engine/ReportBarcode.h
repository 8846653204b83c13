#pragma once
// The bars of a barcode control: the stored text encoded so a scanner returns exactly
// that text. Thirteen digits with a valid check digit are EAN-13, eight such digits
// EAN-8, anything else Code 128. The bars fill the box's height; the quiet zones lie
// inside the box, and no human-readable text is drawn (layouts print it themselves).
// No widgets: it runs wherever the report is painted.
#include <QRectF>
#include <QString>
#include <vector>

struct BarcodeBars {
    QString symbology;  // "EAN-13", "EAN-8" or "Code 128"; empty when nothing is drawn
    std::vector<QRectF> bars;  // twips from the box's top left corner
    QString error;  // why the text cannot be drawn as bars; empty when it can
    bool ok() const { return error.isEmpty() && !bars.empty(); }
};

// The narrowest bar a label printer and a scanner still take.
constexpr double kMinBarcodeModuleMm = 0.2;

// Encodes text for a box of the given size (twips). An empty text gives no bars and no
// error; text that cannot be encoded, or whose modules would be narrower than
// kMinBarcodeModuleMm in the box, or that Code 128 would carry beyond printable ASCII
// (which scanners read back as other letters), gives no bars and the reason.
BarcodeBars EncodeBarcode(const QString& text, double boxWidthTwips, double boxHeightTwips);
