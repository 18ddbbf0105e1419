#!/usr/bin/python3
"""The real pindeck in the background, on a desktop of its own: Xvfb, openbox as the window
manager and trayer as the tray (an XEmbed system tray, which Qt's xcb platform docks into).

- `pindeck --hidden` docks its icon in the tray and maps no window;
- closing the window (as the window manager's close button does) hides it, the program runs on;
- a second `pindeck` makes the first show its window and ends with status 0 at once;
- after the first is killed (SIGKILL, nothing cleaned up), a new start gets a window of its own.

Usage: tray_test.py PINDECK_BINARY
"""

import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

DEADLINE_SECONDS = 60  # generous: the machine may be busy; only a failure waits this long
WINDOW_TITLE = "Tambo Golf Software"
SETTINGS = '{"ControllerExclusive": true, "Default_Box_Configuration": 0}'
PROFILES = '{"user_profiles": [{"profile_name": "Range", "box_configuration": 0, "sequences": []}]}'


class Failure(Exception):
    pass


def wait_for(check, what, limit=DEADLINE_SECONDS):
    """Polls `check` until it returns something true; fails after `limit` seconds."""
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        value = check()
        if value:
            return value
        time.sleep(0.1)
    raise Failure("timed out waiting for " + what)


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("window", ctypes.c_ulong),
        ("message_type", ctypes.c_ulong),
        ("format", ctypes.c_int),
        ("data", ctypes.c_long * 5),
    ]


