#pragma once

#include "exchange/custom_files.h"

// The file sets whose members are documents the program reads itself (new-document templates and
// report templates): their display name is a title stored inside the file, and renaming one stores
// the new title in the file instead of moving it, so its path stays the same.
class TemplateBase : public CustomFiles
{
public:
    ~TemplateBase() override;
};

// New-document templates: plan files whose document properties carry the title.
class Template : public TemplateBase
{
public:
    ~Template() override;
    QString FolderName() const override { return QStringLiteral("Templates"); }
    QStringList Patterns() const override { return {QStringLiteral("*.znt")}; }
    // The plan's PROPERTIES TITLE; the file name when that is empty or the file cannot be read.
    QString DisplayName(const QString &path) override;
    // Stores the title and saves the plan in place; the path is returned unchanged.
    QString Rename(const QString &path, const QString &newName) override;
};

// Report templates: XSLT stylesheets titled by their "Report" META element.
class Report : public TemplateBase
{
public:
    ~Report() override;
    QString FolderName() const override { return QStringLiteral("Reports"); }
    QStringList Patterns() const override { return {QStringLiteral("*.xsl")}; }
    // The href of every xsl:include, as written.
    void DependentFiles(const QString &path, QStringList &list) override;
    QString DisplayName(const QString &path) override;
    // Stores the title in the stylesheet (adding a META under HEAD when needed) and saves it in
    // place; errors are ignored and the path is returned unchanged.
    QString Rename(const QString &path, const QString &newName) override;
    // Has a category when the stylesheet declares "AffectedCategory", a reporting period when it
    // declares both "ReportingPeriodStart" and "ReportingPeriodEnd".
    Feature Describe(const QString &path) override;
};

// Conversion scripts of the export and import sets.
class ScriptFiles : public CustomFiles
{
public:
    explicit ScriptFiles(QString folderName) : m_folderName(std::move(folderName)) {}
    ~ScriptFiles() override;
    static ScriptFiles Export() { return ScriptFiles(QStringLiteral("Export")); }
    static ScriptFiles Import() { return ScriptFiles(QStringLiteral("Import")); }

    QString FolderName() const override { return m_folderName; }
    QStringList Patterns() const override
    {
        return {QStringLiteral("*.wsf"), QStringLiteral("*.vbs"), QStringLiteral("*.js")};
    }
    // The src of every script element of the file.
    void DependentFiles(const QString &path, QStringList &list) override;

private:
    QString m_folderName;
};
