/*
 * Shows one set of files in a sorted list and lets the user add, copy, edit, rename and remove
 * them. Subclasses supply the file set, which is created on first use and does the listing,
 * describing and renaming. Each row carries an index into two parallel lists, the paths and their
 * features, because sorting separates row numbers from list positions. Initialize() must run after
 * construction to fill the list. While the code changes rows itself, a flag stops those changes
 * from being taken for renames typed by the user.
 */
#include "program/exchange/customize_dialog.h"

#include "exchange/custom_files.h"
#include "foundation/file_paths.h"
#include "foundation/programs.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// A command written as a setting: the program, found on the path or given as a path, and its own
// arguments; empty when the program is not there (a setting carried over from another system).
QStringList FoundCommand(const QString &command)
{
    // splitCommand respects double quotes, so a quoted path with spaces stays one part.
    QStringList parts = QProcess::splitCommand(command);
    if (parts.isEmpty())
        return {};
    const QString program = parts.first();
    // A program containing a slash is tested as it stands; a bare name is looked up on the path.
    const QString found = program.contains(u'/') ? (QFileInfo(program).isExecutable() ? program : QString())
                                                 : QStandardPaths::findExecutable(program);
    if (found.isEmpty())
        return {};
    parts[0] = found;
    return parts;
}

} // namespace

CCustomizeDialog::CCustomizeDialog(QWidget *parent)
    : QDialog(parent), m_list(new QListWidget(this)), m_add(new QPushButton(tr("&Add..."), this)),
      m_copy(new QPushButton(tr("C&opy"), this)), m_edit(new QPushButton(tr("&Edit"), this)),
      m_remove(new QPushButton(tr("&Remove"), this))
{
    m_launch = [](const QString &program, const QStringList &arguments) {
        return RunProgram(program, arguments, false);
    };
    m_askFile = [](QWidget *p, const QString &filter) {
        return QFileDialog::getOpenFileName(p, tr("Add"), QString(), filter);
    };
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {m_add, m_copy, m_edit, m_remove})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addWidget(close);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_add, &QPushButton::clicked, this, &CCustomizeDialog::OnAdd);
    connect(m_copy, &QPushButton::clicked, this, &CCustomizeDialog::OnCopy);
    connect(m_edit, &QPushButton::clicked, this, &CCustomizeDialog::OnEdit);
    connect(m_remove, &QPushButton::clicked, this, &CCustomizeDialog::OnRemove);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &CCustomizeDialog::OnSelectionChanged);
    connect(m_list, &QListWidget::itemChanged, this, &CCustomizeDialog::OnItemChanged);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
        const int index = SelectedIndex();
        if (index >= 0 && m_features.at(index).IsCustom())
            OnEdit();
    });
}

// Defined here, where CustomFiles is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
CCustomizeDialog::~CCustomizeDialog() = default;

// Creates the set on first use, not in the constructor, where the pure virtual CreateFileSet()
// could not yet reach the subclass.
CustomFiles &CCustomizeDialog::FileSet()
{
    if (!m_set)
        m_set = CreateFileSet();
    return *m_set;
}

QString CCustomizeDialog::CustomFolder()
{
    return CustomFiles::Localize(FileSet().CustomFolder(), true);
}

QIcon CCustomizeDialog::Icon() const
{
    return QIcon::fromTheme(QStringLiteral("text-x-generic"));
}

void CCustomizeDialog::Initialize()
{
    setWindowTitle(WindowTitle());
    Fill();
}

// Rebuilds the rows, m_paths and m_features together, so that the index stored in each row fits
// both lists.
void CCustomizeDialog::Fill()
{
    m_filling = true;
    m_list->clear();
    m_paths.clear();
    FileSet().ListFiles(m_paths);
    m_features = FileSet().Features(m_paths);
    for (int i = 0; i < m_paths.size(); ++i)
        AddRow(i);
    m_list->setSortingEnabled(true);
    m_list->sortItems(Qt::AscendingOrder);
    m_filling = false;
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    // Called directly to cover the empty list, where no row gets selected and the buttons must
    // still be disabled.
    OnSelectionChanged();
}

