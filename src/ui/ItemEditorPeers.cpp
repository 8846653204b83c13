#include "ui/ItemEditorPeers.h"

#include "ui/EntryPoint.h"

namespace {
EntryPoint<void(const QString&)> editor("ItemEditorPeers::Edit");
EntryPoint<void(const QString&)> correction("ItemEditorPeers::Koreksi");
EntryPoint<void(const QString&)> stockCard("ItemEditorPeers::KartuBarang");
EntryPoint<void()> listReloader("ItemEditorPeers::ReloadList");
EntryPoint<void()> listShower("ItemEditorPeers::ShowList");
}  // namespace

namespace ItemEditorPeers {

void Edit(const QString& kode) { editor(kode); }
void Koreksi(const QString& kode) { correction(kode); }
void KartuBarang(const QString& kode) { stockCard(kode); }
void SetEditor(Opener open) { editor.set(std::move(open)); }
void SetCorrection(Opener open) { correction.set(std::move(open)); }
void SetStockCard(Opener open) { stockCard.set(std::move(open)); }

void ReloadList() { listReloader(); }
void ShowList() { listShower(); }
void SetListReloader(std::function<void()> reload) { listReloader.set(std::move(reload)); }
void SetListShower(std::function<void()> show) { listShower.set(std::move(show)); }

}  // namespace ItemEditorPeers
