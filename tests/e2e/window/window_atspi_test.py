#!/usr/bin/python3
"""The real pindeck window driven from outside through the accessibility interface (AT-SPI), as a
screen reader or a test robot would: first start, first-time setup with the Tav-14 box, choosing a
profile, then building a profile from presets and saving it. Checks the data files the program
writes. Needs an X display (DISPLAY), a D-Bus session (run under dbus-run-session) and Debian's
python3 with python3-pyatspi.

Usage: window_atspi_test.py PINDECK_BINARY
"""

import ctypes
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import Atspi

DEADLINE_SECONDS = 60  # generous: the machine may be busy; only a hang waits this long
KEY_RETURN = 0xFF0D
KEY_DOWN = 0xFF54


class Failure(Exception):
    pass


def wait_for(check, what, limit=DEADLINE_SECONDS):
    """Polls `check` until it returns something true; fails after `limit` seconds."""
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        try:
            value = check()
        except (GLibErrors, LookupError, ValueError, OSError):
            value = None
        if value:
            return value
        time.sleep(0.1)
    raise Failure("timed out waiting for " + what)


try:
    from gi.repository import GLib

    GLibErrors = GLib.GError
except ImportError:  # pragma: no cover
    GLibErrors = RuntimeError


def showing(node):
    return node is not None and node.getState().contains(pyatspi.STATE_SHOWING)


def find(root, role, name):
    """The first showing descendant of `root` with this role and accessible name."""
    return pyatspi.findDescendant(
        root, lambda n: n is not None and n.getRoleName() == role and n.name == name and showing(n)
    )


def act(node, action):
    actions = node.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) == action:
            actions.doAction(i)
            return
    raise Failure("%s %r has no action %s" % (node.getRoleName(), node.name, action))


def items(node):
    return [child.name for child in node if child is not None]


class Window:
    """The running program and its data folder."""

    def __init__(self, binary, prefix="pindeck-atspi-"):
        self.home = tempfile.mkdtemp(prefix=prefix)
        self.data = os.path.join(self.home, "Pindeck")
        self.prepare()
        # The one-instance socket goes here too, so that the test's end removes what a
        # terminated program leaves.
        runtime = os.path.join(self.home, "runtime")
        os.makedirs(runtime, mode=0o700)
        env = dict(
            os.environ,
            XDG_DATA_HOME=self.home,
            XDG_RUNTIME_DIR=runtime,
            QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
            QT_QPA_PLATFORM="xcb",
            QT_ACCESSIBILITY="1",
            **self.environment(),
        )
        # The accessibility registry of this session starts on first use; let it come up (it
        # opens the display too) before the program does.
        pyatspi.Registry.getDesktop(0).childCount
        self.process = subprocess.Popen([binary], env=env)
        self.app = wait_for(self._find_app, "the Pindeck application on the accessibility bus")
        # Ask the program every time: cached states (showing or not) go stale when pages change.
        self.app.set_cache_mask(Atspi.Cache.NONE)

    def prepare(self):
        """Runs before the program starts, its data folder not made yet: a subclass fills it."""

    def environment(self):
        """Variables the program gets beside the test's own."""
        return {}

    def _find_app(self):
        if self.process.poll() is not None:
            raise Failure("pindeck ended with status %d" % self.process.returncode)
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "Pindeck":
                return app
        return None

    def element(self, role, name):
        return wait_for(lambda: find(self.app, role, name), "%s %r" % (role, name))

    def press(self, role, name, action="Press"):
        act(self.element(role, name), action)

    def file(self, name):
        path = os.path.join(self.data, name)
        with open(path, encoding="utf-8") as stream:
            return stream.read()

    def json_file(self, name):
        return json.loads(self.file(name))

    def close(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=DEADLINE_SECONDS)
            except subprocess.TimeoutExpired:
                self.process.kill()
        shutil.rmtree(self.home, ignore_errors=True)


def labelled_combo(window, label_name):
    """The combo box a visible label names. Qt names a combo box by its current entry once one is
    chosen; its label (whose buddy it is) keeps the name."""

    def target():
        label = find(window.app, "label", label_name)
        for relation in label.getRelationSet() if label else []:
            if relation.getRelationType() == pyatspi.RELATION_LABEL_FOR:
                return relation.getTarget(0)
        return None

    return wait_for(target, "the combo box labelled " + label_name)


