#pragma once
// The item list's openings that stock keeping owns: the shelf editor (EDIT and the grid's
// double-click), the item correction (KOREKSI) and the stock card (KARTU BARANG). Stock
// keeping installs them at start-up; each gets the selected item's code. Until one is
// installed its button does nothing but report the fault (ui/MissingPeer.h).
#include <QString>
#include <functional>

struct ItemEditorPeers {
    using Opener = std::function<void(const QString& kode)>;
    static Opener& Edit()
    {
        static Opener f;
        return f;
    }
    static Opener& Koreksi()
    {
        static Opener f;
        return f;
    }
    static Opener& KartuBarang()
    {
        static Opener f;
        return f;
    }
    // The item list as the editors reach it after their work: reload its rows (isi_data)
    // after a save, show it again when an editor is left. The item list installs both
    // while it lives.
    static std::function<void()>& ReloadList()
    {
        static std::function<void()> f;
        return f;
    }
    static std::function<void()>& ShowList()
    {
        static std::function<void()> f;
        return f;
    }
};
