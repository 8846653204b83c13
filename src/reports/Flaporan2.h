#pragma once
// The report parameter window: a date range, for some reports a cashier, and one hidden
// "Tampilkan" button per report, all at one spot; the dispatcher makes the chosen
// report's button visible. A button's report runs as a job (ReportWindowBase).
#include <QHash>
#include <QStringList>

#include "reports/RankingReports.h"
#include "reports/ReportWindowBase.h"
#include "reports/SalesReports.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

class Flaporan2 : public ReportWindowBase {
    Q_OBJECT
public:
    explicit Flaporan2(QWidget* parent = nullptr);

    // Every report button's name, in the window's order.
    static const QStringList& ReportButtonNames();
    QPushButton* reportButton(const QString& name) const { return buttons_.value(name); }

    // Makes only the named report button visible.
    void ShowOnlyButton(const QString& name);
    // The cashier chooser: shown with the frame's caption and emptied; or hidden with an
    // empty caption.
    void ShowChooser(const QStringList& users);
    void HideChooser();

    // What a report reads from the window.
    SalesReportParams params() const;
    // Runs a sales report of the window (the buttons of the sales reports call it).
    void RunSalesReport(const SalesReportSpec& spec);
    // Runs a ranking of the window (jBanyak, jBanyak2, Jbest, Command1).
    void RunRanking(RankingKind kind);

    QLabel* lblKisaranTanggal;
    QGroupBox* Frame1;
    QLabel* Label4;
    QComboBox* XPCombo1;
    QLabel* label1;
    QDateEdit* DTPicker1;
    QLabel* Label2;
    QDateEdit* DTPicker2;
    QProgressBar* P1;
    QPushButton* Command2;

    static const QString kFailure;

private:
    QHash<QString, QPushButton*> buttons_;
};
