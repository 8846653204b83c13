#pragma once
// Item groups: the list window and its add/update window.
#include "items/CodeList.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class DGrup : public CodeListWindow {
    Q_OBJECT
public:
    explicit DGrup(QWidget* parent = nullptr);

    QLabel* lblDaftarGrup;
    QLabel* Label2;  // caption of the search box

protected:
    QList<QStringList> allRows(const ConnectionPtr& conn) override;
    QList<QStringList> foundRows(const ConnectionPtr& conn, const QString& text) override;
    std::function<void()> editorFor(const ConnectionPtr& conn, int r) override;
    SaveOutcome remove(const ConnectionPtr& conn, int r) override;
    bool nothingLeft(const ConnectionPtr& conn) override;

private:
    QString codeAt(int r) const;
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
