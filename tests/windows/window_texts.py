#!/usr/bin/env python3
"""Every text the window shows for the worked rows and the fault cases, read as
a user reads them, to hold one build of the window to another.

Starts the program on a private Xvfb display, and for each case shows its page,
types the inputs, clicks "计算", reads each message box that appears (Ctrl+C
copies its caption and text; xclip reads the clipboard) and dismisses it with
Return, then reads the result boxes (select all, copy). The worked rows come
from tests/support/worked_rows.h, the table every layer's tests share; the
fault cases reach every fault box: overflow, invalid operation, a NaN shown,
an input that does not convert, a zero build rate, an unreachable turn and the
mathematics library's domain reports.

Usage: window_texts.py COMMAND...                 print the texts
       window_texts.py --compare LINUX_PROGRAM -- COMMAND...
                                                  the texts of both, compared
                                                  line by line; exit 1 on any
                                                  difference
COMMAND may start another program, e.g. `wine build-windows/app/azturn.exe`.
"""
import difflib
import os
import re
import subprocess
import sys
import tempfile
import time

os.environ["LC_ALL"] = "C.UTF-8"  # xdotool and xclip handle UTF-8 titles and texts only so
MAIN_TITLE = "设计：Morvane"
HERE = os.path.dirname(os.path.abspath(__file__))
WORKED_ROWS = os.path.join(HERE, "..", "support", "worked_rows.h")

# Positions on the form's client area, from the stored layout (as in
# tests/app/real_window_test.py): tabs, then per page the inputs A1, Q1, K, Q2
# and the results, and the button.
PAGE_X, PAGE_Y = 4, 79
TABS = {1: (39, 67), 2: (115, 67), 3: (195, 67)}
INPUTS = {
    1: [(181, 78), (181, 142), (190, 214), (181, 278)],
    2: [(181, 71), (180, 138), (180, 202), (180, 270)],
    3: [(181, 88), (181, 151), (191, 214), (182, 278)],
}
RESULTS = {
    1: [(505, 78), (505, 175), (505, 268)],
    2: [(516, 63), (516, 151), (516, 246)],
    3: [(505, 83), (505, 145), (504, 214), (505, 278)],
}
BUTTON = (301, 156)
PAGE_OF_MODE = {"kNinety": 1, "kHold": 2, "kFull": 3}

FAULT_CASES = [
    (1, ["1e400", "40", "3", "60"]),        # overflow converting an input
    (2, ["30", "2e310", "3", "60"]),
    (3, ["30", "40", "1e-306", "60"]),      # overflow of the length
    (1, ["30", "-1e310", "3", "1e310"]),    # overflow of the azimuth change
    (2, ["0", "40", "3", "60"]),            # 0/0 for the toolface
    (3, ["0", "40", "3", "60"]),
    (2, ["-0", "40", "1e-306", "60"]),
    (1, ["30", "40", "3", "1e18"]),         # domain reports, then a NaN shown
    (2, ["30", "40", "3", "1e18"]),
    (3, ["30", "40", "3", "1e18"]),
    (3, ["45", "0", "3", "90.0000015345"]),
    (1, ["abc", "40", "3", "60"]),          # inputs that do not convert
    (1, ["", "0", "0", "0"]),
    (3, ["1e4999", "40", "3", "60"]),
    (2, ["30", "40", "0", "60"]),           # zero build rates
    (2, ["30", "40", "1e-330", "60"]),
    (3, ["30", "0", "0", "120"]),
    (3, ["30", "0", "3", "120"]),           # unreachable with full power
]


def worked_cases():
    pattern = re.compile(r'\{(kNinety|kHold|kFull), \{"([^"]*)", "([^"]*)", "([^"]*)", "([^"]*)"\}')
    with open(WORKED_ROWS, encoding="utf-8") as header:
        rows = [(PAGE_OF_MODE[m[0]], list(m[1:])) for m in pattern.findall(header.read())]
    if len(rows) < 20:
        sys.exit("FAIL: found only %d worked rows in %s" % (len(rows), WORKED_ROWS))
    return rows


def run(*args, check=True, **kwargs):
    return subprocess.run(args, check=check, capture_output=True, text=True, **kwargs)


def xdotool(*args):
    return run("xdotool", *args).stdout.split()


def clipboard():
    time.sleep(0.2)
    return run("xclip", "-o", "-selection", "clipboard", check=False).stdout


class Xvfb:
    def __init__(self, work):
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=[write], stdout=subprocess.DEVNULL, stderr=open(os.path.join(work, "xvfb.log"), "w"))
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 64)
            if not chunk:
                break
            number += chunk
        os.close(read)
        number = number.decode().strip()
        if not number.isdigit():
            self.stop()
            sys.exit("FAIL: Xvfb did not start")
        self.display = ":" + number

    def stop(self):
        self.server.kill()
        self.server.wait()


