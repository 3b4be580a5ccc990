#include "app/document/plan_history.h"

#include "model/data_manager.h"
#include "model/plan_names.h"
#include "model/plan_scan.h"
#include "zenfind/support/zen_error.h"

#include <QCoreApplication>
#include <QUndoStack>

struct PlanHistory::Step
{
    QString name;
    XmlEditGroup group;
    std::array<int, 6> before{};
    std::array<int, 6> after{};
    qint64 bytes = 0;
};

namespace {

std::array<int, 6> Counters()
{
    std::array<int, 6> counters{};
    for (int k = 0; k < 6; ++k)
        counters[size_t(k)] = XmlDataElements::Counter(IdKind(k));
    return counters;
}

void SetCounters(const std::array<int, 6> &counters)
{
    for (int k = 0; k < 6; ++k)
        XmlDataElements::SetCounter(IdKind(k), counters[size_t(k)]);
}

} // namespace

// One step on the QUndoStack; the step itself is shared with the history, so that the stack can be
// rebuilt without its oldest steps.
class PlanHistory::Command : public QUndoCommand
{
public:
    Command(PlanHistory &history, std::shared_ptr<Step> step, bool done)
        : QUndoCommand(step->name), m_history(history), m_step(std::move(step)), m_skipRedo(done)
    {
    }

    void undo() override
    {
        if (!m_history.m_silent)
            m_history.Apply(*m_step, false);
    }
    void redo() override
    {
        // Pushing a step that has just been done does not do it again.
        if (m_skipRedo) {
            m_skipRedo = false;
            return;
        }
        if (!m_history.m_silent)
            m_history.Apply(*m_step, true);
    }

private:
    PlanHistory &m_history;
    std::shared_ptr<Step> m_step;
    bool m_skipRedo;
};

PlanHistory::PlanHistory(DataManager &data, QObject *parent)
    : QObject(parent), m_data(data), m_stack(std::make_unique<QUndoStack>())
{
    connect(m_stack.get(), &QUndoStack::indexChanged, this, &PlanHistory::Changed);
    connect(m_stack.get(), &QUndoStack::cleanChanged, this, &PlanHistory::Changed);
}

PlanHistory::~PlanHistory()
{
    // The steps may hold elements of the plan; they go before the plan does.
    m_stack.reset();
    m_steps.clear();
}

// ---- scopes ----

PlanHistory::Scope::Scope(PlanHistory *history, const QString &name, bool command) : m_history(history)
{
    if (!m_history)
        return;
    if (m_history->m_depth++ == 0)
        m_history->Open();
    if (name.isEmpty())
        return;
    if (command && m_history->m_commandName.isEmpty())
        m_history->m_commandName = name;
    else if (!command)
        m_history->m_editNames.append(name);
}

PlanHistory::Scope::~Scope()
{
    if (m_history && --m_history->m_depth == 0)
        m_history->Close();
}

PlanHistory::Unrecorded::Unrecorded(PlanHistory *history) : m_history(history)
{
    // Counted as an open scope that records nothing, so that the scopes inside open no step.
    if (m_history && m_history->m_depth++ == 0) {
        m_history->m_open.reset();
        m_history->m_editNames.clear();
        m_history->m_commandName.clear();
    }
}

PlanHistory::Unrecorded::~Unrecorded()
{
    if (m_history)
        --m_history->m_depth;
}

void PlanHistory::Open()
{
    m_commandName.clear();
    m_editNames.clear();
    m_open.reset();
    // Another recording of the same plan (none is expected) keeps its own.
    if (m_data.IsRecording())
        return;
    m_open = std::make_shared<Step>();
    m_open->before = Counters();
    m_data.BeginRecording(m_open->group);
}

void PlanHistory::Close()
{
    if (!m_open)
        return;
    m_data.EndRecording();
    std::shared_ptr<Step> step = std::move(m_open);
    // A command that changed the plan only by reading it (an empty element made on the way) or
    // by writing view state is no step; what it did stays.
    if (step->group.IsEmpty() || m_editNames.isEmpty()) {
        m_data.Forget(step->group);
        return;
    }
    step->after = Counters();
    if (m_editNames.size() == 1)
        step->name = m_editNames.first();
    else if (!m_commandName.isEmpty())
        step->name = m_commandName;
    else if (!m_editNames.isEmpty())
        step->name = m_editNames.first();
    else
        step->name = tr("Change");
    step->bytes = qint64(step->group.Bytes());
    if (!m_keeping) {
        // A step may name elements as neighbours; nothing removed apart from a step is freed
        // while the history holds any.
        m_data.KeepRemovedNodes(true);
        m_keeping = true;
    }
    m_cutByReload = false;
    // Pushing drops the steps that were undone; their list goes with them.
    m_steps.resize(size_t(m_stack->index()));
    m_steps.push_back(step);
    m_stack->push(new Command(*this, step, true));
    Trim();
}

// ---- undo and redo ----

bool PlanHistory::CanUndo() const
{
    return m_stack->canUndo();
}

bool PlanHistory::CanRedo() const
{
    return m_stack->canRedo();
}

QString PlanHistory::UndoName() const
{
    return m_stack->undoText();
}

QString PlanHistory::RedoName() const
{
    return m_stack->redoText();
}

