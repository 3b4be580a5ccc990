#pragma once

#include "exchange/flow.h"

#include <QCoreApplication>

// The import file types: the plan's XML, or a script of the "Import" set that writes it.
class Import : public Flow
{
    Q_DECLARE_TR_FUNCTIONS(Import)

public:
    QString FolderName() const override { return QStringLiteral("Import"); }
    QString DialogTitle() const override { return tr("Import from..."); }
    int RecentType() const override;
    void SetRecentType(int index) const override;
    QString RecentTypeSetting() const override { return QStringLiteral("RecentImportType"); }
};
