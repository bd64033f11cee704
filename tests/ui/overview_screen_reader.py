#!/usr/bin/env python3
"""What a screen reader hears of the routing overview, read through AT-SPI.

python3 THIS XVFB DBUS-RUN-SESSION EDITOR COMMAND starts an X server (Xvfb,
which picks a free display itself, so that runs side by side never meet on
one) and, in it, a D-Bus session of its own, and runs itself there. It makes
a site with the command, opens it in the editor, opens Edit > Routing overview
as a screen reader user does (the menu entry's action), and reads the table:
its name and help, the headers, the cells' names, a finding, and a cell that
follows an edit made in the main window.
"""

import os
import subprocess
import sys
import tempfile
import time

pyatspi = None  # imported inside the session, where the accessibility bus is

MINUS = "\u2212"


def wait_for(what, find, seconds=20.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = find()
        if found is not None:
            return found
        time.sleep(0.1)
    raise AssertionError("not found: " + what)


def descendant(root, test, depth=0):
    if root is None or depth > 40:
        return None
    try:
        if test(root):
            return root
        children = list(root)
    except Exception:
        return None
    for child in children:
        found = descendant(child, test, depth + 1)
        if found is not None:
            return found
    return None


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def make_site(command, folder):
    base = os.path.join(folder, "base.tvc")
    site = os.path.join(folder, "site.tvc")
    other = os.path.join(folder, "other.tvc")
    subprocess.run([command, "--write-defaults", base], check=True)
    sets = ["language=en", "sources.0.name=Streamer", "sources.0.zoneB=IN2", "sources.0.inputLevel.IN2=-4",
            "sources.2.zoneB=IN2"]
    subprocess.run([command] + [a for s in sets for a in ("--set", s)] + [base, "-o", site], check=True)
    # Zone B of source 2 fed by IN2 and IN5, as only a file can hold it: the
    # one byte in which the site differs from one with IN5 alone keeps the
    # inputs of that zone (a cleared bit each), and both bits cleared is both.
    subprocess.run([command, "--set", "sources.2.zoneB=IN5", site, "-o", other], check=True)
    a = bytearray(open(site, "rb").read())
    b = open(other, "rb").read()
    differ = [i for i in range(len(a)) if a[i] != b[i]]
    check(len(differ) == 1, "the two sites differ in one byte: %s" % differ)
    a[differ[0]] &= b[differ[0]]
    open(site, "wb").write(bytes(a))
    return site


def x_server(xvfb):
    """Starts Xvfb on a display it finds free; returns it and the display's name."""
    read, write = os.pipe()
    server = subprocess.Popen([xvfb, "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            raise AssertionError("Xvfb did not start")
        number += chunk
    os.close(read)
    return server, ":" + number.decode().strip()


def main():
    if sys.argv[1] != "--in-session":
        xvfb, dbus_run_session, editor, command = sys.argv[1:5]
        server, display = x_server(xvfb)
        try:
            env = dict(os.environ, DISPLAY=display)
            return subprocess.run([dbus_run_session, "--", sys.executable, os.path.abspath(__file__), "--in-session",
                                   editor, command], env=env).returncode
        finally:
            server.terminate()
            server.wait()
    global pyatspi
    import pyatspi as atspi
    pyatspi = atspi
    editor, command = sys.argv[2], sys.argv[3]
    with tempfile.TemporaryDirectory() as folder:
        site = make_site(command, folder)
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        process = subprocess.Popen([editor, site], env=env)
        try:
            run(process)
        finally:
            process.kill()
            process.wait()
    print("1 passed, 0 failed")
    return 0


def run(process):
    def application():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == process.pid and app.childCount > 0:
                return app
        return None

    app = wait_for("the editor", application)
    entry = wait_for("Edit > Routing overview", lambda: descendant(
        app, lambda a: a.getRoleName() == "menu item" and a.name.startswith("Routing overview")))
    entry.queryAction().doAction(0)

    table = wait_for("the overview's table", lambda: descendant(
        app, lambda a: a.getRoleName() == "table" and a.name == "Routing of every source"))
    check("Enter or F2" in table.description, "the table says how it is used: " + table.description)
    cells = table.queryTable()
    check(cells.nRows == 6, "one row per source in use: %d" % cells.nRows)

    def column(header):
        for c in range(cells.nColumns):
            if cells.getColumnDescription(c).replace("\n", " ") == header:
                return c
        raise AssertionError("no column " + header)

    zone_b = column("Zone B Input")
    outlet = column("Outlet 1")

    def name(row, col):
        return cells.getAccessibleAt(row, col).name

    check(name(0, zone_b) == "Source 0, Streamer, zone B: IN2, %s4 dB" % MINUS, name(0, zone_b))
    check(name(0, outlet) == "Source 0, Streamer, outlet 1 \u201cAC OUT 1\u201d: No change", name(0, outlet))
    check(name(2, zone_b).startswith("Source 2, 2 CD, zone B: IN2, IN5, 0 dB. Several inputs feed this zone"),
          name(2, zone_b))

    # From the keyboard, as the screen reader's user: the arrows to zone B's
    # input of source 0, Enter opens its list, Down and Enter choose IN3.
    def press(*keys):  # in order: the X server queues them
        for key in keys:
            pyatspi.Registry.generateKeyboardEvent(key, None, pyatspi.KEY_SYM)

    right, down, enter = 0xFF53, 0xFF54, 0xFF0D
    # The keys go where the X server puts the focus: the new window, once it is active.
    wait_for("the table's focus", lambda: True if table.getState().contains(pyatspi.STATE_FOCUSED) else None)
    press(*([right] * (zone_b - 1)))  # the first cell of the row after the name is current
    wait_for("zone B's input current", lambda: True if cells.getAccessibleAt(0, zone_b).getState().contains(
        pyatspi.STATE_FOCUSED) else None, 5)
    press(enter)
    # The cell's list has the focus once Enter is handled; it opens within the same handling.
    wait_for("the cell's list", lambda: None if table.getState().contains(pyatspi.STATE_FOCUSED) else True, 5)
    press(down, enter)
    wait_for("the cell after the edit",
             lambda: True if name(0, zone_b) == "Source 0, Streamer, zone B: IN3, 0 dB" else None, 5)


if __name__ == "__main__":
    sys.exit(main())
