#include "core/AccessRights.h"

namespace AccessRights {

QStringList captions()
{
    // Trailing blanks belong to the captions.
    return {
        QStringLiteral("Menu File"),
        QStringLiteral("Menghitung Ulang Persediaan "),
        QStringLiteral("Merubah Lokasi Database"),
        QStringLiteral("Melakukan BackUp Database"),
        QStringLiteral("Melihat Daftar Barang "),
        QStringLiteral("Membuat Grup Barang"),
        QStringLiteral("Membuat Departemen Barang "),
        QStringLiteral("Setup Nota Penjualan "),
        QStringLiteral("Melihat Daftar Pelanggan "),
        QStringLiteral("Membuka Laporan "),
        QStringLiteral("Transaksi "),
        QStringLiteral("Transaksi Penjualan "),
        QStringLiteral("Mencetak Ulang Nota"),
        QStringLiteral("Setup Properties"),
        QStringLiteral("Setup "),
        QStringLiteral("Lain-lain "),
        QStringLiteral("Edit Password "),
        QStringLiteral("Melihat Barang yang dihapus "),
        QStringLiteral("Reset "),
        QStringLiteral("Tidak boleh Merubah Harga Jual"),
        QStringLiteral("Tidak boleh Merubah Diskon"),
        QStringLiteral("Tidak boleh Merubah Harga (Page Up)"),
    };
}

bool holds(const QString& flags, int position)
{
    if (position < kFirstRestriction) return granted(flags, position);
    return position <= flags.size() && flags.at(position - 1) == QLatin1Char('0');
}

int firstNotGivable(const QString& giver, const QString& current, const QString& proposed)
{
    for (int pos = 1; pos <= kLoginCount; ++pos)
        if (holds(proposed, pos) != holds(current, pos) && !holds(giver, pos)) return pos;
    return 0;
}

bool reachesUserManagement(const QString& flags)
{
    for (const int pos : kUserManagementRights)
        if (!holds(flags, pos)) return false;
    return true;
}

QString lastUserManagerMessage()
{
    return QStringLiteral("Harus tetap ada user yang berhak membuka \"%1\" dan \"%2\" !")
        .arg(captions().at(15).trimmed(), captions().at(16).trimmed());
}

int firstHeldBeyond(const QString& giver, const QString& target)
{
    for (int pos = 1; pos <= kLoginCount; ++pos)
        if (holds(target, pos) && !holds(giver, pos)) return pos;
    return 0;
}

namespace {
QString captionOf(int position)
{
    const QStringList all = captions();
    // Position 23 has no box: it is named as the main menu's restriction box.
    return position >= 1 && position <= all.size() ? all.at(position - 1).trimmed()
                                                   : QStringLiteral("Tidak Boleh NonAktif Fastkey");
}
}  // namespace

QString heldBeyondMessage(int position)
{
    if (position >= kFirstRestriction)
        return QStringLiteral("User ini bebas dari batasan \"%1\" yang berlaku bagi Anda. Anda tidak berhak "
                              "mengubah hak aksesnya !")
            .arg(captionOf(position));
    return QStringLiteral("User ini mempunyai hak akses \"%1\" yang tidak Anda miliki. Anda tidak berhak "
                          "mengubah hak aksesnya !")
        .arg(captionOf(position));
}

QString ownUserManagementMessage(int position)
{
    return QStringLiteral("Anda tidak boleh mencabut hak akses \"%1\" dari diri Anda sendiri !")
        .arg(captionOf(position));
}

QString lastHolderMessage(int position)
{
    return QStringLiteral("Harus tetap ada user yang mempunyai hak akses \"%1\" !").arg(captionOf(position));
}

QString deniedMessage(int position)
{
    const QStringList all = captions();
    const QString caption = position >= 1 && position <= all.size() ? all.at(position - 1).trimmed() : QString();
    return QStringLiteral("Anda tidak mempunyai hak akses \"%1\" !").arg(caption);
}

QString refusalMessage(int position, bool giving)
{
    const QStringList all = captions();
    // Position 23 has no box: it is named as the main menu's restriction box.
    const QString caption = position >= 1 && position <= all.size() ? all.at(position - 1).trimmed()
                                                                    : QStringLiteral("Tidak Boleh NonAktif Fastkey");
    if (position >= kFirstRestriction)
        return (giving ? QStringLiteral("Anda tidak berhak melepas batasan \"%1\" !")
                       : QStringLiteral("Anda tidak berhak memasang batasan \"%1\" !"))
            .arg(caption);
    return (giving ? QStringLiteral("Anda tidak berhak memberikan hak akses \"%1\" !")
                   : QStringLiteral("Anda tidak berhak mencabut hak akses \"%1\" !"))
        .arg(caption);
}

QStringList menuTargets(int position)
{
    switch (position) {
    // The file menu held the database location and backup: the Database tab.
    case 1:
        return {QStringLiteral("cmdDatabase")};
    case 2:
        return {QStringLiteral("cmdUpdateKartu")};
    case 3:
        return {QStringLiteral("cmdUbahLokasi")};
    case 4:
        return {QStringLiteral("cmdBackupDatabase")};
    case 5:
        return {QStringLiteral("cmdBarang")};
    case 6:
        return {QStringLiteral("cmdGroup")};
    case 7:
        return {QStringLiteral("cmdDept")};
    case 8:
        return {QStringLiteral("cmdNota")};
    case 9:
        return {QStringLiteral("cmdPelanggan")};
    case 10:
        return {QStringLiteral("cmdLaporanHarian"), QStringLiteral("cmdLaporanManajemen")};
    case 11:
        return {QStringLiteral("CmdTransaksi")};
    case 12:
        return {QStringLiteral("cmdTransPenj")};
    case 13:
        return {QStringLiteral("cmdCetakUlang")};
    case 14:
        return {QStringLiteral("cmdProperties")};
    case 15:
        return {QStringLiteral("cmdPengaturan")};
    case 16:
        return {QStringLiteral("cmdLain")};
    case 17:
        return {QStringLiteral("cmdUbahPassword")};
    case 18:
        return {QStringLiteral("cmdBarangDihapus")};
    case 19:
        return {QStringLiteral("cmdReset")};
    default:
        return {};  // 20 to 23 are the sales screen's restrictions
    }
}

}  // namespace AccessRights
