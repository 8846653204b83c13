#pragma once
// The item-option window: an option (one of the three extra item fields, by its caption),
// one of the values items carry in it, and one visible show button of five that the
// dispatcher chose. Each option entry carries its settings key, so choosing it needs no
// lookup by caption. Its reports run as jobs (ReportWindowBase).
#include <QHash>

#include "reports/ItemReports.h"
#include "reports/ReportWindowBase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class flaporan_ket : public ReportWindowBase {
    Q_OBJECT
public:
    explicit flaporan_ket(QWidget* parent = nullptr);

    // Every show button's name, in the window's order.
    static const QStringList& ReportButtonNames();
    QPushButton* reportButton(const QString& name) const { return buttons_.value(name); }
    void ShowOnlyButton(const QString& name);

    // The selection as the reports read it.
    OptionChoice choice() const;
    void RunOptionReport(OptionReport report);

    QLabel* lblLaporanPersedian;
    QLabel* Label2;
    QComboBox* Combo1;
    QLabel* Label3;
    QComboBox* Combo2;
    QComboBox* Combo3;
    QComboBox* Combo4;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* ComStok0;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* cmd_keluar;
    QLabel* label1;

    static const QString kFailure;
    static const QString kAskZero;
    static const QString kAskMinus;

private:
    void chooseOption(int index);
    QComboBox* valueList() const;  // the list of the chosen option
    void fillValues(QComboBox* list, const QString& column);

    QHash<QString, QPushButton*> buttons_;
};
