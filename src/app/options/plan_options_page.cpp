/*
 * Edits the plan settings, with two ways of handling bad input. The workday beginning and the
 * regular hours have a value member beside their text: ReadControls takes the text in and
 * ShowControls writes the value back in its standard form, so hours that are not accepted give way
 * to the last good ones. The deadline period lives only in its field, and Refusal blocks the whole
 * sheet while it is not a whole number in range. Apply therefore relies on Refusal having passed
 * first.
 */
#include "app/options/plan_options_page.h"

#include "app/options/number_field.h"
#include "foundation/date_value.h"
#include "foundation/options_settings.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// The time text "%H:%M" is five characters.
constexpr int kTimeTextLength = 5;

// At most six significant digits are kept, without trailing zeros. The text is later read back as
// the value, so 7.3333333 becomes 7.33333 after one show and read.
QString HoursText(double hours)
{
    // Shown as short as it is: 8, 7.5, 0.25.
    return QString::number(hours, 'g', 6);
}

bool ParseHours(const QString &text, double &hours)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return false;
    hours = value;
    return true;
}

} // namespace

CPlanOptionsPage::CPlanOptionsPage(QWidget *parent) : COptionsPageBase(parent)
{
    setObjectName(QStringLiteral("planPage"));
    m_dayBegin = new QLineEdit(this);
    m_dayBegin->setObjectName(QStringLiteral("dayBegin"));
    m_dayBegin->setMaxLength(kTimeTextLength);
    m_deadlinePeriod = new CNumberField(this);
    m_deadlinePeriod->setObjectName(QStringLiteral("deadlinePeriod"));
    m_regularHours = new CNumberField(this);
    m_regularHours->setObjectName(QStringLiteral("regularHours"));
    m_sound = new QLineEdit(this);
    m_sound->setObjectName(QStringLiteral("planSound"));
    m_sound->setMaxLength(kMaxPath);
    auto *browse = new QToolButton(this);
    browse->setObjectName(QStringLiteral("browseSound"));
    browse->setText(QStringLiteral("..."));
    for (QWidget *field : {static_cast<QWidget *>(m_dayBegin), static_cast<QWidget *>(m_deadlinePeriod),
                           static_cast<QWidget *>(m_regularHours)})
        field->setFixedWidth(80);

    auto *form = new QFormLayout;
    form->addRow(tr("Workday beginning:"), m_dayBegin);
    form->addRow(tr("Days before deadline:"), m_deadlinePeriod);
    form->addRow(tr("Regular working hours:"), m_regularHours);
    auto *soundRow = new QHBoxLayout;
    soundRow->addWidget(m_sound, 1);
    soundRow->addWidget(browse);
    form->addRow(tr("Sound for new plan starting:"), soundRow);

    auto *schedules = new QGroupBox(tr("Schedules"), this);
    m_allowSimultaneous = new QCheckBox(tr("Allow simultaneous tasks"), schedules);
    m_allowSimultaneous->setObjectName(QStringLiteral("allowSimultaneous"));
    m_prolongPrevious = new QCheckBox(tr("Prolong previous schedule when tracking started"), schedules);
    m_prolongPrevious->setObjectName(QStringLiteral("prolongPrevious"));
    auto *schedulesLayout = new QVBoxLayout(schedules);
    schedulesLayout->addWidget(m_allowSimultaneous);
    schedulesLayout->addWidget(m_prolongPrevious);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(schedules);
    layout->addStretch();

    // Steps from the text itself, counting unreadable text as 0: one step up from "abc" gives 1,
    // and one step down from "250" gives 249, clamped to 100. SetText does not raise textEdited,
    // so Changed is emitted here.
    m_deadlinePeriod->SetStepper([this](int steps) {
        bool ok = false;
        const int typed = m_deadlinePeriod->Text().trimmed().toInt(&ok);
        const int value = std::clamp((ok ? typed : 0) + steps, kMinDeadlinePeriod, kMaxDeadlinePeriod);
        m_deadlinePeriod->SetText(QString::number(value));
        Q_EMIT Changed();
    });
    m_regularHours->SetStepper([this](int steps) {
        // Takes in text that was typed but not yet finished, so the step starts from what the user
        // sees. The value is then rounded before stepping: 7.5 goes up to 9 and down to 7, and
        // 0.25 goes down to the floor of 1 although 0.1 can be typed.
        ReadControls();
        // The buttons step whole hours between 1 and 24.
        m_regularHoursValue = std::clamp(std::round(m_regularHoursValue) + steps, 1.0, kMaxRegularHours);
        ShowControls();
        Q_EMIT Changed();
    });
    m_chooseFile = [this](const QString &current) {
        return QFileDialog::getOpenFileName(this, tr("Sound for new plan starting"), current,
                                            tr("Wave Files (*.wav);;All Files (*)"));
    };
    connect(browse, &QToolButton::clicked, this, &CPlanOptionsPage::Browse);
    // textEdited comes from the user's typing and not from setText, so Load and ShowControls can
    // fill the fields without enabling Apply.
    for (QLineEdit *edit : {m_dayBegin, m_deadlinePeriod->Edit(), m_regularHours->Edit(), m_sound})
        connect(edit, &QLineEdit::textEdited, this, &COptionsPageBase::Changed);
    // The two check boxes are written with the page but do not count as a change by themselves.
    connect(m_dayBegin, &QLineEdit::editingFinished, this, [this] {
        ReadControls();
        ShowControls();
    });
    // Leaving the field settles its text: with 8 as the last good value, a typed "30" turns back
    // into "8". The deadline field has no such step and keeps its text for Refusal to judge.
    connect(m_regularHours, &QAbstractSpinBox::editingFinished, this, [this] {
        ReadControls();
        ShowControls();
    });
}

