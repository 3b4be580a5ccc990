// Export: one row per task of the branch, as comma-separated values with a header row.
// zentora-script Spreadsheet_csv.js BRANCH.xml OUTPUT.csv [/Name:value ...]

var STATUS = ["New", "In progress", "Completed"];
var IMPORTANCE = ["High", "Normal", "Low"];

function child(node, name) {
    for (var i = 0; i < node.children.length; ++i)
        if (node.children[i].name === name)
            return node.children[i];
    return null;
}

function collect(node, path, rows) {
    node.children.forEach(function (c) {
        if (c.name === "CATEGORY")
            collect(c, path.concat([c.attributes.NAME || ""]), rows);
        else if (c.name === "TASK")
            rows.push({ node: c, path: path });
    });
}

// A field with a comma, a quote or a line break is quoted, its quotes doubled. A text that a
// spreadsheet would take for a formula (=, +, -, @ first) gets an apostrophe before it, which the
// spreadsheet shows as text and the import takes off again.
function field(value) {
    var s = String(value);
    if (/^[=+\-@]/.test(s) && !/^-?\d+(\.\d+)?$/.test(s))
        s = "'" + s;
    return /[",\r\n]/.test(s) ? '"' + s.replace(/"/g, '""') + '"' : s;
}

var args = Host.arguments;
if (args.length < 2) {
    Host.error("Usage: Spreadsheet_csv.js INPUT.xml OUTPUT.csv");
    Host.quit(2);
}
var root = Host.parseXml(Host.readText(args[0]));
var rows = [];
collect(root, [], rows);
var out = [["Category", "Task", "Status", "Priority", "Deadline", "Estimate", "Original estimate", "Description"]];
rows.forEach(function (r) {
    var a = r.node.attributes;
    var d = child(r.node, "DESCRIPTION");
    var importance = a.IMPORTANCE === undefined ? 1 : Number(a.IMPORTANCE);
    out.push([r.path.join("/"), a.NAME || "", STATUS[Number(a.STATUS || 0)] || STATUS[0],
              IMPORTANCE[importance] || IMPORTANCE[1], a.DEADLINE || "", Number(a.ESTIMATION || 0).toFixed(1),
              a.ORIGINALESTIMATION === undefined ? "" : Number(a.ORIGINALESTIMATION).toFixed(1),
              d ? d.text.replace(/\r\n/g, "\n").replace(/\n/g, "\r\n") : ""]);
});
// With a byte order mark, so that spreadsheet programs read the file as UTF-8.
Host.writeText(args[1], out.map(function (r) { return r.map(field).join(","); }).join("\r\n") + "\r\n", "utf-8-bom");