void CCustomizeDialog::AddRow(int index)
{
    auto *item = new QListWidgetItem(Icon(), FileSet().DisplayName(m_paths.at(index)));
    // The stored index, not the row number, leads to the path and features: sorting moves rows but
    // leaves those lists alone.
    item->setData(Qt::UserRole, index);
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // Only the user's own files can be renamed in place.
    if (m_features.at(index).IsCustom())
        flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    m_list->addItem(item);
}

int CCustomizeDialog::SelectedIndex() const
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : selected.first()->data(Qt::UserRole).toInt();
}

void CCustomizeDialog::OnSelectionChanged()
{
    EnableButtons(SelectedIndex());
}

void CCustomizeDialog::EnableButtons(int index)
{
    const bool custom = index >= 0 && m_features.at(index).IsCustom();
    m_remove->setEnabled(custom);
    m_edit->setEnabled(custom);
    m_copy->setEnabled(index >= 0);
}

// Makes the copy first, then its dependent files, then the row, and last of all a unique display
// name. Once the file is copied the result is true, even if the later rename is refused.
bool CCustomizeDialog::CopyIntoCustomFolder(const QString &source)
{
    const QString folder = CustomFolder();
    if (folder.isEmpty() || !QFileInfo(source).isFile())
        return false;
    const QFileInfo info(source);
    // Everything before the last dot is the base, so "a.b.xsl" is followed by "a.b1.xsl" when its
    // own name is taken.
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    QString target;
    for (int n = 0; n < 50; ++n) {
        const QString name = n == 0 ? info.fileName() : base + QString::number(n) + suffix;
        const QString candidate = CombinePath(folder, name);
        if (QFileInfo(candidate).exists() || QFileInfo(candidate).canonicalFilePath() == info.canonicalFilePath())
            continue;
        // QFile::copy never overwrites. A failed copy moves on to the next number, so a folder
        // that can't be written to ends with an empty target.
        if (QFile::copy(source, candidate)) {
            target = candidate;
            break;
        }
    }
    if (target.isEmpty())
        return false;
    CopyDependentFiles(folder, source);
    // Both lists must grow before AddRow, which reads them at the new index.
    m_paths.append(target);
    m_features.append(FileSet().Describe(target));
    const int index = int(m_paths.size() - 1);
    m_filling = true;
    AddRow(index);
    // With sorting on, the new row can land anywhere, so it is found by its stored index.
    QListWidgetItem *item = m_list->item(m_list->count() - 1);
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->data(Qt::UserRole).toInt() == index)
            item = m_list->item(i);
    // The copy must be told apart from the file it came from.
    QString name = item->text();
    auto taken = [this, item](const QString &n) {
        for (int i = 0; i < m_list->count(); ++i)
            if (m_list->item(i) != item && m_list->item(i)->text().compare(n, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    // The prefix is repeated until the name is free: if "Daily" and "Copy of Daily" are both
    // listed, the copy becomes "Copy of Copy of Daily". Case is ignored in the comparison.
    while (taken(name))
        name = tr("Copy of ") + name;
    if (name != item->text()) {
        const QString renamed = FileSet().Rename(target, name);
        if (!renamed.isEmpty()) {
            m_paths[index] = renamed;
            item->setText(FileSet().DisplayName(renamed));
        }
    }
    m_filling = false;
    m_list->setCurrentItem(item);
    OnSelectionChanged();
    return true;
}

void CCustomizeDialog::CopyDependentFiles(const QString &targetFolder, const QString &source)
{
    QStringList visited;
    CopyDependents(targetFolder, source, visited);
}

// Walks the references depth first. Each one is resolved against the folder of the file that names
// it: if a.xsl names "lib/b.xsl" and that names "c.xsl", the last is copied to "lib/c.xsl" under
// the target folder.
void CCustomizeDialog::CopyDependents(const QString &targetFolder, const QString &source, QStringList &visited)
{
    // Files that name each other are copied once each, so a cycle ends.
    const QString key = QFileInfo(source).absoluteFilePath();
    if (visited.contains(key))
        return;
    visited.append(key);
    QStringList references;
    FileSet().DependentFiles(source, references);
    for (const QString &ref : references) {
        if (ref.isEmpty() || QDir::isAbsolutePath(ref))
            continue;
        const QString from = QDir(QFileInfo(source).absolutePath()).absoluteFilePath(ref);
        // The relative path is kept, so the reference inside the copied file still resolves.
        const QString to = QDir(targetFolder).absoluteFilePath(ref);
        // The same-file test matters when the source already lies in the target folder: the
        // removal below would otherwise delete the original.
        if (!QFileInfo(from).isFile() || QFileInfo(from).absoluteFilePath() == QFileInfo(to).absoluteFilePath())
            continue;
        QDir().mkpath(QFileInfo(to).absolutePath());
        // QFile::copy refuses an existing target, so an earlier copy is removed first and thus
        // replaced.
        QFile::remove(to);
        QFile::copy(from, to);
        CopyDependents(QFileInfo(to).absolutePath(), from, visited);
    }
}

void CCustomizeDialog::OnAdd()
{
    // A cancelled file dialog gives an empty path, and nothing is added.
    const QString path = m_askFile ? m_askFile(this, AddFilter()) : QString();
    if (!path.isEmpty() && QFileInfo(path).isFile())
        CopyIntoCustomFolder(path);
}

void CCustomizeDialog::OnCopy()
{
    const int index = SelectedIndex();
    if (index >= 0)
        CopyIntoCustomFolder(m_paths.at(index));
}

// Tries the candidates in order and stops at the first whose program is found. With the editor set
// to "edit -w", the result is the full path of "edit" with the arguments "-w" and the file.
QPair<QString, QStringList> CCustomizeDialog::EditCommand(const QString &path)
{
    QStringList command = FoundCommand(EditorProgram());
    for (const char *variable : {"VISUAL", "EDITOR"}) {
        if (!command.isEmpty())
            break;
        command = FoundCommand(qEnvironmentVariable(variable));
    }
    if (command.isEmpty())
        command = {DefaultHandlerProgram()};
    const QString program = command.takeFirst();
    // The path is made absolute so that it doesn't depend on the working directory of the started
    // program.
    return {program, command << QFileInfo(path).absoluteFilePath()};
}

void CCustomizeDialog::OnEdit()
{
    const int index = SelectedIndex();
    // Checked again here because the method is public and can be called without the button.
    if (index < 0 || !m_features.at(index).IsCustom())
        return;
    const QString path = m_paths.at(index);
    const auto [program, arguments] = EditCommand(path);
    // accept() ends the modal loop but doesn't destroy the dialog at once, so m_launch can still
    // be used below.
    if (CloseBeforeEditing())
        accept();
    // A failure to start the editor is not reported, as before.
    m_launch(program, arguments);
}

void CCustomizeDialog::OnRemove()
{
    const int index = SelectedIndex();
    if (index < 0 || !m_features.at(index).IsCustom())
        return;
    QFile::remove(m_paths.at(index));
    // Listing the set again renumbers the rows; dropping a single path would leave later rows with
    // stale indexes.
    Fill();
}

bool CCustomizeDialog::RenameRow(QListWidgetItem *item, const QString &name)
{
    const int index = item->data(Qt::UserRole).toInt();
    // Fetched before renaming, because the row already shows the typed text and must get its old
    // name back on refusal.
    const QString old = FileSet().DisplayName(m_paths.at(index));
    const QString renamed = name.trimmed().isEmpty() ? QString() : FileSet().Rename(m_paths.at(index), name.trimmed());
    // setText emits itemChanged, which without the flag would start another rename.
    m_filling = true;
    if (renamed.isEmpty()) {
        item->setText(old);
    } else {
        m_paths[index] = renamed;
        item->setText(FileSet().DisplayName(renamed));
    }
    m_filling = false;
    return !renamed.isEmpty();
}

void CCustomizeDialog::OnItemChanged(QListWidgetItem *item)
{
    if (m_filling || !item)
        return;
    RenameRow(item, item->text());
}
