#pragma once

// The readable forms of zentora-cli's values beside their numbers: the names of enumerated options
// (the task list's filters, priority, status), dates relative to the run's clock, "now" as a time,
// and what each common option means for `help COMMAND`.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace CliValues {

// The names of an enumerated option in the order of their numbers; null for other options.
const QStringList *EnumNames(const QString &option);
// The number a name or a number stands for; nullopt when the text is neither.
std::optional<int> ParseEnum(const QString &option, const QString &text);
// "0 high, 1 normal, 2 low" for help texts; empty for options without names.
QString EnumHelp(const QString &option);

// today, tomorrow, yesterday, a weekday name (the next such day after today), +N / -N days,
// relative to Clock::today(); nullopt for any other text (the caller tries YYYY-MM-DD).
std::optional<double> ParseRelativeDate(const QString &text);

// What an option of this name means where a command does not say it itself.
QString CommonMeaning(const QString &option);

// What a value of an option left out is, for the manual page; empty where there is nothing to say.
QString DefaultText(const QString &command, const QString &option);

// The forms values take ("D", "HH:MM", "H") and what each stands for, for the help texts.
struct ValueForm
{
    QString form;
    QString meaning;
};
const QList<ValueForm> &ValueForms();

} // namespace CliValues
