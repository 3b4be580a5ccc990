// Export: the branch's tasks as to-dos and its plan entries as events of an iCalendar file.
// zentora-script Calendar_ics.js BRANCH.xml OUTPUT.ics [/Name:value ...]
//
// Host.writeCalendar writes the calendar: all-day entries (00:00 to 23:59) as dates, timed ones in
// the computer's zone (TZID with its VTIMEZONE, or UTC), a task's recurrence as RRULE, the category
// path in CATEGORIES ("/" between levels) and exactly in X-ZENTORA-PATH. Priorities: high 1,
// normal 5, low 9. UIDs are the plan's IDs, or the UID an item was imported with.

var args = Host.arguments;
if (args.length < 2) {
    Host.error("Usage: Calendar_ics.js INPUT.xml OUTPUT.ics");
    Host.quit(2);
}
var root = Host.parseXml(Host.readText(args[0]));

function child(node, name) {
    for (var i = 0; i < node.children.length; ++i)
        if (node.children[i].name === name)
            return node.children[i];
    return null;
}
function descriptionOf(node) {
    var d = child(node, "DESCRIPTION");
    return d ? d.text.replace(/\r\n/g, "\n") : "";
}
function number(v, otherwise) {
    var n = Number(v);
    return v === undefined || v === "" || isNaN(n) ? otherwise : n;
}

var recurrenceOf = {};
var section = child(root, "RECURRENCESECTION");
if (section) {
    section.children.forEach(function (r) {
        if (r.name !== "RECURRENCE") return;
        var a = r.attributes, period = number(a.PATTERNPERIOD, 0), monthPattern = number(a.MONTHPATTERN, 0);
        var every = period === 0 ? a.EVERYDAYINDEX : period === 1 ? a.EVERYWEEKINDEX
                  : monthPattern === 0 ? a.EVERYDAYOFMONTH : a.EVERYWEEKDAYOFMONTH;
        recurrenceOf[a.ID] = {
            period: period, every: number(every, 0), dayWorkday: number(a.DAYWORKDAY, 0),
            weekdays: ["SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"].map(function (d) {
                return a[d] === "1";
            }),
            monthPattern: monthPattern, monthDay: number(a.MONTHDAY, 1), weekNoMonth: number(a.WEEKNOMONTH, 0),
            weekdayMonth: number(a.WEEKDAYMONTH, 1), startDate: a.STARTDATE, endType: number(a.ENDTYPE, 0),
            occurrences: number(a.OCCURRENCESNUMBER, 1), endDate: a.ENDDATE, start: a.STARTTIME, end: a.ENDTIME,
            allDay: a.STARTTIME === "00:00" && a.ENDTIME === "23:59"
        };
    });
}

var tasks = [], uidOf = {}, nameOf = {};
function collect(node, path) {
    node.children.forEach(function (c) {
        if (c.name === "CATEGORY") {
            collect(c, path.concat([c.attributes.NAME || ""]));
        } else if (c.name === "TASK") {
            var a = c.attributes;
            var uid = a.UID || "zentora-task-" + a.ID;
            uidOf[a.ID] = uid;
            nameOf[a.ID] = a.NAME || "";
            tasks.push({ uid: uid, name: a.NAME || "", description: descriptionOf(c), path: path,
                         status: number(a.STATUS, 0), importance: number(a.IMPORTANCE, 1), deadline: a.DEADLINE || "",
                         estimate: number(a.ESTIMATION, 0),
                         originalEstimate: a.ORIGINALESTIMATION !== undefined ? number(a.ORIGINALESTIMATION, null) : null,
                         recurrence: recurrenceOf[a.ID] || null });
        }
    });
}
collect(root, []);

var events = [];
var daily = child(root, "DAILY");
if (daily) {
    daily.children.forEach(function (day) {
        if (day.name !== "DAY") return;
        day.children.forEach(function (e) {
            if (e.name !== "PLANENTRY") return;
            var a = e.attributes, start = a.STARTTIME || "00:00", end = a.ENDTIME || start;
            events.push({ uid: a.UID || "zentora-entry-" + a.ID,
                          name: nameOf[a.TASKID] !== undefined ? nameOf[a.TASKID] : "",
                          description: descriptionOf(e), taskUid: uidOf[a.TASKID] || "zentora-task-" + a.TASKID,
                          fixed: a.FIXEDTIME === "1",
                          entries: [{ date: day.attributes.DATE, start: start, end: end,
                                      allDay: start === "00:00" && end === "23:59" }] });
        });
    });
}
Host.writeText(args[1], Host.writeCalendar({ tasks: tasks, events: events }));
