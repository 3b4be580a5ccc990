// Import: one task per row of a comma-separated file with a header row, as the spreadsheet export
// writes it. Columns are found by their header (case does not matter): Task (or Name, Title,
// Summary), Category ("a/b" makes nested categories), Status, Priority, Deadline, Estimate, Original
// estimate, Description. A semicolon or tab in the header instead of a comma is taken as the
// separator, as some spreadsheet programs write it.
// zentora-script Spreadsheet_csv.js INPUT.csv OUTPUT.xml

var STATUS = { "new": 0, "in progress": 1, "completed": 2, "0": 0, "1": 1, "2": 2, "done": 2 };
var PRIORITY = { "high": 0, "normal": 1, "low": 2, "0": 0, "1": 1, "2": 2 };

// RFC 4180 records: quoted fields may hold separators, doubled quotes and line breaks.
function records(text, separator) {
    var rows = [], row = [], field = "", quoted = false, i = 0, any = false;
    while (i < text.length) {
        var c = text[i];
        if (quoted) {
            if (c === '"' && text[i + 1] === '"') { field += '"'; i += 2; continue; }
            if (c === '"') { quoted = false; ++i; continue; }
            field += c; ++i; continue;
        }
        if (c === '"' && field === "") { quoted = true; any = true; ++i; continue; }
        if (c === separator) { row.push(field); field = ""; any = true; ++i; continue; }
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

function two(n) { return (n < 10 ? "0" : "") + n; }

// ISO dates as written; "d.m.yyyy" and "m/d/yyyy" as spreadsheets often write them.
function dateOf(s) {
    s = s.trim();
    var m = /^(\d{4})-(\d{1,2})-(\d{1,2})/.exec(s);
    if (m) return m[1] + "-" + two(+m[2]) + "-" + two(+m[3]);
    m = /^(\d{1,2})\.(\d{1,2})\.(\d{4})$/.exec(s);
    if (m) return m[3] + "-" + two(+m[2]) + "-" + two(+m[1]);
    m = /^(\d{1,2})\/(\d{1,2})\/(\d{4})$/.exec(s);
    if (m) return m[3] + "-" + two(+m[1]) + "-" + two(+m[2]);
    return "";
}

function hoursOf(s) {
    var h = parseFloat(String(s).replace(",", "."));
    return isNaN(h) || h < 0 ? null : h;
}

var args = Host.arguments;
if (args.length < 2) {
    Host.error("Usage: Spreadsheet_csv.js INPUT.csv OUTPUT.xml");
    Host.quit(2);
}
var text = Host.readText(args[0]);
var headerLine = text.split(/\r?\n/)[0] || "";
var separator = [",", ";", "\t"].reduce(function (best, s) {
    return headerLine.split(s).length > headerLine.split(best).length ? s : best;
}, ",");
var rows = records(text, separator);
if (!rows.length)
    throw new Error(args[0] + " holds no rows");
var header = rows[0].map(function (h) { return h.trim().toLowerCase(); });
function column(names) {
    for (var i = 0; i < names.length; ++i) {
        var at = header.indexOf(names[i]);
        if (at >= 0) return at;
    }
    return -1;
}
var col = {
    name: column(["task", "name", "title", "summary", "subject", "content"]),
    category: column(["category", "project"]),
    status: column(["status"]),
    priority: column(["priority", "importance"]),
    deadline: column(["deadline", "due", "due date"]),
    estimate: column(["estimate", "estimation", "hours"]),
    original: column(["original estimate", "original estimation"]),
    description: column(["description", "notes", "note"])
};
if (col.name < 0)
    throw new Error(args[0] + ": the header row has no \"Task\" column (found: " + rows[0].join(", ") + ")");

var root = { name: "ROOT", attributes: {}, children: [] };
var categories = {}, nextCategory = 1, nextTask = 1;
function category(path) {
    var parent = root, key = "";
    path.forEach(function (name) {
        key += "\u0001" + name;
        if (!categories[key]) {
            categories[key] = { name: "CATEGORY", attributes: { ID: String(nextCategory++), NAME: name, STATUS: "0", DEADLINE: "" }, children: [] };
            parent.children.push(categories[key]);
        }
        parent = categories[key];
    });
    return parent;
}
// The apostrophe the export puts before a text that looks like a formula.
function cell(row, i) {
    var v = i >= 0 && i < row.length ? row[i] : "";
    return /^'[=+\-@]/.test(v) ? v.substring(1) : v;
}

rows.slice(1).forEach(function (row) {
    var name = cell(row, col.name).trim();
    if (!name) return;
    var path = cell(row, col.category).split("/").map(function (s) { return s.trim(); }).filter(function (s) { return s; });
    var status = STATUS[cell(row, col.status).trim().toLowerCase()];
    var priority = PRIORITY[cell(row, col.priority).trim().toLowerCase()];
    var a = { ID: String(nextTask++), NAME: name, STATUS: String(status === undefined ? 0 : status),
              IMPORTANCE: String(priority === undefined ? 1 : priority), DEADLINE: dateOf(cell(row, col.deadline)),
              ESTIMATION: (hoursOf(cell(row, col.estimate)) || 0).toFixed(1) };
    var original = hoursOf(cell(row, col.original));
    if (cell(row, col.original).trim() && original !== null) a.ORIGINALESTIMATION = original.toFixed(1);
    var task = { name: "TASK", attributes: a, children: [] };
    var d = cell(row, col.description);
    if (d) task.children.push({ name: "DESCRIPTION", attributes: {}, children: [], text: d.replace(/\r\n/g, "\n") });
    category(path).children.push(task);
});
Host.writeText(args[1], Host.serializeXml(root));
