#pragma once
// The preview's print dialog: a printer from the list the spooler gave (asked off the
// window's thread before the dialog opens), the number of copies and the pages. It needs
// nothing from the print server itself, so opening, using and accepting it never waits
// on one. Keyboard first: the printer list has the focus, Enter prints, Esc cancels.
#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The printers the spooler knows and its default; error, when set, says why none could
// be asked (a server that did not answer within the print deadline). errorShown: the
// lister has already told the user, in the words the layout's prints use.
struct PrintTargets {
    QStringList printers;
    QString defaultPrinter;
    QString error;
    bool errorShown = false;
};

// What the dialog's user chose: the pages fromPage..toPage (1-based; 0, 0 for all).
struct PrintChoice {
    QString printer;
    int copies = 1;
    int fromPage = 0;
    int toPage = 0;
    QString title;  // the job's name: the report and its sale or dates
};

class ReportPrintDialog : public QDialog {
    Q_OBJECT
public:
    ReportPrintDialog(const PrintTargets& targets, int pageCount, QWidget* parent = nullptr);
    PrintChoice choice() const;

    QComboBox* cboPrinter;
    QLineEdit* txtCopies;
    QRadioButton* optAllPages;
    QRadioButton* optPageRange;
    QLineEdit* txtFromPage;
    QLineEdit* txtToPage;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

public slots:
    void accept() override;

private:
    int pageCount_;
};
