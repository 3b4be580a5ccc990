#pragma once

#include "exchange/feature.h"

#include <QList>
#include <QString>
#include <QStringList>

// One set of user-replaceable files (new-document templates, report templates, export or import
// scripts): the built-in files shipped with the program, then the user's own in a folder of their
// application data. Built-in files are only ever read; the user copies one into the custom folder to
// change it. Each kind of set supplies its folder name and patterns and, where it differs, how a
// file is named, renamed and described.
class CustomFiles
{
public:
    virtual ~CustomFiles();

    // The relative references that must travel with the file when it is copied.
    virtual void DependentFiles(const QString &path, QStringList &list);
    // Every file of the set: the built-in folder first, then the custom folder, each pattern by
    // pattern in the order of Patterns(), the files of one pattern by name.
    virtual void ListFiles(QStringList &list);
    // The user's folder of this set (application data, then the set's folder name), created when
    // missing; empty when the system has no application-data folder.
    virtual QString CustomFolder();
    // The file name without folder and extension.
    virtual QString DisplayName(const QString &path);
    // Moves the file to the same folder under the new name with its extension kept; the new path,
    // or empty text when the name is empty or the move fails.
    virtual QString Rename(const QString &path, const QString &newName);
    virtual Feature Describe(const QString &path);
    virtual QString FolderName() const = 0;
    virtual QStringList Patterns() const;
    // True when the path lies in the custom folder (compared without regard to case).
    virtual bool IsCustomFile(const QString &path);

    // The shipped folder of this set, localized without creating a language subfolder.
    QString BuiltInFolder();
    QStringList DisplayNames(const QStringList &paths);
    QList<Feature> Features(const QStringList &paths);

    // The language subfolder of a folder when the user interface is not English and its language
    // module exists: used when it exists, created first when create is set, else the folder stays.
    static QString Localize(const QString &folder, bool create);
    // The subfolder name for the current user-interface language; empty for English and for
    // languages that are not localized or have no module.
    static QString LanguageFolderName();

protected:
    void ListFolder(const QString &folder, QStringList &list) const;
};