void CPlanOptionsPage::Load()
{
    m_dayBeginValue = ParseTypedTime(OptionsSettings::GetDayBegin());
    m_regularHoursValue = OptionsSettings::GetRegularHours();
    // These controls have no value member, so they are filled directly; the two values read above
    // reach their fields through ShowControls.
    m_deadlinePeriod->SetText(QString::number(OptionsSettings::GetDeadlinePeriod()));
    m_sound->setText(OptionsSettings::GetPlanSound());
    m_allowSimultaneous->setChecked(OptionsSettings::GetAllowSimultaneous() != 0);
    m_prolongPrevious->setChecked(OptionsSettings::GetProlongPrevious() != 0);
    ShowControls();
}

void CPlanOptionsPage::ReadControls()
{
    // The workday beginning takes whatever the typed-time reading gives.
    m_dayBeginValue = ParseTypedTime(m_dayBegin->text());
    double hours = 0.0;
    // Working hours outside the accepted range are ignored: the previous value stays.
    if (ParseHours(m_regularHours->Text(), hours) && hours >= kMinRegularHours && hours <= kMaxRegularHours)
        m_regularHoursValue = hours;
}

// Overwrites both texts, so once the page is loaded call ReadControls first, or what the user has
// just typed is lost.
void CPlanOptionsPage::ShowControls()
{
    m_dayBegin->setText(FormatTimeText(DateValue(m_dayBeginValue)));
    m_regularHours->SetText(HoursText(m_regularHoursValue));
}

void CPlanOptionsPage::Browse()
{
    if (!m_chooseFile)
        return;
    const QString path = m_chooseFile(m_sound->text());
    if (path.isEmpty())
        return;
    ReadControls();
    // Keeps the limit the field sets on typing; a longer path is cut to its first 255 characters.
    m_sound->setText(path.left(kMaxPath));
    ShowControls();
    Q_EMIT Changed();
}

// Only the deadline period can hold the sheet open, since ReadControls settles the other typed
// values. " 7 " and "-10" pass; an empty text, "7.5" and "101" are refused. The focus argument is
// set only on refusal.
QString CPlanOptionsPage::Refusal(QWidget *&focus) const
{
    bool ok = false;
    const int days = m_deadlinePeriod->Text().trimmed().toInt(&ok);
    if (ok && days >= kMinDeadlinePeriod && days <= kMaxDeadlinePeriod)
        return QString();
    focus = m_deadlinePeriod;
    return tr("Please enter an integer between %1 and %2.").arg(kMinDeadlinePeriod).arg(kMaxDeadlinePeriod);
}

void CPlanOptionsPage::Apply()
{
    // Picks up text whose editing has not been finished yet, so the members written below match
    // the fields.
    ReadControls();
    ShowControls();
    OptionsSettings::SetPlanSound(m_sound->text());
    // No check of the conversion here: text that is not a number would be written as 0, which is
    // why Refusal has to run before this.
    OptionsSettings::SetDeadlinePeriod(m_deadlinePeriod->Text().trimmed().toInt());
    OptionsSettings::SetProlongPrevious(m_prolongPrevious->isChecked() ? 1 : 0);
    OptionsSettings::SetAllowSimultaneous(m_allowSimultaneous->isChecked() ? 1 : 0);
    OptionsSettings::SetRegularHours(m_regularHoursValue);
    // Stored as formatted text, which Load reads back with ParseTypedTime.
    OptionsSettings::SetDayBegin(FormatTimeText(DateValue(m_dayBeginValue)));
}
