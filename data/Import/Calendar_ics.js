// Import: the to-dos of an iCalendar file as tasks and its events as plan entries.
// zentora-script Calendar_ics.js INPUT.ics OUTPUT.xml
//
// A to-do's category is the first of its CATEGORIES ("a/b" makes nested categories); a to-do that
// other to-dos name as their parent (RELATED-TO) becomes a category holding them. An event belongs to
// the to-do its RELATED-TO names, else to a task named after its SUMMARY; it is placed on its local
// day (UTC and TZID times converted), an all-day event filling the day. Repeat rules are not expanded:
// the first occurrence is imported.

var STATUS_CODES = { "NEEDS-ACTION": 0, "IN-PROCESS": 1, "COMPLETED": 2, "CANCELLED": 2 };

function unescapeText(s) {
    return s.replace(/\\([\\;,nN])/g, function (m, c) { return c === "n" || c === "N" ? "\n" : c; });
}

// Values separated by unescaped commas.
function splitList(s) {
    var out = [], cur = "";
    for (var i = 0; i < s.length; ++i) {
        if (s[i] === "\\" && i + 1 < s.length) { cur += s[i] + s[i + 1]; ++i; }
        else if (s[i] === ",") { out.push(cur); cur = ""; }
        else cur += s[i];
    }
    out.push(cur);
    return out.map(unescapeText);
}

// "NAME;P=v;Q="x:y":value" -> { name, params, value }; quoted parameter values may hold ":" and ";".
function parseLine(line) {
    var colon = line.indexOf(":");
    var head = colon < 0 ? line : line.substring(0, colon);
    // Without quotes the parameters are simply separated by ";".
    if (head.indexOf('"') < 0) {
        var fields = head.split(";"), simple = {};
        for (var f = 1; f < fields.length; ++f) {
            var eq = fields[f].indexOf("=");
            simple[(eq < 0 ? fields[f] : fields[f].substring(0, eq)).toUpperCase()] = eq < 0 ? "" : fields[f].substring(eq + 1);
        }
        return { name: fields[0].toUpperCase(), params: simple, value: colon < 0 ? "" : line.substring(colon + 1) };
    }
    var i = 0, name = "", params = {}, quoted = false;
    while (i < line.length && line[i] !== ";" && line[i] !== ":") name += line[i++];
    while (i < line.length && line[i] === ";") {
        ++i;
        var key = "", value = "";
        while (i < line.length && line[i] !== "=" && line[i] !== ":" && line[i] !== ";") key += line[i++];
        if (line[i] === "=") {
            ++i;
            for (quoted = false; i < line.length; ++i) {
                if (line[i] === '"') { quoted = !quoted; continue; }
                if (!quoted && (line[i] === ";" || line[i] === ":")) break;
                value += line[i];
            }
        }
        params[key.toUpperCase()] = value;
    }
    return { name: name.toUpperCase(), params: params, value: i < line.length ? line.substring(i + 1) : "" };
}

// Calendars are parsed leniently: "20131009T170000T" still reads as 2013-10-09 17:00.
function parseDateTime(value, params) {
    var m = /^(\d{4})-?(\d{2})-?(\d{2})(?:T(\d{2}):?(\d{2}):?(\d{2})?(Z)?)?/i.exec(value.trim());
    if (!m)
        return null;
    var allDay = m[4] === undefined || (params.VALUE || "").toUpperCase() === "DATE";
    var y = +m[1], mo = +m[2], d = +m[3];
    if (allDay)
        return { year: y, month: mo, day: d, hour: 0, minute: 0, allDay: true };
    var zone = m[7] ? "Z" : (params.TZID || "");
    var t;
    try {
        t = Host.localTime(y, mo, d, +m[4], +m[5], +(m[6] || 0), zone);
    } catch (e) {
        return null;
    }
    t.allDay = false;
    return t;
}

function two(n) { return (n < 10 ? "0" : "") + n; }
function dateText(t) { return t.year + "-" + two(t.month) + "-" + two(t.day); }
function timeText(t) { return two(t.hour) + ":" + two(t.minute); }
function dayNumber(t) { return Date.UTC(t.year, t.month - 1, t.day) / 86400000; }

// "PT1H30M", "P1D", "-PT15M" in minutes.
function durationMinutes(v) {
    var m = /^([+-])?P(?:(\d+)W)?(?:(\d+)D)?(?:T(?:(\d+)H)?(?:(\d+)M)?(?:(\d+)S)?)?$/i.exec(v.trim());
    if (!m)
        return null;
    var minutes = (+(m[2] || 0)) * 7 * 1440 + (+(m[3] || 0)) * 1440 + (+(m[4] || 0)) * 60 + (+(m[5] || 0)) +
        Math.floor((+(m[6] || 0)) / 60);
    return m[1] === "-" ? -minutes : minutes;
}

