#pragma once
// The sales screen's line operations that the windows filling its grid call after they
// have written a line (the item picker): recompute the totals, commit the line and move
// on, or check the line against shelf stock and cost first. The sales screen registers
// itself while it is alive; with nothing registered the calls are skipped.
#include <QString>

class SaleScreenOps {
public:
    virtual ~SaleScreenOps() = default;

    // Recomputes the line totals, the lines' VAT values and the totals of the sale.
    virtual void htotal() = 0;
    // Commits line CurrentRow and moves the editors one row down.
    virtual void posisi() = 0;
    // Checks the line just filled against shelf stock and cost, then commits or refuses it.
    virtual void periksa1() = 0;
    // Commits a fast-key line when sales are not limited to stock: a price below cost still
    // waits for its confirmation first.
    virtual void CommitFastKeyLine() = 0;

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
