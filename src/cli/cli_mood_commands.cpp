// Moods and document properties.

#include "cli/cli_command.h"

#include "foundation/date_value.h"
#include "model/plan_rules.h"
#include "model/xml_values.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

// Gives the same form that ParseColourArg accepts, so a colour printed by one command can be
// passed to another.
QString ColourText(const Mood &mood)
{
    return XmlValues::ColourText(mood.rgb());
}

quint32 ParseColourArg(const QString &text)
{
    // Tested before ParseColour, so bad input ends as a usage error that quotes it: "ff8000"
    // passes, while "#ff8000" and the short "f80" do not.
    static const QRegularExpression form(QStringLiteral("^[0-9A-Fa-f]{6}$"));
    if (!form.match(text).hasMatch())
        throw CliUsageError(
            QStringLiteral("--color: \"%1\" is not a colour; give six hexadecimal digits rrggbb").arg(text));
    // A mood holds its colour in its own form, which rgb() converts back for ColourText. The
    // parsed number has to go through FromRgb before it reaches a Mood.
    return Mood::FromRgb(XmlValues::ParseColour(text));
}

// Registered as changing the plan although it lists, because filling in the default moods is a
// change that has to be saved.
const CliRegistrar registerMoods{CliCommand{
    .name = QStringLiteral("moods"),
    .synopsis = QStringLiteral("moods PLAN"),
    .summary = QStringLiteral("List the moods to choose from; a plan without any gets the default list."),
    .plan = CliCommand::ChangesPlan,
    .run = [](CliContext &cx) {
        DataManager &plan = cx.plan();
        QList<Mood> moods;
        // False means that the list was already there; the plan is then marked unchanged and is
        // not saved just for having been listed.
        if (!PlanRules(plan).GetMoods(moods))
            cx.setUnchanged();
        QJsonArray json;
        QList<QStringList> rows;
        for (const Mood &m : moods) {
            json.append(QJsonObject{{QStringLiteral("id"), m.id()},
                                    {QStringLiteral("name"), m.name()},
                                    {QStringLiteral("color"), ColourText(m)}});
            rows.append({QString::number(m.id()), m.name(), ColourText(m)});
        }
        cx.output(json,
                  CliFormat::Table({QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Colour")}, rows));
    }}};

const CliRegistrar registerAddMood{CliCommand{
    .name = QStringLiteral("add-mood"),
    .synopsis = QStringLiteral("add-mood PLAN --name TEXT --color rrggbb"),
    .summary = QStringLiteral("Add a mood to the list."),
    .plan = CliCommand::ChangesPlan,
    .options = {CliOption{QStringLiteral("--name"), true, QStringLiteral("TEXT")},
                CliOption{QStringLiteral("--color"), true, QStringLiteral("rrggbb")}},
    .run = [](CliContext &cx) {
        // A name given as empty text is refused like a missing one. All checks, the colour's
        // included, come before the plan is touched.
        if (!cx.has(QStringLiteral("--name")) || cx.value(QStringLiteral("--name")).isEmpty())
            throw CliUsageError(QStringLiteral("add-mood: --name is required"));
        if (!cx.has(QStringLiteral("--color")))
            throw CliUsageError(QStringLiteral("add-mood: --color is required"));
        const quint32 colour = ParseColourArg(cx.value(QStringLiteral("--color")));
        const Mood mood(cx.value(QStringLiteral("--name")), colour);
        cx.plan().AddMood(mood);
        // The caller supplies no ID, so this output is where it learns the number that record-mood
        // expects.
        cx.output(QJsonObject{{QStringLiteral("id"), mood.id()}}, QStringLiteral("Added mood %1").arg(mood.id()));
    }}};

const CliRegistrar registerRecordMood{
    CliCommand{.name = QStringLiteral("record-mood"),
               .synopsis = QStringLiteral("record-mood PLAN MOODID"),
               .summary = QStringLiteral("Record a mood for today at the current time."),
               .plan = CliCommand::ChangesPlan,
               .positionals = 1,
               .run = [](CliContext &cx) {
                   DataManager &plan = cx.plan();
                   const int moodId = cx.positionalInt(0, "mood ID");
                   // Moods are chosen from the list, which the program fills with the defaults before
                   // showing it; a record of a mood that does not exist would point nowhere.
                   plan.EnsureDefaultMoods();
                   Mood mood;
                   // Looked up before anything is recorded; the name is also needed for the
                   // message.
                   plan.GetMood(moodId, mood);
                   plan.RecordMood(Today().value(), moodId);
                   // Reads the counter for mood states right after RecordMood, so it gives the new
                   // record's ID. Nothing that creates another mood state may come between the two
                   // calls.
                   const int stateId = XmlDataElements::Counter(IdKind::MoodState);
                   cx.output(QJsonObject{{QStringLiteral("id"), stateId}},
                             QStringLiteral("Recorded mood %1 (%2) at %3")
                                 .arg(moodId)
                                 .arg(mood.name(), CliFormat::Time(TimePart(Now().value()))));
               }}};

// Pairs each option with the field name that the properties command tests. The last branch there
// has no test and sets the address, so a new pair needs a branch of its own before it, or its
// value would overwrite the address. The option also has to be declared in the command's option
// list.
const QList<QPair<QString, QString>> kPropertyOptions = {
    {QStringLiteral("--author"), QStringLiteral("author")},   {QStringLiteral("--manager"), QStringLiteral("manager")},
    {QStringLiteral("--company"), QStringLiteral("company")}, {QStringLiteral("--title"), QStringLiteral("title")},
    {QStringLiteral("--address"), QStringLiteral("address")},
};

// One command both shows and sets. It counts as changing the plan because it may, and withdraws
// that when no option was given.
const CliRegistrar registerProperties{CliCommand{
    .name = QStringLiteral("properties"),
    .synopsis = QStringLiteral("properties PLAN [--author T] [--manager T] [--company T] [--title T] [--address T]"),
    .summary = QStringLiteral("Print the plan's document properties; with options, set those first."),
    .plan = CliCommand::ChangesPlan,
    .options = {CliOption{QStringLiteral("--author"), true, QStringLiteral("T")},
                CliOption{QStringLiteral("--manager"), true, QStringLiteral("T")},
                CliOption{QStringLiteral("--company"), true, QStringLiteral("T")},
                CliOption{QStringLiteral("--title"), true, QStringLiteral("T")},
                CliOption{QStringLiteral("--address"), true, QStringLiteral("T")}},
    .run = [](CliContext &cx) {
        DataManager &plan = cx.plan();
        DocumentProperties p;
        // Read first, because SetProperties takes the whole set: fields without an option must
        // keep their present values.
        plan.GetProperties(p);
        bool set = false;
        for (const auto &[option, field] : kPropertyOptions) {
            if (!cx.has(option))
                continue;
            // Presence is what counts, not the text, so an option given with an empty value clears
            // its property.
            set = true;
            const QString v = cx.value(option);
            if (field == QLatin1String("author"))
                p.setAuthor(v);
            else if (field == QLatin1String("manager"))
                p.setManager(v);
            else if (field == QLatin1String("company"))
                p.setCompany(v);
            else if (field == QLatin1String("title"))
                p.setTitle(v);
            else
                p.setAddress(v);
        }
        if (set) {
            // Read back after setting, so what is printed comes from the plan and not from the
            // command line.
            plan.SetProperties(p);
            plan.GetProperties(p);
        } else {
            cx.setUnchanged();
        }
        const QJsonObject json{{QStringLiteral("author"), p.author()},
                               {QStringLiteral("manager"), p.manager()},
                               {QStringLiteral("company"), p.company()},
                               {QStringLiteral("title"), p.title()},
                               {QStringLiteral("address"), p.address()}};
        // All five values go into one arg call, so a "%2" typed into a title is printed and not
        // filled in. The address may hold CRLF line ends; they become plain newlines in the text,
        // while the JSON keeps them as stored.
        const QString text = QStringLiteral("Author: %1\nManager: %2\nCompany: %3\nTitle: %4\nAddress: %5\n")
                                 .arg(p.author(), p.manager(), p.company(), p.title(),
                                      QString(p.address()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        cx.output(json, text);
    }}};

const CliRegistrar registerMoodRecords{CliCommand{
    .name = QStringLiteral("mood-records"),
    .synopsis = QStringLiteral("mood-records PLAN [--from D] [--to D]"),
    .summary = QStringLiteral("List the moods recorded on the days of a range (every day by default), in the order "
                              "they were recorded."),
    .plan = CliCommand::ReadsPlan,
    .options = {CliOption{QStringLiteral("--from"), true, QStringLiteral("D"), QStringLiteral("the first day")},
                CliOption{QStringLiteral("--to"), true, QStringLiteral("D"), QStringLiteral("the last day")}},
    .run = [](CliContext &cx) {
        DataManager &plan = cx.plan();
        // A bound counts as given only when it is above 0.0. The order is checked when both are
        // given, so --to alone passes, and so does the same day for both, which asks for a single
        // day.
        const double from = cx.dateValue(QStringLiteral("--from"));
        const double to = cx.dateValue(QStringLiteral("--to"));
        if (from > 0.0 && to > 0.0 && to < from)
            throw CliUsageError(QStringLiteral("mood-records: --to is before --from"));
        // Names are gathered once, so each record needs only a hash lookup. The list is read from
        // the plan directly and not through PlanRules, which may fill in default moods; this
        // command only reads the plan.
        QHash<int, QString> names;
        QList<Mood> moods;
        plan.GetMoods(moods);
        for (const Mood &m : moods)
            names.insert(m.id(), m.name());
        QJsonArray json;
        QList<QStringList> rows;
        for (const DataManager::MoodRecord &r : plan.GetMoodRecords(from, to)) {
            const QString time = QStringLiteral("%1 %2").arg(CliFormat::Date(r.day), CliFormat::Time(r.time));
            // A mood deleted from the list keeps its records, without a name.
            const QJsonValue name = names.contains(r.moodId) ? QJsonValue(names.value(r.moodId)) : QJsonValue();
            json.append(QJsonObject{
                {QStringLiteral("time"), time}, {QStringLiteral("moodId"), r.moodId}, {QStringLiteral("name"), name}});
            // For a deleted mood the lookup gives an empty string, so the table shows a blank cell
            // where the JSON has null.
            rows.append({time, QString::number(r.moodId), names.value(r.moodId)});
        }
        cx.output(json,
                  CliFormat::Table({QStringLiteral("Time"), QStringLiteral("Mood"), QStringLiteral("Name")}, rows));
    }}};

} // namespace
