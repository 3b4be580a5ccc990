// Import: the to-dos of an iCalendar file as tasks and its events as plan entries.
// zentora-script Calendar_ics.js INPUT.ics OUTPUT.xml [/From:YYYY-MM-DD] [/To:YYYY-MM-DD]
//
// Host.readCalendar does the calendar work (zones, repeat rules, exceptions, overrides, the split of
// long events into days); this script places what it gives in the plan:
// - a to-do becomes a task in the categories of its path (its X-ZENTORA-PATH, or its first
//   CATEGORIES value with "/" between levels); a to-do that other to-dos name as their parent
//   (RELATED-TO) becomes a category holding them;
// - an event becomes plan entries of the to-do it names (RELATED-TO), else of a task named after
//   its SUMMARY; an event whose rule the plan's recurrence can express becomes a task of its own
//   that recurs; the occurrences of other repeating events inside the window (/From, /To; a year
//   back to a year ahead by default) become entries;
// - priorities: 1-4 high, 5 (or none) normal, 6-9 low; STATUS, COMPLETED and PERCENT-COMPLETE give
//   the completion, which the import keeps;
// - every item keeps its UID, so that importing the same calendar again updates what it gave.

var args = Host.arguments;
if (args.length < 2) {
    Host.error("Usage: Calendar_ics.js INPUT.ics OUTPUT.xml");
    Host.quit(2);
}