function readComponents(text, path) {
    var lines = text.replace(/\r\n?/g, "\n").replace(/\n[ \t]/g, "").split("\n");
    var stack = [], found = [], sawCalendar = false;
    lines.forEach(function (raw) {
        if (!raw.trim())
            return;
        var p = parseLine(raw);
        if (p.name === "BEGIN") {
            var kind = p.value.trim().toUpperCase();
            if (kind === "VCALENDAR") sawCalendar = true;
            stack.push({ kind: kind, props: {} });
        } else if (p.name === "END") {
            var c = stack.pop();
            if (c && (c.kind === "VTODO" || c.kind === "VEVENT"))
                found.push(c);
        } else if (stack.length) {
            var props = stack[stack.length - 1].props;
            (props[p.name] = props[p.name] || []).push(p);
        }
    });
    if (!sawCalendar)
        throw new Error(path + " is not an iCalendar file (it has no BEGIN:VCALENDAR line)");
    return found;
}

function first(c, name) { return c.props[name] ? c.props[name][0] : null; }
function text(c, name) { var p = first(c, name); return p ? unescapeText(p.value) : ""; }
// A description of only blanks and line breaks is no description.
function note(c) { var d = text(c, "DESCRIPTION"); return d.trim() ? d : ""; }

// The plan fragment that is written: categories by path, tasks, and the entries per day.
function Fragment() {
    this.root = { name: "ROOT", attributes: {}, children: [] };
    this.categories = {};
    this.nextCategory = 1;
    this.nextTask = 1;
    this.nextEntry = 1;
    this.days = {};
    this.dayOrder = [];
}
Fragment.prototype.element = function (name, attributes, description) {
    var e = { name: name, attributes: attributes, children: [] };
    if (description)
        e.children.push({ name: "DESCRIPTION", attributes: {}, children: [], text: description });
    return e;
};
Fragment.prototype.category = function (path) {
    var parent = this.root, key = "";
    for (var i = 0; i < path.length; ++i) {
        key += "\u0001" + path[i];
        if (!this.categories[key]) {
            var c = this.element("CATEGORY", { ID: String(this.nextCategory++), NAME: path[i], STATUS: "0", DEADLINE: "" });
            parent.children.push(c);
            this.categories[key] = c;
        }
        parent = this.categories[key];
    }
    return parent;
};
Fragment.prototype.task = function (parent, fields, description) {
    var a = { ID: String(this.nextTask++) };
    for (var k in fields) a[k] = fields[k];
    parent.children.push(this.element("TASK", a, description));
    return a.ID;
};
Fragment.prototype.entry = function (date, taskId, start, end, fixed, description) {
    if (!this.days[date]) {
        this.days[date] = { name: "DAY", attributes: { DATE: date }, children: [] };
        this.dayOrder.push(date);
    }
    this.days[date].children.push(this.element("PLANENTRY", {
        ID: String(this.nextEntry++), TASKID: taskId, STARTTIME: start, ENDTIME: end, FIXEDTIME: fixed ? "1" : "0"
    }, description));
};
Fragment.prototype.write = function (path) {
    if (this.dayOrder.length) {
        var daily = { name: "DAILY", attributes: {}, children: [] }, days = this.days;
        this.dayOrder.sort().forEach(function (d) { daily.children.push(days[d]); });
        this.root.children.push(daily);
    }
    Host.writeText(path, Host.serializeXml(this.root));
};

function importance(c) {
    var p = parseInt(text(c, "PRIORITY"), 10);
    if (!(p > 0)) return 1;
    return p <= 4 ? 0 : p === 5 ? 1 : 2;
}

function status(c) {
    var s = STATUS_CODES[text(c, "STATUS").trim().toUpperCase()];
    if (first(c, "COMPLETED") || text(c, "PERCENT-COMPLETE").trim() === "100") return 2;
    return s === undefined ? 0 : s;
}

function hours(c) {
    var x = parseFloat(text(c, "X-ZENTORA-ESTIMATE"));
    if (!isNaN(x)) return x;
    var d = durationMinutes(text(c, "ESTIMATED-DURATION") || text(c, "DURATION"));
    return d && d > 0 ? d / 60 : 0;
}

