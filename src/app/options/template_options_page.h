#pragma once

#include "app/options/options_page.h"

#include <functional>

class QComboBox;
class QLabel;

// "Templates": the programs that edit report templates and conversion scripts.
class CTemplateOptionsPage : public COptionsPageBase
{
    Q_OBJECT

public:
    static constexpr int kMaxPath = 255;

    explicit CTemplateOptionsPage(QWidget *parent = nullptr);

    void Apply() override;

    // The desktop's own editors offered beside what is stored: $VISUAL, $EDITOR and the default
    // handler, without repeats.
    static QStringList DesktopEditors();

    // The program chooser; a test replaces it. Returns empty when cancelled.
    void SetFileChooser(std::function<QString(const QString &current)> choose) { m_chooseFile = std::move(choose); }
    void Browse(QComboBox *field);

protected:
    void Load() override;

private:
    QComboBox *NewField(const char *name);
    void Fill(QComboBox *field, const QString &stored);
    void UpdateNote();

    QComboBox *m_reportEditor = nullptr;
    QComboBox *m_scriptEditor = nullptr;
    QLabel *m_note = nullptr;
    std::function<QString(const QString &)> m_chooseFile;
};
