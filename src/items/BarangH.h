#pragma once
// Items sold but gone from the item table when their lines were posted; read once.
#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

class BarangH : public QWidget {
    Q_OBJECT
public:
    explicit BarangH(QWidget* parent = nullptr);
    QLabel* Label1;
    QTableWidget* flexgrid;
    QPushButton* ComTidak;

protected:
    void showEvent(QShowEvent* event) override;
};
