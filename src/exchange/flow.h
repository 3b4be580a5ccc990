#pragma once

#include "exchange/custom_files.h"
#include "exchange/transformer.h"

#include <QList>

// The file-type list of an import or export: the built-in XML entry, then one entry per conversion
// script of the set. The list is rebuilt whenever the filter is asked for, so scripts the user adds
// appear at the next dialog.
class Flow : public CustomFiles
{
public:
    QStringList Patterns() const override;
    void DependentFiles(const QString &path, QStringList &list) override;

    // The script of a file-type index counted from 1; empty for the XML entry and beyond the list.
    virtual QString ScriptPath(int index);
    // The filter pieces of every entry and a closing "|".
    virtual QString FilterString();
    virtual QString DialogTitle() const = 0;
    virtual int RecentType() const = 0;
    virtual void SetRecentType(int index) const = 0;
    virtual QString RecentTypeSetting() const = 0;

    // The entries as the last FilterString() built them; RebuildList() fills it anew.
    const QList<Transformer> &Entries() const { return m_entries; }
    void RebuildList();
    // The dialog's name filters, one per entry, in list order.
    QStringList NameFilters();

private:
    QList<Transformer> m_entries;
};
