#pragma once
// The item list's openings that stock keeping owns: the shelf editor (EDIT and the grid's
// double-click), the item correction (KOREKSI) and the stock card (KARTU BARANG), each
// given the selected item's code; and the item list as the editors reach it after their
// work. Stock keeping and the item list install them at start-up; until one is installed a
// call does nothing but report the fault (ui/MissingPeer.h).
#include <QString>
#include <functional>

namespace ItemEditorPeers {

using Opener = std::function<void(const QString& kode)>;
void Edit(const QString& kode);
void Koreksi(const QString& kode);
void KartuBarang(const QString& kode);
void SetEditor(Opener open);
void SetCorrection(Opener open);
void SetStockCard(Opener open);

// Reloads the item list's rows (isi_data) after a save; shows the list again when an
// editor is left. Either does nothing while no list is open.
void ReloadList();
void ShowList();
void SetListReloader(std::function<void()> reload);
void SetListShower(std::function<void()> show);

}  // namespace ItemEditorPeers
