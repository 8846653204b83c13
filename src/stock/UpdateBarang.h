#pragma once
// "Update Jumlah Barang": the window from the main menu that posts every saved sale line
// not yet posted to the stock ledger. A run that finds nothing to post says so and
// closes the window; otherwise the window stays open after the run.
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

class SkinButton;

class UpdateBarang : public QWidget {
    Q_OBJECT
public:
    UpdateBarang();

    // The click of "Update Data".
    void PostSoldLinesToStock();

    QLabel* Label14;  // heading band
    QLabel* Label1;
    QProgressBar* P1;
    SkinButton* Command1;  // "Update Data"
    SkinButton* ComKeluar;  // "Keluar"

protected:
    void showEvent(QShowEvent* event) override;
};
