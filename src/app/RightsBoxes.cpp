#include "app/RightsBoxes.h"

#include "core/AccessRights.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>

QGroupBox* MakeRightsFrame(QWidget* parent, const char* frameName, RightsBoxArray& boxes)
{
    auto* frame = new QGroupBox(QStringLiteral("Hak Akses"), parent);
    frame->setObjectName(QLatin1String(frameName));
    auto* grid = new QGridLayout(frame);
    const QStringList captions = AccessRights::captions();
    const int half = (AccessRights::kCount + 1) / 2;
    for (int i = 0; i < AccessRights::kCount; ++i) {
        auto* box = new QCheckBox(captions.at(i), frame);
        box->setObjectName(QStringLiteral("Check1(%1)").arg(i));
        grid->addWidget(box, i % half, i / half);
        boxes[i] = box;
    }
    return frame;
}

QList<bool> RightsChecked(const RightsBoxArray& boxes)
{
    QList<bool> out;
    for (QCheckBox* box : boxes) out << box->isChecked();
    return out;
}

void SetRightsChecked(const RightsBoxArray& boxes, const QList<bool>& checked)
{
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(static_cast<qsizetype>(i) < checked.size() && checked.at(i));
}
