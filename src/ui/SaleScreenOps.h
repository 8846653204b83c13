#pragma once
// The sales screen as the windows of other subsystems see it (the customer picker, the
// price confirmations, the receivables list): what they ask of the line being edited and
// the typed choices they hand over (a customer, an approved or refused price), and the
// line operations they call (recompute the totals, commit the line and move on, or check
// the line against shelf stock and cost first). No other window reaches its widgets. The sales screen implements it and
// registers itself while it is alive; with nothing registered there is no sales screen open.
#include <QString>

class QWidget;
struct CustomerBoxes;

// The line the sales screen's boxes are editing, as the price confirmations ask for it:
// the texts as the cashier typed them.
struct SaleScreenLine {
    int row = 0;  // the row the editors stand on
    QString kode;  // the code box, trimmed
    QString satuan;  // the unit box
    QString hargaJual;  // the price box
    QString jumlah;  // the quantity box
};

class SaleScreenOps {
public:
    virtual ~SaleScreenOps() = default;

    // The screen as a parent for boxes.
    virtual QWidget* widget() = 0;
    // Writes a chosen customer into the customer boxes, then puts the focus on the first
    // price tier, disables the recall of a held sale and enables the hold.
    virtual void ShowCustomer(const CustomerBoxes& boxes) = 0;
    // The selected price tier (1..3), 0 for none.
    virtual int SelectedTier() const = 0;
    // The line being edited and the sale's customer as the screen shows them.
    virtual SaleScreenLine EditedLine() const = 0;
    virtual QString CustomerCode() const = 0;
    virtual QString CustomerName() const = 0;
    // The approver accepted the price the price box holds: the line is committed with it,
    // journalled, and the code box takes the focus.
    virtual void PriceApproved() = 0;
    // A price refused or withdrawn: the price box takes the list price of the line's unit
    // at `tier` (a line in neither unit the small one's; no tier, no change) and the focus.
    virtual void PutListPriceBack(int tier) = 0;
    // A price request waits for the one slot (the slot's window is open).
    virtual void SetPriceRequestWaiting(bool waiting) = 0;
    virtual bool PriceRequestWaiting() const = 0;
    // The first price tier takes the focus.
    virtual void FocusPriceTiers() = 0;

    // Recomputes the line totals, the lines' VAT values and the totals of the sale.
    virtual void htotal() = 0;
    // Commits line CurrentRow and moves the editors one row down.
    virtual void posisi() = 0;
    // Checks the line just filled against shelf stock and cost, then commits or refuses it.
    virtual void periksa1() = 0;
    // Commits a fast-key line when sales are not limited to stock: a price below cost still
    // waits for its confirmation first.
    virtual void CommitFastKeyLine() = 0;
    // A price confirmation window for the line was shown or went: while one shows, the line
    // it prices is on its way and the payment waits for it.
    virtual void PriceConfirmationShown(const QObject* window, bool shown)
    {
        (void)window;
        (void)shown;
    }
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
