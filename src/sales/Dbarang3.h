#pragma once
// The item picker of the sales screen ("Pilih Barang"): finds items by part of their
// name or code and fills the line being entered on the sales screen with the chosen
// one. Not modal; every opening starts afresh (a closed picker is kept, put back as newly
// built, and loaded again when next opened).
#include "data/Recordset.h"
#include "ui/PickerBase.h"

#include <QKeyEvent>
#include <QVector>
#include <deque>
#include <functional>
#include <memory>

class Dbarang3 : public PickerBase {
    Q_OBJECT
public:
    // Loads the window: re-opens the database, reads SellBeyondStock, lays out the list.
    Dbarang3();

    // The sales screen's way in: shows the picker, then makes its choose button visible.
    static Dbarang3* ShowPicker();

    // Headings and column widths of the list.
    void tampil();
    // The search by the text of Text2. It runs on a thread of its own with a connection of
    // its own while the window goes on painting; the keys typed into the picker meanwhile
    // are held and reach it, in their order, once the result is shown. A search the window
    // stopped waiting for (a database that does not answer) shows its result when it
    // comes, unless a newer search or a new opening came first.
    void cari1();
    // Tests: runs on the search's own thread before its query.
    static void setSearchHook(std::function<void()> hook);
    // Fills the sales screen's current line with the chosen item (the click of tjual).
    void Pilih();

    // "n" limits the search to items with shelf stock; read when the window loads.
    QString SellBeyondStock() const { return sellBeyondStock_; }

    // Label1 "Daftar Barang"; flexgrid: status (hidden), Kode, Nama Barang, Qty, Harga.
    QLineEdit* Text2;  // search text
    SkinButton* tjual;  // "PILIH", hidden until the opener shows it
    QLineEdit* Text1;  // code of the chosen item (hidden)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Re-opens the database, reads SellBeyondStock, lays out the list.
    void load() override;
    void resetAsNew() override;
    // The sales screen hears when the picker shows and goes: its line is on its way meanwhile.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void chooseRow(int row);
    // The result of the search numbered ticket, if it is still the newest.
    void showFound(quint64 ticket, int count, std::shared_ptr<const QVector<QString>> cells, const QString& error);
    void deliverHeldKeys();

    Recordset rsStockLimit_;
    Recordset rsItem_;
    QString sellBeyondStock_;
    // The searches' connection, opened by the first search on its thread and kept with the
    // picker; used by one search at a time.
    struct SearchLine;
    std::shared_ptr<SearchLine> searchLine_;
    quint64 saleTicket_ = 0;  // the sale on the sales screen when the picker was shown
    quint64 searchTicket_ = 0;  // the newest search (or opening): older results are dropped
    bool searching_ = false;  // the window waits for a search: keys for the picker are held
    std::deque<std::unique_ptr<QKeyEvent>> heldKeys_;
};
