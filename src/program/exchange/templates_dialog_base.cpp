/*
 * Shows a list of names sorted for the user and reports the choice as an index into the caller's
 * unsorted list. OK follows the selection.
 */
#include "program/exchange/templates_dialog_base.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CTemplatesDialogBase::CTemplatesDialogBase(const QStringList &names, const QIcon &icon, QWidget *parent)
    : QDialog(parent), m_list(new QListWidget(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    for (qsizetype i = 0; i < names.size(); ++i) {
        auto *item = new QListWidgetItem(icon, names.at(i), m_list);
        // Sorting moves the rows, so each keeps its original position: names {"B", "A"} show "A"
        // first, and choosing it gives 1.
        item->setData(Qt::UserRole, int(i));
    }
    m_list->setSortingEnabled(true);
    m_list->sortItems(Qt::AscendingOrder);
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &CTemplatesDialogBase::UpdateOk);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
        // A double click bypasses the OK button, so its state is checked first.
        if (OkButton()->isEnabled())
            accept();
    });
    // The first row was selected before the signal was connected, so OK is set once by hand.
    UpdateOk();
}

QPushButton *CTemplatesDialogBase::OkButton() const
{
    return m_buttons->button(QDialogButtonBox::Ok);
}

// Returns -1 when nothing is selected, as with an empty list.
int CTemplatesDialogBase::ChosenIndex() const
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : selected.first()->data(Qt::UserRole).toInt();
}

void CTemplatesDialogBase::UpdateOk()
{
    OkButton()->setEnabled(!m_list->selectedItems().isEmpty());
}
