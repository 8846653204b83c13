#pragma once
// Weighing-scale labels: a barcode that carries an item code and either the price of the
// weighed goods or their weight, at the fixed positions of the store's label layout.
// No widgets: the item code box hands over its text, the reader answers with the line
// to fill (or a refusal, or "not a label of ours"), and the screen writes the editors and
// cells, runs htotal and commits the line.
#include <QString>
#include <optional>

#include "core/SaleTotals.h"
#include "data/Recordset.h"

struct GlobalSettings;

// A whole number written with digits alone (blanks around allowed), as the label reader
// reads the layout's positions and the store settings' save reads them before storing
// them ("1." or "1,0" is none). nullopt otherwise or beyond an int.
std::optional<int> ReadWholeNumber(const QString& text);

// The label layout (GlobalSettings tkd1, tkd2, thrg1, thrg2, Checktharga).
struct ScaleBarcodeLayout {
    int tkd1 = 0;  // first character of the item code, counted from 1
    int tkd2 = 0;  // length of the item code
    int thrg1 = 0;  // first character of the value
    int thrg2 = 0;  // length of the value
    bool valueIsPrice = true;  // the value is a price; otherwise a weight in 1/10000

    // Nothing when one of the four positions is not a positive whole number.
    static std::optional<ScaleBarcodeLayout> From(const GlobalSettings& gs);
    // The label is long enough for both parts.
    bool Fits(const QString& label) const;
};

// "Maaf, label timbangan tidak sesuai dengan pengaturan barcode timbangan !!"
// (title "Pesan"): the layout is unusable or does not fit the label.
inline const QString kScaleLayoutMessage
    = QStringLiteral("Maaf, label timbangan tidak sesuai dengan pengaturan barcode timbangan !!");
// "Maaf, harga jual barang belum diisi !!" (title "Pesan"): the item's price is 0.
inline const QString kScaleZeroPriceMessage = QStringLiteral("Maaf, harga jual barang belum diisi !!");
// "Maaf, Status barang sudah TIDAK AKTIF" (title "Pesan"): the item is inactive.
inline const QString kInactiveItemMessage = QStringLiteral("Maaf, Status barang sudah TIDAK AKTIF");

class ScaleBarcode {
public:
    enum class Outcome {
        NotHandled,  // no item has the label's code: the caller's ordinary search goes on
        Refused,  // message shown by the caller; nothing filled, the text stays in tkode
        Filled,  // `line` holds the line; the caller fills and commits it
    };
    struct Result {
        Outcome outcome = Outcome::NotHandled;
        QString message;  // for Refused, shown with the title "Pesan"
        // The line a label fills (code, name, quantity, small unit, price, discount 0,
        // total before htotal, cost, VAT flag, unit cost, consignment flag, supplier):
        //  - quantity: value / harga_jual to three decimals for a price label, or the
        //    weight (value / 10000) for a weight label;
        //  - price: harga_jual to two decimals, whatever the tier; the item's own
        //    discount is not applied;
        //  - total: the label's price, or harga_jual x weight;
        //  - cost: hpp x quantity; unit cost hpp; the VAT flag the item's in lower case.
        std::optional<SaleGrid::Line> line;
        QString bunit;  // the item's big unit, for the unit list (after the small unit)
        // The quantity came from a price: the window shows it to three decimals without
        // leading zero ("###.###"), otherwise as a general number.
        bool quantityFromPrice = false;
    };

    // The code box hands a text to the reader only when it is longer than 12 characters
    // and ScaleBarcodesEnabled (a field of GlobalSettings) is on.
    static bool IsLabelCandidate(const QString& text, bool scaleBarcodesEnabled);

    // The item code a label carries (its tkd1, tkd2 part); nothing for a text that is no
    // candidate or whose item part is unusable or lies beyond the text.
    static std::optional<QString> LabelItemCode(const QString& label, const GlobalSettings& gs);

    // ReadScaleBarcode: reads `label` (the code box's text) by `gs`'s layout against the
    // screen's item result set (searched from its first row; left on the item found).
    // A text that is no candidate is NotHandled, and so is one whose item part (tkd1,
    // tkd2) is unusable, lies beyond the text or names no item: an ordinary barcode goes
    // on to the ordinary search. Then, for a label of an existing item, in this order: a
    // value layout that is unusable or does not fit the label, an inactive item, a value
    // part that is no number and an item whose harga_jual is 0 are refused; otherwise
    // the line is Filled.
    static Result ReadScaleBarcode(Recordset& items, const QString& label, const GlobalSettings& gs);
};
