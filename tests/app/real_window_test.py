#!/usr/bin/env python3
"""The program on a real X server, driven as a user drives it.

Starts azturn on a private Xvfb display, types into the input boxes with the
keyboard, clicks "计算" with the mouse, and reads every message box that really
appears, in order, while it runs its own event loop: Ctrl+C copies a box's
caption and text to the clipboard, xclip reads it, and Return dismisses the box
as a user would. Result boxes are read the same way (select all, copy). Then the
window is closed with a box still open, once as a window manager's close button
does (WM_DELETE_WINDOW, no window manager running) and once with Alt+F4 under a
real window manager, and the program must end with status 0. Last, a display
that cannot be opened must give a clear message and status 1.

Usage: real_window_test.py AZTURN X_CLOSE_WINDOW
"""
import os
import subprocess
import sys
import tempfile
import time

AZTURN, CLOSE_WINDOW = sys.argv[1], sys.argv[2]
# xdotool matches the windows' UTF-8 titles, and xclip hands over the boxes'
# texts, only in a UTF-8 locale; a fresh system may have none set. C.UTF-8
# comes with every Debian.
os.environ["LC_ALL"] = "C.UTF-8"
MAIN_TITLE = "设计：Morvane"
ZERO_BOX = " 消息 !\n给的条件错了，请重新输入！"
NAN = "'NAN' is not a valid floating point value."

# Positions on the form (its client area), from the stored layout: a page's
# contents start 4 px right of and 79 px below the form's top-left corner.
PAGE_X, PAGE_Y = 4, 79
TABS = {1: (39, 67), 2: (115, 67), 3: (195, 67)}
# Centres of the boxes on their page: inputs A1, Q1, K, Q2, then the results.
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

failures = []


def fail(what):
    failures.append(what)
    print("FAIL:", what, file=sys.stderr)


def run(*args, check=True, **kwargs):
    return subprocess.run(args, check=check, capture_output=True, text=True, **kwargs)


def xdotool(*args):
    return run("xdotool", *args).stdout.split()


def read_display_number(fd):
    """What the server writes to -displayfd once it is ready: its display number
    and a newline, read to the newline (or to the end, when it fails first)."""
    text = b""
    while not text.endswith(b"\n"):
        chunk = os.read(fd, 64)
        if not chunk:
            break
        text += chunk
    return text.decode().strip()


class Xvfb:
    def __init__(self, work):
        read, write = os.pipe()
        log = os.path.join(work, "xvfb.log")
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=[write], stdout=subprocess.DEVNULL, stderr=open(log, "w"))
        os.close(write)
        number = read_display_number(read)
        os.close(read)
        # The server writes the number and its newline in two writes: had the
        # pipe closed between them, it would have ended on the second.
        if not number.isdigit() or self.server.poll() is not None:
            self.stop()
            with open(log) as text:
                sys.exit("FAIL: Xvfb did not start (%r): %s" % (number, text.read()))
        os.environ["DISPLAY"] = ":" + number
        for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY"):
            os.environ.pop(name, None)

    def stop(self):
        self.server.kill()
        self.server.wait()


