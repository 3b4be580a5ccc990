// Import: tasks exported by Toodledo as CSV (TASK, FOLDER, CONTEXT, GOAL, STARTDATE, DUEDATE,
// LENGTH, PRIORITY, STATUS, STAR, NOTE, COMPLETED, ...). FOLDER is the category; DUEDATE the
// deadline; LENGTH (minutes) the estimate; a COMPLETED date makes the task completed. Priorities as
// Toodledo numbers them, -1 to 3 (also written "0 Low", "3 Top"): 3 top and 2 high are high,
// 1 medium is normal, 0 low and -1 negative are low. CONTEXT, GOAL, STATUS and TAG go into the
// description beside NOTE.
// zentora-script Toodledo_csv.js INPUT.csv OUTPUT.xml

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
function isoDate(s) {
    var m = /^(\d{4})-(\d{2})-(\d{2})/.exec(s);
    return m && m[0] !== "0000-00-00" ? m[0] : "";
}

var args = Host.arguments;
if (args.length < 2) {
    Host.error("Usage: Toodledo_csv.js INPUT.csv OUTPUT.xml");
    Host.quit(2);
}
var rows = records(Host.readText(args[0]));
if (!rows.length)
    throw new Error(args[0] + " holds no rows");
var header = rows[0].map(function (h) { return h.trim().toUpperCase(); });
function col(name) { return header.indexOf(name); }
if (col("TASK") < 0)
    throw new Error(args[0] + ": this is no Toodledo file (the header has no TASK column)");
function cell(row, name) { var i = col(name); return i >= 0 && i < row.length ? row[i].trim() : ""; }

var folders = {}, folderOrder = [], loose = [], nextTask = 1, nextCategory = 1;
rows.slice(1).forEach(function (row) {
    var name = cell(row, "TASK");
    if (!name) return;
    var p = parseInt(cell(row, "PRIORITY"), 10);
    var importance = isNaN(p) ? 1 : p >= 2 ? 0 : p === 1 ? 1 : 2;
    var notes = [];
    ["CONTEXT", "GOAL", "STATUS", "TAG"].forEach(function (k) {
        var v = cell(row, k);
        if (v && v !== "0" && v.toLowerCase() !== "none") notes.push(k.charAt(0) + k.substring(1).toLowerCase() + ": " + v);
    });
    if (cell(row, "NOTE")) notes.unshift(cell(row, "NOTE"));
    var minutes = parseFloat(cell(row, "LENGTH"));
    var t = "<TASK ID=\"" + nextTask++ + "\" NAME=\"" + escapeXml(name) + "\" STATUS=\"" +
        (isoDate(cell(row, "COMPLETED")) ? 2 : 0) + "\" IMPORTANCE=\"" + importance + "\" DEADLINE=\"" +
        isoDate(cell(row, "DUEDATE")) + "\" ESTIMATION=\"" + (minutes > 0 ? minutes / 60 : 0).toFixed(1) +
        "\"><DESCRIPTION>" + escapeText(notes.join("\n")) + "</DESCRIPTION></TASK>";
    var folder = cell(row, "FOLDER");
    if (!folder || folder.toLowerCase() === "no folder") { loose.push(t); return; }
    if (!folders[folder]) { folders[folder] = []; folderOrder.push(folder); }
    folders[folder].push(t);
});
var out = ["<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT>"].concat(loose);
folderOrder.forEach(function (f) {
    out.push("<CATEGORY ID=\"" + nextCategory++ + "\" NAME=\"" + escapeXml(f) + "\" STATUS=\"0\" DEADLINE=\"\">" +
             "<DESCRIPTION/>" + folders[f].join("") + "</CATEGORY>");
});
out.push("</ROOT>\n");
Host.writeText(args[1], out.join(""));
