#pragma once

#include <QList>
#include <QString>

class QCoreApplication;

// One user-interface language the program knows: its number (the primary language identifier of
// the window system) and its name, which is also the base name of its translation module.
struct LanguageInfo
{
    int number;
    const char *name;
};

// The user-interface language modules. English is built in; every other language of the table is
// a Qt translation file "<Name>.qm" in the "translations" folder of the program's data, loaded
// once at start when the chosen language has one. A missing or unreadable module leaves English in
// place silently.
namespace LanguageModules {

constexpr int English = 0x09;
constexpr int Russian = 0x19;
constexpr int Chinese = 0x04;
constexpr int Spanish = 0x0A;
constexpr int German = 0x07;

const QList<LanguageInfo> &Table();
// The table's name of a language, or empty when the language is not in the table.
QString LanguageName(int language);

// The primary language of the user's default locale, as the table numbers it (0 when it is none of
// the table's languages).
int SystemLanguage();
// "UiLanguage" when its low 16 bits are not 0, otherwise the system's language.
int CurrentLanguage();

// "<Name>.qm", or empty for English and for languages outside the table.
QString ModuleName(int language);
// The folder the modules are looked for in: "translations" in the program's data folder.
QString ModuleFolder();
// English always; another language when its module exists in the module folder.
bool IsAvailable(int language);
// The folder's subfolder named after the current language ("help/German") when that language is
// not English, its module is available and the subfolder exists; otherwise the folder itself.
QString LocalizedFolder(const QString &folder);
// The languages of the table that can be chosen now, English first.
QList<int> AvailableLanguages();

// Loads the module of the current language into the application; true when one was installed.
// Called once at start, before any window exists, so every text comes from it.
bool LoadAtStart(QCoreApplication *app);
// The module in use (its full path), or empty while the built-in English texts are in use.
QString LoadedModule();

} // namespace LanguageModules
