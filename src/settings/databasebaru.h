#pragma once
// "Membuat Database Baru": the name and folder of a new company database; "SIMPAN"
// makes it from the template file, points Lokasi.txt at it and ends the program.
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

class FileLists;
class SkinButton;

class databasebaru : public QWidget {
    Q_OBJECT
public:
    databasebaru();

    void CreateNewDatabase();
    FileLists* lists() const { return lists_; }

    QLabel* Label7;
    QLabel* Label1;
    QLineEdit* Text1;
    QLineEdit* txtkodecoa;  // hidden: the template code loaded
    SkinButton* cmdsimpan;
    SkinButton* Command3;

protected:
    void showEvent(QShowEvent* event) override;

private:
    FileLists* lists_;
};
