#pragma once
// The sales screen as the windows of other subsystems see it (the customer picker, the
// price confirmations): the boxes they fill and the line operations they call after they
// have written a line (recompute the totals, commit the line and move on, or check the
// line against shelf stock and cost first). The sales screen implements it and registers
// itself while it is alive; with nothing registered there is no sales screen open.
#include <QString>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTableWidget;
class QWidget;
struct CustomerBoxes;

// The sales screen's controls that other windows read and write (objectNames as named).
struct SaleScreenControls {
    QTableWidget* flexgrid = nullptr;  // the sale grid
    QLineEdit* tkode = nullptr;  // item code editor
    QLineEdit* Text1 = nullptr;  // unit editor
    QLineEdit* jual = nullptr;  // price editor
    QLineEdit* txtjumlah = nullptr;  // quantity editor
    QLineEdit* txtnomor = nullptr;  // the sale's number
    QLineEdit* txtkode = nullptr;  // customer code
    QLineEdit* txtnama = nullptr;  // customer name
    QRadioButton* Option1 = nullptr;  // price tiers 1..3
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QCheckBox* Check2 = nullptr;  // a price request waits for the slot
};

class SaleScreenOps {
public:
    virtual ~SaleScreenOps() = default;

    // The controls other windows fill.
    virtual SaleScreenControls controls() const = 0;
    // The screen as a parent for boxes.
    virtual QWidget* widget() = 0;
    // Writes a chosen customer into the customer boxes, then puts the focus on the first
    // price tier, disables the recall of a held sale and enables the hold.
    virtual void ShowCustomer(const CustomerBoxes& boxes) = 0;
    // The selected price tier (1..3), 0 for none.
    virtual int SelectedTier() const = 0;

    // Recomputes the line totals, the lines' VAT values and the totals of the sale.
    virtual void htotal() = 0;
    // Commits line CurrentRow and moves the editors one row down.
    virtual void posisi() = 0;
    // Checks the line just filled against shelf stock and cost, then commits or refuses it.
    virtual void periksa1() = 0;
    // Commits a fast-key line when sales are not limited to stock: a price below cost still
    // waits for its confirmation first.
    virtual void CommitFastKeyLine() = 0;
    // The running screen the line journal's rows belong to (its start's token).
    virtual QString journalScreen() const { return QString(); }

    static SaleScreenOps* instance() { return instance_; }
    static void setInstance(SaleScreenOps* ops) { instance_ = ops; }
    // Unregisters ops when it is the registered one (a screen being destroyed).
    static void clearInstance(SaleScreenOps* ops)
    {
        if (instance_ == ops) instance_ = nullptr;
    }

private:
    inline static SaleScreenOps* instance_ = nullptr;
};

// A sale holds at most 199 lines (grid rows 1..199); a further line is refused with this.
inline const QString kSaleGridFullMessage = QStringLiteral("Maaf, satu transaksi maksimal 199 baris barang !!");
