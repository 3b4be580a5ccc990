#pragma once

#include "app/commands/command_handlers.h"
#include "app/notify/observer.h"
#include "model/mood.h"

#include <QListView>
#include <functional>

class CZentoraDoc;
class MoodListModel;
class QItemSelection;

// The moods list: one item per mood of the plan with its colour square. Every change of the
// selection records the selected mood (or -1 when none is selected) for the current moment, so
// the plan keeps a diary of moods through the day. Add, Edit and Delete work on the list while it
// has the focus; it rebuilds on hints 0, -9 and -10.
class CMoodListCtrl : public QListView, public IObserver, public CommandHandlers
{
    Q_OBJECT

public:
    explicit CMoodListCtrl(QWidget *parent = nullptr);
    ~CMoodListCtrl() override;

    void SetDocument(CZentoraDoc *document);
    MoodListModel *Model() const { return m_model; }

    // The question before a delete and the mood dialog, replaceable so that tests answer them.
    using Confirm = std::function<bool(const QString &question)>;
    using EditMood = std::function<bool(Mood &mood)>;
    void SetConfirm(Confirm confirm) { m_confirm = std::move(confirm); }
    void SetEditMood(EditMood edit) { m_editMood = std::move(edit); }

    void Rebuild();
    void OnAdd();
    void OnEdit();
    void OnDelete();
    // The ID of the selected mood, -1 when none is selected.
    int SelectedMood() const;

    void update(ObserverRegistry *registry, int hint) override;
    void update(ObserverRegistry *registry, int hint, const PlanChange &change) override;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void OnSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void Record();
    bool RunDialog(Mood &mood);

    CZentoraDoc *m_doc = nullptr;
    MoodListModel *m_model = nullptr;
    Confirm m_confirm;
    EditMood m_editMood;
    // Set while the list selects by itself (a rebuild), which is no choice of the user's.
    bool m_selectingItself = false;
};
