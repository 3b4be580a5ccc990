/*
 * Lets the user choose the programs that open reports and transform scripts, each in an editable
 * list with a browse button. Load puts the stored program first and the desktop's editors after
 * it; Apply writes back whatever text the fields hold. Every change of a field's text, by the user
 * or by code, also refreshes the note about programs from another system. Only the user's own
 * edits and picks raise Changed.
 */
#include "app/options/template_options_page.h"

#include "foundation/options_settings.h"
#include "foundation/programs.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

CTemplateOptionsPage::CTemplateOptionsPage(QWidget *parent) : COptionsPageBase(parent)
{
    setObjectName(QStringLiteral("templatesPage"));
    m_reportEditor = NewField("reportEditor");
    m_scriptEditor = NewField("scriptEditor");
    auto *layout = new QVBoxLayout(this);
    const QList<std::pair<QString, QComboBox *>> rows = {
        {tr("Editor for XSL reports:"), m_reportEditor},
        {tr("Editor for Export/Import transform scripts:"), m_scriptEditor}};
    for (const auto &[label, field] : rows) {
        auto *browse = new QToolButton(this);
        browse->setText(QStringLiteral("..."));
        browse->setObjectName(field->objectName() + QStringLiteral("Browse"));
        // The field is captured by value, so each button keeps browsing for its own row after the
        // loop has ended.
        connect(browse, &QToolButton::clicked, this, [this, field] { Browse(field); });
        auto *row = new QHBoxLayout;
        row->addWidget(field, 1);
        row->addWidget(browse);
        auto *form = new QFormLayout;
        form->setRowWrapPolicy(QFormLayout::WrapAllRows);
        form->addRow(label, row);
        layout->addLayout(form);
    }
    // Settings carried over from another system name its programs; say what to do about them.
    m_note = new QLabel(tr("A program ending in \".exe\" belongs to another system. Choose one of this "
                           "desktop's editors from the list, or \"...\" to pick a program."),
                        this);
    m_note->setObjectName(QStringLiteral("foreignProgramNote"));
    m_note->setWordWrap(true);
    m_note->hide();
    layout->addWidget(m_note);
    layout->addStretch();
    m_chooseFile = [this](const QString &current) {
        return QFileDialog::getOpenFileName(this, tr("Choose the editor"), current, tr("All Files (*)"));
    };
}

// Two kinds of signal are wired here. textEdited and activated come from typing and from picking
// in the list, so they count as a change; editTextChanged also follows text set by code, which
// keeps the note right after Load and Browse without enabling Apply. NoInsert stops Enter from
// adding typed text to the list.
QComboBox *CTemplateOptionsPage::NewField(const char *name)
{
    auto *field = new QComboBox(this);
    field->setObjectName(QString::fromLatin1(name));
    field->setEditable(true);
    field->setInsertPolicy(QComboBox::NoInsert);
    field->lineEdit()->setMaxLength(kMaxPath);
    connect(field->lineEdit(), &QLineEdit::textEdited, this, &COptionsPageBase::Changed);
    connect(field, &QComboBox::activated, this, &COptionsPageBase::Changed);
    connect(field, &QComboBox::editTextChanged, this, &CTemplateOptionsPage::UpdateNote);
    return field;
}

// Repeats are found by exact text, so the same program given once by name and once by full path is
// listed twice. A variable holding only spaces counts as unset.
QStringList CTemplateOptionsPage::DesktopEditors()
{
    QStringList editors;
    for (const char *variable : {"VISUAL", "EDITOR"}) {
        const QString value = qEnvironmentVariable(variable).trimmed();
        if (!value.isEmpty() && !editors.contains(value))
            editors << value;
    }
    const QString opener = DefaultHandlerProgram();
    if (!opener.isEmpty() && !editors.contains(opener))
        editors << opener;
    return editors;
}

void CTemplateOptionsPage::Fill(QComboBox *field, const QString &stored)
{
    // What is stored stays the field's text, even a program of another system, until the user
    // picks one of the desktop's own editors or types another.
    field->clear();
    field->addItem(stored);
    // The stored program already has the first row. With "b" stored and "a", "b" on offer, the
    // list reads "b", "a".
    for (const QString &editor : DesktopEditors())
        if (editor != stored)
            field->addItem(editor);
    field->setCurrentIndex(0);
    field->setEditText(stored);
}

void CTemplateOptionsPage::UpdateNote()
{
    // The fields are created and connected before the note, so a text change during construction
    // can arrive while these pointers are still null.
    if (!m_note || !m_reportEditor || !m_scriptEditor)
        return;
    const auto foreign = [](const QComboBox *field) {
        // Looks only at the end of the trimmed text, in any letter case: "Edit.EXE " matches, but
        // "edit.exe /p" does not. One matching field is enough to show the note.
        return field->currentText().trimmed().endsWith(QLatin1String(".exe"), Qt::CaseInsensitive);
    };
    m_note->setVisible(foreign(m_reportEditor) || foreign(m_scriptEditor));
}

void CTemplateOptionsPage::Load()
{
    Fill(m_reportEditor, OptionsSettings::GetReportEditor());
    Fill(m_scriptEditor, OptionsSettings::GetScriptEditor());
}

void CTemplateOptionsPage::Browse(QComboBox *field)
{
    if (!m_chooseFile)
        return;
    const QString path = m_chooseFile(field->currentText());
    if (path.isEmpty())
        return;
    field->setEditText(path.left(kMaxPath));
    // setEditText raises neither textEdited nor activated, so the change has to be announced here.
    Q_EMIT Changed();
}

// This page has no Refusal of its own, so the texts are written as they stand, including an empty
// one or a program the note warns about.
void CTemplateOptionsPage::Apply()
{
    OptionsSettings::SetReportEditor(m_reportEditor->currentText());
    OptionsSettings::SetScriptEditor(m_scriptEditor->currentText());
}
