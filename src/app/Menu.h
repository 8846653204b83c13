#pragma once
// The main menu: the frame's only child window and the launcher of every other window.
// A sidebar of seven tabs switches between six frames of large coloured buttons; the
// company panel shows the store's name and address. Its start-up fills the pole-display,
// pole-idle-text and scale parts of GlobalSettings; a hidden panel shows and edits those
// settings when the frame's name box gets a capital "O". Closing it ends the program.
#include <QCheckBox>
#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/GlobalSettings.h"
#include "data/Recordset.h"
#include "ui/SkinButton.h"

class Menu : public QWidget {
    Q_OBJECT
public:
    explicit Menu(QWidget* parent = nullptr);

    // The start-up: re-opens the database (throws DbError when even the fallback fails),
    // then fills its settings and the company panel, skipping every step that fails.
    void load();
    // Disables what RightsFlags withholds and lifts the sales-screen restrictions that
    // positions 20 to 23 lift.
    void applyRights(const QString& flags);
    // Brings the hidden settings fields up to date with GlobalSettings.
    void refreshSettingsPanel();
    // The capital-"O" view: each field shows or hides on its own, the drawer and the
    // cutter codes as one group each.
    void toggleSettingsFields();
    // Closing the main menu ends the program at once.
    void unload();

    // Tab switching and the button colours.
    void selectTab(int index);

    // Where the keyboard starts after sign-in: the first button of the shown frame the
    // user's rights leave enabled (else the first such tab), never the frame's name box,
    // whose Enter opens the sales screen past the unclosed-sales guard.
    QWidget* firstAllowedButton() const;

    // Sidebar and tabs.
    QFrame* FrameSidebar;
    QLabel* Image1;
    SkinButton *CmdTransaksi, *cmdMaster, *cmdLaporan, *cmdPengaturan, *cmdDatabase, *cmdLain, *cmdKeluar;
    QFrame *FTrans, *FData, *FLap, *FPengaturan, *FDb, *Flain, *Fkeluar;
    // Company panel and content frames.
    QFrame* FraVersiAplikasi;
    QLabel *lblNama, *lblAlamat, *lblVersiAplikasi;
    QFrame *FrameTransaksi, *FrameData, *FrameLaporan, *FramePengaturan, *FrameDatabase, *FrameLain2;
    // Content buttons.
    SkinButton *cmdTransPenj, *cmdCetakUlang, *cmdUpdateKartu;
    SkinButton *cmdBarang, *cmdPelanggan;
    SkinButton *cmdLaporanHarian, *cmdLaporanManajemen;
    SkinButton *cmdNota, *cmdGroup, *cmdDept, *cmdProperties;
    SkinButton *cmdUbahLokasi, *cmdBackupDatabase;
    SkinButton *cmdBarangDihapus, *cmdUbahPassword, *cmdReset;
    // Progress of the sales screen's start-up; hidden.
    QProgressBar* P1;

public slots:
    void UnclosedSalesGuard();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct Tab {
        SkinButton* button;
        QFrame* marker;
        QFrame* frame;  // nullptr for "Keluar"
    };
    struct Content {
        SkinButton* button;
        QFrame* frame;
        QColor base, hover;
    };
    struct Field {
        QWidget* widget;
        std::function<void()> refresh;  // GlobalSettings -> widget
    };

    void buildSidebar();
    void buildContent(QWidget* area);
    void buildSettingsPanel(QWidget* panel);
    SkinButton* contentButton(QFrame* frame, const QString& name, const QString& caption, const QColor& base,
                              const QColor& hover);
    QCheckBox* flagField(QWidget* panel, const QString& name, const QString& caption, bool GlobalSettings::*field,
                         bool readOnly = false);
    QLineEdit* textField(QWidget* panel, const QString& name, QString GlobalSettings::*field, int maxLength = 0);
    void resetButtons(QFrame* frame);  // nullptr: every content button
    void hover(SkinButton* button);
    void refuseWhileSelling(const std::function<void()>& open);
    void exitQuestion();

    std::vector<Tab> tabs_;
    std::vector<Content> contents_;
    std::vector<Field> fields_;
    std::vector<QWidget*> toggled_;  // fields the "O" view shows and hides one by one
    std::vector<QLineEdit*> drawerCodes_, cutterCodes_;

    // The start-up's result sets, kept while the window lives.
    Recordset rsBgr_, rsCompany_;
};
