#pragma once
// The customer of a sale: finding an active customer by what the cashier typed or
// scanned, and the amounts the sales screen shows for the customer.
#include <QString>
#include <optional>

#include "data/Connection.h"
#include "platform/NumberFormat.h"

// A chosen customer as the sale keeps it, and the texts the sales screen's boxes show of it.
struct CustomerBoxes {
    QString txtkode;  // the customer's code
    QString txtnama;  // the customer's name
    double creditLimit = 0;
    double receivables = 0;  // open receivables
    double voucher = 0;  // voucher balance

    QString Bkredit() const { return FormatStandard(creditLimit); }
    QString TPiutang() const { return FormatStandard(receivables); }
    QString piutbaru() const { return TPiutang(); }  // the same sum, before the sale changes it
    // What the credit limit leaves (negative over the limit).
    QString Text16() const { return FormatStandard(creditLimit - receivables); }
    QString Text17() const { return FormatStandard(voucher); }
};

class CustomerLookup {
public:
    // The active customer (status2 "a") whose code equals the text, trimmed of blanks;
    // when none, the one whose member-card barcode equals it. Codes compare without
    // regard to case. nullopt when neither matches.
    static std::optional<CustomerBoxes> LookUp(const ConnectionPtr& conn, const QString& typed);

    // Sum of sisa over the customer's open receivables (piutang rows with status "b");
    // an empty sisa counts 0.
    static double OpenReceivables(const ConnectionPtr& conn, const QString& kode);

    // The boxes for a customer with these amounts.
    static CustomerBoxes Boxes(const QString& kode, const QString& nama, double creditLimit, double voucher,
                               double openReceivables);
};
