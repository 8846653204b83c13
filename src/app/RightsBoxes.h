#pragma once
// The frame "Hak Akses" with the 22 rights check boxes Check1(0) to Check1(21) that the
// user windows share.
#include <QList>
#include <array>

class QCheckBox;
class QGroupBox;
class QWidget;

using RightsBoxArray = std::array<QCheckBox*, 22>;

// Builds the frame (objectName frameName) with the boxes in two columns, unchecked.
QGroupBox* MakeRightsFrame(QWidget* parent, const char* frameName, RightsBoxArray& boxes);
QList<bool> RightsChecked(const RightsBoxArray& boxes);
void SetRightsChecked(const RightsBoxArray& boxes, const QList<bool>& checked);