class Program:
    def __init__(self, work):
        self.log = open(os.path.join(work, "azturn.log"), "w+")
        self.process = subprocess.Popen([AZTURN], stdout=self.log, stderr=subprocess.STDOUT)
        found = run("timeout", "60", "xdotool", "search", "--sync", "--onlyvisible", "--name",
                    "^%s$" % MAIN_TITLE, check=False).stdout.split()
        if not found:
            sys.exit("FAIL: no window named %s" % MAIN_TITLE)
        self.window = found[0]
        self.page = 2  # the window opens on its second page
        self.left, self.top = self.origin()

    def origin(self):
        info = run("xwininfo", "-id", self.window).stdout
        value = lambda key: int(info.split(key)[1].split()[0])
        return value("Absolute upper-left X:"), value("Absolute upper-left Y:")

    def click(self, x, y):
        xdotool("mousemove", "--sync", str(self.left + x), str(self.top + y), "click", "1")

    def click_on_page(self, position):
        self.click(PAGE_X + position[0], PAGE_Y + position[1])

    def show_page(self, page):
        self.click(*TABS[page])
        self.page = page

    def type_inputs(self, texts):
        for position, text in zip(INPUTS[self.page], texts):
            self.click_on_page(position)
            xdotool("key", "ctrl+a", "BackSpace")
            xdotool("type", "--delay", "20", text)

    def read_results(self):
        texts = []
        for position in RESULTS[self.page]:
            self.click_on_page(position)
            xdotool("key", "ctrl+a", "ctrl+c")
            texts.append(clipboard())
        return texts

    def other_windows(self):
        found = run("xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid), check=False)
        return [w for w in found.stdout.split() if w != self.window]

    def boxes_after_click(self, settle=2.5):
        """Clicks 计算, then reads and dismisses each box as it comes."""
        self.click_on_page(BUTTON)
        seen = []
        deadline = time.monotonic() + settle
        while time.monotonic() < deadline:
            windows = self.other_windows()
            if not windows:
                time.sleep(0.1)
                continue
            box = windows[0]
            xdotool("windowfocus", "--sync", box)
            xdotool("key", "ctrl+c")
            seen.append(clipboard())
            xdotool("key", "Return")
            for _ in range(200):
                if box not in self.other_windows():
                    break
                time.sleep(0.05)
            else:
                fail("a box did not close on Return: %r" % seen[-1])
                return seen
            deadline = time.monotonic() + settle
        return seen

    def ended(self, seconds=10):
        try:
            return self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            return None

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def clipboard():
    time.sleep(0.2)
    return run("xclip", "-o", "-selection", "clipboard", check=False).stdout


def check_calculations(program):
    math = "azturn\n%s: DOMAIN error"
    fault = "azturn\n%s"
    cases = [
        # page, inputs, boxes in order, results afterwards (None: unchanged)
        (1, ["30", "40", "3", "1e18"], [math % "acos", fault % NAN], None),
        (2, ["30", "40", "3", "1e18"], [math % "acos", math % "acos", fault % NAN], None),
        (3, ["30", "40", "3", "1e18"], [math % "asin", math % "acos", math % "acos", fault % NAN], None),
        (2, ["0", "40", "3", "60"], [fault % "Invalid floating point operation."], None),
        (1, ["abc", "40", "3", "60"], [fault % "'abc' is not a valid floating point value."], None),
        (2, ["30", "40", "0", "60"], [ZERO_BOX], None),
        (3, ["30", "0", "3", "120"], [ZERO_BOX], None),  # full power beyond a right angle
        (1, ["30", "0", "3", "120"], [], ["139.107", "130.893", "4636.887"]),
        (2, ["30", "40", "3", "60"], [], ["9.962", "98.682", "332.062"]),
        (3, ["30", "40", "3", "60"], [], ["9.847", "107.495", "28.481", "328.218"]),
    ]
    for page, inputs, boxes, results in cases:
        label = "page %d with %s" % (page, ", ".join(inputs))
        program.show_page(page)
        before = program.read_results()
        program.type_inputs(inputs)
        seen = program.boxes_after_click()
        if seen != boxes:
            fail("%s: boxes %r, expected %r" % (label, seen, boxes))
        after = program.read_results()
        expected = results if results is not None else before
        if after != expected:
            fail("%s: results %r, expected %r" % (label, after, expected))


def check_close_with_a_box_open(program, close):
    program.show_page(2)
    program.type_inputs(["30", "40", "0", "60"])
    program.click_on_page(BUTTON)
    for _ in range(50):
        if program.other_windows():
            break
        time.sleep(0.1)
    else:
        fail("no zero-build-rate box to close the window over")
    close(program)
    status = program.ended()
    if status is None:
        fail("the program went on running after its window was closed with a box open")
        program.kill()
    elif status != 0:
        program.log.seek(0)
        fail("exit status %s after the window was closed: %s" % (status, program.log.read()))


def close_as_window_manager_button(program):
    run(CLOSE_WINDOW, program.window)


def close_with_alt_f4(program):
    xdotool("windowactivate", "--sync", program.window)
    xdotool("key", "alt+F4")


def check_unopenable_displays():
    for display in (":999", "garbage"):
        env = dict(os.environ, DISPLAY=display)
        done = subprocess.run([AZTURN], env=env, capture_output=True, text=True, timeout=30)
        if done.returncode != 1 or "cannot open the display" not in done.stderr:
            fail("DISPLAY=%s: status %d, %r" % (display, done.returncode, done.stderr))


def main():
    with tempfile.TemporaryDirectory() as work:
        server = Xvfb(work)
        try:
            program = Program(work)
            try:
                check_calculations(program)
                check_close_with_a_box_open(program, close_as_window_manager_button)
            finally:
                program.kill()
            manager = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                time.sleep(1)
                program = Program(work)
                try:
                    check_close_with_a_box_open(program, close_with_alt_f4)
                finally:
                    program.kill()
            finally:
                manager.kill()
                manager.wait()
        finally:
            server.stop()
    check_unopenable_displays()
    if failures:
        sys.exit("%d failures" % len(failures))
    print("real window: box sequences, results, closing with a box open, unopenable displays")


main()
