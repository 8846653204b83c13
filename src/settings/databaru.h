#pragma once
// "Informasi Databaru": the confirmation before a new company database is made. "YA"
// leads to databasebaru, "TIDAK" changes nothing.
#include <QLabel>
#include <QWidget>

class SkinButton;

class databaru : public QWidget {
    Q_OBJECT
public:
    databaru();

    QLabel* Label8;
    QLabel* Label2;
    SkinButton* Command1;  // "YA"
    SkinButton* Command2;  // "TIDAK"

protected:
    void showEvent(QShowEvent* event) override;
};
