#pragma once

#include "exchange/flow.h"

#include <QCoreApplication>

// The export file types: the branch as the plan's XML, or a script of the "Export" set.
class Export : public Flow
{
    Q_DECLARE_TR_FUNCTIONS(Export)

public:
    QString FolderName() const override { return QStringLiteral("Export"); }
    QString DialogTitle() const override { return tr("Export to..."); }
    int RecentType() const override;
    void SetRecentType(int index) const override;
    QString RecentTypeSetting() const override { return QStringLiteral("RecentExportType"); }
};
