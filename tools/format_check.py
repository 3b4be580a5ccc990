#!/usr/bin/env python3
"""Fails when a C++ source drifts from the checked-in .clang-format, naming each file and the command
that formats it. Arguments: the source root, the clang-format program and, optionally, the files to
check (relative to the root; default: every source under src, tests and bench). The build target
`format-check` runs it on everything, the pre-commit hook in tools/git-hooks on what is staged."""
import pathlib
import subprocess
import sys


def main() -> int:
    root = pathlib.Path(sys.argv[1])
    clang_format = sys.argv[2]
    if len(sys.argv) > 3:
        files = sorted(root / name for name in sys.argv[3:] if name.endswith((".cpp", ".h")))
    else:
        files = sorted(p for folder in ("src", "tests", "bench") for p in (root / folder).rglob("*")
                       if p.suffix in (".cpp", ".h") and "/build" not in p.as_posix())
    drifting = set()
    # One clang-format per batch of files; its warnings name each file that would change.
    for chunk in range(0, len(files), 64):
        batch = [f.relative_to(root).as_posix() for f in files[chunk:chunk + 64]]
        result = subprocess.run([clang_format, "--dry-run", "-Werror", *batch], cwd=root,
                                capture_output=True, text=True)
        if result.returncode != 0:
            named = {line.split(":", 1)[0] for line in result.stderr.splitlines() if ": error:" in line}
            drifting |= named & set(batch) or set(batch)
    drifting = sorted(drifting)
    if drifting:
        print(f"{len(drifting)} file(s) drift from .clang-format:")
        for f in drifting:
            print("  " + f)
        print("To fix, from the top folder of the sources run:")
        print(f"  {clang_format} -i " + " ".join(drifting))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
