/*
 * Moves dates and times between the numbers the plan uses and the fields that show them, and keeps
 * the size of resizable dialogs. A dialog configures a field once, then writes and reads it with
 * the matching pair of functions. CResizableDialog restores its size at the first show and saves
 * it in done(), which accepting and rejecting both reach.
 */
#include "views/dialogs/dialog_fields.h"

#include "foundation/date_value.h"
#include "foundation/display_forms.h"
#include "foundation/options_settings.h"
#include "foundation/profile_settings.h"
#include "foundation/week_conventions.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>

void ConfigureDatePicker(QDateEdit *edit)
{
    // The pop-up has to be on first, because calendarWidget() returns null without it and the
    // first weekday would not be set.
    edit->setCalendarPopup(true);
    const bool longForm = OptionsSettings::GetIsLongDateFormat() == 1;
    edit->setDisplayFormat(QLocale().dateFormat(longForm ? QLocale::LongFormat : QLocale::ShortFormat));
    if (QCalendarWidget *calendar = edit->calendarWidget())
        calendar->setFirstDayOfWeek(FirstDayOfWeek());
}

void SetPickerDate(QDateEdit *edit, double date)
{
    edit->setDate(DateValue(date).toQDate());
}

double PickerDate(const QDateEdit *edit)
{
    return DateValue::fromQDate(edit->date()).value();
}

void ConfigureTimeEdit(QLineEdit *edit)
{
    const int width = DisplayTimeFieldWidth();
    edit->setMaxLength(width);
    const QFontMetrics metrics(edit->font());
    // Wide enough for the longest time and no wider: the field should look like what it holds.
    edit->setFixedWidth(metrics.horizontalAdvance(QString(width + 2, QLatin1Char('0'))) + 8);
}

QString FormatTimeOf(double time)
{
    return FormatDisplayTime(DateValue(TimePart(time)));
}

void SetEditTime(QLineEdit *edit, double time)
{
    edit->setText(FormatTimeOf(time));
}

double EditTime(const QLineEdit *edit)
{
    return ParseTypedTime(edit->text());
}

CResizableDialog::CResizableDialog(const QString &profileSection, QWidget *parent)
    : QDialog(parent), m_section(profileSection)
{
    setSizeGripEnabled(true);
}

void CResizableDialog::showEvent(QShowEvent *event)
{
    // Later shows skip this block, so they keep the size the user has given the dialog.
    if (!m_sized) {
        m_sized = true;
        adjustSize();
        setMinimumSize(size());
        // Each side is raised to the minimum separately: a saved 300 x 500 with a minimum of 400 x
        // 260 opens at 400 x 500.
        const QRect saved = ProfileSettings::RestoreDialogRect(m_section, geometry());
        if (saved.isValid())
            resize(saved.size().expandedTo(minimumSize()));
    }
    QDialog::showEvent(event);
}

void CResizableDialog::done(int result)
{
    if (m_sized)
        ProfileSettings::SaveDialogRect(m_section, geometry());
    QDialog::done(result);
}