class XEvent(ctypes.Union):
    _fields_ = [("client", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


class Display:
    """A connection to the test's X server, for what the X utilities do not tell: who owns the
    tray, and the window manager's close request."""

    CLIENT_MESSAGE = 33

    def __init__(self, name):
        self.name = name
        self.x = ctypes.cdll.LoadLibrary("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XInternAtom.restype = ctypes.c_ulong
        self.x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self.x.XGetSelectionOwner.restype = ctypes.c_ulong
        self.x.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                      ctypes.c_void_p]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.display = self.x.XOpenDisplay(name.encode())
        if not self.display:
            raise Failure("cannot open display " + name)

    def atom(self, name):
        return self.x.XInternAtom(self.display, name.encode(), 0)

    def tray_owner(self):
        return self.x.XGetSelectionOwner(self.display, self.atom("_NET_SYSTEM_TRAY_S0"))

    def ask_to_close(self, window):
        """WM_DELETE_WINDOW, as a window manager sends it for the title bar's close button."""
        event = XEvent()
        event.client.type = self.CLIENT_MESSAGE
        event.client.window = window
        event.client.message_type = self.atom("WM_PROTOCOLS")
        event.client.format = 32
        event.client.data[0] = self.atom("WM_DELETE_WINDOW")
        self.x.XSendEvent(self.display, window, 0, 0, ctypes.byref(event))
        self.x.XFlush(self.display)

    def close(self):
        self.x.XCloseDisplay(self.display)


class Desktop:
    """Xvfb, openbox and trayer, ended with the test."""

    def __init__(self):
        self.processes = []
        read_end, write_end = os.pipe()
        self.start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x800x24",
                    "-nolisten", "tcp"], pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise Failure("Xvfb did not start")
        self.name = ":" + number
        self.x = Display(self.name)
        self.start(["openbox", "--sm-disable"])
        self.start(["trayer", "--edge", "bottom", "--align", "right", "--widthtype", "request",
                    "--height", "32", "--SetDockType", "true", "--expand", "true"])
        wait_for(self.x.tray_owner, "the tray (trayer) to own _NET_SYSTEM_TRAY_S0")

    def start(self, command, **options):
        environment = dict(os.environ, DISPLAY=getattr(self, "name", ""))
        process = subprocess.Popen(command, env=environment, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, **options)
        self.processes.append(process)
        return process

    def windows(self):
        """Every window with a name or class: (id, title, class name, width, height)."""
        # A window destroyed while xwininfo walks the tree fails the walk: walk again.
        output = wait_for(lambda: self.window_tree(), "xwininfo to list the windows")
        found = []
        for line in output.splitlines():
            parts = line.strip().split(" ", 1)
            if not parts[0].startswith("0x") or len(parts) < 2:
                continue
            rest = parts[1]
            title = rest.split('"')[1] if rest.startswith('"') else ""
            klass = rest.split("(")[1].split(")")[0] if "(" in rest else ""
            size = [token for token in rest.split() if "x" in token and "+" in token]
            width, height = (size[0].split("+")[0].split("x") if size else ("0", "0"))
            found.append((int(parts[0], 16), title, klass, int(width), int(height)))
        return found

    def window_tree(self):
        listing = subprocess.run(["xwininfo", "-display", self.name, "-root", "-tree"],
                                 capture_output=True, text=True)
        return listing.stdout if listing.returncode == 0 else None

    def viewable(self, window):
        output = subprocess.run(["xwininfo", "-display", self.name, "-id", hex(window)],
                                capture_output=True, text=True).stdout
        return "Map State: IsViewable" in output

    def pindeck_windows(self, viewable_only=True):
        return [w for w in self.windows()
                if '"pindeck"' in w[2] and (not viewable_only or self.viewable(w[0]))]

    def main_window(self):
        """The viewable main window, or None."""
        for window in self.pindeck_windows():
            if window[1] == WINDOW_TITLE:
                return window
        return None

    def tray_icon(self):
        """Pindeck's icon docked in the tray: a small viewable window of pindeck's."""
        for window in self.pindeck_windows():
            if window[1] != WINDOW_TITLE and 0 < window[3] <= 64 and 0 < window[4] <= 64:
                return window
        return None

    def end(self):
        self.x.close()  # before the server goes: Xlib ends the program on a lost connection
        for process in reversed(self.processes):
            if process.poll() is None:
                process.kill()
            process.wait()


class Pindeck:
    """pindeck started on the desktop with a home and data folder of the test's own."""

    def __init__(self, binary, desktop, home):
        self.binary = binary
        self.desktop = desktop
        self.environment = dict(
            os.environ, DISPLAY=desktop.name, HOME=home, QT_QPA_PLATFORM="xcb",
            XDG_DATA_HOME=os.path.join(home, "data"), XDG_CONFIG_HOME=os.path.join(home, "config"),
            XDG_RUNTIME_DIR=os.path.join(home, "runtime"))
        os.makedirs(self.environment["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        folder = os.path.join(home, "data", "Pindeck")
        os.makedirs(folder, exist_ok=True)
        for name, text in (("config.json", SETTINGS), ("profile_data.json", PROFILES)):
            with open(os.path.join(folder, name), "w") as file:
                file.write(text)

    def start(self, *arguments):
        return subprocess.Popen([self.binary, *arguments], env=self.environment,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def ended(process):
    return process.poll() is not None


def check(condition, message):
    if not condition:
        raise Failure(message)


def run(binary):
    desktop = Desktop()
    home = tempfile.mkdtemp(prefix="pindeck-tray-")
    started = []
    try:
        program = Pindeck(binary, desktop, home)
        first = program.start("--hidden")
        started.append(first)
        wait_for(lambda: desktop.tray_icon() or ended(first),
                 "the tray icon of `pindeck --hidden`")
        if ended(first):
            raise Failure("`pindeck --hidden` ended with status %s: %s"
                          % (first.returncode, first.stderr.read().decode(errors="replace")))
        check(desktop.main_window() is None, "`pindeck --hidden` mapped its window")
        check(first.poll() is None, "the first pindeck ended")
        print("hidden start: the icon is in the tray, no window is mapped")

        second = program.start()
        started.append(second)
        try:
            status = second.wait(timeout=DEADLINE_SECONDS)
        except subprocess.TimeoutExpired:
            raise Failure("the second pindeck did not end")
        check(status == 0, "the second pindeck ended with status %d: %s"
              % (status, second.stderr.read().decode(errors="replace")))
        window = wait_for(desktop.main_window, "the first pindeck to show its window")
        print("second start: ended with 0, the first showed its window")

        desktop.x.ask_to_close(window[0])
        wait_for(lambda: desktop.main_window() is None, "the closed window to be hidden")
        check(first.poll() is None, "closing the window ended pindeck although a tray is there")
        check(desktop.tray_icon() is not None, "the tray icon went with the window")
        print("closing the window: hidden, still running in the tray")

        first.send_signal(signal.SIGKILL)
        first.wait()
        wait_for(lambda: desktop.tray_icon() is None, "the killed pindeck's icon to go")
        third = program.start()
        started.append(third)
        wait_for(desktop.main_window, "a new start after a killed one to show its window")
        check(third.poll() is None, "the start after a killed one ended")
        print("after SIGKILL: a new start runs and shows its window")
    finally:
        for process in started:
            if process.poll() is None:
                process.kill()
            process.wait()
        desktop.end()
        shutil.rmtree(home, ignore_errors=True)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    for tool in ("Xvfb", "openbox", "trayer", "xwininfo"):
        if not shutil.which(tool):
            print("tray_test: %s is not installed" % tool)
            return 1
    try:
        run(sys.argv[1])
    except Failure as failure:
        print("FAILED: %s" % failure)
        return 1
    print("PASSED")
    return 0


if __name__ == "__main__":
    sys.exit(main())
