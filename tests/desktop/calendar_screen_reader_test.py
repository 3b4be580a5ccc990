#!/usr/bin/python3
"""The deadlines calendar as a screen reader meets it: the real program on its own display, read over
the accessibility bus. A day names its date, tells its deadlines, and the arrow keys move the day
that has the focus. Run by desktop_session.sh; skips (77) without the accessibility bindings."""

import datetime
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77

try:
    import pyatspi
except ImportError:
    print("SKIP: python3-pyatspi is not installed; the calendar cannot be read over the accessibility bus")
    sys.exit(SKIP)


def wait_for(what, probe, seconds=30.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            found = probe()
        except Exception:  # the tree is still being built; ask again
            found = None
        if found:
            return found
        time.sleep(0.2)
    raise AssertionError("gave up waiting for " + what)


def find(node, predicate, depth=0):
    if depth > 40 or node is None:
        return None
    if predicate(node):
        return node
    for i in range(node.childCount):
        hit = find(node.getChildAtIndex(i), predicate, depth + 1)
        if hit:
            return hit
    return None


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def focus_day(calendar):
    """The index and accessible of the day that has the focus (selected) in the calendar."""
    for i in range(calendar.childCount):
        day = calendar.getChildAtIndex(i)
        if day.getState().contains(pyatspi.STATE_SELECTED):
            return i, day
    return None


def main():
    program = sys.argv[1]
    today = datetime.date.today()
    due = today + datetime.timedelta(days=3)
    home = tempfile.mkdtemp(prefix="calendar-reader-")
    plan = os.path.join(home, "week.znt")
    with open(plan, "w", encoding="utf-8") as f:
        f.write(
            '<ROOT><CATEGORY ID="1" NAME="Garden" STATUS="0">'
            '<TASK ID="10" NAME="Dig the beds" STATUS="0" IMPORTANCE="1" DEADLINE="%s" ESTIMATION="4.0"/>'
            "</CATEGORY></ROOT>" % due.isoformat()
        )
    config = os.path.join(home, "config", "Zentora")
    os.makedirs(config)
    with open(os.path.join(config, "Zentora.ini"), "w", encoding="utf-8") as f:
        f.write("[Options]\nShowTipOnSturtup=0\n")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_DATA_HOME=os.path.join(home, "data"), XDG_STATE_HOME=os.path.join(home, "state"))
    proc = subprocess.Popen([program, plan], env=env)
    try:
        app = wait_for("the program on the accessibility bus", lambda: application(proc.pid))
        frame = wait_for("the main window", lambda: find(app, lambda n: n.getRole() == pyatspi.ROLE_FRAME))
        # The calendar pane is hidden on a first start; its command shows it.
        subprocess.run(["xdotool", "search", "--sync", "--pid", str(proc.pid), "--onlyvisible", "--class", "zentora",
                        "windowactivate", "--sync"], check=False, timeout=30)
        subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+F7"], check=True)
        calendar = wait_for("the deadlines calendar", lambda: find(
            frame, lambda n: n.getRole() == pyatspi.ROLE_LIST and n.name == "Deadlines calendar"
            and n.childCount > 0 and n.getState().contains(pyatspi.STATE_SHOWING)))

        # The day of the deadline: its name carries the date, its description the task.
        def deadline_day():
            for i in range(calendar.childCount):
                day = calendar.getChildAtIndex(i)
                if "Dig the beds" in day.description:
                    return day
            return None
        day = wait_for("the day that holds the deadline", deadline_day)
        assert str(due.year) in day.name and str(due.day) in day.name, day.name
        assert day.getRole() == pyatspi.ROLE_LIST_ITEM

        # Arrow keys move the focus day, and the reader hears the new day.
        extents = calendar.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        subprocess.run(["xdotool", "mousemove", str(extents.x + extents.width // 2),
                        str(extents.y + min(extents.height // 2, 40)), "click", "1"], check=True)
        wait_for("the calendar to take the focus", lambda: calendar.getState().contains(pyatspi.STATE_FOCUSED))
        start, first = wait_for("a focus day", lambda: focus_day(calendar))
        subprocess.run(["xdotool", "key", "Right"], check=True)
        moved = wait_for("the focus day to move right", lambda: (focus_day(calendar) or (start, None))[0] == start + 1
                         and focus_day(calendar))
        assert moved[1].name != first.name, (moved[1].name, first.name)
        subprocess.run(["xdotool", "key", "Left"], check=True)
        wait_for("the focus day to move back", lambda: (focus_day(calendar) or (None,))[0] == start)
        print("PASS: the calendar's days are read and the arrow keys move the focus day")
        return 0
    finally:
        proc.terminate()
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
