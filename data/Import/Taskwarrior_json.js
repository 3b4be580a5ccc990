// Import: tasks as Taskwarrior's "task export" writes them (a JSON array, or one object a line).
// description is the name; project ("Home.Garden") the category path, one level per dot; due the
// deadline (its local day); priority H, M, L high, normal, low (none: normal); status completed is
// completed, pending with a start is in progress, deleted tasks are left out; annotations go into
// the description; uuid is kept, so that importing again updates the same tasks.
// zentora-script Taskwarrior_json.js INPUT.json OUTPUT.xml

function escapeXml(s) {
    return String(s).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;")
        .replace(/\r\n|\r|\n/g, "&#10;");
}
function escapeText(s) { return String(s).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;"); }
function two(n) { return (n < 10 ? "0" : "") + n; }
// "20240501T220000Z" as the local day it falls on.
function localDay(s) {
    var m = /^(\d{4})(\d{2})(\d{2})T(\d{2})(\d{2})(\d{2})Z$/.exec(String(s || ""));
    if (!m) return "";
    var t = Host.localTime(+m[1], +m[2], +m[3], +m[4], +m[5], +m[6], "Z");
    return t.year + "-" + two(t.month) + "-" + two(t.day);
}

var args = Host.arguments;
if (args.length < 2) {
    Host.error("Usage: Taskwarrior_json.js INPUT.json OUTPUT.xml");
    Host.quit(2);
}
var text = Host.readText(args[0]).trim();
var tasks;
try {
    tasks = text.charAt(0) === "[" ? JSON.parse(text)
        : text.split(/\r?\n/).filter(function (l) { return l.trim(); }).map(function (l) { return JSON.parse(l); });
} catch (e) {
    throw new Error(args[0] + " is not Taskwarrior's JSON: " + e.message);
}
var IMPORTANCE = { H: 0, M: 1, L: 2 };
// Each category's tasks and subcategories in the order they came, as the export wrote them.
var root = { items: [] }, categories = {}, nextTask = 1, nextCategory = 1, deleted = 0;
function category(path) {
    var parent = root, key = "";
    path.forEach(function (name) {
        key += "\u0001" + name;
        if (!categories[key]) {
            categories[key] = { id: nextCategory++, name: name, items: [] };
            parent.items.push(categories[key]);
        }
        parent = categories[key];
    });
    return parent;
}
tasks.forEach(function (t) {
    if (!t || typeof t !== "object") return;
    if (t.status === "deleted") { ++deleted; return; }
    var status = t.status === "completed" ? 2 : t.start ? 1 : 0;
    var notes = (t.annotations || []).map(function (a) { return a.description; });
    if (t.tags && t.tags.length) notes.push("Tags: " + t.tags.join(" "));
    var importance = IMPORTANCE[t.priority];
    var xml = "<TASK ID=\"" + nextTask++ + "\" NAME=\"" + escapeXml(t.description || "(untitled)") + "\" STATUS=\"" + status +
        "\" IMPORTANCE=\"" + (importance === undefined ? 1 : importance) + "\" DEADLINE=\"" + localDay(t.due) +
        "\" ESTIMATION=\"0.0\"" + (t.uuid ? " UID=\"" + escapeXml(t.uuid) + "\"" : "") + "><DESCRIPTION>" +
        escapeText(notes.join("\n")) + "</DESCRIPTION></TASK>";
    category(t.project ? String(t.project).split(".").filter(function (s) { return s; }) : []).items.push(xml);
});
if (deleted)
    Host.warn(deleted + " deleted task(s) were left out.");
function items(c) {
    return c.items.map(function (x) { return typeof x === "string" ? x : write(x); }).join("");
}
function write(c) {
    return "<CATEGORY ID=\"" + c.id + "\" NAME=\"" + escapeXml(c.name) + "\" STATUS=\"0\" DEADLINE=\"\"><DESCRIPTION/>" +
        items(c) + "</CATEGORY>";
}
Host.writeText(args[1], "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT>" + items(root) + "</ROOT>\n");