def choose_in_combo(window, combo_name, entry):
    """Opens a combo box's list, selects the entry and confirms it with Return, as a keyboard
    user would."""
    combo = labelled_combo(window, combo_name)
    act(combo, "ShowMenu")
    listing = wait_for(lambda: showing(combo[0]) and combo[0], "the list of " + combo_name)
    item = wait_for(
        lambda: next((c for c in listing if c is not None and c.name == entry), None),
        "entry %r in %s" % (entry, combo_name),
    )
    act(item, "Toggle")
    pyatspi.Registry.generateKeyboardEvent(KEY_RETURN, None, pyatspi.KEY_SYM)


class XWindowAttributes(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
        ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
        ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong), ("class_", ctypes.c_int),
        ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
        ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
        ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
        ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
        ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
        ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
        ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p),
    ]


class PopupWatch:
    """The X server's own view of the pop-up windows (override-redirect, viewable): a menu that
    opens is one more of them. Qt sends the keys of any of its windows to the open pop-up."""

    IS_VIEWABLE = 2

    def __init__(self):
        self.xlib = ctypes.CDLL("libX11.so.6")
        self.xlib.XOpenDisplay.restype = ctypes.c_void_p
        self.xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.xlib.XDefaultRootWindow.restype = ctypes.c_ulong
        self.xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.xlib.XQueryTree.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
            ctypes.POINTER(ctypes.c_uint)]
        self.xlib.XGetWindowAttributes.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]
        self.xlib.XFree.argtypes = [ctypes.c_void_p]
        self.display = self.xlib.XOpenDisplay(None)
        if not self.display:
            raise Failure("cannot open the X display to watch for pop-ups")

    def open_popups(self):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children = ctypes.POINTER(ctypes.c_ulong)()
        count = ctypes.c_uint()
        self.xlib.XQueryTree(self.display, self.xlib.XDefaultRootWindow(self.display),
                             ctypes.byref(root), ctypes.byref(parent), ctypes.byref(children),
                             ctypes.byref(count))
        found = set()
        for i in range(count.value):
            attributes = XWindowAttributes()
            if (self.xlib.XGetWindowAttributes(self.display, children[i], ctypes.byref(attributes))
                    and attributes.override_redirect
                    and attributes.map_state == self.IS_VIEWABLE):
                found.add(children[i])
        if children:
            self.xlib.XFree(children)
        return found


POPUPS = None


def choose_in_flyout(window, button_name, position):
    """Opens the flyout of a button and chooses its item at `position` (0 for the first) with the
    keyboard: Qt does not expose a popup menu to assistive technology, but once the menu is on
    screen it takes the keys (the first Down selects the first item)."""
    global POPUPS
    POPUPS = POPUPS or PopupWatch()
    before = POPUPS.open_popups()
    window.press("push button", button_name)
    wait_for(lambda: POPUPS.open_popups() - before, "the flyout of " + button_name)
    for _ in range(position + 1):
        pyatspi.Registry.generateKeyboardEvent(KEY_DOWN, None, pyatspi.KEY_SYM)
    pyatspi.Registry.generateKeyboardEvent(KEY_RETURN, None, pyatspi.KEY_SYM)


def select_list_item(window, list_name, entry):
    listing = window.element("list", list_name)
    item = wait_for(
        lambda: next((c for c in listing if c is not None and c.name == entry), None),
        "item %r in %s" % (entry, list_name),
    )
    act(item, "Toggle")


def first_start_and_setup(window):
    dialog = window.element("dialog", "Choose your box")
    act(find(dialog, "radio button", "Tav-14"), "Toggle")
    act(find(dialog, "push button", "Continue"), "Press")
    wait_for(
        lambda: window.json_file("config.json").get("Default_Box_Configuration") == 4,
        "Default_Box_Configuration 4 in config.json",
    )
    names = wait_for(
        lambda: [p["profile_name"] for p in window.json_file("profile_data.json")["user_profiles"]],
        "profile_data.json with the presets",
    )
    expected = ["Tav-14 Base", "Dex-14 Base", "24-7 Rera TGC-2019", "DOZ TGC-2019",
                "ZED TGC-2019", "ZED GSPRO"]
    if names != expected:
        raise Failure("presets written: %r" % names)


