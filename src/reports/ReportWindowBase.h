#pragma once
// What the three report windows share: their own report connection (a second handle to
// the file the program has open, never a re-read of Lokasi.txt), the company name and
// the shift-closing switch read at load, and one report job at a time with its progress
// bar, the buttons disabled while it runs, and its failure box.
#include <QPointer>
#include <QWidget>

#include "data/Connection.h"
#include "reports/ReportJob.h"

class QProgressBar;
class QAbstractButton;

class ReportWindowBase : public QWidget {
    Q_OBJECT
public:
    explicit ReportWindowBase(QWidget* parent = nullptr);
    ~ReportWindowBase() override;

    QString companyName() const { return companyName_; }
    bool closingMode() const { return closingMode_; }

    // Starts a report job: progress in the bar, buttons disabled, the preview when it is
    // ready. An empty result of a caught report and every failure show failureText (a
    // failure with its cause on a second line). Refused while a job runs.
    // emptyText, when given, is the box of an empty result instead of failureText.
    bool RunReport(const ReportRequest& request, const QString& failureText, const QString& emptyText = {});
    bool jobRunning() const;
    // Cancels the running job (interrupts its statement); nothing is shown.
    void CancelReport();

protected:
    // Opens the report connection and reads the company row and the closing switch.
    void LoadReportWindow();
    void ReadClosingMode();
    void setProgressBar(QProgressBar* bar) { bar_ = bar; }
    void closeEvent(QCloseEvent* e) override;

private:
    void setBusy(bool busy);

    ConnectionPtr shapeConnection_;  // the report connection; null when it could not be opened
    QString companyName_;
    bool closingMode_ = true;
    QPointer<ReportJob> job_;
    QProgressBar* bar_ = nullptr;
    QList<QPointer<QAbstractButton>> disabled_;
};
