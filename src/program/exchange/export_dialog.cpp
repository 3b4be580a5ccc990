/*
 * Asks for the file and type of an export or import, using the name filters the flow supplies. The
 * chosen type is stored in the flow as a number counted from 1 and sets the default suffix. Import
 * mode adds a history check box whose state is kept in the options.
 */
#include "program/exchange/export_dialog.h"

#include "exchange/flow.h"
#include "foundation/options_settings.h"

#include <QCheckBox>
#include <QGridLayout>

CExportDialog::CExportDialog(Flow &flow, Mode mode, QWidget *parent) : QFileDialog(parent), m_flow(flow), m_mode(mode)
{
    // Qt's own dialog: the platform's cannot carry the history check box.
    setOption(QFileDialog::DontUseNativeDialog);
    setWindowTitle(flow.DialogTitle());
    setAcceptMode(mode == ExportMode ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    setFileMode(mode == ExportMode ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    setOption(QFileDialog::ReadOnly, false);
    m_filters = flow.NameFilters();
    setNameFilters(m_filters);
    const int recent = flow.RecentType();
    // Types count from 1, and a stored type outside the list falls back to the first: with three
    // filters, 5 selects filter 1.
    const int index = recent >= 1 && recent <= m_filters.size() ? recent : 1;
    selectNameFilter(m_filters.at(index - 1));
    // The signal isn't connected yet, so the suffix is set by a direct call.
    OnFilterSelected(m_filters.at(index - 1));
    connect(this, &QFileDialog::filterSelected, this, [this](const QString &filter) {
        m_flow.SetRecentType(int(m_filters.indexOf(filter)) + 1);
        OnFilterSelected(filter);
    });
    if (mode == ImportMode) {
        m_history = new QCheckBox(tr("Include activities history"), this);
        m_history->setChecked(OptionsSettings::GetImportSchedules() != 0);
        // The cast relies on Qt's own dialog, which has a grid layout; the box takes a new row
        // across all columns.
        if (auto *grid = qobject_cast<QGridLayout *>(layout()))
            grid->addWidget(m_history, grid->rowCount(), 0, 1, grid->columnCount());
    }
}

void CExportDialog::OnFilterSelected(const QString &filter)
{
    // The type's own extension, so that "plan" saved as a calendar becomes "plan.ics"; the XML entry
    // and scripts without one give "xml".
    const qsizetype index = m_filters.indexOf(filter);
    // The test for an index above 0 also catches the -1 of an unknown filter.
    const QString extension =
        index > 0 && index < m_flow.Entries().size() ? m_flow.Entries().at(index).Extension() : QString();
    setDefaultSuffix(extension.isEmpty() || extension == u"*" ? QStringLiteral("xml") : extension);
}

int CExportDialog::FileTypeIndex() const
{
    // Gives 0 when the selected filter isn't in the list.
    return int(m_filters.indexOf(selectedNameFilter())) + 1;
}

QString CExportDialog::ScriptPath() const
{
    return m_flow.ScriptPath(FileTypeIndex());
}

QString CExportDialog::ChosenPath() const
{
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

bool CExportDialog::IncludeHistory() const
{
    // False in export mode, which has no check box.
    return m_history && m_history->isChecked();
}

void CExportDialog::accept()
{
    // Stored before the base call, which may keep the dialog open, for instance when overwriting
    // is declined.
    if (m_history)
        OptionsSettings::SetImportSchedules(m_history->isChecked() ? 1 : 0);
    QFileDialog::accept();
}
