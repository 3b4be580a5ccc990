#pragma once

#include "app/options/options_page.h"

class CNumberField;
class QCheckBox;
class QComboBox;
class QLabel;

// "General": the language, what happens at start and when minimised, and saving.
class COptionsPage : public COptionsPageBase
{
    Q_OBJECT

public:
    // The minutes shown while auto-save is off, and the field's limits.
    static constexpr int kDefaultMinutes = 10;
    static constexpr int kMinMinutes = 1;
    static constexpr int kMaxMinutes = 100;

    explicit COptionsPage(QWidget *parent = nullptr);

    QString Refusal(QWidget *&focus) const override;
    void Apply() override;

protected:
    void Load() override;

private:
    void ShowAutoSave();
    void NormaliseMinutes();
    int TypedMinutes(bool *ok) const;

    QComboBox *m_language = nullptr;
    QCheckBox *m_openRecent = nullptr;
    QCheckBox *m_promptCompleting = nullptr;
    QCheckBox *m_minimizeToTray = nullptr;
    QCheckBox *m_autoSave = nullptr;
    CNumberField *m_minutes = nullptr;
    QLabel *m_minutesLabel = nullptr;
    QCheckBox *m_saveOnFocusLost = nullptr;
    int m_minutesValue = kDefaultMinutes;
};
