#pragma once

#include <QDialog>
#include <QString>

class QDateEdit;
class QLineEdit;

// Shared shapes of the item dialogs' fields.

// A date picker with a calendar pop-up, in the long or short date form the user chose and with
// weeks starting on the configured first day.
void ConfigureDatePicker(QDateEdit *edit);
// Date values of the plan (days since 1899-12-30) in and out of a date picker.
void SetPickerDate(QDateEdit *edit, double date);
double PickerDate(const QDateEdit *edit);

// A time-of-day field: five characters in 24-hour display, eight otherwise, read back with the
// typed-time parser.
void ConfigureTimeEdit(QLineEdit *edit);
void SetEditTime(QLineEdit *edit, double time);
QString FormatTimeOf(double time);
double EditTime(const QLineEdit *edit);

// A dialog that the user may make larger: size grip, no smaller than it opens, its last size kept
// in its own profile section (size only; the position is the window system's).
class CResizableDialog : public QDialog
{
    Q_OBJECT

public:
    CResizableDialog(const QString &profileSection, QWidget *parent = nullptr);
    const QString &ProfileSection() const { return m_section; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_section;
    bool m_sized = false;
};
