#pragma once
// The chart-of-accounts picker as other windows reach it: the settings subsystem installs
// it at start-up. A request names the list to show and the caller; the choice comes back
// through the callback only while the caller is still open, and a newer request replaces
// a pending one.
#include <QString>
#include <QWidget>
#include <functional>

namespace AccountPicker {

enum class Accounts { Detail, Assets, Income, CostOfGoods };  // isi_data, isi_data1, isi_data4, isi_data5

using Chosen = std::function<void(const QString& perkiraan, const QString& deskripsi)>;
using Opener = std::function<void(Accounts, QWidget* caller, Chosen)>;

void Install(Opener opener);
// Opens the picker; does nothing when none is installed.
void Pick(Accounts accounts, QWidget* caller, Chosen chosen);

}  // namespace AccountPicker
