/*
 * Edits one plan entry: its task, times, flags and comments. Open() loads the tasks and times,
 * then applies the rule of the chosen task, which sets the completed tick in EditMode and the
 * duration otherwise; the same rule runs when the user picks another task. The time values are
 * held by a CTimeSpanFields, whose fields this dialog only lays out. accept() settles those fields
 * before closing, so the getters are meant to be read after it.
 */
#include "views/dialogs/plan_dialog.h"

#include "foundation/clock.h"
#include "foundation/date_value.h"
#include "foundation/options_settings.h"
#include "views/dialogs/hours_spin_box.h"
#include "views/dialogs/time_span_fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
QLabel *BuddyLabel(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// The match is exact and case-sensitive, so "vacation" falls under the estimate rule instead.
bool TakesAWholeDay(const QString &name)
{
    return name == QLatin1String("Vacation") || name == QLatin1String("Sick");
}
} // namespace

CPlanDialog::CPlanDialog(Mode mode, QWidget *parent)
    : CResizableDialog(QStringLiteral("PlanEntryDialog"), parent), m_mode(mode)
{
    setWindowTitle(tr("Task schedule"));
    m_task = new QComboBox(this);
    m_task->setObjectName(QStringLiteral("task"));
    // Sizes the box by the minimum length set below, so a long task name does not widen the
    // dialog.
    m_task->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_task->setMinimumContentsLength(24);
    m_times = new CTimeSpanFields(this);
    auto *startNow = new QPushButton(tr("Start &now"), this);
    startNow->setObjectName(QStringLiteral("startNow"));
    // Keeps Enter from pressing this button in place of OK.
    startNow->setAutoDefault(false);
    auto *finishNow = new QPushButton(tr("Finish n&ow"), this);
    finishNow->setObjectName(QStringLiteral("finishNow"));
    finishNow->setAutoDefault(false);
    m_dailyRecurring = new QCheckBox(tr("Daily &recurring"), this);
    m_fixedTime = new QCheckBox(tr("F&ixed time"), this);
    m_completed = new QCheckBox(tr("Co&mpleted"), this);
    m_completed->setObjectName(QStringLiteral("completed"));
    // Outside EditMode the user cannot change the tick, though SetCompleted() still can.
    m_completed->setEnabled(mode == EditMode);
    m_comments = new QPlainTextEdit(this);
    m_comments->setObjectName(QStringLiteral("comments"));
    m_comments->setTabChangesFocus(true);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto *grid = new QGridLayout;
    grid->addWidget(BuddyLabel(tr("&Task:"), m_task, this), 0, 0);
    grid->addWidget(m_task, 0, 1, 1, 3);
    grid->addWidget(BuddyLabel(tr("&Start:"), m_times->StartEdit(), this), 1, 0);
    grid->addWidget(m_times->StartEdit(), 1, 1);
    grid->addWidget(startNow, 1, 2);
    grid->addWidget(m_dailyRecurring, 1, 3);
    grid->addWidget(BuddyLabel(tr("&Finish:"), m_times->FinishEdit(), this), 2, 0);
    grid->addWidget(m_times->FinishEdit(), 2, 1);
    grid->addWidget(finishNow, 2, 2);
    grid->addWidget(m_fixedTime, 2, 3);
    grid->addWidget(BuddyLabel(tr("&Duration:"), m_times->DurationEdit(), this), 3, 0);
    grid->addWidget(m_times->DurationEdit(), 3, 1);
    grid->addWidget(m_completed, 3, 3);
    grid->addWidget(BuddyLabel(tr("Comm&ents:"), m_comments, this), 4, 0, Qt::AlignTop);
    grid->addWidget(m_comments, 4, 1, 1, 3);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(4, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addWidget(m_buttons);

    // Tab would otherwise follow the order of creation, in which both Now buttons come before the
    // check boxes. These calls lead it along each grid row and then down. Each one places its
    // second widget after its first, so they form a chain and must stay in this sequence.
    setTabOrder(m_task, m_times->StartEdit());
    setTabOrder(m_times->StartEdit(), startNow);
    setTabOrder(startNow, m_dailyRecurring);
    setTabOrder(m_dailyRecurring, m_times->FinishEdit());
    setTabOrder(m_times->FinishEdit(), finishNow);
    setTabOrder(finishNow, m_fixedTime);
    setTabOrder(m_fixedTime, m_times->DurationEdit());
    setTabOrder(m_times->DurationEdit(), m_completed);
    setTabOrder(m_completed, m_comments);

    // The time goes through m_times rather than straight into the line edit, and the focus then
    // moves to the field so the user can adjust it.
    connect(startNow, &QPushButton::clicked, this, [this] {
        m_times->SetStart(DateValue::fromTime(Clock::Now().time()));
        m_times->StartEdit()->setFocus();
    });
    connect(finishNow, &QPushButton::clicked, this, [this] {
        m_times->SetFinish(DateValue::fromTime(Clock::Now().time()));
        m_times->FinishEdit()->setFocus();
    });
    // activated() fires only for a choice by the user, not for setCurrentIndex(), which is why
    // Open() applies the rule itself.
    connect(m_task, &QComboBox::activated, this, [this](int) { ApplyTaskRule(); });
    connect(m_buttons, &QDialogButtonBox::accepted, this, &CPlanDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &CPlanDialog::reject);
    resize(440, 300);
}

QPushButton *CPlanDialog::OkButton() const
{
    return m_buttons->button(QDialogButtonBox::Ok);
}

void CPlanDialog::Open(const QList<Task> &tasks, int taskId, double start, double finish, double duration)
{
    m_tasks = tasks;
    // Sorting ignores case, and tasks with equal names keep the caller's order. The combo box is
    // filled from this sorted list, so a row number is also an index into m_tasks; ChosenTask()
    // depends on that.
    std::stable_sort(m_tasks.begin(), m_tasks.end(),
                     [](const Task &a, const Task &b) { return a.name().compare(b.name(), Qt::CaseInsensitive) < 0; });
    m_task->clear();
    for (const Task &task : std::as_const(m_tasks))
        m_task->addItem(task.name(), task.id());
    // findData() gives -1 for an unknown id, and the first task is chosen instead. With no tasks
    // the index stays at -1 and OK is disabled.
    const int chosen = m_task->findData(taskId);
    m_task->setCurrentIndex(chosen >= 0 ? chosen : 0);
    OkButton()->setEnabled(m_task->count() > 0);
    // The times go in before the rule runs, because outside EditMode the rule replaces the
    // duration given here with the one worked out for the task.
    m_times->Open(start, finish, duration);
    ApplyTaskRule();
}

const Task *CPlanDialog::ChosenTask() const
{
    const int index = m_task->currentIndex();
    // The pointer leads into m_tasks and is good only until the next Open() replaces the list.
    return index >= 0 && index < m_tasks.size() ? &m_tasks[index] : nullptr;
}

void CPlanDialog::ApplyTaskRule()
{
    const Task *task = ChosenTask();
    if (!task)
        return;
    // An existing entry keeps its duration, even when another task is picked; only the tick
    // follows the task.
    if (m_mode == EditMode) {
        m_completed->setChecked(task->isCompleted());
        return;
    }
    // An estimate of 8 hours with 5 booked leaves 3, and with 10 booked gives 0 rather than -2.
    const double hours = TakesAWholeDay(task->name()) ? OptionsSettings::GetRegularHours()
                                                      : qMax(0.0, task->estimate() - task->totalBookedHours());
    m_times->SetDuration(hours);
}

int CPlanDialog::TaskId() const
{
    // Zero stands for no task.
    return m_task->currentIndex() >= 0 ? m_task->currentData().toInt() : 0;
}

double CPlanDialog::Start() const
{
    return m_times->Start();
}

double CPlanDialog::Finish() const
{
    return m_times->Finish();
}

double CPlanDialog::Duration() const
{
    return m_times->Duration();
}

bool CPlanDialog::IsDailyRecurring() const
{
    return m_dailyRecurring->isChecked();
}

void CPlanDialog::SetDailyRecurring(bool on)
{
    m_dailyRecurring->setChecked(on);
}

bool CPlanDialog::IsFixedTime() const
{
    return m_fixedTime->isChecked();
}

void CPlanDialog::SetFixedTime(bool on)
{
    m_fixedTime->setChecked(on);
}

bool CPlanDialog::IsCompleted() const
{
    return m_completed->isChecked();
}

void CPlanDialog::SetCompleted(bool on)
{
    // In EditMode, Open() overwrites this tick with the task's state, so a different value has to
    // be set after it.
    m_completed->setChecked(on);
}

QString CPlanDialog::Comments() const
{
    return m_comments->toPlainText().left(MaxCommentsLength);
}

void CPlanDialog::SetComments(const QString &text)
{
    m_comments->setPlainText(text.left(MaxCommentsLength));
}

void CPlanDialog::accept()
{
    // The rules of the field being left run before the values are taken.
    OkButton()->setFocus();
    // setFocus() delivers no focus events while the window is inactive, so the times are also
    // settled by a direct call.
    m_times->Settle();
    // accept() can be reached without the OK button, so an empty task list is refused here as well
    // and the dialog stays open.
    if (m_task->count() == 0)
        return;
    CResizableDialog::accept();
}