// Most values need no escaping; testing first spares the garbage of five replacements.
var NEEDS_ESCAPE = /[&<>"\r\n\t]/;
function escapeXml(s) {
    s = String(s);
    if (!NEEDS_ESCAPE.test(s))
        return s;
    return s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;")
        .replace(/\r\n|\r|\n/g, "&#10;").replace(/\t/g, "&#9;");
}
function escapeText(s) {
    s = String(s);
    if (!/[&<>]/.test(s))
        return s;
    return s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
}
function attributes(a) {
    var out = "";
    for (var k in a)
        if (a[k] !== undefined && a[k] !== null)
            out += " " + k + "=\"" + escapeXml(a[k]) + "\"";
    return out;
}
function description(text) {
    return text ? "<DESCRIPTION>" + escapeText(text) + "</DESCRIPTION>" : "<DESCRIPTION/>";
}

var options = {};
if (Host.named.From) options.from = Host.named.From;
if (Host.named.To) options.to = Host.named.To;
var calendar = Host.readCalendar(Host.readText(args[0]), options);
calendar.warnings.forEach(function (w) { Host.warn(w); });

// Categories by path, each holding its XML parts until the end.
var nextCategory = 1, nextTask = 1, nextEntry = 1;
var top = { children: [] };
var categories = {};
function category(path, uid) {
    var parent = top, key = "";
    for (var i = 0; i < path.length; ++i) {
        key += "\u0001" + path[i];
        var c = categories[key];
        if (!c) {
            c = categories[key] = { attributes: { ID: String(nextCategory++), NAME: path[i], STATUS: "0", DEADLINE: "" },
                                    description: "", children: [] };
            parent.children.push(c);
        }
        parent = c;
    }
    if (uid && parent !== top && !parent.attributes.UID)
        parent.attributes.UID = uid;
    return parent;
}
function writeCategory(c) {
    var inner = c.children.map(function (x) { return x.xml !== undefined ? x.xml : writeCategory(x); }).join("");
    return "<CATEGORY" + attributes(c.attributes) + ">" + description(c.description) + inner + "</CATEGORY>";
}

function addTask(parent, fields, text) {
    fields.ID = String(nextTask++);
    parent.children.push({ xml: "<TASK" + attributes(fields) + ">" + description(text) + "</TASK>" });
    return fields.ID;
}

var recurrences = [];
function addRecurrence(taskId, p, fixed) {
    var a = { ID: taskId, PATTERNPERIOD: p.period, EVERYDAYINDEX: p.period === 0 ? p.every : 0,
              DAYWORKDAY: p.dayWorkday, EVERYWEEKINDEX: p.period === 1 ? p.every : 0 };
    ["SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"].forEach(function (d, i) {
        a[d] = p.weekdays[i] ? "1" : "0";
    });
    a.MONTHPATTERN = p.monthPattern;
    a.MONTHDAY = p.monthDay;
    a.EVERYDAYOFMONTH = p.period === 2 && p.monthPattern === 0 ? p.every : 0;
    a.EVERYWEEKDAYOFMONTH = p.period === 2 && p.monthPattern === 1 ? p.every : 0;
    a.WEEKNOMONTH = p.weekNoMonth;
    a.WEEKDAYMONTH = p.weekdayMonth;
    a.STARTDATE = p.startDate;
    a.ENDDATE = p.endDate || p.startDate;
    a.ENDTYPE = p.endType;
    a.OCCURRENCESNUMBER = p.occurrences;
    a.STARTTIME = p.start;
    a.ENDTIME = p.end;
    a.FIXEDTIME = fixed ? "1" : "0";
    recurrences.push("<RECURRENCE" + attributes(a) + "/>");
}

function estimate(x) { return (Math.round(x * 10) / 10).toFixed(1); }

var taskOfUid = {};
calendar.tasks.forEach(function (t) {
    var name = t.name || "(untitled)";
    if (t.holdsTasks) {
        var c = category(t.path.concat([name]), t.uid);
        if (t.status === 2) c.attributes.STATUS = "1";
        if (t.deadline) c.attributes.DEADLINE = t.deadline;
        if (t.description) c.description = t.description;
        return;
    }
    var fields = { NAME: name, STATUS: String(t.status), IMPORTANCE: String(t.importance), DEADLINE: t.deadline,
                   ESTIMATION: estimate(t.estimate) };
    if (t.originalEstimate !== null) fields.ORIGINALESTIMATION = estimate(t.originalEstimate);
    if (t.uid) fields.UID = t.uid;
    var id = addTask(category(t.path), fields, t.description);
    if (t.uid) taskOfUid[t.uid] = id;
    if (t.recurrence) addRecurrence(id, t.recurrence, false);
});

// The entries by day, in the order the days come.
var days = {}, dayOrder = [];
var taskOfSummary = {};
calendar.events.forEach(function (e) {
    var name = e.name || "(untitled)";
    var taskId = e.taskUid ? taskOfUid[e.taskUid] : undefined;
    if (e.recurrence) {
        var fields = { NAME: name, STATUS: "0", IMPORTANCE: String(e.importance), DEADLINE: "", ESTIMATION: "0.0" };
        if (e.uid) fields.UID = e.uid;
        var own = taskId || addTask(top, fields, e.description);
        addRecurrence(own, e.recurrence, e.fixed);
        return;
    }
    if (!taskId) {
        taskId = taskOfSummary[name];
        if (!taskId)
            taskId = taskOfSummary[name] = addTask(top, { NAME: name, STATUS: "0", IMPORTANCE: String(e.importance),
                                                          DEADLINE: "", ESTIMATION: "0.0", UID: "summary:" + name }, "");
    }
    var entryDescription = description(e.description);
    e.entries.forEach(function (x, i) {
        if (!days[x.date]) { days[x.date] = []; dayOrder.push(x.date); }
        var uid = e.uid ? e.uid + (e.expanded || e.entries.length > 1 ? "/" + x.key + "/" + x.date : "") : undefined;
        // Written directly: a large calendar has many entries, and these values need no escaping
        // but the UID's.
        days[x.date].push("<PLANENTRY ID=\"" + nextEntry++ + "\" TASKID=\"" + taskId + "\" STARTTIME=\"" + x.start +
            "\" ENDTIME=\"" + x.end + "\" FIXEDTIME=\"" + (e.fixed ? "1" : "0") + "\"" +
            (uid !== undefined ? " UID=\"" + escapeXml(uid) + "\"" : "") + ">" + entryDescription + "</PLANENTRY>");
    });
});

var parts = ["<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT>"];
top.children.forEach(function (x) { parts.push(x.xml !== undefined ? x.xml : writeCategory(x)); });
if (dayOrder.length) {
    parts.push("<DAILY>");
    dayOrder.sort().forEach(function (d) { parts.push("<DAY DATE=\"" + d + "\">" + days[d].join("") + "</DAY>"); });
    parts.push("</DAILY>");
}
if (recurrences.length)
    parts.push("<RECURRENCESECTION>" + recurrences.join("") + "</RECURRENCESECTION>");
parts.push("</ROOT>\n");
Host.writeText(args[1], parts.join(""));
