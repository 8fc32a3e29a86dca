#!/usr/bin/env python3
"""The program itself under a window manager, driven with real keys and clicks: the main window
comes up with its toolbars, a word typed into the search box and Enter finds that word, and the
window closed and started again comes back with the toolbars as they were.

Usage: program_toolbars_test.py PROGRAM TEST_DATA_DIR. It starts its own virtual display on a
number the X server picks itself, so that tests running side by side never share one."""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

PROGRAM, DATA = sys.argv[1], sys.argv[2]
WORD = "laconic"
FLOATING = 1 << 0  # the docking manager's state bits
HIDDEN = 1 << 1


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def run(*args, timeout=10):
    return subprocess.run(args, capture_output=True, text=True, timeout=timeout)


def wait_for(condition, seconds, what):
    end = time.time() + seconds
    while time.time() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.2)
    fail("timed out waiting for " + what)


def settings_file(config):
    return os.path.join(config, "Tarsk Software", "Kestrone.reg")


def user_file(config):
    return os.path.join(config, "Tarsk Software", "User.reg")


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def perspective(config):
    match = re.search(r'^"Perspective"="(.*)"$', read(user_file(config)), re.M)
    return match.group(1) if match else None


def pane_states(text):
    return {m.group(1): int(m.group(2)) for m in re.finditer(r"name=(\w+);caption=[^;]*;state=(\d+)", text)}


def main_window():
    found = run("xdotool", "search", "--onlyvisible", "--name", "^Lexiwheel").stdout.split()
    return found[0] if found else None


def search_box(window):
    """The search box's centre in the window: the lowest white field 50 to 140 pixels wide."""
    shot = subprocess.run(["import", "-window", window, "-depth", "8", "ppm:-"], capture_output=True, timeout=10).stdout
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+\d+\s", shot)
    if not header:
        return None
    width, height, pixels = int(header.group(1)), int(header.group(2)), shot[header.end():]

    def white_runs(y):
        row = pixels[y * width * 3:(y + 1) * width * 3]
        runs, start = [], None
        for x in range(width + 1):
            white = x < width and min(row[3 * x:3 * x + 3]) >= 245
            if white and start is None:
                start = x
            elif not white and start is not None:
                runs.append((start, x))
                start = None
        return [r for r in runs if 50 <= r[1] - r[0] <= 140]

    for y in range(height - 1, height // 2, -1):
        runs = white_runs(y)
        if runs:
            top = y
            while top > 0 and white_runs(top - 1):
                top -= 1
            left, right = runs[0]
            return (left + right) // 2, (top + y) // 2
    return None


def start(config):
    env = dict(os.environ, XDG_CONFIG_HOME=config)
    process = subprocess.Popen([PROGRAM], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = wait_for(main_window, 30, "the main window")
    run("xdotool", "windowactivate", "--sync", window)
    time.sleep(1.5)  # the first word and the bars' layout
    return process, window


def close(process, window):
    run("xdotool", "windowactivate", "--sync", window)
    run("xdotool", "key", "alt+F4")
    try:
        process.wait(timeout=15)
    except subprocess.TimeoutExpired:
        process.kill()
        fail("the program did not end when its window was closed")


def start_display():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        number = numbers.readline().strip()
    if not number:
        server.kill()
        fail("no virtual display")
    os.environ["DISPLAY"] = ":" + number
    return server


def main():
    server = start_display()
    manager = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    temp = tempfile.mkdtemp(prefix="lexiwheel-program-")
    try:
        wait_for(lambda: run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK").stdout.find("window id") >= 0, 10,
                 "the window manager")
        data = os.path.join(temp, "data")
        shutil.copytree(DATA, data)
        config = os.path.join(temp, "config")
        os.makedirs(os.path.dirname(settings_file(config)))
        with open(settings_file(config), "w", encoding="utf-8") as f:
            f.write("Windows Registry Editor Version 5.00\n\n"
                    "[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone]\n"
                    '"Application Path"="%s"\n\n'
                    "[HKEY_LOCAL_MACHINE\\Software\\Tarsk Software\\Kestrone\\Current]\n"
                    '"Current Book"="All"\n' % data.replace("\\", "\\\\").replace('"', '\\"'))

        process, window = start(config)
        # A loaded machine may still be laying out the bars.
        box = wait_for(lambda: search_box(window), 20, "the search box in the main window's bars")
        if os.environ.get("LEXIWHEEL_SHOT"):
            run("import", "-window", "root", os.environ["LEXIWHEEL_SHOT"])
        run("xdotool", "mousemove", "--window", window, str(box[0]), str(box[1]), "click", "1")
        time.sleep(0.3)
        run("xdotool", "type", "--delay", "40", WORD)
        run("xdotool", "key", "Return")
        wait_for(lambda: '"Current Word In Browse Mode"="%s"' % WORD in read(settings_file(config)), 10,
                 "the word searched to become the current word")
        close(process, window)

        first = perspective(config)
        if not first:
            fail("no dock state saved at close")
        states = pane_states(first)
        for bar in ("32832", "32833", "32834", "32838"):
            if bar not in states or states[bar] & HIDDEN:
                fail("bar %s missing or hidden in the saved dock state: %s" % (bar, first))

        # The Misc. bar hidden through a bar's context menu; the next start must keep it so.
        process, window = start(config)
        run("xdotool", "mousemove", "--window", window, str(box[0] - 70), str(box[1]), "click", "3")
        time.sleep(0.8)
        run("xdotool", "key", "Down", "Down", "Down", "Down", "Return")  # Task, Navigation, Search, Misc.
        time.sleep(0.8)
        close(process, window)
        if not pane_states(perspective(config))["32838"] & HIDDEN:
            fail("the context menu did not hide the Misc. bar: %s" % perspective(config))

        process, window = start(config)
        end = time.time() + 20
        while search_box(window) != box:
            if time.time() > end:
                fail("the search box is not where it was: %s, not %s" % (search_box(window), box))
            time.sleep(0.3)
        close(process, window)
        states = pane_states(perspective(config))
        if not states["32838"] & HIDDEN or any(states[b] & HIDDEN for b in ("32832", "32833", "32834")):
            fail("the bars did not come back as they were: %s" % perspective(config))

        # A bar kept floating is a window of its own and must come up above the main window.
        floating = re.sub(r"(name=32834;caption=[^;]*;state=)(\d+)([^|]*)",
                          lambda m: m.group(1) + str(int(m.group(2)) | FLOATING) +
                          re.sub(r"floatx=-?\d+;floaty=-?\d+", "floatx=300;floaty=300", m.group(3)),
                          perspective(config))
        text = read(user_file(config)).replace(perspective(config), floating)
        with open(user_file(config), "w", encoding="utf-8") as f:
            f.write(text)
        process, window = start(config)
        bar = wait_for(lambda: run("xdotool", "search", "--onlyvisible", "--name", "^Search$").stdout.split(), 10,
                       "the floating Search bar")[0]
        stacking = [int(w, 16) for w in re.findall(r"0x[0-9a-f]+", run("xprop", "-root", "_NET_CLIENT_LIST_STACKING").stdout)]
        if int(bar) not in stacking or stacking.index(int(bar)) < stacking.index(int(window)):
            fail("the floating bar lies under the main window: %s %s %s" % (bar, window, [hex(w) for w in stacking]))
        close(process, window)
        print("program toolbars test passed")
    finally:
        manager.send_signal(signal.SIGTERM)
        manager.wait(timeout=10)
        server.send_signal(signal.SIGTERM)
        server.wait(timeout=10)
        shutil.rmtree(temp, ignore_errors=True)


main()
