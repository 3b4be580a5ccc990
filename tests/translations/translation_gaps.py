#!/usr/bin/env python3
"""Checks that every text the sources show through tr() has a translation in each language module.

Runs lupdate over the sources into a scratch copy of each .ts file (the checked-in file is left as
it is) and fails when a text is new, unfinished or lost its placeholders, its accelerator or its
status-tip/tooltip line break. Arguments: lupdate, the source folder, the .ts files."""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

PLACEHOLDER = re.compile(r"%(\d+|n)")


def accelerators(text: str) -> int:
    return len(re.findall(r"&(?!&)", text.replace("&&", "")))


def problems_of(ts: pathlib.Path):
    problems = []
    for context in ET.parse(ts).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "unfinished"
            forms = [translation.text or ""] if translation is not None else [""]
            if translation is not None and message.get("numerus") == "yes":
                forms = [n.text or "" for n in translation.iter("numerusform")]
            where = f"{name}: \"{source}\""
            if kind in ("unfinished", "vanished", "obsolete") or not all(forms):
                problems.append(f"{where} has no translation")
                continue
            for text in forms:
                if sorted(PLACEHOLDER.findall(text)) != sorted(PLACEHOLDER.findall(source)):
                    problems.append(f"{where}: the translation \"{text}\" does not keep the placeholders")
                if (accelerators(source) > 0) != (accelerators(text) > 0):
                    problems.append(f"{where}: the translation \"{text}\" must have an accelerator (&) exactly when the text has one")
                if source.count("\n") != text.count("\n"):
                    problems.append(f"{where}: the translation must keep the line breaks (status tip, then tooltip)")
    return problems


def main() -> int:
    lupdate, sources, *ts_files = sys.argv[1:]
    failed = False
    with tempfile.TemporaryDirectory() as scratch:
        for ts in map(pathlib.Path, ts_files):
            copy = pathlib.Path(scratch) / ts.name
            shutil.copyfile(ts, copy)
            run = subprocess.run([lupdate, "-silent", "-no-obsolete", "-locations", "none", sources, "-ts", str(copy)],
                                 capture_output=True, text=True)
            if run.returncode != 0:
                print(f"lupdate failed on {ts}:\n{run.stdout}{run.stderr}")
                return 1
            problems = problems_of(copy)
            if problems:
                failed = True
                print(f"{ts.name}: {len(problems)} text(s) of the program are not translated properly:")
                for p in problems:
                    print("  " + p)
                print(f"\nTo fix: from the top folder of the sources run\n"
                      f"  /usr/lib/qt6/bin/lupdate -no-obsolete -locations none src -ts data/translations/{ts.name}\n"
                      f"then translate the new and unfinished texts in data/translations/{ts.name} (Qt Linguist:\n"
                      f"  linguist data/translations/{ts.name}, or by hand) and remove type=\"unfinished\".")
            else:
                print(f"{ts.name}: every text is translated")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
