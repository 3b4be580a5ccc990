#pragma once

#include <QFileDialog>

class Flow;
class QCheckBox;

// The file dialog of an export (a save dialog) or an import (an open dialog): its file types are the
// flow's list, the type chosen last time is preselected, and every change of type is remembered at
// once. An import also offers "Include activities history".
class CExportDialog : public QFileDialog
{
    Q_OBJECT

public:
    enum Mode { ExportMode, ImportMode };
    CExportDialog(Flow &flow, Mode mode, QWidget *parent = nullptr);

    // The chosen file type, counted from 1 (1 is the XML entry).
    int FileTypeIndex() const;
    // The script of the chosen file type; empty for the XML entry.
    QString ScriptPath() const;
    QString ChosenPath() const;
    bool IncludeHistory() const;
    QCheckBox *HistoryBox() const { return m_history; }

    void accept() override;

private:
    void OnFilterSelected(const QString &filter);

    Flow &m_flow;
    Mode m_mode;
    QStringList m_filters;
    QCheckBox *m_history = nullptr;
};
