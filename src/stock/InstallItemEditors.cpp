#include "stock/InstallItemEditors.h"

#include "stock/Isibarang2.h"
#include "stock/Kartubarang.h"
#include "stock/Kbarang.h"
#include "ui/ItemEditorPeers.h"
#include "ui/Windows.h"

void InstallItemEditors()
{
    ItemEditorPeers::SetEditor([](const QString& kode) { Windows::get<Isibarang2>()->OpenShelfEditor(kode); });
    ItemEditorPeers::SetCorrection([](const QString& kode) { Windows::get<Kbarang>()->OpenItemCorrection(kode); });
    ItemEditorPeers::SetStockCard([](const QString& kode) { Windows::get<Kartubarang>()->OpenStockCard(kode); });
}
