#pragma once

#include "exchange/feature.h"

#include <QDialog>
#include <QIcon>
#include <QStringList>
#include <functional>
#include <memory>

class CustomFiles;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// Managing one file set: its built-in and custom files by display name, adding a file or copying one
// into the custom folder (with the files it depends on), editing with the set's editor, renaming in
// place and removing custom files. Built-in files can only be copied. Each set is a subclass that
// supplies its files, editor, add filter and title.
class CCustomizeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CCustomizeDialog(QWidget *parent = nullptr);
    ~CCustomizeDialog() override;

    // Fills the list; called once before the dialog is shown (the subclass is complete by then).
    void Initialize();

    // Copies the file into the custom folder under its own name or the first free numbered one
    // ('daily.xsl', 'daily1.xsl', ... 'daily49.xsl'), with its dependent files, and lists it; the
    // row's name is made unique with "Copy of ". False when no name was free or the copy failed.
    bool CopyIntoCustomFolder(const QString &source);
    void OnAdd();
    void OnCopy();
    void OnEdit();
    void OnRemove();
    // Renames the file of a row through the set; false (and the old name) when the set refuses.
    bool RenameRow(QListWidgetItem *item, const QString &name);

    // The program and arguments that edit the file: the set's editor when it can be found, else the
    // user's $VISUAL or $EDITOR, else the desktop's default handler.
    QPair<QString, QStringList> EditCommand(const QString &path);
    // Starts the editor; tests put a recorder in its place.
    using Launcher = std::function<bool(const QString &program, const QStringList &arguments)>;
    void SetLauncher(Launcher launcher) { m_launch = std::move(launcher); }
    // Asks for the file to add; tests answer it themselves.
    using FileAsker = std::function<QString(QWidget *parent, const QString &filter)>;
    void SetFileAsker(FileAsker asker) { m_askFile = std::move(asker); }

    QListWidget *List() const { return m_list; }
    QPushButton *AddButton() const { return m_add; }
    QPushButton *CopyButton() const { return m_copy; }
    QPushButton *EditButton() const { return m_edit; }
    QPushButton *RemoveButton() const { return m_remove; }
    const QStringList &Paths() const { return m_paths; }

protected:
    // The editor as the user set it (a program name or path, maybe with arguments).
    virtual QString EditorProgram() = 0;
    virtual QString AddFilter() const = 0;
    // Copies the relative references of the source (and theirs in turn) beside the copy.
    virtual void CopyDependentFiles(const QString &targetFolder, const QString &source);
    virtual QString CustomFolder();
    virtual QIcon Icon() const;
    virtual std::unique_ptr<CustomFiles> CreateFileSet() = 0;
    CustomFiles &FileSet();
    virtual void EnableButtons(int index);
    virtual QString WindowTitle() const = 0;
    virtual bool CloseBeforeEditing() const { return false; }

private:
    void Fill();
    void AddRow(int index);
    int SelectedIndex() const;
    void OnSelectionChanged();
    void OnItemChanged(QListWidgetItem *item);
    void CopyDependents(const QString &targetFolder, const QString &source, QStringList &visited);

    std::unique_ptr<CustomFiles> m_set;
    QStringList m_paths;
    QList<Feature> m_features;
    QListWidget *m_list;
    QPushButton *m_add;
    QPushButton *m_copy;
    QPushButton *m_edit;
    QPushButton *m_remove;
    Launcher m_launch;
    FileAsker m_askFile;
    bool m_filling = false;
};

// Opens one of the customisation dialogs modally, as the Tools menu's commands do.
template <typename Dialog> void ShowCustomizeDialog(QWidget *parent)
{
    Dialog dialog(parent);
    dialog.Initialize();
    dialog.exec();
}
