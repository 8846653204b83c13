#pragma once
// Installs the item list's openings that stock keeping owns: EDIT and the grid's
// double-click (the shelf editor), KOREKSI (the item correction) and KARTU BARANG (the
// stock card).
void InstallItemEditors();
