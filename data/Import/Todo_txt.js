// Import: a todo.txt file, one task per line. "x " marks a completed task (then the completion and
// creation dates), "(A) " its priority (A high, B normal, C to Z low), "+project" its category (the
// first one, "/" between levels; the others are kept in the description with the contexts), "due:YYYY-MM-DD" its deadline.
// The other "key:value" tags and "@context" words stay in the task's name, as todo.txt shows them.
// zentora-script Todo_txt.js INPUT.txt OUTPUT.xml

var args = Host.arguments;
if (args.length < 2) {
    Host.error("Usage: Todo_txt.js INPUT.txt OUTPUT.xml");
    Host.quit(2);
}
var root = { name: "ROOT", attributes: {}, children: [] };
var categories = {}, nextCategory = 1, nextTask = 1;
// "+Work/Sub" is the category Sub inside Work.
function category(name) {
    var parent = root, key = "";
    (name || "").split("/").filter(function (s) { return s; }).forEach(function (part) {
        key += "\u0001" + part;
        if (!categories[key]) {
            categories[key] = { name: "CATEGORY", attributes: { ID: String(nextCategory++), NAME: part, STATUS: "0", DEADLINE: "" }, children: [] };
            parent.children.push(categories[key]);
        }
        parent = categories[key];
    });
    return parent;
}
function validDate(s) {
    var m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(s);
    if (!m) return false;
    var d = new Date(Date.UTC(+m[1], +m[2] - 1, +m[3]));
    return d.getUTCFullYear() === +m[1] && d.getUTCMonth() === +m[2] - 1 && d.getUTCDate() === +m[3];
}

Host.readText(args[0]).split(/\r\n|\r|\n/).forEach(function (line) {
    // Control characters (a terminal's colour codes) are no part of a task's text.
    var rest = line.replace(/[\u0000-\u0008\u000b-\u001f\u007f]/g, "").trim();
    if (!rest) return;
    var completed = false, importance = 1, created = "", done = "";
    var m = /^x\s+/.exec(rest);
    if (m) { completed = true; rest = rest.substring(m[0].length); }
    m = /^\(([A-Z])\)\s+/.exec(rest);
    if (m) { importance = m[1] === "A" ? 0 : m[1] === "B" ? 1 : 2; rest = rest.substring(m[0].length); }
    if (completed) {
        m = /^(\d{4}-\d{2}-\d{2})\s+/.exec(rest);
        if (m && validDate(m[1])) { done = m[1]; rest = rest.substring(m[0].length); }
    }
    m = /^(\d{4}-\d{2}-\d{2})\s+/.exec(rest);
    if (m && validDate(m[1])) { created = m[1]; rest = rest.substring(m[0].length); }
    var words = rest.split(/\s+/), kept = [], projects = [], contexts = [], due = "";
    words.forEach(function (w) {
        var project = /^\+(\S+)$/.exec(w);
        var tag = /^([A-Za-z][A-Za-z0-9_-]*):(\S+)$/.exec(w);
        if (project) { projects.push(project[1]); return; }
        if (tag && tag[1].toLowerCase() === "due" && validDate(tag[2])) { due = tag[2]; return; }
        // A completed task keeps its priority as a "pri:A" tag.
        if (tag && tag[1].toLowerCase() === "pri" && /^[A-Z]$/.test(tag[2])) {
            importance = tag[2] === "A" ? 0 : tag[2] === "B" ? 1 : 2; return;
        }
        if (/^@\S+$/.test(w)) contexts.push(w);
        kept.push(w);
    });
    var name = kept.join(" ").trim() || (projects.length ? "+" + projects[0] : line.trim());
    var notes = [];
    if (projects.length > 1) notes.push("Projects: " + projects.map(function (p) { return "+" + p; }).join(" "));
    if (contexts.length) notes.push("Contexts: " + contexts.join(" "));
    if (created) notes.push("Created: " + created);
    if (done) notes.push("Completed: " + done);
    var task = { name: "TASK", attributes: { ID: String(nextTask++), NAME: name, STATUS: completed ? "2" : "0",
                 IMPORTANCE: String(importance), DEADLINE: due, ESTIMATION: "0.0" }, children: [] };
    if (notes.length) task.children.push({ name: "DESCRIPTION", attributes: {}, children: [], text: notes.join("\n") });
    category(projects[0] || "").children.push(task);
});
Host.writeText(args[1], Host.serializeXml(root));
