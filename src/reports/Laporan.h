#pragma once
// The report list: the catalogue on two tabs, the selected report code, "Tampilkan" to
// the dispatcher and, with the shift closing on, "Closing Shift".
#include "reports/ReportWindowBase.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;

class Laporan : public ReportWindowBase {
    Q_OBJECT
public:
    explicit Laporan(QWidget* parent = nullptr);

    QString selectedCode() const { return selected_; }
    // Chooses a tab as a click on it does (0 "Laporan Harian", 1 "Laporan Managemen").
    void ChooseTab(int index);
    // The list's own reports by the dispatcher's routine names (ItemReports.h).
    void RunListReport(const QString& routine);

    QLabel* lblDaftarLaporan;
    QTabWidget* SSTab1;
    QTableWidget* flexgrid1;
    QTableWidget* flexgrid2;
    QProgressBar* P1;
    QPushButton* Command1;
    QPushButton* cmdClosing;
    QPushButton* command2;

    static const QString kHeader;
    static const QString kFailure;

private:
    void fillGrid(QTableWidget* grid, const QString& sql);

    QString selected_ = QStringLiteral("a1");
    bool filling_ = false;  // a refill moves the highlight, not the selected report
};
