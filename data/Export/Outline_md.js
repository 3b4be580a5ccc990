// Export: the branch as a Markdown outline, a heading per category and a check-list item per task.
// zentora-script Outline_md.js BRANCH.xml OUTPUT.md [/Name:value ...]

var IMPORTANCE = ["high", "normal", "low"];

function child(node, name) {
    for (var i = 0; i < node.children.length; ++i)
        if (node.children[i].name === name)
            return node.children[i];
    return null;
}

// Markdown would read these characters as markup.
function inline(s) {
    return String(s).replace(/([\\`*_\[\]#<>|])/g, "\\$1").replace(/\r?\n/g, " ");
}

function write(node, level, out) {
    var tasks = [], categories = [];
    node.children.forEach(function (c) {
        if (c.name === "TASK") tasks.push(c);
        else if (c.name === "CATEGORY") categories.push(c);
    });
    tasks.forEach(function (t) {
        var a = t.attributes;
        var status = Number(a.STATUS || 0);
        var parts = [];
        if (status === 1) parts.push("in progress");
        var importance = a.IMPORTANCE === undefined ? 1 : Number(a.IMPORTANCE);
        if (importance !== 1) parts.push((IMPORTANCE[importance] || "normal") + " priority");
        if (a.DEADLINE) parts.push("due " + a.DEADLINE);
        if (Number(a.ESTIMATION || 0) > 0) parts.push(Number(a.ESTIMATION).toFixed(1) + " h");
        out.push("- [" + (status === 2 ? "x" : " ") + "] " + inline(a.NAME || "") +
                 (parts.length ? " (" + parts.join(", ") + ")" : ""));
        var d = child(t, "DESCRIPTION");
        if (d && d.text.trim())
            d.text.replace(/\r\n/g, "\n").split("\n").forEach(function (l) { out.push("  " + (l ? "> " + inline(l) : ">")); });
    });
    categories.forEach(function (c) {
        if (out.length && out[out.length - 1] !== "") out.push("");
        out.push(new Array(Math.min(level, 6) + 1).join("#") + " " + inline(c.attributes.NAME || ""));
        var d = child(c, "DESCRIPTION");
        if (d && d.text.trim()) { out.push(""); out.push(inline(d.text)); }
        out.push("");
        write(c, level + 1, out);
    });
}

var args = Host.arguments;
if (args.length < 2) {
    Host.error("Usage: Outline_md.js INPUT.xml OUTPUT.md");
    Host.quit(2);
}
var root = Host.parseXml(Host.readText(args[0]));
var out = [];
if (Host.named.ProjectPath)
    out.push("_" + inline(Host.named.ProjectPath.split("\\").join(" / ")) + "_", "");
write(root, 1, out);
Host.writeText(args[1], out.join("\n") + "\n");
