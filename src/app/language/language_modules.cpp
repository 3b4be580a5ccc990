#include "app/language/language_modules.h"

#include "foundation/file_paths.h"
#include "foundation/options_settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

const QList<LanguageInfo> kLanguages = {
    {LanguageModules::English, "English"}, {LanguageModules::Russian, "Russian"}, {LanguageModules::Chinese, "Chinese"},
    {LanguageModules::Spanish, "Spanish"}, {LanguageModules::German, "German"},
};

QString g_loadedModule;

// Only the primary part of an identifier picks the module ("German" for every German locale).
int Primary(int language)
{
    return language & 0x3FF;
}

QLocale::Language ModuleLocaleLanguage(int language)
{
    switch (Primary(language)) {
    case LanguageModules::Russian:
        return QLocale::Russian;
    case LanguageModules::Chinese:
        return QLocale::Chinese;
    case LanguageModules::Spanish:
        return QLocale::Spanish;
    case LanguageModules::German:
        return QLocale::German;
    default:
        return QLocale::AnyLanguage;
    }
}

} // namespace

namespace LanguageModules {

const QList<LanguageInfo> &Table()
{
    return kLanguages;
}

QString LanguageName(int language)
{
    for (const LanguageInfo &info : kLanguages) {
        if (info.number == Primary(language))
            return QString::fromLatin1(info.name);
    }
    return QString();
}

int SystemLanguage()
{
    // The default locale is the system's unless the program (or a test) set another. Its first
    // user-interface language counts, so the desktop's message language (LANGUAGE, LC_MESSAGES)
    // picks the module even where numbers and dates follow another country.
    const QStringList uiLanguages = QLocale().uiLanguages();
    const QLocale ui = uiLanguages.isEmpty() ? QLocale() : QLocale(uiLanguages.first());
    switch (ui.language()) {
    case QLocale::English:
        return English;
    case QLocale::Russian:
        return Russian;
    case QLocale::Chinese:
        return Chinese;
    case QLocale::Spanish:
        return Spanish;
    case QLocale::German:
        return German;
    default:
        return 0;
    }
}

int CurrentLanguage()
{
    const int setting = OptionsSettings::GetUiLanguage();
    if ((setting & 0xFFFF) != 0)
        return setting & 0xFFFF;
    return SystemLanguage();
}

QString ModuleName(int language)
{
    if (Primary(language) == English)
        return QString();
    const QString name = LanguageName(language);
    return name.isEmpty() ? QString() : name + QStringLiteral(".qm");
}

QString ModuleFolder()
{
    return DataFolderFile(QStringLiteral("translations"));
}

bool IsAvailable(int language)
{
    if (Primary(language) == English)
        return true;
    const QString module = ModuleName(language);
    return !module.isEmpty() && PathExists(CombinePath(ModuleFolder(), module));
}

QString LocalizedFolder(const QString &folder)
{
    const int language = CurrentLanguage();
    if (Primary(language) == English || !IsAvailable(language))
        return folder;
    const QString localized = CombinePath(folder, LanguageName(language));
    return QFileInfo(localized).isDir() ? localized : folder;
}

QList<int> AvailableLanguages()
{
    QList<int> languages;
    for (const LanguageInfo &info : kLanguages) {
        if (IsAvailable(info.number))
            languages.append(info.number);
    }
    return languages;
}

bool LoadAtStart(QCoreApplication *app)
{
    const int language = CurrentLanguage();
    const QString module = ModuleName(language);
    if (!app || module.isEmpty())
        return false;
    const QString path = CombinePath(ModuleFolder(), module);
    auto *translator = new QTranslator(app);
    if (!translator->load(path)) {
        delete translator;
        return false;
    }
    app->installTranslator(translator);
    g_loadedModule = path;

    // Date pickers and the toolkit's own texts follow the program's language even where the
    // desktop speaks another one; the desktop's country is kept when it speaks this language.
    const QLocale::Language wanted = ModuleLocaleLanguage(language);
    if (wanted != QLocale::AnyLanguage && QLocale().language() != wanted)
        QLocale::setDefault(QLocale(wanted));

    // The standard buttons and dialogs of the toolkit follow the same language when the system
    // has their translations.
    static const char *const kQtCodes[] = {"", "", "", "", "zh_CN", "", "", "de", "", "", "es"};
    QString code;
    if (Primary(language) == Russian)
        code = QStringLiteral("ru");
    else if (Primary(language) < int(std::size(kQtCodes)))
        code = QString::fromLatin1(kQtCodes[Primary(language)]);
    if (!code.isEmpty()) {
        auto *qtTranslator = new QTranslator(app);
        if (qtTranslator->load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            app->installTranslator(qtTranslator);
        else
            delete qtTranslator;
    }
    return true;
}

QString LoadedModule()
{
    return g_loadedModule;
}

} // namespace LanguageModules
