/*
 * Finds, names and renames the files of one set, which are spread over a shipped folder and a user
 * folder. A derived class supplies the folder name; ListFiles passes both folders through Localize
 * to reach a language subfolder, and ListFolder appends what matches the patterns. Nothing is
 * cached, so each listing reads the disk again. CustomFolder creates its folder on the way, so
 * even the IsCustomFile test can write to the disk.
 */
#include "exchange/custom_files.h"

#include "foundation/file_paths.h"
#include "foundation/options_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

// The languages with localized file sets, by primary language number.
QString LanguageName(int primary)
{
    switch (primary) {
    case 0x19:
        return QStringLiteral("Russian");
    case 0x04:
        return QStringLiteral("Chinese");
    case 0x0A:
        return QStringLiteral("Spanish");
    case 0x07:
        return QStringLiteral("German");
    default:
        return QString();
    }
}

// Gives the numbers LanguageName expects. English has a number here but no case there, so it ends
// without a subfolder, as does 0 for an unlisted language.
int SystemPrimaryLanguage()
{
    switch (QLocale().language()) {
    case QLocale::English:
        return 0x09;
    case QLocale::Russian:
        return 0x19;
    case QLocale::Chinese:
        return 0x04;
    case QLocale::Spanish:
        return 0x0A;
    case QLocale::German:
        return 0x07;
    default:
        return 0;
    }
}

} // namespace

CustomFiles::~CustomFiles() = default;

// By default a file has no dependents, and the list is left as it was.
void CustomFiles::DependentFiles(const QString &, QStringList &) {}

void CustomFiles::ListFiles(QStringList &list)
{
    ListFolder(BuiltInFolder(), list);
    const QString custom = CustomFolder();
    // An empty path means there is no application-data folder, so there is nothing to localize or
    // create.
    if (!custom.isEmpty())
        ListFolder(Localize(custom, true), list);
}

void CustomFiles::ListFolder(const QString &folder, QStringList &list) const
{
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    // Results are appended without a check for duplicates, so a file that matches two patterns is
    // listed twice.
    for (const QString &pattern : Patterns()) {
        const QStringList names = dir.entryList({pattern}, QDir::Files | QDir::Readable, QDir::Name);
        for (const QString &name : names)
            list.append(CombinePath(folder, name));
    }
}

static QString CustomFolderOf(const QString &setName)
{
    const QString base = AppDataFolder();
    if (base.isEmpty())
        return QString();
    const QString folder = CombinePath(base, setName);
    CreateFolder(folder);
    return folder;
}

QString CustomFiles::CustomFolder()
{
    return CustomFolderOf(FolderName());
}

QString CustomFiles::DisplayName(const QString &path)
{
    return FileTitleOf(path);
}

QString CustomFiles::Rename(const QString &path, const QString &newName)
{
    if (newName.isEmpty())
        return QString();
    const QString extension = ExtensionOf(path);
    // The new name is taken without an extension: "a.xsl" renamed to "b" becomes "b.xsl", while
    // "b.xsl" would become "b.xsl.xsl".
    const QString target = CombinePath(FolderOf(path), extension.isEmpty() ? newName : newName + u'.' + extension);
    // A name with a folder separator would move the file out of its set.
    if (newName.contains(u'/') || PathExists(target))
        return QString();
    return QFile::rename(path, target) ? target : QString();
}

Feature CustomFiles::Describe(const QString &path)
{
    // The one-argument Feature leaves period and category false; a set whose files take them has
    // to override this.
    return Feature(IsCustomFile(path));
}

QStringList CustomFiles::Patterns() const
{
    return {QStringLiteral("*.*")};
}

bool CustomFiles::IsCustomFile(const QString &path)
{
    const QString folder = CustomFolder();
    // Without this test an empty folder would be a prefix of every path, and each file would count
    // as custom.
    if (folder.isEmpty())
        return false;
    return path.length() >= folder.length() && path.left(folder.length()).compare(folder, Qt::CaseInsensitive) == 0;
}

QString CustomFiles::BuiltInFolder()
{
    // Beside the programs in the build tree, in share/zentora once installed. Shipped data is only
    // read: a missing folder lists nothing rather than being made (installed, it is a system folder).
    return Localize(DataFolderFile(FolderName()), false);
}

QStringList CustomFiles::DisplayNames(const QStringList &paths)
{
    QStringList names;
    names.reserve(paths.size());
    for (const QString &p : paths)
        names.append(DisplayName(p));
    return names;
}

QList<Feature> CustomFiles::Features(const QStringList &paths)
{
    QList<Feature> features;
    features.reserve(paths.size());
    for (const QString &p : paths)
        features.append(Describe(p));
    return features;
}

QString CustomFiles::LanguageFolderName()
{
    // The mask keeps the low ten bits, the primary language: 0x0407 becomes 0x07, German. A result
    // of 0 falls back to the system locale.
    int language = OptionsSettings::GetUiLanguage() & 0x3FF;
    if (language == 0)
        language = SystemPrimaryLanguage();
    const QString name = LanguageName(language);
    if (name.isEmpty())
        return QString();
    // A language counts only when its translation file is present, so the files do not switch
    // language while the interface cannot.
    if (!PathExists(ProgramFolderFile(QStringLiteral("translations/") + name + QStringLiteral(".qm"))))
        return QString();
    return name;
}

QString CustomFiles::Localize(const QString &folder, bool create)
{
    const QString language = LanguageFolderName();
    if (language.isEmpty())
        return folder;
    const QString sub = CombinePath(folder, language);
    if (QFileInfo(sub).isDir())
        return sub;
    // If the subfolder cannot be created, the plain folder is used, so the caller still gets a
    // path.
    if (create && CreateFolder(sub))
        return sub;
    return folder;
}
