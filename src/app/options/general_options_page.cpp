/*
 * Builds the page for the language, startup, tray and auto-save settings and carries their values
 * between the widgets and OptionsSettings. The auto-save minutes exist twice: as text in the field
 * and as m_minutesValue, the number last taken from the settings, a step or a finished valid edit.
 * ShowAutoSave writes that number over the text, so typed text has to be taken in first to
 * survive. Refusal judges the same text that Apply converts, so it must be asked before Apply.
 */
#include "app/options/general_options_page.h"

#include "app/language/language_modules.h"
#include "app/options/number_field.h"
#include "foundation/options_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

COptionsPage::COptionsPage(QWidget *parent) : COptionsPageBase(parent)
{
    setObjectName(QStringLiteral("generalPage"));
    m_language = new QComboBox(this);
    m_language->setObjectName(QStringLiteral("language"));
    auto *languageLabel = new QLabel(tr("Language:"), this);
    languageLabel->setBuddy(m_language);

    auto *defaults = new QGroupBox(tr("Default"), this);
    m_openRecent = new QCheckBox(tr("Reload recent plan at startup"), defaults);
    m_openRecent->setObjectName(QStringLiteral("openRecent"));
    m_promptCompleting = new QCheckBox(tr("Prompt for completing category"), defaults);
    m_promptCompleting->setObjectName(QStringLiteral("promptCompleting"));
    m_minimizeToTray = new QCheckBox(tr("Minimize to tray icon"), defaults);
    m_minimizeToTray->setObjectName(QStringLiteral("minimizeToTray"));
    auto *defaultsLayout = new QVBoxLayout(defaults);
    defaultsLayout->addWidget(m_openRecent);
    defaultsLayout->addWidget(m_promptCompleting);
    defaultsLayout->addWidget(m_minimizeToTray);

    auto *saving = new QGroupBox(tr("Auto-save"), this);
    m_autoSave = new QCheckBox(tr("Auto-save every"), saving);
    m_autoSave->setObjectName(QStringLiteral("autoSave"));
    m_minutes = new CNumberField(saving);
    m_minutes->setObjectName(QStringLiteral("minutes"));
    m_minutes->SetMaxLength(3);
    m_minutes->setFixedWidth(70);
    m_minutesLabel = new QLabel(tr("minutes"), saving);
    m_saveOnFocusLost = new QCheckBox(tr("Save every time the focus lost"), saving);
    m_saveOnFocusLost->setObjectName(QStringLiteral("saveOnFocusLost"));
    auto *row = new QHBoxLayout;
    row->addWidget(m_autoSave);
    row->addWidget(m_minutes);
    row->addWidget(m_minutesLabel);
    row->addStretch();
    auto *savingLayout = new QVBoxLayout(saving);
    savingLayout->addLayout(row);
    savingLayout->addWidget(m_saveOnFocusLost);

    auto *languageRow = new QHBoxLayout;
    languageRow->addWidget(languageLabel);
    languageRow->addWidget(m_language, 1);
    // The texts of the open windows are made once; saying so spares the user a search for a
    // setting that seems not to work.
    auto *languageNote = new QLabel(tr("A new language takes effect the next time Zentora starts."), this);
    languageNote->setObjectName(QStringLiteral("languageNote"));
    languageNote->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(languageRow);
    layout->addWidget(languageNote);
    layout->addWidget(defaults);
    layout->addWidget(saving);
    layout->addStretch();

    m_minutes->SetStepper([this](int steps) {
        bool ok = false;
        const int typed = TypedMinutes(&ok);
        // A step starts from the typed number if it can be read, even before the edit is finished,
        // and otherwise from the last kept number. The clamp limits the sum, so a step of -1 at
        // kMinMinutes stays at kMinMinutes.
        m_minutesValue = std::clamp((ok ? typed : m_minutesValue) + steps, kMinMinutes, kMaxMinutes);
        ShowAutoSave();
        Q_EMIT Changed();
    });
    for (QCheckBox *box : {m_openRecent, m_promptCompleting, m_minimizeToTray, m_autoSave, m_saveOnFocusLost})
        connect(box, &QCheckBox::clicked, this, &COptionsPageBase::Changed);
    // toggled also follows a setChecked call, so the field is enabled or disabled with the box
    // however its state changes.
    connect(m_autoSave, &QCheckBox::toggled, this, [this] { ShowAutoSave(); });
    connect(m_language, &QComboBox::currentIndexChanged, this, &COptionsPageBase::Changed);
    connect(m_minutes->Edit(), &QLineEdit::textEdited, this, &COptionsPageBase::Changed);
    connect(m_minutes, &QAbstractSpinBox::editingFinished, this, &COptionsPage::NormaliseMinutes);
}

