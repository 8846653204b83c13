#pragma once
// The customer of a sale: finding an active customer by what the cashier typed or
// scanned, and the amounts the sales screen shows for the customer.
#include <QString>
#include <optional>

#include "data/Connection.h"

// The sales screen boxes of a chosen customer, as they are shown.
struct CustomerBoxes {
    QString txtkode;  // the customer's code
    QString txtnama;  // the customer's name
    QString Bkredit;  // credit limit, "standard"
    QString TPiutang;  // open receivables, "standard"
    QString piutbaru;  // the same sum, "standard"
    QString Text16;  // credit limit minus open receivables, "standard" (negative over the limit)
    QString Text17;  // voucher balance, "standard"
    // The same figures as numbers: the sale keeps these, the boxes only show them.
    double creditLimit = 0;
    double receivables = 0;
    double voucher = 0;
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
