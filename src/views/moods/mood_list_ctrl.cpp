/*
 * Shows the plan's moods, turns a user's selection into a diary record and runs the add, edit and
 * delete actions. Edits go to the document, not to the model; the list refreshes through Rebuild
 * when a matching hint arrives. A rebuild selects the current mood again, and m_selectingItself
 * keeps that from being recorded as a new choice. The actions can be reached through registered
 * commands, the context menu, a double click or the Delete key, so each handler checks the
 * document and, where needed, the selection itself.
 */
#include "views/moods/mood_list_ctrl.h"

#include "app/commands/command_ids.h"
#include "app/document/zentora_doc.h"
#include "app/notify/hints.h"
#include "app/notify/observer_registry.h"
#include "foundation/date_value.h"
#include "views/moods/mood_dialog.h"
#include "views/moods/mood_list_model.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScopedValueRollback>

CMoodListCtrl::CMoodListCtrl(QWidget *parent) : QListView(parent), m_model(new MoodListModel(this))
{
    setObjectName(QStringLiteral("MoodList"));
    setAccessibleName(tr("Moods"));
    setModel(m_model);
    setViewMode(QListView::ListMode);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(16, 16));
    setUniformItemSizes(true);
    // Has to follow setModel, which gives the view a new selection model; an earlier connection
    // would stay on the old one.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &CMoodListCtrl::OnSelectionChanged);
    connect(this, &QListView::doubleClicked, this, [this] { OnEdit(); });

    auto selected = [this] { return SelectedMood() >= 0 || selectionModel()->hasSelection(); };
    Register(
        Cmd::Add, [this] { OnAdd(); }, [this] { return m_doc != nullptr; });
    Register(
        Cmd::Edit, [this] { OnEdit(); }, selected);
    Register(
        Cmd::Delete, [this] { OnDelete(); }, selected);
}

CMoodListCtrl::~CMoodListCtrl() = default;

void CMoodListCtrl::SetDocument(CZentoraDoc *document)
{
    m_doc = document;
    // The check keeps a second call with the same document from attaching the list twice.
    if (m_doc && !m_doc->Registry().IsAttached(this))
        m_doc->Registry().Attach(this);
}

void CMoodListCtrl::update(ObserverRegistry *registry, int hint)
{
    // A hint without details counts as a change of the whole plan, so the moods test in the other
    // overload passes.
    update(registry, hint, PlanChange::WholePlan());
}

void CMoodListCtrl::update(ObserverRegistry *, int hint, const PlanChange &change)
{
    // Tasks and entries are not this list's business.
    const bool moodsMoved = change.wholePlan || !change.moods.IsEmpty();
    // A loaded plan always rebuilds the list; the other two hints do so only if moods are among
    // the changes.
    if (hint == Hint::PlanLoaded || ((hint == Hint::DataChanged || hint == Hint::MoodsChanged) && moodsMoved))
        Rebuild();
}

void CMoodListCtrl::Rebuild()
{
    if (!m_doc)
        return;
    // The current mood is shown selected again; that is no new mood of the user's, so nothing is
    // recorded for it.
    const QScopedValueRollback<bool> itself(m_selectingItself, true);
    // Replacing the moods resets the model and drops the selection, so the current mood is looked
    // up by ID and selected afresh. If it is no longer listed, nothing is selected.
    m_model->SetMoods(m_doc->Edits().GetMoods());
    const int row = m_model->RowOf(m_doc->ViewState().CurrentMood());
    if (row >= 0) {
        const QModelIndex index = m_model->index(row, 0);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        scrollTo(index);
    }
}

int CMoodListCtrl::SelectedMood() const
{
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    if (rows.isEmpty())
        return -1;
    return rows.first().data(MoodListModel::MoodIdRole).toInt();
}

void CMoodListCtrl::OnSelectionChanged(const QItemSelection &selected, const QItemSelection &)
{
    // Only a mood the user picks is recorded: the item that loses the selection on the way is no
    // mood of the day ("none" would show in the diary as a blank entry).
    if (!m_selectingItself && !selected.indexes().isEmpty())
        Record();
}

