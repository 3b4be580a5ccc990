/*
 * Builds a page of three radio-button groups and carries their choices between the buttons and
 * OptionsSettings. Load checks one button in each group from the stored numbers, and Apply turns
 * the checked buttons back into numbers. A click in between only emits Changed; nothing is stored
 * until Apply runs.
 */
#include "app/options/format_options_page.h"

#include "foundation/options_settings.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QGroupBox *Group(QWidget *parent, const QString &title, const QList<QRadioButton *> &buttons)
{
    auto *group = new QGroupBox(title, parent);
    auto *layout = new QVBoxLayout(group);
    for (QRadioButton *button : buttons) {
        // Radio buttons with the same parent exclude each other, so a group box of their own keeps
        // the three choices independent. The box also takes ownership of buttons that Radio made
        // without a parent.
        button->setParent(group);
        layout->addWidget(button);
    }
    return group;
}

QRadioButton *Radio(const QString &text, const char *name)
{
    auto *button = new QRadioButton(text);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

CFormatsPage::CFormatsPage(QWidget *parent) : COptionsPageBase(parent)
{
    setObjectName(QStringLiteral("formatPage"));
    m_weekSystem = Radio(tr("System default"), "weekSystem");
    m_weekSunday = Radio(tr("Sunday"), "weekSunday");
    m_weekMonday = Radio(tr("Monday"), "weekMonday");
    m_dateLong = Radio(tr("Long format"), "dateLong");
    m_dateShort = Radio(tr("Short format"), "dateShort");
    m_timeSystem = Radio(tr("System default"), "timeSystem");
    m_time12 = Radio(tr("AM / PM 12-hour format"), "time12");
    m_time24 = Radio(tr("24 hour format"), "time24");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Group(this, tr("The first day in a week"), {m_weekSystem, m_weekSunday, m_weekMonday}));
    layout->addWidget(Group(this, tr("Date"), {m_dateLong, m_dateShort}));
    layout->addWidget(Group(this, tr("Time"), {m_timeSystem, m_time12, m_time24}));
    layout->addStretch();
    // clicked is not emitted by setChecked, so filling the page in Load does not count as a
    // change.
    for (QRadioButton *button :
         {m_weekSystem, m_weekSunday, m_weekMonday, m_dateLong, m_dateShort, m_timeSystem, m_time12, m_time24})
        connect(button, &QRadioButton::clicked, this, &COptionsPageBase::Changed);
}

void CFormatsPage::Load()
{
    // Any number above 1 shows Monday: a stored 5 checks m_weekMonday, and Apply then writes it
    // back as 2.
    const int week = OptionsSettings::GetStartOfWeek();
    (week <= 0 ? m_weekSystem : week == 1 ? m_weekSunday : m_weekMonday)->setChecked(true);
    (OptionsSettings::GetIsLongDateFormat() != 0 ? m_dateLong : m_dateShort)->setChecked(true);
    // "TimeFormat" 1 is the 24-hour form, 2 (and anything above 1) the AM/PM form.
    const int time = OptionsSettings::GetTimeFormat();
    (time <= 0 ? m_timeSystem : time == 1 ? m_time24 : m_time12)->setChecked(true);
}

void CFormatsPage::Apply()
{
    OptionsSettings::SetIsLongDateFormat(m_dateLong->isChecked() ? 1 : 0);
    // When neither form is checked this stores 0, which Load shows as the system default.
    OptionsSettings::SetTimeFormat(m_time24->isChecked() ? 1 : m_time12->isChecked() ? 2 : 0);
    OptionsSettings::SetStartOfWeek(m_weekSunday->isChecked() ? 1 : m_weekMonday->isChecked() ? 2 : 0);
}