class Window:
    def __init__(self, command, work):
        self.log = open(os.path.join(work, "program.log"), "w+")
        self.process = subprocess.Popen(command, stdout=self.log, stderr=subprocess.STDOUT)
        found = run("timeout", "180", "xdotool", "search", "--sync", "--onlyvisible", "--name",
                    "^%s$" % MAIN_TITLE, check=False).stdout.split()
        if not found:
            self.kill()
            self.log.seek(0)
            sys.exit("FAIL: no window named %s: %s" % (MAIN_TITLE, self.log.read()))
        self.window = found[0]
        time.sleep(1)
        self.locate()

    def locate(self):
        """Where the window is now: Wine moves it to the desktop's centre after
        it first shows, a while later on a loaded machine."""
        info = run("xwininfo", "-id", self.window).stdout
        value = lambda key: int(info.split(key)[1].split()[0])
        self.left, self.top = value("Absolute upper-left X:"), value("Absolute upper-left Y:")

    def click(self, x, y):
        xdotool("mousemove", "--sync", str(self.left + x), str(self.top + y), "click", "1")

    def click_on_page(self, position):
        self.click(PAGE_X + position[0], PAGE_Y + position[1])

    def boxes(self):
        """The program's visible windows but its main one: its message boxes."""
        found = run("xdotool", "search", "--onlyvisible", "--name", ".", check=False).stdout.split()
        return [w for w in found if w != self.window]

    def case(self, page, inputs):
        self.locate()
        self.click(*TABS[page])
        for position, text in zip(INPUTS[page], inputs):
            self.click_on_page(position)
            xdotool("key", "ctrl+a", "BackSpace")
            if text:
                xdotool("type", "--delay", "20", "--", text)
        self.click_on_page(BUTTON)
        seen = []
        deadline = time.monotonic() + 3
        while time.monotonic() < deadline:
            boxes = self.boxes()
            if not boxes:
                time.sleep(0.1)
                continue
            box = boxes[0]
            xdotool("windowfocus", "--sync", box)
            xdotool("key", "ctrl+c")
            seen.append("box " + clipboard().replace("\r\n", "\n").replace("\n", " | "))
            xdotool("key", "Return")
            for _ in range(200):
                if box not in self.boxes():
                    break
                time.sleep(0.05)
            else:
                seen.append("a box did not close on Return")
                return seen
            deadline = time.monotonic() + 3
        for position in RESULTS[page]:
            self.click_on_page(position)
            xdotool("key", "ctrl+a", "ctrl+c")
            seen.append("result " + clipboard())
        return seen

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def texts(command):
    lines = []
    with tempfile.TemporaryDirectory() as work:
        server = Xvfb(work)
        os.environ["DISPLAY"] = server.display
        for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY"):
            os.environ.pop(name, None)
        try:
            window = Window(command, work)
            try:
                for page, inputs in worked_cases() + FAULT_CASES:
                    label = "page %d: %s ->" % (page, ", ".join(inputs))
                    lines += ["%s %s" % (label, text) for text in window.case(page, inputs)]
            finally:
                window.kill()
        finally:
            server.stop()
    return lines


# The mathematics library's box is captioned with the executable's file name,
# extension and all ("azturn" here, "azturn.exe" on Windows); every other box
# with the application title, the same on both.
MATH_BOX = re.compile(r"^(.* -> box )(\S+)( \| \w+: (DOMAIN|SING|OVERFLOW|UNDERFLOW|TLOSS|PLOSS) error)$")


def own_file_names(lines, program):
    """The math boxes' caption read as <file name> where it is the program's own."""
    name = os.path.basename(program)
    return [MATH_BOX.sub(lambda m: m.group(1) + ("<file name>" if m.group(2) == name else m.group(2)) + m.group(3), l)
            for l in lines]


def main():
    args = sys.argv[1:]
    if not args:
        sys.exit(__doc__)
    if args[0] != "--compare":
        print("\n".join(texts(args)))
        return
    if len(args) < 4 or args[2] != "--":
        sys.exit(__doc__)
    reference = own_file_names(texts([args[1]]), args[1])
    other = own_file_names(texts(args[3:]), args[-1])
    if reference == other:
        print("window texts: the same, %d texts of %d cases" % (len(other), len(worked_cases()) + len(FAULT_CASES)))
        return
    sys.stdout.writelines(difflib.unified_diff([l + "\n" for l in reference], [l + "\n" for l in other],
                                               args[1], " ".join(args[3:])))
    sys.exit("FAIL: the window texts differ")


if __name__ == "__main__":
    main()
