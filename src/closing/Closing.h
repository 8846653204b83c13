#pragma once
// The cashier's shift closing ("Closing Penjualan"): the signed-in cashier's open sales of
// the day the window opened, closed with the opening balance and the cash counted, the
// closing report shown. Opened by the report list's "Closing Shift" (OpenNamedWindow
// "Closing"); not modal; closing it unloads it, so the next opening counts afresh.
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QWidget>

#include "core/ShiftClosing.h"

class SkinButton;
class Report;

class Closing : public QWidget {
    Q_OBJECT
public:
    // Loads the window: ComputeShiftTotals.
    Closing();

    // The load's figures into the hidden labels; "Tidak ada transaksi" when none.
    void ComputeShiftTotals();
    // The click of "Proses".
    void ProcessShiftClosing();

    QLabel* lblClosingPenjualan;  // "Closing Penjualan"
    QLineEdit* txtTgl;  // the day, "DD/MMM/YY", locked
    QLineEdit* txtkasir;  // the cashier, locked
    QLineEdit* txtSaldoAwal;  // opening cash balance
    QLineEdit* txtTunai;  // cash counted
    SkinButton* cmdProses;  // "Proses"
    SkinButton* cmdKeluar;  // "Keluar"
    QProgressBar* P1;  // shown at 0 once a closing ran
    // The ten figures, kept out of view (they reach the cashier on the report only).
    QLabel *txtJmlStruk, *txtTotPenj, *txtPPN, *txtVoucher, *txtDiscount, *txtJualKas, *txtJualKredit, *txtDebit,
        *txtCredit, *txtLain;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showTotals(const ShiftTotals& t);
    QDate day_;
};

// "DD/MMM/YY" with the Indonesian month abbreviations, whatever the machine's locale.
QString ClosingDateText(const QDate& date);

// Fills the closing report with a stored closing; it prints one page (its detail is bound
// to no rows). Throws ReportError.
void FillClosingReport(Report& report, const ShiftClosingRecord& record, const QString& dateText);
