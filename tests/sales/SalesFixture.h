#pragma once
// A program folder with the template database, the seed cashier ADMIN (id "01") signed
// in, a pole display on a recording port, and helpers to open and close the sales screen.
#include <QApplication>
#include <QPointer>
#include <functional>
#include <gtest/gtest.h>

#include "core/GlobalSettings.h"
#include "core/SaleGrid.h"
#include "platform/GridCells.h"
#include "sales/Tpenjualan.h"
#include "support/ProgramFolder.h"
#include "ui/Windows.h"

// A recording port that also counts how often it was closed, even after the screen that
// owned it is gone.
class WatchedPolePort : public FakePolePort {
public:
    explicit WatchedPolePort(int* closes) : closes_(closes) { }
    void close() override
    {
        ++*closes_;
        FakePolePort::close();
    }

private:
    int* closes_;
};

class SalesTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        GlobalSettings::reset();
        GlobalSettings& gs = GlobalSettings::instance();
        gs.Text1 = QStringLiteral("01");
        gs.Text2 = QStringLiteral("ADMIN");
        gs.CheckPosi = true;
        gs.ComPosi = QStringLiteral("COM3");
        gs.PosiScroll = QStringLiteral("** Selamat Datang **");
        gs.editharga = gs.editdiskon = gs.editpageup = gs.chkFastkey = false;
        // The real port rules decide what is refused; an accepted port is a recording one.
        Tpenjualan::setPolePortFactory([this](const QString& text) -> std::unique_ptr<PolePort> {
            if (!MakePolePort(text)) return nullptr;
            return std::make_unique<WatchedPolePort>(&portCloses);
        });
        // The promotion picture rows of a store that has set its pictures up.
        for (const char* kode : {"im1", "im2", "im3"})
            folder->exec(QStringLiteral("INSERT INTO penghubung1 (kode, nomor, deskripsi) VALUES (?, '-', '-')"),
                         {QString::fromLatin1(kode)});
        SaleGrid::CurrentRow = 1;
        SaleGrid::LineCount = 0;
    }

    void TearDown() override
    {
        Windows::closeAll();
        Tpenjualan::setPolePortFactory({});
        GlobalSettings::reset();
        ProgramFolderTest::TearDown();
    }

    Tpenjualan* open() { return Windows::get<Tpenjualan>(); }

    // Closes the screen as the program's end does (the window goes without a close, so
    // an unsaved sale does not hold it) and lets it unload.
    void closeScreen()
    {
        if (Tpenjualan* w = Windows::find<Tpenjualan>()) delete w;
        flushDeletes();
    }

    static void flushDeletes()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    FakePolePort* port(Tpenjualan* w) { return dynamic_cast<FakePolePort*>(w->polePort()); }

    QString cell(Tpenjualan* w, int row, int column) { return CellText(w->flexgrid, row, column); }

    void setCell(Tpenjualan* w, int row, int column, const QString& text)
    {
        SetCellText(w->flexgrid, row, column, text);
    }

    // Three lines on the screen as the line entry leaves them (the third with a price
    // that is no number).
    void fillThreeLines(Tpenjualan* w)
    {
        const char* lines[3][5] = {{"A1", "Gula Pasir 1kg", "2", "KG", "15,000.00"},
                                   {"B2", "Minyak Goreng", "1", "LTR", "32,500.50"},
                                   {"C3", "Teh Celup", "3", "BOX", "x"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 5; ++c) setCell(w, r + 1, c + 1, QString::fromLatin1(lines[r][c]));
        SaleGrid::LineCount = 3;
        SaleGrid::CurrentRow = 4;
        w->txttotal->setText(QStringLiteral("62,500.50"));
    }

    int portCloses = 0;
};
