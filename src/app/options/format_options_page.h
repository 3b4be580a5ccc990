#pragma once

#include "app/options/options_page.h"

class QRadioButton;

// "Format": the first day of the week and the date and time forms.
class CFormatsPage : public COptionsPageBase
{
    Q_OBJECT

public:
    explicit CFormatsPage(QWidget *parent = nullptr);

    void Apply() override;

protected:
    void Load() override;

private:
    QRadioButton *m_weekSystem = nullptr;
    QRadioButton *m_weekSunday = nullptr;
    QRadioButton *m_weekMonday = nullptr;
    QRadioButton *m_dateLong = nullptr;
    QRadioButton *m_dateShort = nullptr;
    QRadioButton *m_timeSystem = nullptr;
    QRadioButton *m_time12 = nullptr;
    QRadioButton *m_time24 = nullptr;
};
