#pragma once
// "Reset (Unlock Saving)": gives back a save lock that stays taken (a committed "n" left
// by an older program or a peer), the way out the saves' lock warning names. Opened from
// the main menu's "Unlock"; not modal, no task-bar entry.
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

class SkinButton;

class Reset : public QWidget {
    Q_OBJECT
public:
    // Loads the window: reads the lock once; "Unlock" is disabled when it is free.
    Reset();

    // The click of "Unlock": frees every lock row, records the reset, closes silently.
    void ReleaseSaveLock();

    QLabel* Label8;  // title "Reset (Unlock Saving)"
    QLabel* Label2;  // explanation
    QLabel* Label3;  // explanation
    SkinButton* Command1;  // "Unlock"
    SkinButton* Command4;  // "Keluar"
    // Kept out of view: the note row and its button; the note stays "-".
    QLabel* Label1;  // "Catatan Reset"
    QLineEdit* Text1;  // "-", locked
    SkinButton* Command3;  // "CATATAN RESET"

protected:
    void showEvent(QShowEvent* event) override;
};
