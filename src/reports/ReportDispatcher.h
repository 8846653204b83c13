#pragma once
// From a report code of the list to the window that produces the report. The table is
// data; a code is matched exactly (case-sensitive), the first row wins, other codes do
// nothing. Parameter-window rows show Flaporan2 with only their button visible and the
// cashier chooser filled (or hidden); the item-option window's rows show flaporan_ket with
// only their button visible; the list's own reports run from the report list. A handler
// installed for a host (SetReportHostHandler) takes its rows instead.
#include <QString>
#include <functional>
#include <vector>

enum class ReportHost {
    Parameters,  // Flaporan2
    ItemOption,  // flaporan_ket
    List  // a routine of the report list itself
};

enum class UserChooser {
    None,  // the chooser hidden
    Cashiers,  // users of kelompok 'r'
    AllUsers
};

struct ReportDispatch {
    QString code;
    ReportHost host;
    QString target;  // the button made visible, or the list routine's name
    UserChooser chooser = UserChooser::None;
    QString caption;  // item-option window: the caption of its label1, "" none
};

const std::vector<ReportDispatch>& ReportDispatchTable();
const ReportDispatch* FindReportDispatch(const QString& code);

// What "Tampilkan" of the report list does with the selected code.
void ShowReportForCode(const QString& code);

// The windows built elsewhere take their rows through a handler (none installed: logged).
void SetReportHostHandler(ReportHost host, std::function<void(const ReportDispatch&)> handler);

inline const QString kNoCashiers = QStringLiteral(" Belum ada data kasir !");
inline const QString kNoUsers = QStringLiteral(" Belum ada data User !");
