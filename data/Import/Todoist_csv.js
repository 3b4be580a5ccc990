// Import: a project exported by Todoist as CSV, in the older column set (TYPE, CONTENT, PRIORITY,
// INDENT, AUTHOR, RESPONSIBLE, DATE, DATE_LANG, TIMEZONE) or the newer one (with DESCRIPTION,
// DURATION and DURATION_UNIT as well). Rows of TYPE "section" become categories holding the tasks
// that follow them; "task" rows become tasks; "note" rows go into the description of the task
// before them. Priorities as Todoist numbers them in its files: 4 is the most urgent (high),
// 3 normal, 2 low, 1 (no priority) normal. DATE becomes the deadline when it is a date; other due
// texts ("every monday") are kept in the description. A DURATION in minutes is the estimate.
// Todoist exports only open tasks: every task comes in as new.
// zentora-script Todoist_csv.js INPUT.csv OUTPUT.xml

function records(text) {
    var rows = [], row = [], field = "", quoted = false, i = 0, any = false;
    while (i < text.length) {
        var c = text[i];
        if (quoted) {
            if (c === '"' && text[i + 1] === '"') { field += '"'; i += 2; continue; }
            if (c === '"') { quoted = false; ++i; continue; }
            field += c; ++i; continue;
        }
        if (c === '"' && field === "") { quoted = true; any = true; ++i; continue; }
        if (c === ",") { row.push(field); field = ""; any = true; ++i; continue; }
        if (c === "\r" || c === "\n") {
            if (any || field !== "") { row.push(field); rows.push(row); }
            row = []; field = ""; any = false;
            i += c === "\r" && text[i + 1] === "\n" ? 2 : 1;
            continue;
        }
        field += c; any = true; ++i;
    }
    if (quoted)
        throw new Error("a quoted field is not closed at the end of the file");
    if (any || field !== "") { row.push(field); rows.push(row); }
    return rows;
}
function escapeXml(s) {
    return String(s).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;")
        .replace(/\r\n|\r|\n/g, "&#10;");
}
function escapeText(s) { return String(s).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;"); }

var args = Host.arguments;
if (args.length < 2) {
    Host.error("Usage: Todoist_csv.js INPUT.csv OUTPUT.xml");
    Host.quit(2);
}
var rows = records(Host.readText(args[0]));
if (!rows.length)
    throw new Error(args[0] + " holds no rows");
var header = rows[0].map(function (h) { return h.trim().toUpperCase(); });
function col(name) { return header.indexOf(name); }
var c = { type: col("TYPE"), content: col("CONTENT"), description: col("DESCRIPTION"), priority: col("PRIORITY"),
          date: col("DATE"), duration: col("DURATION"), unit: col("DURATION_UNIT") };
if (c.type < 0 || c.content < 0)
    throw new Error(args[0] + ": this is no Todoist file (the header has no TYPE and CONTENT columns)");
function cell(row, i) { return i >= 0 && i < row.length ? row[i].trim() : ""; }
var IMPORTANCE = { "4": 0, "3": 1, "2": 2, "1": 1 };

var sections = [], loose = [], current = null, last = null, nextTask = 1, nextCategory = 1, skipped = 0;
rows.slice(1).forEach(function (row) {
    var type = cell(row, c.type).toLowerCase(), content = cell(row, c.content);
    if (type === "section") {
        current = { name: content || "(untitled)", tasks: [] };
        sections.push(current);
    } else if (type === "task") {
        var notes = [];
        if (cell(row, c.description)) notes.push(cell(row, c.description));
        var date = cell(row, c.date), deadline = "";
        var iso = /^(\d{4}-\d{2}-\d{2})/.exec(date);
        if (iso) deadline = iso[1];
        else if (date) notes.push("Due: " + date);
        var minutes = parseFloat(cell(row, c.duration));
        var hours = !isNaN(minutes) && minutes > 0 ? (cell(row, c.unit).toLowerCase() === "day" ? minutes * 8 : minutes / 60) : 0;
        var importance = IMPORTANCE[cell(row, c.priority)];
        last = { name: content || "(untitled)", importance: importance === undefined ? 1 : importance,
                 deadline: deadline, hours: hours, notes: notes };
        (current ? current.tasks : loose).push(last);
    } else if (type === "note" && last) {
        last.notes.push(content);
    } else if (content) {
        ++skipped;
    }
});
if (skipped)
    Host.warn(skipped + " row(s) of an unknown TYPE were left out.");

function task(t) {
    return "<TASK ID=\"" + nextTask++ + "\" NAME=\"" + escapeXml(t.name) + "\" STATUS=\"0\" IMPORTANCE=\"" + t.importance +
        "\" DEADLINE=\"" + t.deadline + "\" ESTIMATION=\"" + t.hours.toFixed(1) + "\"><DESCRIPTION>" +
        escapeText(t.notes.join("\n")) + "</DESCRIPTION></TASK>";
}
var out = ["<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT>"];
loose.forEach(function (t) { out.push(task(t)); });
sections.forEach(function (s) {
    out.push("<CATEGORY ID=\"" + nextCategory++ + "\" NAME=\"" + escapeXml(s.name) + "\" STATUS=\"0\" DEADLINE=\"\">" +
             "<DESCRIPTION/>" + s.tasks.map(task).join("") + "</CATEGORY>");
});
out.push("</ROOT>\n");
Host.writeText(args[1], out.join(""));