function parentUid(c) {
    var list = c.props["RELATED-TO"] || [];
    for (var i = 0; i < list.length; ++i) {
        var type = (list[i].params.RELTYPE || "PARENT").toUpperCase();
        if (type === "PARENT") return list[i].value.trim();
    }
    return "";
}

var args = Host.arguments;
if (args.length < 2) {
    Host.error("Usage: Calendar_ics.js INPUT.ics OUTPUT.xml");
    Host.quit(2);
}
var components = readComponents(Host.readText(args[0]), args[0]);
var todos = components.filter(function (c) { return c.kind === "VTODO"; });
var events = components.filter(function (c) { return c.kind === "VEVENT"; });
var byUid = {};
todos.forEach(function (t) { var u = text(t, "UID").trim(); if (u) byUid[u] = t; });
// To-dos that others name as their parent hold those others as a category.
var parents = {};
todos.forEach(function (t) { var p = parentUid(t); if (p && byUid[p] && byUid[p] !== t) parents[p] = true; });

var fragment = new Fragment();

function todoName(t) { return text(t, "SUMMARY").trim() || "(untitled)"; }

function pathOf(t, depth) {
    var p = parentUid(t);
    if (p && parents[p] && depth < 64)
        return pathOf(byUid[p], depth + 1).concat([todoName(byUid[p])]);
    var categories = first(t, "CATEGORIES");
    if (categories) {
        var name = splitList(categories.value)[0].trim();
        if (name) return name.split("/").filter(function (s) { return s.trim(); });
    }
    return [];
}

var taskOfUid = {};
todos.forEach(function (t) {
    var uid = text(t, "UID").trim();
    if (uid && parents[uid]) {
        var c = fragment.category(pathOf(t, 0).concat([todoName(t)]));
        if (status(t) === 2) c.attributes.STATUS = "1";
        var due = first(t, "DUE") && parseDateTime(first(t, "DUE").value, first(t, "DUE").params);
        if (due) c.attributes.DEADLINE = dateText(due);
        var d = note(t);
        if (d) c.children.unshift({ name: "DESCRIPTION", attributes: {}, children: [], text: d });
        return;
    }
    var dueProp = first(t, "DUE");
    var due = dueProp ? parseDateTime(dueProp.value, dueProp.params) : null;
    var a = { NAME: todoName(t), STATUS: String(status(t)), IMPORTANCE: String(importance(t)),
              DEADLINE: due ? dateText(due) : "", ESTIMATION: hours(t).toFixed(1) };
    var original = parseFloat(text(t, "X-ZENTORA-ORIGINAL-ESTIMATE"));
    if (!isNaN(original)) a.ORIGINALESTIMATION = original.toFixed(1);
    var id = fragment.task(fragment.category(pathOf(t, 0)), a, note(t));
    if (uid) taskOfUid[uid] = id;
});

var taskOfSummary = {};
var skipped = 0;
events.forEach(function (e) {
    var startProp = first(e, "DTSTART");
    var start = startProp ? parseDateTime(startProp.value, startProp.params) : null;
    if (!start) { ++skipped; return; }
    var taskId = "";
    (e.props["RELATED-TO"] || []).forEach(function (r) { if (!taskId && taskOfUid[r.value.trim()]) taskId = taskOfUid[r.value.trim()]; });
    var name = text(e, "SUMMARY").trim() || "(untitled)";
    if (!taskId) {
        taskId = taskOfSummary[name];
        if (!taskId)
            taskId = taskOfSummary[name] = fragment.task(fragment.root, {
                NAME: name, STATUS: "0", IMPORTANCE: String(importance(e)), DEADLINE: "", ESTIMATION: "0.0" }, null);
    }
    var begin = "00:00", finish = "23:59";
    if (!start.allDay) {
        begin = timeText(start);
        var endProp = first(e, "DTEND"), end = endProp ? parseDateTime(endProp.value, endProp.params) : null;
        if (!end || end.allDay) {
            var minutes = durationMinutes(text(e, "DURATION")) || 0;
            var total = Math.min(start.hour * 60 + start.minute + Math.max(minutes, 0), 23 * 60 + 59);
            finish = two(Math.floor(total / 60)) + ":" + two(total % 60);
        } else if (dayNumber(end) > dayNumber(start)) {
            finish = "23:59";
        } else {
            finish = timeText(end) < begin ? begin : timeText(end);
        }
    }
    fragment.entry(dateText(start), taskId, begin, finish, text(e, "X-ZENTORA-FIXED") === "1", note(e));
});
if (skipped)
    Host.error(skipped + " event(s) without a readable start were left out");
fragment.write(args[1]);