def choose_profile(window):
    choose_in_combo(window, "Profile", "Tav-14 Base")
    wait_for(
        lambda: window.file("user_session_data.json") == '{"selected_profile":"Tav-14 Base"}',
        "the session to remember Tav-14 Base",
    )
    bindings = window.element("list", "Bindings")
    wait_for(lambda: len(items(bindings)) == 14, "fourteen lines in the binding overview")


def build_profile_from_presets(window):
    window.press("push button", "New profile")
    name_box = window.element("text", "Profile name")
    name_box.queryEditableText().setTextContents("Range day")
    choose_in_flyout(window, "Edit slot 1", 0)  # Preset
    select_list_item(window, "Category", "GSPro")
    select_list_item(window, "Actions", "Mulligan")
    window.press("push button", "Add action")
    wait_for(lambda: find(window.app, "label", "GSP: Mulligan"), "slot 1 showing GSP: Mulligan")
    # The same button's second action, played when it is held.
    choose_in_flyout(window, "On hold for button 1", 0)  # Preset
    select_list_item(window, "Category", "GSPro")
    select_list_item(window, "Actions", "Flyover")
    window.press("push button", "Add action")
    wait_for(lambda: find(window.app, "label", "hold: GSP: Flyover"),
             "slot 1 showing its hold action")
    window.press("push button", "Save profile")
    wait_for(lambda: "Range day" in window.file("profile_data.json"), "Range day saved")
    saved = next(p for p in window.json_file("profile_data.json")["user_profiles"]
                 if p["profile_name"] == "Range day")
    first = saved["sequences"][0]
    if first["sequence_name"] != "GSP: Mulligan" or len(saved["sequences"]) != 14:
        raise Failure("saved profile: %r" % saved)
    holds = saved.get("hold_sequences")
    if holds != [{"actions": ["KC 79"], "sequence_id": 0, "sequence_name": "GSP: Flyover"}]:
        raise Failure("saved hold actions: %r" % holds)
    combo = labelled_combo(window, "Profile")
    wait_for(lambda: "Range day" in items(combo[0]), "Range day in the profile list")


def press_when_enabled(window, name):
    """Presses a push button once it is enabled: a disabled one offers no action."""

    def enabled():
        button = find(window.app, "push button", name)
        return button if button and button.getState().contains(pyatspi.STATE_ENABLED) else None

    act(wait_for(enabled, "push button %r enabled" % name), "Press")


def rule_brings_simulator_forward(window):
    """A rule made on the Automatic profiles page with its "bring to front" box ticked is saved
    with the flag."""
    # The items of a closed menu are not showing, but Qt exposes them and their action.
    item = wait_for(
        lambda: pyatspi.findDescendant(
            window.app,
            lambda n: n is not None and n.getRoleName() == "menu item"
            and n.name == "Automatic profiles"),
        "the menu item Automatic profiles")
    act(item, "Press")
    window.press("push button", "Add rule")
    program = window.element("text", "Program")
    program.queryEditableText().setTextContents("xterm")
    act(window.element("check box", "Bring it to the front before a button plays"), "Toggle")
    # Each button is enabled by the change before it (a program named, a rule added).
    press_when_enabled(window, "OK")
    press_when_enabled(window, "Save")
    rules = wait_for(lambda: window.json_file("app_rules.json").get("rules"),
                     "app_rules.json with the rule")
    if len(rules) != 1 or rules[0].get("executable") != "xterm" or \
            rules[0].get("bring_to_front") is not True:
        raise Failure("saved rules: %r" % rules)


SKIPPED = 77  # CTest's SKIP_RETURN_CODE for this test


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    if not os.environ.get("DISPLAY"):
        print("skipped: no X display (DISPLAY is not set)")
        return SKIPPED
    window = None
    try:
        window = Window(sys.argv[1])
        for step in (first_start_and_setup, choose_profile, build_profile_from_presets,
                     rule_brings_simulator_forward):
            step(window)
            print("passed:", step.__name__)
    except Failure as failure:
        print("FAILED:", failure)
        return 1
    finally:
        if window is not None:
            window.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
