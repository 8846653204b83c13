// The sales screen's saves: the sale gathered from the grid and the boxes into one typed
// SaleDraft (before any question is asked), the three save buttons, and the screen after
// a save. The store (core/SaleStore) writes the draft; this file only reads the boxes
// once and shows what comes back.
#include "core/GlobalSettings.h"
#include "core/SaleGrid.h"
#include "platform/GridCells.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "sales/Tpenjualan.h"

using namespace SaleGrid;

namespace {

const QString kTimeFormat = QStringLiteral("HH:mm:ss");

// How a refusal names a column: the grid's own heading, or what the hidden column holds.
QString columnName(int column)
{
    switch (column) {
    case ColCost:
        return QStringLiteral("HPP baris");
    case ColUnitCost:
        return QStringLiteral("HPP");
    default:
        return kResetHeadings[size_t(column)];
    }
}

bool isYes(const QString& text) { return text.trimmed().compare(QLatin1String("y"), Qt::CaseInsensitive) == 0; }

}  // namespace

std::optional<SaleDraft> Tpenjualan::GatherSaleDraft(QString* refusal) const
{
    QString why;
    const std::optional<SaleDraft> draft = ReadSaleDraft(why);
    if (draft) return draft;
    if (refusal)
        *refusal = why;
    else
        Messages::plain(why, QStringLiteral("Pesan"), const_cast<Tpenjualan*>(this));
    return std::nullopt;
}

std::optional<SaleDraft> Tpenjualan::ReadSaleDraft(QString& refusal) const
{
    SaleDraft d;
    d.number = txtnomor->text().trimmed();
    d.AllocateNumberOnSave = Check4->isChecked();
    d.userId = GlobalSettings::instance().Text1;
    d.cashier = Label22->text();
    d.customerCode = txtkode->text().trimmed();
    d.customerName = txtnama->text();
    d.tier = SelectedTier();

    const std::pair<QLineEdit*, QString> dates[]
        = {{Text2, QStringLiteral("Tanggal")}, {Text3, QStringLiteral("Jatuh tempo")}};
    for (const auto& [box, name] : dates) {
        const std::optional<QDate> date = ParseDateText(box->text().trimmed());
        if (!date) {
            refusal = QStringLiteral("Maaf, %1 \"%2\" bukan tanggal !!").arg(name, box->text());
            return std::nullopt;
        }
        (box == Text2 ? d.date : d.dueDate) = *date;
    }
    d.time = QTime::fromString(Label24->text().trimmed(), kTimeFormat);
    if (!d.time.isValid()) {
        refusal = QStringLiteral("Maaf, jam \"%1\" bukan jam !!").arg(Label24->text());
        return std::nullopt;
    }

    const int last = qMin(LineCount, kLastLine);
    for (int row = 1; row <= last; ++row) {
        const auto cell = [&](int column) { return CellText(flexgrid, row, column); };
        // A number cell: an empty one is 0, as the totals read it; anything else that is no
        // number refuses the whole sale, naming the row and the column.
        std::optional<int> badColumn;
        const auto number = [&](int column) {
            const QString text = cell(column).trimmed();
            if (text.isEmpty()) return 0.0;
            const std::optional<double> v = ParseNumber(text);
            if (!v && !badColumn) badColumn = column;
            return v.value_or(0.0);
        };
        SaleDraft::Line l;
        l.kode = cell(ColCode).trimmed();
        l.nama = cell(ColName);
        l.satuan = cell(ColUnit);
        l.qty = number(ColQty);
        l.price = number(ColPrice);
        l.discountPercent = number(ColDiscount);
        l.total = number(ColTotal);
        l.cost = number(ColCost);
        l.unitCost = number(ColUnitCost);
        l.vat = number(ColVatValue);
        l.vatFlag = isYes(cell(ColVat));
        l.consignment = isYes(cell(ColConsign));
        l.supplier = cell(ColSupplier).trimmed();
        // The store takes the item's own conversion under the lock; the grid has none.
        if (badColumn) {
            refusal = QStringLiteral("Maaf, baris %1 kolom %2 bukan angka : \"%3\"")
                          .arg(row)
                          .arg(columnName(*badColumn), cell(*badColumn));
            return std::nullopt;
        }
        d.lines.push_back(l);
    }

    d.payment = PaymentDraft();
    return d;
}
