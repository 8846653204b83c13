#pragma once
// "Ubah Lokasi Database": one file chooser with two uses. Location mode picks the
// database file the program works on (Lokasi.txt, then the program ends); the picture
// modes pick the main menu's background or a promotion picture of the sales screen and
// store its path in its penghubung1 row. Every opening sets its whole mode. While the
// integrated mode is off it also leads to a new company database.
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

class FileLists;
class SkinButton;

class database : public QWidget {
    Q_OBJECT
public:
    database();

    // Location mode: the path from Lokasi.txt, "SIMPAN" saves the location.
    void ShowLocationMode();
    // A picture mode for row `key` ("bgr", "im1", "im2", "im3"): the row's path; a save
    // also writes the path into `mirror` (the opener's box) while it still exists.
    void ShowPictureMode(const QString& key, QLineEdit* mirror);

    // Command1: refuses a file that is no usable database, asks, writes Lokasi.txt and
    // ends the program.
    void SaveDatabaseLocation();
    // Command2, Command6..Command8: stores the path box in the mode's row.
    void SavePicturePath();
    // Command3 "DEFAULT": no background picture.
    void ResetBackgroundPicture();

    FileLists* lists() const { return lists_; }

    QLabel* Label3;
    QLabel* label1;
    QLineEdit* Text1;
    SkinButton *Command1, *Command2, *Command6, *Command7, *Command8;
    SkinButton *Command3, *Command5, *Command4;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setMode(const QString& key);
    bool storePicturePath(const QString& path);
    // False, with the refusal shown, when the chosen file's name holds a control character.
    bool refuseControlCharacters(const QString& path);

    FileLists* lists_;
    QString key_;  // empty in location mode
    QPointer<QLineEdit> mirror_;
    QString locationAtOpening_;  // the path Lokasi.txt held when location mode opened
};
