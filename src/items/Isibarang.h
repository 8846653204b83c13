#pragma once
// The new-item window: one item at a time, saved in one transaction, then emptied for
// the next while the item list behind it is refreshed.
#include <QWidget>

class QLineEdit;
class QPushButton;

class Isibarang : public QWidget {
    Q_OBJECT
public:
    explicit Isibarang(QWidget* parent = nullptr);
    void clear();
    void SaveNewItem();

    QLineEdit *txtkode, *Text1, *txtnama, *pbarang, *pb, *ppendapatan, *pp, *phpp, *ph, *txtbeli, *txtjual, *txtjumlah,
        *txtstok, *normal1, *big1, *konversi, *big2, *normal2;
    QPushButton *cmdsimpan, *cmdkeluar, *cmdpbarang, *cmdppendapatan, *cmdphpp;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void checkCode();
    void leave();
    bool checking_ = false;
};