void COptionsPage::Load()
{
    // Clearing, filling and selecting would each emit currentIndexChanged, which is connected to
    // Changed; the blocker keeps loading from looking like a user's edit until Load returns.
    const QSignalBlocker blockLanguage(m_language);
    m_language->clear();
    // The item data is what Apply stores; with 0, CurrentLanguage falls back to the system's
    // language.
    m_language->addItem(tr("Automatic"), 0);
    QList<int> languages = LanguageModules::AvailableLanguages();
    // Sorting is by language number, not by name: Chinese 4, German 7, English 9, Spanish 10,
    // Russian 25, as far as each is available.
    std::sort(languages.begin(), languages.end());
    for (int language : std::as_const(languages))
        m_language->addItem(LanguageModules::LanguageName(language), language);
    // No item is selected for a stored language that cannot be chosen here.
    m_language->setCurrentIndex(m_language->findData(OptionsSettings::GetUiLanguage()));

    m_openRecent->setChecked(OptionsSettings::GetOpenRecentOnStartup() != 0);
    m_promptCompleting->setChecked(OptionsSettings::GetPromptForCompletingCategory() != 0);
    m_minimizeToTray->setChecked(OptionsSettings::GetMinimizeToTrayIcon() != 0);
    m_saveOnFocusLost->setChecked(OptionsSettings::GetSaveOnFocusLost() != 0);
    const int autoSave = OptionsSettings::GetAutoSave();
    // Without the blocker, setChecked could run ShowAutoSave through toggled while m_minutesValue
    // still holds the earlier number. The explicit call at the end shows the new one.
    const QSignalBlocker blockBox(m_autoSave);
    m_autoSave->setChecked(autoSave > 0);
    // A stored 0 means auto-save is off and holds no interval, so the field offers kDefaultMinutes
    // for when the box is ticked.
    m_minutesValue = autoSave > 0 ? autoSave : kDefaultMinutes;
    ShowAutoSave();
}

int COptionsPage::TypedMinutes(bool *ok) const
{
    // Blanks around the number are ignored and "007" reads as 7; empty or non-numeric text gives 0
    // with ok set to false.
    return m_minutes->Text().trimmed().toInt(ok);
}

void COptionsPage::ShowAutoSave()
{
    m_minutes->SetText(QString::number(m_minutesValue));
    const bool on = m_autoSave->isChecked();
    m_minutes->setEnabled(on);
    m_minutesLabel->setEnabled(on);
}

void COptionsPage::NormaliseMinutes()
{
    // An accepted number is shown in its plain form; anything else stays for Apply to refuse.
    bool ok = false;
    const int typed = TypedMinutes(&ok);
    if (ok && typed >= kMinMinutes && typed <= kMaxMinutes) {
        m_minutesValue = typed;
        ShowAutoSave();
    }
}

QString COptionsPage::Refusal(QWidget *&focus) const
{
    // With the box off Apply stores 0 whatever the field holds, so leftover text there must not
    // hold up the page.
    if (!m_autoSave->isChecked())
        return QString();
    bool ok = false;
    const int typed = TypedMinutes(&ok);
    if (ok && typed >= kMinMinutes && typed <= kMaxMinutes)
        return QString();
    // focus is set only together with a refusal text; when the page is accepted the caller's
    // pointer stays as it was.
    focus = m_minutes;
    return tr("Please enter an integer between %1 and %2.").arg(kMinMinutes).arg(kMaxMinutes);
}

void COptionsPage::Apply()
{
    OptionsSettings::SetOpenRecentOnStartup(m_openRecent->isChecked() ? 1 : 0);
    OptionsSettings::SetPromptForCompletingCategory(m_promptCompleting->isChecked() ? 1 : 0);
    // The index is -1 when Load found no item for the stored language. Skipping the write then
    // keeps that setting instead of replacing it with 0.
    if (m_language->currentIndex() >= 0)
        OptionsSettings::SetUiLanguage(m_language->currentData().toInt());
    OptionsSettings::SetMinimizeToTrayIcon(m_minimizeToTray->isChecked() ? 1 : 0);
    OptionsSettings::SetSaveOnFocusLost(m_saveOnFocusLost->isChecked() ? 1 : 0);
    // The range is not checked again here: the text must already have passed Refusal. The 0 for an
    // unticked box is what Load reads back as off.
    OptionsSettings::SetAutoSave(m_autoSave->isChecked() ? TypedMinutes(nullptr) : 0);
}
