/*
 * Collects search criteria and options and passes them to the document, which does the searching.
 * The document reports back through a callback that the constructor registers and the destructor
 * removes, so the document must outlive the dialog. A report appears in the dialog and, if the
 * parent is a main window, in its status bar; an invalid expression also brings up a warning. The
 * search button and F3 take the same path.
 */
#include "app/find/find_dialog.h"

#include "app/document/zentora_doc.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

CFindDialog::CFindDialog(CZentoraDoc &document, QWidget *parent) : QDialog(parent), m_document(document)
{
    setWindowTitle(tr("Find"));
    setModal(false);
    setObjectName(QStringLiteral("findDialog"));

    auto *label = new QLabel(tr("Fi&nd what:"), this);
    m_criteria = new QLineEdit(this);
    m_criteria->setObjectName(QStringLiteral("criteria"));
    m_criteria->setMaxLength(kMaxCriteria);
    m_criteria->setMinimumWidth(240);
    label->setBuddy(m_criteria);

    m_wholeWord = new QCheckBox(tr("Match &whole word only"), this);
    m_wholeWord->setObjectName(QStringLiteral("wholeWord"));
    m_matchCase = new QCheckBox(tr("Match &case"), this);
    m_matchCase->setObjectName(QStringLiteral("matchCase"));
    m_regExp = new QCheckBox(tr("Regular &expression"), this);
    m_regExp->setObjectName(QStringLiteral("regularExpression"));

    auto *direction = new QGroupBox(tr("Direction"), this);
    m_up = new QRadioButton(tr("&Up"), direction);
    m_up->setObjectName(QStringLiteral("up"));
    m_down = new QRadioButton(tr("&Down"), direction);
    m_down->setObjectName(QStringLiteral("down"));
    // The two buttons share a parent, so Qt keeps them exclusive, and IsDown needs to look at this
    // one alone.
    m_down->setChecked(true);
    auto *directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(m_up);
    directionLayout->addWidget(m_down);

    m_findNext = new QPushButton(tr("&Find Next"), this);
    m_findNext->setObjectName(QStringLiteral("findNext"));
    m_findNext->setDefault(true);
    m_findNext->setAutoDefault(true);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    // Otherwise Cancel would become the default button when it has the focus, and Enter would
    // close the dialog.
    cancel->setAutoDefault(false);

    // Says when nothing (more) was found, where the user is looking.
    m_feedback = new QLabel(this);
    m_feedback->setObjectName(QStringLiteral("feedback"));
    m_feedback->setWordWrap(true);
    m_feedback->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *grid = new QGridLayout;
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_criteria, 0, 1, 1, 2);
    auto *options = new QVBoxLayout;
    options->addWidget(m_wholeWord);
    options->addWidget(m_matchCase);
    options->addWidget(m_regExp);
    options->addStretch();
    grid->addLayout(options, 1, 0, 1, 2);
    grid->addWidget(direction, 1, 2, Qt::AlignTop);
    grid->addWidget(m_feedback, 2, 0, 1, 3);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_findNext);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto *outer = new QHBoxLayout(this);
    outer->addLayout(grid, 1);
    outer->addLayout(buttons);

    connect(m_criteria, &QLineEdit::textChanged, this, &CFindDialog::UpdateFindNext);
    // A message about the previous criteria no longer applies once the text changes.
    connect(m_criteria, &QLineEdit::textChanged, m_feedback, &QLabel::clear);
    connect(m_findNext, &QPushButton::clicked, this, &CFindDialog::OnFindNext);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // F3 searches again from the dialog too, as it does from the main window.
    auto *again = new QAction(this);
    again->setShortcut(QKeySequence(Qt::Key_F3));
    again->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(again, &QAction::triggered, this, &CFindDialog::OnFindNext);
    addAction(again);
    // No text change has happened yet, so the button's first state is set by hand: disabled, as
    // the field is empty.
    UpdateFindNext();

    m_warning = [](QWidget *parent, const QString &message) { QMessageBox::warning(parent, tr("Find"), message); };
    m_document.SetSearchFeedback([this](bool invalid, const QString &message) { ShowFeedback(invalid, message); });
}

CFindDialog::~CFindDialog()
{
    // The registered callback captures this dialog; left in place, it would be called on a
    // destroyed object at the next report.
    m_document.SetSearchFeedback({});
}

void CFindDialog::ShowFeedback(bool invalid, const QString &message)
{
    // With another kind of parent, or none, the cast gives null and the status bar is skipped. The
    // message stays there for 10 seconds.
    if (auto *frame = qobject_cast<QMainWindow *>(parentWidget()))
        frame->statusBar()->showMessage(message, 10000);
    m_feedback->setText(message);
    if (!invalid)
        return;
    // Over the dialog when it is open, so the focus comes back to it and the expression can be
    // corrected at once.
    const bool open = isVisible();
    // The parent is chosen by whether the dialog was visible before the warning. A search made
    // while the dialog is hidden warns over the parent window and leaves the dialog hidden.
    m_warning(open ? static_cast<QWidget *>(this) : parentWidget(), message);
    if (open)
        ShowAndFocus();
}

// Covers a hidden dialog as well as one that is open behind another window. With the old text
// selected, typing replaces it.
void CFindDialog::ShowAndFocus()
{
    show();
    raise();
    activateWindow();
    m_criteria->setFocus(Qt::OtherFocusReason);
    m_criteria->selectAll();
}

QString CFindDialog::Criteria() const
{
    return m_criteria->text();
}

bool CFindDialog::IsDown() const
{
    return m_down->isChecked();
}

bool CFindDialog::IsMatchCase() const
{
    return m_matchCase->isChecked();
}

bool CFindDialog::IsWholeWordOnly() const
{
    return m_wholeWord->isChecked();
}

bool CFindDialog::IsRegularExpression() const
{
    return m_regExp->isChecked();
}

void CFindDialog::UpdateFindNext()
{
    m_findNext->setEnabled(!m_criteria->text().isEmpty());
}

void CFindDialog::OnFindNext()
{
    // The button is disabled for an empty text, but F3 comes here directly, so the check is needed
    // again.
    if (m_criteria->text().isEmpty())
        return;
    // Cleared before the search, so a message that the search itself reports is not wiped out.
    m_feedback->clear();
    m_document.Find(Criteria(), IsDown(), IsMatchCase(), IsWholeWordOnly(), IsRegularExpression());
}
