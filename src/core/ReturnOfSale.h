#pragma once
// A return decided from the stored sale it returns: a return is a document of that sale,
// not a sale typed backwards. Read once from the sale and the returns stored for it so far,
// it says what is left of each sold line and what the sale charged for it (its gross, line
// discount, VAT and cost, whatever the item master or the VAT settings say now); the
// return's part of the sale's global discount and voucher (ReturnShare, over all the returns
// of the sale); the money the sale took less what its earlier returns paid back; and what
// the sale still owes on its own receivable. The loader, the sales screen, the payment and
// the store's last gate all ask it.
//
// A return line names the sold line it takes back (its place in the sale). Every figure of
// a sold line is shared over its units as they come back: what a return takes is the line's
// share of all the units returned so far less what the earlier returns took, so the returns
// of a line add up exactly to the line and its last unit always comes back. All of it is
// exact money (whole cents).
//
// A refund first settles what the sale still owes (its receivable, as a change that pays
// receivables books it) and only the rest is paid out, never more than the money the sale
// took less what its earlier returns paid out: a return of a sale on account pays nothing out.
#include <QString>
#include <optional>
#include <vector>

#include "core/Money.h"
#include "core/ReturnShare.h"
#include "core/SaleDraft.h"
#include "core/SaleTotals.h"
#include "data/Connection.h"

// How a sale charged its VAT: none, in its prices, or on top of its lines' totals. Stored with
// the sale (`cara_ppn`), so a return follows it whatever the settings say since.
enum class SaleVat { Off, Included, OnTop };
QString SaleVatText(SaleVat vat);
std::optional<SaleVat> SaleVatFromText(const QString& text);
// How a sale stored now charges its VAT, by the settings.
SaleVat SaleVatUnder(const VatSettings& settings);

struct ReturnOfSale {
    // Quantities are kept to a few decimals (kg to the gram): less than this is nothing.
    static constexpr double kNoQuantity = 1e-6;
    // A sold line's figures as money: all of it as the sale charged it, or a part of it.
    struct Figures {
        Money gross;  // quantity x price, to the cent
        Money discount;  // the line discount taken off (whole rupiah on a whole line)
        Money vat;
        Money cost;
        Money value() const { return gross - discount; }
        bool operator==(const Figures&) const = default;
    };
    struct Line {
        int place = 0;  // 1, 2, ...: the line's place in the sale, which a return line names
        QString kode, nama, satuan;
        double sold = 0;  // the quantity sold (a line of no positive quantity sold nothing)
        double left = 0;  // less what the earlier returns took back
        double price = 0;  // the unit price charged
        double discountAsStored = 0;  // quantity x price x its percent, before the charge rounded it
        Figures charged;  // as the sale charged the whole quantity sold
        Figures taken;  // what the earlier returns took back of it

        // The line discount as the cashier gave it, a percent of quantity x price; 0 for a
        // line of no value.
        double discountPercent() const;
        // What `qty` units (positive) of what is left of the line carry of each figure; the
        // units that complete the line take all that is left of it. More than is left (which
        // the store refuses) carries its plain part of the line.
        Figures partFor(double qty) const;
    };

    QString number;
    QString caraBayar;  // "Kas", "Hutang", "Debit", "Kredit" or "Lain-lain"
    QString keterangan, keterangan2;  // the card's name and number, or the other means' note
    // A card or another means paid the sale: its refund goes back the same way, not from the
    // drawer.
    bool paidByMeans() const;
    QString customerCode, customerName;
    // The sale this document itself returns: a return is not returned again.
    QString returnOf;
    std::vector<Line> lines;  // in line order, as stored
    // The sale's global discount and voucher, the value of its lines and what the earlier
    // returns took of them.
    ReturnShare share;
    SaleVat vat = SaleVat::Off;
    bool vatOnTop() const { return vat == SaleVat::OnTop; }
    Money due;  // what the sale charged: total + VAT - discount - voucher
    Money dueReturned;  // what its earlier returns gave back of it (positive)
    Money moneyTaken;  // paid at the till for the sale, and since on its receivable
    Money refundedBefore;  // what its earlier returns paid out
    Money receivableLeft;  // what the sale still owes: its receivable less what returns settled

    // The sale `number` and its stored returns; nothing when neither the current nor the
    // history tables hold it. Throws DbError.
    static std::optional<ReturnOfSale> Read(const ConnectionPtr& conn, const QString& number);

    // The sold line at `place`; nothing when the sale has none there.
    const Line* line(int place) const;
    // The sold line a return line of the item at `price` that names none is taken from (a
    // return held before lines named theirs): the first of the item and unit at that price
    // with something left, else the first of the item and unit with something left, else the
    // first at that price; nothing when the sale sold no such item.
    const Line* lineFor(const QString& kode, const QString& satuan, double price) const;
    // The sale sold the item in that unit at all.
    bool sells(const QString& kode, const QString& satuan) const;

    // A return line of `qty` (negative) of `sold` with its figures as the sale charged them:
    // its total and VAT, and the amounts the totals add up (the VAT on top of the total or in
    // it, as the sale had it). `lineTotal` is what its row shows: quantity x price less its
    // discount.
    LineAmounts amountsFor(const Line& sold, double qty, double* lineTotal = nullptr) const;
    // The same for a part of a line taken back (positive figures), of a line that carried VAT
    // or not.
    LineAmounts amountsOf(const Figures& part, bool lineCarriedVat, double* lineTotal = nullptr) const;

    // A return's lines taken back one after another: each takes its part of what the lines
    // before it left of the sold line it names.
    class Walk {
    public:
        explicit Walk(const ReturnOfSale& terms) : lines_(terms.lines) { }
        // The sold line at `place` as the lines before left it, when it is of that item and
        // sold something; nothing otherwise.
        const Line* line(int place, const QString& kode, const QString& satuan) const;
        // `qty` units (positive) of it taken: what they carry; nothing as line() gives nothing.
        std::optional<Figures> take(int place, const QString& kode, const QString& satuan, double qty);

    private:
        std::vector<Line> lines_;
    };
    // What each line of a return takes back of the sold line it names, one line after
    // another (a second line of one sold line takes what the first left); nothing for a line
    // that names no line of this sale's item or takes nothing back.
    std::vector<std::optional<Figures>> partsFor(const std::vector<SaleDraft::Line>& lines) const;

    Money moneyLeft() const;
    // How a refund (positive) is given: what settles the sale's receivable and what is paid
    // out of the drawer.
    struct Refund {
        Money settles;
        Money paysOut;
    };
    Refund refundOf(Money refund) const;
    // What the sale still has to give back of its due.
    Money dueLeft() const;
};
