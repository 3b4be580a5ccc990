#!/usr/bin/env python3
"""Checks that every include of the sources points down the layers and that no two folders include
each other, directly or round a loop. Run by CTest with the source folder as its argument."""
import pathlib
import re
import sys

# What each folder may include besides itself. A prefix stands for every folder below it.
ALLOWED = {
    "zenfind/support": ["zenfind/zenfind_export.h"],
    "zenfind/xml": ["zenfind/zenfind_export.h", "zenfind/support"],
    "zenfind/search": ["zenfind/zenfind_export.h", "zenfind/support", "zenfind/xml"],
    "foundation": ["zenfind/zenfind_export.h", "zenfind/support", "zenfind/xml"],
    "model": ["foundation", "zenfind/zenfind_export.h", "zenfind/support", "zenfind/xml"],
    "ical": ["zenfind/zenfind_export.h", "zenfind/support"],
    "exchange": ["model", "foundation", "ical", "zenfind"],
    # The item dialogs and the description tip serve every planning view.
    "views": ["app/commands", "app/notify", "app/document", "app/clipboard", "views/common", "views/dialogs", "views/yellow_tip",
              "exchange", "model", "foundation", "ical", "zenfind"],
    "app": ["app", "views", "exchange", "sync", "model", "foundation", "ical", "zenfind"],
    "cli": ["model", "exchange", "sync", "foundation", "ical", "zenfind"],
    # The sync speaks iCalendar through the same mapping as the import and export.
    "sync": ["ical", "model", "foundation", "zenfind"],
    "script": ["foundation", "ical", "zenfind"],
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def owner(path: str) -> str:
    """The folder a source belongs to, at the depth the rules and the cycle check care about."""
    parts = path.split("/")
    if parts[0] in ("zenfind", "app", "views") and len(parts) > 2:
        return "/".join(parts[:2])
    return parts[0]


def rule_for(folder: str):
    for key in sorted(ALLOWED, key=len, reverse=True):
        if folder == key or folder.startswith(key + "/"):
            return key, ALLOWED[key]
    return None, None


def main() -> int:
    src = pathlib.Path(sys.argv[1])
    problems = []
    edges = {}
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        rel = file.relative_to(src).as_posix()
        here = owner(rel)
        key, allowed = rule_for(here)
        for target in INCLUDE.findall(file.read_text(encoding="utf-8")):
            there = owner(target)
            if there == here or target.startswith(here + "/"):
                continue
            edges.setdefault(here, set()).add(there)
            if key is None:
                problems.append(f"{rel}: folder {here} has no layer rule")
            elif not any(target == a or target.startswith(a + "/") for a in allowed):
                problems.append(f"{rel}: includes {target}, above its layer ({here})")
    # Folder cycles, such as two app folders that include each other.
    state = {}

    def visit(node, trail):
        state[node] = 1
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == 1:
                problems.append("folder cycle: " + " -> ".join(trail[trail.index(nxt):] + [nxt]))
            elif nxt not in state:
                visit(nxt, trail + [nxt])
        state[node] = 2

    for node in sorted(edges):
        if node not in state:
            visit(node, [node])
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