void CMoodListCtrl::mousePressEvent(QMouseEvent *event)
{
    // A right click opens the menu (to reach Add); it does not pick the mood under the pointer.
    if (event->button() == Qt::RightButton) {
        // Accepted without calling the base class, whose handling would move the selection and so
        // record a mood.
        event->accept();
        return;
    }
    QListView::mousePressEvent(event);
}

void CMoodListCtrl::Record()
{
    if (!m_doc)
        return;
    // Read once before the calls below, so the diary and the view state get the same ID even if
    // the selection changes in between.
    const int id = SelectedMood();
    m_doc->Edits().RecordMood(Now().value(), id);
    m_doc->ViewState().SetCurrentMood(id);
}

bool CMoodListCtrl::RunDialog(Mood &mood)
{
    // A replacement editor follows the same contract as the dialog: it changes the mood in place
    // and returns true to apply it.
    if (m_editMood)
        return m_editMood(mood);
    CMoodDialog dialog(mood, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    mood = dialog.Result();
    return true;
}

void CMoodListCtrl::OnAdd()
{
    if (!m_doc)
        return;
    // A new mood starts out red under a default name; cancelling the dialog adds nothing.
    Mood mood(tr("New mood"), Mood::MakeColor(255, 0, 0));
    if (RunDialog(mood)) {
        m_doc->Edits().AddMood(mood);
        // A mood just added is the one the user means now.
        if (SelectedMood() >= 0)
            Record();
    }
}

void CMoodListCtrl::OnEdit()
{
    if (!m_doc)
        return;
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    if (rows.isEmpty())
        return;
    // This is a copy, so the listed mood stays as it is until the document has taken the update
    // and the list rebuilds.
    Mood mood = m_model->MoodAt(rows.first().row());
    if (RunDialog(mood))
        m_doc->Edits().UpdateMood(mood);
}

void CMoodListCtrl::OnDelete()
{
    if (!m_doc)
        return;
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    if (rows.isEmpty())
        return;
    // Copied before the question, because the list may be rebuilt while the message box is open.
    const Mood mood = m_model->MoodAt(rows.first().row());
    const QString question = tr("Are you sure you want to delete %1 from the moods list?").arg(mood.name());
    // No is the default button, so a stray Enter deletes nothing.
    const bool yes =
        m_confirm ? m_confirm(question)
                  : QMessageBox::question(this, QApplication::applicationDisplayName(), question,
                                          QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    // Deletes by ID, which still names the right mood if the rows have shifted meanwhile.
    if (yes)
        m_doc->Edits().DeleteMood(mood.id());
}

void CMoodListCtrl::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    QAction *add = menu.addAction(tr("&Add"));
    add->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    QAction *edit = menu.addAction(tr("&Edit"));
    QAction *remove = menu.addAction(tr("&Delete"));
    remove->setShortcut(QKeySequence(Qt::Key_Delete));
    // A right click does not select, so Edit and Delete act on the mood that was already selected,
    // not on the one under the pointer.
    const bool any = selectionModel()->hasSelection();
    add->setEnabled(m_doc != nullptr);
    edit->setEnabled(any);
    remove->setEnabled(any);
    // Returns null when the menu is dismissed, and then no branch matches.
    QAction *chosen = menu.exec(event->globalPos());
    if (chosen == add)
        OnAdd();
    else if (chosen == edit)
        OnEdit();
    else if (chosen == remove)
        OnDelete();
}

void CMoodListCtrl::focusInEvent(QFocusEvent *event)
{
    QListView::focusInEvent(event);
    // Tells the document's registry that this list is now the active view.
    if (m_doc)
        m_doc->Registry().SetActiveView(this);
}

void CMoodListCtrl::keyPressEvent(QKeyEvent *event)
{
    // Only a plain Delete counts; with a modifier held, the key goes to the base class.
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        OnDelete();
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}
