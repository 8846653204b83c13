#pragma once
// Item groups: the list window and its add/update window.
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class DGrup : public QWidget {
    Q_OBJECT
public:
    explicit DGrup(QWidget* parent = nullptr);
    void isi_data();
    void tampil();
    void cari1();

    QLabel* lblDaftarGrup;
    QTableWidget* flexgrid;
    QLabel* Label2;
    QLineEdit* Text2;
    QPushButton *Command1, *cmdEdit, *cmdhapus, *cmdkeluar;

private:
    void edit();
    void hapus();
    QString currentCode() const;
};

class DGrupT : public QWidget {
    Q_OBJECT
public:
    explicit DGrupT(QWidget* parent = nullptr);
    // TAMBAH: add mode, boxes emptied. EDIT: update mode on the given group.
    void setAddMode();
    void setUpdateMode(const QString& kode, const QString& nama);

    QLabel *Label8, *Label1, *Label4;
    QLineEdit *Text1, *Text2;
    QPushButton *Command1, *cmdUpdate, *Command2;

private:
    void add();
    void update();
};
