// Export: the branch's tasks as a todo.txt list, one line a task, in the form the todo.txt import
// reads back line for line: "x " for a completed task, "(A) " high and "(C) " low priority (normal
// has none; a completed task keeps its priority as "pri:A"), the name, "+project" for the category
// path ("/" between levels, spaces as "_"), "due:YYYY-MM-DD" for the deadline.
// zentora-script Todo_txt.js BRANCH.xml OUTPUT.txt [/Name:value ...]

var args = Host.arguments;
if (args.length < 2) {
    Host.error("Usage: Todo_txt.js INPUT.xml OUTPUT.txt");
    Host.quit(2);
}
var root = Host.parseXml(Host.readText(args[0]));
var LETTER = ["A", "", "C"];
var lines = [];
function collect(node, path) {
    node.children.forEach(function (c) {
        if (c.name === "CATEGORY") {
            collect(c, path.concat([(c.attributes.NAME || "").replace(/\s+/g, "_")]));
            return;
        }
        if (c.name !== "TASK") return;
        var a = c.attributes, completed = a.STATUS === "2";
        var letter = LETTER[a.IMPORTANCE === undefined ? 1 : Number(a.IMPORTANCE)] || "";
        // A line break would start another task.
        var parts = [(a.NAME || "").replace(/[\r\n]+/g, " ").trim()];
        if (completed) parts.unshift("x");
        else if (letter) parts.unshift("(" + letter + ")");
        if (path.length) parts.push("+" + path.join("/"));
        if (a.DEADLINE) parts.push("due:" + a.DEADLINE);
        if (completed && letter) parts.push("pri:" + letter);
        lines.push(parts.join(" "));
    });
}
collect(root, []);
Host.writeText(args[1], lines.length ? lines.join("\n") + "\n" : "");