PlanHistory::Touched PlanHistory::Undo()
{
    return Run(false);
}

PlanHistory::Touched PlanHistory::Redo()
{
    return Run(true);
}

PlanHistory::Touched PlanHistory::Run(bool redo)
{
    if (m_depth > 0)
        throw ZenError(ZenCode::Fail, tr("A change cannot be undone while another one is being made."));
    if (!(redo ? CanRedo() : CanUndo())) {
        if (!redo && m_cutByReload)
            throw ZenError(ZenCode::Fail, tr("The plan was read again from its file after it was changed outside "
                                             "Zentora; what was done before cannot be undone."));
        throw ZenError(ZenCode::Fail, redo ? tr("There is nothing to redo.") : tr("There is nothing to undo."));
    }
    m_touched = Touched();
    m_failure.clear();
    if (redo)
        m_stack->redo();
    else
        m_stack->undo();
    if (!m_failure.isEmpty()) {
        const QString failure = m_failure;
        Clear();
        throw ZenError(ZenCode::Fail, failure);
    }
    return m_touched;
}

namespace {

// The ID of an element of the kinds a view selects, or 0.
int ItemId(XmlNode node, const char *name)
{
    if (!PlanScan::IsNamed(node, name) || !XmlDoc::IsInTree(node))
        return 0;
    QByteArray scratch;
    return PlanScan::CanonicalId(PlanScan::RawAttribute(node, PlanNames::Id, scratch)).value_or(0);
}

void Note(QList<int> &list, int id)
{
    if (id > 0 && !list.contains(id))
        list.append(id);
}

} // namespace

void PlanHistory::Apply(Step &step, bool redo)
{
    // Called by the stack, which knows nothing of errors: they are handed back through m_failure.
    try {
        m_data.Reverse(step.group);
    } catch (const ZenError &error) {
        m_failure = error.message();
        return;
    } catch (const std::exception &error) {
        m_failure = QString::fromLocal8Bit(error.what());
        return;
    }
    SetCounters(redo ? step.after : step.before);
    step.bytes = qint64(step.group.Bytes());
    // What the step put back or changed: the elements it linked in and those whose attributes it
    // wrote, and for the content of an element (a description) the item it belongs to.
    for (const XmlEdit &e : step.group.Edits()) {
        if (e.kind == XmlEdit::Unlinked)
            continue;
        for (XmlNode n = e.node; n; n = n->parent) {
            if (n->type != XML_ELEMENT_NODE)
                continue;
            if (const int id = ItemId(n, PlanNames::Task)) {
                Note(m_touched.tasks, id);
                break;
            }
            if (const int id = ItemId(n, PlanNames::Category)) {
                Note(m_touched.categories, id);
                break;
            }
            if (const int id = ItemId(n, PlanNames::PlanEntry)) {
                Note(m_touched.entries, id);
                break;
            }
            if (const int id = ItemId(n, PlanNames::Mood)) {
                Note(m_touched.moods, id);
                break;
            }
        }
    }
}

// ---- the saved state ----

void PlanHistory::MarkSaved()
{
    m_stack->setClean();
}

void PlanHistory::MarkSavedUnreachable()
{
    m_stack->resetClean();
}

bool PlanHistory::IsAtSaved() const
{
    return m_stack->isClean();
}

// ---- bounds ----

void PlanHistory::Clear(bool cutByReload)
{
    m_stack->clear();
    m_steps.clear();
    if (m_keeping) {
        m_data.KeepRemovedNodes(false);
        m_keeping = false;
    }
    m_cutByReload = cutByReload;
    Q_EMIT Changed();
}

void PlanHistory::SetLimits(int steps, qint64 bytes)
{
    m_maxSteps = std::max(1, steps);
    m_maxBytes = std::max<qint64>(1, bytes);
    Trim();
}

int PlanHistory::StepCount() const
{
    return int(m_steps.size());
}

qint64 PlanHistory::Bytes() const
{
    qint64 bytes = 0;
    for (const auto &step : m_steps)
        bytes += step->bytes;
    return bytes;
}

void PlanHistory::Trim()
{
    // Only steps that are done can go from the bottom (an undone step must be redone before the
    // ones above it), and the newest step always stays.
    const int index = m_stack->index();
    int drop = 0;
    qint64 bytes = Bytes();
    while (drop<index &&int(m_steps.size()) - drop> 1 &&
           (int(m_steps.size()) - drop > m_maxSteps || bytes > m_maxBytes)) {
        bytes -= m_steps[size_t(drop)]->bytes;
        ++drop;
    }
    if (drop == 0)
        return;
    // QUndoStack drops steps from its bottom only by its count limit, which is fixed once it holds
    // steps: the stack is built again from the steps that stay, without doing any of them.
    const int clean = m_stack->cleanIndex();
    m_steps.erase(m_steps.begin(), m_steps.begin() + drop);
    m_silent = true;
    m_stack->clear();
    for (const auto &step : m_steps)
        m_stack->push(new Command(*this, step, false));
    if (clean >= drop) {
        m_stack->setIndex(clean - drop);
        m_stack->setClean();
    } else {
        m_stack->resetClean();
    }
    m_stack->setIndex(index - drop);
    m_silent = false;
    Q_EMIT Changed();
}
