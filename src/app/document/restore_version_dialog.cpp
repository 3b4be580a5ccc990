/*
 * Lists the kept versions of a plan and reports the id of the one selected; the restoring itself
 * is left to the caller. The constructor copies the versions and adds one row for each in the same
 * order, and ChosenId() maps the selected row back to the copy by its index. The OK button follows
 * the selection, and the caller reads ChosenId() after exec().
 */
#include "app/document/restore_version_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

CRestoreVersionDialog::CRestoreVersionDialog(const QList<PlanGeneration> &generations, QWidget *parent)
    : QDialog(parent), m_generations(generations)
{
    setWindowTitle(tr("Restore an Earlier Version"));

    auto *text = new QLabel(tr("Choose the version to go back to. The plan as it is now is kept as well, "
                               "so this can be undone the same way."),
                            this);
    text->setWordWrap(true);

    m_list = new QTreeWidget(this);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHeaderLabels({tr("Plan as it was at"), tr("Size")});
    const QLocale locale;
    // Row n must stay version n: sorting the tree or inserting other rows would make ChosenId()
    // return the wrong id.
    for (const PlanGeneration &g : m_generations) {
        auto *item = new QTreeWidgetItem(
            m_list, {locale.toString(g.time, QLocale::ShortFormat), locale.formattedDataSize(g.size)});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // The first row is preselected, so OK works at once.
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OkButton()->setText(tr("Restore"));
    // Set by hand because the first row was selected before the signal below was connected.
    // OkButton() looks the button up in m_buttons, which must exist by now.
    OkButton()->setEnabled(!m_generations.isEmpty());
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this,
            [this] { OkButton()->setEnabled(!ChosenId().isEmpty()); });
    // A double click accepts directly, without going through the OK button or its enabled state.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_buttons);
    resize(420, 320);
}

QPushButton *CRestoreVersionDialog::OkButton() const
{
    return m_buttons->button(QDialogButtonBox::Ok);
}

QString CRestoreVersionDialog::ChosenId() const
{
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return QString();
    const int row = m_list->indexOfTopLevelItem(selected.first());
    // The range check turns a row without a matching version into an empty id, the same answer as
    // no selection.
    return row >= 0 && row < m_generations.size() ? m_generations.at(row).id : QString();
}
