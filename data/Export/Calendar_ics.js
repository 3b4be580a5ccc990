// Export: the branch's tasks as to-dos and its plan entries as events of an iCalendar file.
// zentora-script Calendar_ics.js BRANCH.xml OUTPUT.ics [/Name:value ...]

var STATUS = ["NEEDS-ACTION", "IN-PROCESS", "COMPLETED"];
var PRIORITY = [1, 5, 9];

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

function collect(node, path, tasks) {
    node.children.forEach(function (c) {
        if (c.name === "CATEGORY")
            collect(c, path.concat([c.attributes.NAME || ""]), tasks);
        else if (c.name === "TASK")
            tasks.push({ node: c, path: path });
    });
}

function escapeText(s) {
    return String(s).replace(/\\/g, "\\\\").replace(/;/g, "\\;").replace(/,/g, "\\,").replace(/\r?\n/g, "\\n");
}

// Lines longer than 75 octets of UTF-8 go on in continuation lines that start with a space; a
// character is never split.
function fold(line) {
    // Most lines are short ASCII and need no counting.
    if (!/[^\x00-\x7f]/.test(line)) {
        if (line.length <= 75)
            return line + "\r\n";
        var parts = [line.substring(0, 75)];
        for (var at = 75; at < line.length; at += 74)
            parts.push(" " + line.substring(at, at + 74));
        return parts.join("\r\n") + "\r\n";
    }
    var out = "", octets = 0;
    for (var i = 0; i < line.length; ++i) {
        var c = line.charCodeAt(i), n, s = line[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < line.length) { s += line[++i]; n = 4; }
        else n = c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        if (octets + n > 75) { out += "\r\n "; octets = 1; }
        out += s;
        octets += n;
    }
    return out + "\r\n";
}

function compactDate(date) { return date.replace(/-/g, ""); }
function compactTime(time) { return time.replace(":", "") + "00"; }
function two(n) { return (n < 10 ? "0" : "") + n; }

function stamp() {
    var d = new Date();
    return d.getUTCFullYear() + two(d.getUTCMonth() + 1) + two(d.getUTCDate()) + "T" + two(d.getUTCHours()) +
        two(d.getUTCMinutes()) + two(d.getUTCSeconds()) + "Z";
}

var args = Host.arguments;
if (args.length < 2) {
    Host.error("Usage: Calendar_ics.js INPUT.xml OUTPUT.ics");
    Host.quit(2);
}
var root = Host.parseXml(Host.readText(args[0]));
var tasks = [];
var projectPath = Host.named.ProjectPath ? Host.named.ProjectPath.split("\\") : [];
collect(root, [], tasks);
var now = stamp();
var lines = ["BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Zentora//Zentora planner//EN", "CALSCALE:GREGORIAN"];
var names = {};
tasks.forEach(function (t) {
    var a = t.node.attributes;
    names[a.ID] = a.NAME || "";
    lines.push("BEGIN:VTODO");
    lines.push("UID:zentora-task-" + a.ID);
    lines.push("DTSTAMP:" + now);
    lines.push("SUMMARY:" + escapeText(a.NAME || ""));
    var description = descriptionOf(t.node);
    if (description)
        lines.push("DESCRIPTION:" + escapeText(description));
    if (a.DEADLINE)
        lines.push("DUE;VALUE=DATE:" + compactDate(a.DEADLINE));
    var importance = a.IMPORTANCE === undefined ? 1 : Number(a.IMPORTANCE);
    lines.push("PRIORITY:" + (PRIORITY[importance] || 5));
    var status = Number(a.STATUS || 0);
    lines.push("STATUS:" + (STATUS[status] || STATUS[0]));
    if (status === 2)
        lines.push("PERCENT-COMPLETE:100");
    if (t.path.length)
        lines.push("CATEGORIES:" + escapeText(t.path.join("/")));
    var estimate = Number(a.ESTIMATION || 0);
    if (estimate > 0)
        lines.push("ESTIMATED-DURATION:PT" + Math.round(estimate * 60) + "M");
    lines.push("X-ZENTORA-ESTIMATE:" + estimate.toFixed(1));
    if (a.ORIGINALESTIMATION !== undefined)
        lines.push("X-ZENTORA-ORIGINAL-ESTIMATE:" + Number(a.ORIGINALESTIMATION).toFixed(1));
    lines.push("END:VTODO");
});
var daily = child(root, "DAILY");
if (daily) {
    daily.children.forEach(function (day) {
        if (day.name !== "DAY")
            return;
        day.children.forEach(function (e) {
            if (e.name !== "PLANENTRY")
                return;
            var a = e.attributes, date = compactDate(day.attributes.DATE);
            lines.push("BEGIN:VEVENT");
            lines.push("UID:zentora-entry-" + a.ID);
            lines.push("DTSTAMP:" + now);
            lines.push("DTSTART:" + date + "T" + compactTime(a.STARTTIME || "00:00"));
            lines.push("DTEND:" + date + "T" + compactTime(a.ENDTIME || a.STARTTIME || "00:00"));
            lines.push("SUMMARY:" + escapeText(names[a.TASKID] !== undefined ? names[a.TASKID] : ""));
            var description = descriptionOf(e);
            if (description)
                lines.push("DESCRIPTION:" + escapeText(description));
            lines.push("RELATED-TO:zentora-task-" + a.TASKID);
            if (a.FIXEDTIME === "1")
                lines.push("X-ZENTORA-FIXED:1");
            lines.push("END:VEVENT");
        });
    });
}
lines.push("END:VCALENDAR");
Host.writeText(args[1], lines.map(fold).join(""));
