#pragma once

#include "app/options/options_page.h"

class CNumberField;
class QCheckBox;
class QLineEdit;

// "Plan": the workday, deadlines, regular hours, the plan-start sound and the schedule rules.
class CPlanOptionsPage : public COptionsPageBase
{
    Q_OBJECT

public:
    static constexpr int kMinDeadlinePeriod = -10;
    static constexpr int kMaxDeadlinePeriod = 100;
    static constexpr double kMinRegularHours = 0.1;
    static constexpr double kMaxRegularHours = 24.0;
    static constexpr int kMaxPath = 255;

    explicit CPlanOptionsPage(QWidget *parent = nullptr);

    QString Refusal(QWidget *&focus) const override;
    void Apply() override;

    // The sound file chooser; a test replaces it. Returns empty when cancelled.
    void SetFileChooser(std::function<QString(const QString &current)> choose) { m_chooseFile = std::move(choose); }
    void Browse();

protected:
    void Load() override;

private:
    // Reads what the controls hold into the values, keeping a value whose text is not accepted.
    void ReadControls();
    void ShowControls();

    QLineEdit *m_dayBegin = nullptr;
    CNumberField *m_deadlinePeriod = nullptr;
    CNumberField *m_regularHours = nullptr;
    QLineEdit *m_sound = nullptr;
    QCheckBox *m_allowSimultaneous = nullptr;
    QCheckBox *m_prolongPrevious = nullptr;
    std::function<QString(const QString &)> m_chooseFile;

    double m_dayBeginValue = 0.0;
    double m_regularHoursValue = 8.0;
};
