#pragma once
// The signed-in user's, store and station settings the windows read while they work.
// One plain object owned by the application; fields carry the names the windows know
// them by (the main menu's hidden controls), or the setting's own name where it has one
// (IntegratedMode, ...), the control it stands for noted beside it. Readers read a field when they use it, so
// a settings window's change takes effect at the next use. Initial values are those of
// a freshly created main menu.
#include <QString>

struct GlobalSettings {
    QString Text1;  // signed-in user's id (at most 3 characters)
    QString Text2 = "Text2";  // signed-in user's name as stored in user1: the cashier name
    bool IntegratedMode = false;  // Menu field Check1
    bool SetupWizardActive = false;  // Menu field Check2
    bool ChangePaysReceivable = true;  // Menu field Check3
    bool ScaleBarcodesEnabled = true;  // Menu field Check4
    bool Checktharga = true;  // scale label value is a price (off: a weight)
    QString tkd1 = "tkd1";  // scale label: first digit of the item code
    QString tkd2 = "tkd2";  // scale label: length of the item code
    QString thrg1 = "thrg1";  // scale label: first digit of the price or weight
    QString thrg2 = "thrg2";  // scale label: length of the price or weight
    bool CheckPosi = true;  // a customer pole display is in use
    QString ComPosi = "COM3";  // the pole display's port ("COMn" or "USB...")
    QString PosiScroll = "*** Terima kasih atas kunjungan Anda **";  // PoleIdleText
    bool SPreview = false;  // receipts go to the preview
    bool chkPrinter80 = true;  // 80 mm receipt printer
    bool D3 = false;  // direct receipts carry drawer and cutter codes
    bool D4 = true;  // 32-column mini printer
    QString spasi = "spasi";  // feed lines before the cut
    QString kodedraw = "kodedraw";  // how many drawer codes are sent
    QString CD1 = "Text3", CD2 = "Text3", CD3 = "Text3", CD4 = "Text3", CD5 = "Text3";
    QString kodecut = "kodecut";  // how many cutter codes are sent
    QString CP1 = "Text3", CP2 = "Text3", CP3 = "Text3", CP4 = "Text3", CP5 = "Text3";
    QString ReceiptQueue;  // the CUPS queue of direct receipts (empty: the default queue)
    bool editharga = true;  // the cashier may not edit prices
    bool editdiskon = true;  // the cashier may not edit line discounts
    bool editpageup = true;  // the cashier may not change the tier with Page Up
    bool chkFastkey = true;  // the cashier may not switch FastKeyMode off
    QString RightsFlags;  // user1.Flag of the signed-in user

    // The application's settings object.
    static GlobalSettings& instance();
    // Back to a freshly created main menu's values (tests).
    static void reset();
};
