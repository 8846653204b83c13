#pragma once
// Departments: the list window and its add/update window. A department belongs to one
// group; its code is unique within the group, and so is its name.
#include "items/CodeList.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class Ddep : public CodeListWindow {
    Q_OBJECT
public:
    explicit Ddep(QWidget* parent = nullptr);

    QLabel* Label3;  // title band
    QLabel* Label1;  // caption of the search box

protected:
    QList<QStringList> allRows(const ConnectionPtr& conn) override;
    QList<QStringList> foundRows(const ConnectionPtr& conn, const QString& text) override;
    std::function<void()> editorFor(const ConnectionPtr& conn, int r) override;
    SaveOutcome remove(const ConnectionPtr& conn, int r) override;
};

class DdepT : public QWidget {
    Q_OBJECT
public:
    explicit DdepT(QWidget* parent = nullptr);
    void setAddMode();
    void setUpdateMode(const QString& kode, const QString& grup, const QString& nama);

    QLabel* Label5;
    // Captions: department code, group code, department name, group name.
    QLabel *Label2, *Label1, *Label3, *Label4;
    QLineEdit *Text1, *Text2;
    // Group code and group name; entry k of one is entry k of the other.
    QComboBox *Combo1, *Combo2;
    QPushButton *Command1, *cmdUpdate, *Command2;

private:
    void fillGroups();
    void add();
    void update();
};
