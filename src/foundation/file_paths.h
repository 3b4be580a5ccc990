#pragma once

#include <QString>

// Well-known folders, path arithmetic and whole-file operations outside the XML layer. Paths use
// "/" as the separator. Folder lookups never fail: they give an empty or partial text.

// The folder of the running executable, ending with "/".
QString ProgramFolder();
// The user's documents folder, created when missing; empty when the system cannot tell.
QString DocumentsFolder();
// The user's application-data folder followed by "/Zentora" (~/.local/share/Zentora), created when
// missing; empty when the system cannot tell the base folder.
QString AppDataFolder();
// The system's temporary folder, ending with "/".
QString TempFolder();
// A new, empty, uniquely named file "zen….tmp" in the temporary folder; empty when none could be
// made. The caller owns (and deletes) the file.
QString TempFile();

// Everything up to and including the last "/" ("" when the path has none).
QString FolderOf(const QString &path);
// The file name without its folder and without its last extension.
QString FileTitleOf(const QString &path);
// The last extension without its dot; empty when there is none.
QString ExtensionOf(const QString &path);
// The folder, a "/" added when it does not end with one, then the name without one leading "/".
// An empty folder leaves the name as it is, so a relative name never turns into one at the root.
QString CombinePath(const QString &folder, const QString &name);
// Folder + file title + n (when n > 0) + the extension with its dot.
QString NumberedName(const QString &path, int n);
// The first of folder/base.extension, folder/base1.extension, folder/base2.extension, ... that
// does not exist.
QString UniqueName(const QString &folder, const QString &base, const QString &extension);
// The absolute, cleaned form of the path (relative parts resolved against the current folder).
QString FullPath(const QString &path);
bool IsFullPath(const QString &path);
// True when a file or folder of that name exists; an empty path does not exist.
bool PathExists(const QString &path);
QString ProgramFolderFile(const QString &name);
bool ProgramFolderFileExists(const QString &name);
// The folder of the files that ship with the program (help, translations, templates, reports, ...),
// ending with "/": share/zentora of the prefix the program is installed in, found relative to the
// executable, or the program folder itself when there is none (the build tree, where the build
// copies them beside the executables). Nothing is read from the source tree at run time.
QString DataFolder();
// CombinePath(DataFolder(), name).
QString DataFolderFile(const QString &name);

// Creates the folder (and any missing parents) unless it exists; true when it exists afterwards.
bool CreateFolder(const QString &path);
// Copies a file. Refuses (false) when both names denote the same file, and refuses to replace an
// existing target unless overwrite is set. A replaced target is swapped in only once the copy is
// complete, so a failed copy leaves it as it was.
bool CopyFile(const QString &from, const QString &to, bool overwrite);
