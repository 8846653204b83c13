#pragma once
// A return decided from the stored sale it returns: a return is a document of that sale,
// not a sale typed backwards. Read once from the sale and the returns stored for it so far,
// it says what is left of each sold line and at what price, line discount (in proportion to
// the quantity kept), VAT and cost the sale charged it, whatever the item master or the VAT
// settings say now; the return's part of the sale's global discount and voucher
// (ReturnShare, over all the returns of the sale); the money the sale took less what its
// earlier returns paid back; and what the sale still owes on its own receivable. The loader,
// the sales screen, the payment and the store's last gate all ask it.
//
// A refund first settles what the sale still owes (its receivable, as a change that pays
// receivables books it) and only the rest is paid out, never more than the money the sale
// took less what its earlier returns paid out: a return of a sale on account pays nothing out.
#include <QString>
#include <optional>
#include <vector>

#include "core/ReturnShare.h"
#include "core/SaleTotals.h"
#include "data/Connection.h"

struct ReturnOfSale {
    struct Line {
        QString kode, nama, satuan;
        double sold = 0;  // the quantity sold (a line of no positive quantity sold nothing)
        double left = 0;  // less what the earlier returns took back
        double price = 0;  // the unit price charged
        // As stored for the whole quantity sold: the discount amount, VAT amount and cost.
        double discount = 0;
        double vat = 0;
        double cost = 0;

        // The line discount as a percent of quantity x price; 0 for a line of no value.
        double discountPercent() const;
        // For `qty` units of what is left of the line (positive): what the sale charged for
        // them, to the cent; the units that complete the line take what is left of it.
        double discountFor(double qty) const { return part(discount, qty); }
        double vatFor(double qty) const { return part(vat, qty); }
        double costFor(double qty) const { return part(cost, qty); }

    private:
        double part(double whole, double qty) const;
    };

    QString number;
    QString caraBayar;  // "Kas", "Hutang", "Debit", "Kredit" or "Lain-lain"
    QString customerCode, customerName;
    std::vector<Line> lines;  // in line order, as stored
    // The sale's global discount and voucher, the value of its lines and what the earlier
    // returns took of them.
    ReturnShare share;
    // The sale added its VAT on top of its lines' totals (else the VAT was off or included).
    bool vatOnTop = false;
    double due = 0;  // what the sale charged: total + VAT - discount - voucher
    double dueReturned = 0;  // what its earlier returns gave back of it (positive)
    double moneyTaken = 0;  // paid at the till for the sale, and since on its receivable
    double refundedBefore = 0;  // what its earlier returns paid out
    double receivableLeft = 0;  // what the sale still owes: its receivable less what returns settled

    // The sale `number` and its stored returns; nothing when neither the current nor the
    // history tables hold it. Throws DbError.
    static std::optional<ReturnOfSale> Read(const ConnectionPtr& conn, const QString& number);

    // The sold line a return line of the item at `price` was loaded from: the first of the
    // item and unit at that price (to the cent) with something left, else the first at that
    // price; nothing when the sale sold the item at no such price.
    const Line* lineFor(const QString& kode, const QString& satuan, double price) const;
    // The sale sold the item in that unit at all.
    bool sells(const QString& kode, const QString& satuan) const;

    // A return line of `qty` (negative) of `sold` with its figures as the sale charged them:
    // its total and VAT, and the amounts the totals add up (the VAT on top of the total or in
    // it, as the sale had it).
    LineAmounts amountsFor(const Line& sold, double qty) const;

    double moneyLeft() const;
    // How a refund (positive) is given: what settles the sale's receivable and what is paid
    // out of the drawer.
    struct Refund {
        double settles = 0;
        double paysOut = 0;
    };
    Refund refundOf(double refund) const;
    // What the sale still has to give back of its due.
    double dueLeft() const;
};
