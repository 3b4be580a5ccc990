// Export: the branch's tasks as a JSON array that Taskwarrior's "task import" reads. The category
// path is the project, one dot between levels (a dot inside a name becomes "_"); the deadline is
// due (the end of that local day); high, normal, low are priorities H, M, L; completed tasks are
// "completed" with an end, the others "pending" (in progress with a start). A task keeps the uuid it
// was imported with; the others get one made from their ID, the same at every export.
// zentora-script Taskwarrior_json.js BRANCH.xml OUTPUT.json [/Name:value ...]

var args = Host.arguments;
if (args.length < 2) {
    Host.error("Usage: Taskwarrior_json.js INPUT.xml OUTPUT.json");
    Host.quit(2);
}
var root = Host.parseXml(Host.readText(args[0]));
function two(n) { return (n < 10 ? "0" : "") + n; }
function stamp(d) {
    return d.getUTCFullYear() + two(d.getUTCMonth() + 1) + two(d.getUTCDate()) + "T" + two(d.getUTCHours()) +
        two(d.getUTCMinutes()) + two(d.getUTCSeconds()) + "Z";
}
function hex(n, width) { var s = n.toString(16); while (s.length < width) s = "0" + s; return s; }
var PRIORITY = ["H", "M", "L"];
var now = stamp(new Date());
var out = [];
function collect(node, path) {
    node.children.forEach(function (c) {
        if (c.name === "CATEGORY") {
            collect(c, path.concat([(c.attributes.NAME || "").replace(/\./g, "_")]));
            return;
        }
        if (c.name !== "TASK") return;
        var a = c.attributes, status = Number(a.STATUS || 0);
        var t = { uuid: /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i.test(a.UID || "") ? a.UID
                        : "5a3e0000-0000-4000-8000-" + hex(Number(a.ID) || 0, 12),
                  description: a.NAME || "", status: status === 2 ? "completed" : "pending", entry: now };
        if (path.length) t.project = path.join(".");
        var importance = a.IMPORTANCE === undefined ? 1 : Number(a.IMPORTANCE);
        if (PRIORITY[importance]) t.priority = PRIORITY[importance];
        if (a.DEADLINE) {
            var m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(a.DEADLINE);
            if (m) t.due = stamp(new Date(+m[1], +m[2] - 1, +m[3], 23, 59, 59));
        }
        if (status === 2) t.end = now;
        if (status === 1) t.start = now;
        var d = null;
        c.children.forEach(function (x) { if (x.name === "DESCRIPTION") d = x.text; });
        if (d) t.annotations = [{ entry: now, description: d.replace(/\r\n/g, "\n") }];
        out.push(t);
    });
}
collect(root, []);
Host.writeText(args[1], JSON.stringify(out, null, 1) + "\n");
