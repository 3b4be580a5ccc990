#!/usr/bin/env python3
"""Runs a validator and fails when it fails or says anything on its error output (some tools report
problems there but still end with 0). Arguments: NAME=VALUE settings of the environment, then the
command and its arguments; "{tmp}" anywhere becomes a scratch folder; "{copy:FILE:SUBPATH}" is no
argument but copies FILE to SUBPATH in the scratch folder before the command runs."""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile


def main() -> int:
    with tempfile.TemporaryDirectory() as tmp:
        args = []
        env = dict(os.environ)
        for a in sys.argv[1:]:
            if a.startswith("{copy:"):
                file, sub = a[len("{copy:"):-1].rsplit(":", 1)
                target = pathlib.Path(tmp) / sub
                target.parent.mkdir(parents=True, exist_ok=True)
                shutil.copyfile(file, target)
                continue
            a = a.replace("{tmp}", tmp)
            name, eq, value = a.partition("=")
            if not args and eq and name.isidentifier():
                env[name] = value
            else:
                args.append(a)
        run = subprocess.run(args, capture_output=True, text=True, env=env)
        print(run.stdout, end="")
        print(run.stderr, end="", file=sys.stderr)
        if run.returncode != 0 or run.stderr.strip():
            print(f"{args[0]}: the file is not valid", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
