/*
 * Runs the options dialog: it builds the four pages, loads each one the first time its tab is
 * shown, and turns the buttons into checks and writes. An edit on a page arrives as Changed and
 * enables Apply. OK and Apply both go through ApplyPages, which asks the loaded pages for a
 * refusal before it writes them, and OK closes the dialog only when that succeeds.
 */
#include "app/options/options_sheet.h"

#include "app/options/format_options_page.h"
#include "app/options/general_options_page.h"
#include "app/options/plan_options_page.h"
#include "app/options/template_options_page.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

COptionsSheet::COptionsSheet(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Options"));
    setObjectName(QStringLiteral("optionsSheet"));
    m_tabs = new QTabWidget(this);
    // The order here has to match the titles below, and the same index is the tab index that
    // OnPageShown uses to find the page to load.
    m_pages = {new COptionsPage(m_tabs), new CFormatsPage(m_tabs), new CPlanOptionsPage(m_tabs),
               new CTemplateOptionsPage(m_tabs)};
    const QStringList titles = {tr("General"), tr("Format"), tr("Plan"), tr("Templates")};
    for (int i = 0; i < m_pages.size(); ++i) {
        m_tabs->addTab(m_pages[i], titles[i]);
        // The button is looked up when the signal arrives, because m_buttons does not exist yet at
        // this point; a page must therefore not emit Changed from its constructor.
        connect(m_pages[i], &COptionsPageBase::Changed, this, [this] { ApplyButton()->setEnabled(true); });
    }
    m_buttons = new QDialogButtonBox(this);
    m_buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    m_buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    m_buttons->addButton(tr("Apply"), QDialogButtonBox::ApplyRole)->setEnabled(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::clicked, this, &COptionsSheet::OnClicked);
    connect(m_tabs, &QTabWidget::currentChanged, this, &COptionsSheet::OnPageShown);
    m_showRefusal = [this](const QString &text) { QMessageBox::warning(this, tr("Zentora"), text); };
    // The first tab became current inside addTab, before currentChanged was connected, so its page
    // has to be loaded by hand.
    OnPageShown(0);
}

QPushButton *COptionsSheet::ApplyButton() const
{
    for (QAbstractButton *button : m_buttons->buttons())
        if (m_buttons->buttonRole(button) == QDialogButtonBox::ApplyRole)
            return qobject_cast<QPushButton *>(button);
    return nullptr;
}

QPushButton *COptionsSheet::OkButton() const
{
    for (QAbstractButton *button : m_buttons->buttons())
        if (m_buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
            return qobject_cast<QPushButton *>(button);
    return nullptr;
}

void COptionsSheet::OnPageShown(int index)
{
    if (index >= 0 && index < m_pages.size())
        m_pages[index]->EnsureLoaded();
}

bool COptionsSheet::ApplyPages()
{
    // Every page is checked before any is written, so a refusal leaves the settings as they were.
    for (COptionsPageBase *page : std::as_const(m_pages)) {
        // A page that was not shown still has unfilled controls: the Plan page's empty deadline
        // field, for one, would be refused.
        if (!page->IsLoaded())
            continue;
        QWidget *focus = nullptr;
        const QString refusal = page->Refusal(focus);
        if (refusal.isEmpty())
            continue;
        m_tabs->setCurrentWidget(page);
        if (m_showRefusal)
            m_showRefusal(refusal);
        // The focus moves last, once the tab is in front and the default message box has been
        // closed.
        if (focus)
            focus->setFocus(Qt::OtherFocusReason);
        return false;
    }
    for (COptionsPageBase *page : std::as_const(m_pages))
        if (page->IsLoaded())
            page->Apply();
    ApplyButton()->setEnabled(false);
    return true;
}

void COptionsSheet::OnClicked(QAbstractButton *button)
{
    switch (m_buttons->buttonRole(button)) {
    case QDialogButtonBox::AcceptRole:
        accept();
        break;
    case QDialogButtonBox::RejectRole:
        reject();
        break;
    case QDialogButtonBox::ApplyRole:
        // The result can be dropped: a refusal has already been shown, and the dialog stays open
        // either way.
        ApplyPages();
        break;
    default:
        break;
    }
}

void COptionsSheet::accept()
{
    if (ApplyPages())
        QDialog::accept();
}
