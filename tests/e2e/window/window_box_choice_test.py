#!/usr/bin/python3
"""The real pindeck window with two controllers plugged in, an "Xbox Pad" gamepad before a
"Golf Button Box", driven from outside through AT-SPI: the Preferences page's Button box list,
choosing the box (kept in preferences.json), a press of the box's button that plays while the
gamepad's plays nothing (keys seen at the X server), the box unplugged (the window names it) and
plugged in again (read again without a restart).

The controllers are SDL virtual joysticks given to the unchanged program by
libpindeck_virtual_joysticks.so (preloaded), which the test drives through a FIFO. Needs an X
display (DISPLAY), a D-Bus session (run under dbus-run-session) and Debian's python3 with
python3-pyatspi.

Usage: window_box_choice_test.py PINDECK PINDECKCTL PRELOAD_LIBRARY
"""

import ctypes
import json
import os
import subprocess
import sys
import time

try:
    import pyatspi
except ImportError:
    print("skipped: no AT-SPI for python3 (python3-pyatspi is not installed)")
    sys.exit(77)

import window_atspi_test as atspi
from window_atspi_test import Failure, act, find, items, labelled_combo, wait_for

CONTROLLERS = "Xbox Pad:gamepad;Golf Button Box:box"
PAD, BOX = 0, 1  # their indexes in CONTROLLERS

# "Golf keys" on the wired box (model 0): button 11 is slot 0 and plays F11, button 10 is slot 1
# and plays F12. Keys the window does nothing with, as it has the focus they are typed into.
PROFILES = {"user_profiles": [{
    "profile_name": "Golf keys", "box_configuration": 0, "background_path": "",
    "button_path": "",
    "sequences": [{"actions": ["KC 122"], "sequence_id": 0, "sequence_name": "F11"},
                  {"actions": ["KC 123"], "sequence_id": 1, "sequence_name": "F12"}]}]}
BOX_BUTTON = 11  # F11 from the box
PAD_BUTTON = 10  # would be F12, were the gamepad read
XK_F11, XK_F12 = 0xFFC8, 0xFFC9


class Keyboard:
    """The X server's own view of which keys are down (XQueryKeymap)."""

    def __init__(self):
        self.xlib = ctypes.CDLL("libX11.so.6")
        self.xlib.XOpenDisplay.restype = ctypes.c_void_p
        self.xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.xlib.XQueryKeymap.argtypes = [ctypes.c_void_p, ctypes.c_char * 32]
        self.xlib.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.xlib.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.display = self.xlib.XOpenDisplay(None)
        if not self.display:
            raise Failure("cannot open the X display to watch the keys")

    def down(self, keysym):
        code = self.xlib.XKeysymToKeycode(self.display, keysym)
        if code == 0:
            raise Failure("the keymap has no key for keysym 0x%x" % keysym)
        keys = (ctypes.c_char * 32)()
        self.xlib.XQueryKeymap(self.display, keys)
        return bool(keys.raw[code >> 3] & (1 << (code & 7)))


class BoxWindow(atspi.Window):
    """pindeck with the virtual controllers and a data folder prepared before it starts: set up for
    the wired box, "Golf keys" selected."""

    def __init__(self, pindeck, pindeckctl, preload):
        self.pindeckctl = pindeckctl
        self.preload = preload
        self.fifo = None
        self.control = None
        super().__init__(pindeck, prefix="pindeck-boxes-")
        # The library opens the FIFO once the window has started SDL's joystick support, with
        # both controllers plugged in.
        self.control = wait_for(self._open_control, "the virtual controllers")

    def prepare(self):
        subprocess.run([self.pindeckctl, "--data-dir", self.data, "setup", "0"], check=True,
                       stdout=subprocess.DEVNULL)
        with open(os.path.join(self.data, "profile_data.json"), "w", encoding="utf-8") as out:
            json.dump(PROFILES, out)
        with open(os.path.join(self.data, "user_session_data.json"), "w",
                  encoding="utf-8") as out:
            json.dump({"selected_profile": "Golf keys"}, out)
        self.fifo = os.path.join(self.home, "controllers")
        os.mkfifo(self.fifo)

    def environment(self):
        return {
            "LD_PRELOAD": self.preload,
            "PINDECK_VIRTUAL_JOYSTICKS": CONTROLLERS,
            "PINDECK_VIRTUAL_JOYSTICK_CONTROL": self.fifo,
        }

    def _open_control(self):
        if self.process.poll() is not None:
            raise Failure("pindeck ended with status %d" % self.process.returncode)
        try:
            return os.open(self.fifo, os.O_WRONLY | os.O_NONBLOCK)
        except OSError:  # no reader yet
            return None

    def controllers(self, *lines):
        os.write(self.control, "".join(line + "\n" for line in lines).encode())

    def close(self):
        if self.control is not None:
            os.close(self.control)
        super().close()


def open_preferences(window):
    """Chooses Preferences in the menu bar's menu, as a screen reader's user would."""
    item = wait_for(lambda: pyatspi.findDescendant(
        window.app, lambda n: n is not None and n.getRoleName() == "menu item"
        and n.name == "Preferences"), "the menu's Preferences")
    act(item, "Press")
    window.element("push button", "Back")


def back_to_main_page(window):
    window.press("push button", "Back")
    window.element("check box", "Controller")


def box_name_shown(window, text):
    return wait_for(lambda: find(window.app, "label", text), "the main page saying %r" % text)


def expect_entries(combo, expected):
    try:
        wait_for(lambda: items(combo[0]) == expected, "the Button box list %r" % expected)
    except Failure:
        raise Failure("the Button box list shows %r, not %r" % (items(combo[0]), expected)) \
            from None


def choose_with_keys(combo, position):
    """Opens the list of a combo box showing its first entry and chooses the entry at `position`
    with Down and Return, as a keyboard user does (the page acts on an entry that is activated,
    which choosing it through AT-SPI's selection does not do)."""
    act(combo, "ShowMenu")
    wait_for(lambda: atspi.showing(combo[0]), "the list of the combo box")
    for _ in range(position):
        pyatspi.Registry.generateKeyboardEvent(atspi.KEY_DOWN, None, pyatspi.KEY_SYM)
    pyatspi.Registry.generateKeyboardEvent(atspi.KEY_RETURN, None, pyatspi.KEY_SYM)


def button_box_list_names_every_controller(window, _keyboard):
    open_preferences(window)
    combo = labelled_combo(window, "Button box")
    expected = ["Automatic", "Xbox Pad", "Golf Button Box"]
    expect_entries(combo, expected)
    choose_with_keys(combo, expected.index("Golf Button Box"))
    wait_for(lambda: window.json_file("preferences.json").get("button_box", {}).get("name")
             == "Golf Button Box", "preferences.json naming Golf Button Box")
    back_to_main_page(window)


def only_the_box_plays(window, keyboard):
    switch = window.element("check box", "Controller")
    act(switch, "Toggle")
    wait_for(lambda: switch.getState().contains(pyatspi.STATE_CHECKED), "the controller on")
    box_name_shown(window, "Golf Button Box")
    press_the_box_alone(window, keyboard)


def press_the_box_alone(window, keyboard):
    """The gamepad's button goes down first, the box's after it: the box's key must go down and
    the gamepad's never."""
    window.controllers("press %d %d" % (PAD, PAD_BUTTON), "press %d %d" % (BOX, BOX_BUTTON))
    wait_for(lambda: keyboard.down(XK_F11), "F11 down from the box's button")
    if keyboard.down(XK_F12):
        raise Failure("the gamepad's button played F12")
    window.controllers("release %d %d" % (PAD, PAD_BUTTON), "release %d %d" % (BOX, BOX_BUTTON))
    wait_for(lambda: not keyboard.down(XK_F11), "F11 up with the box's button")
    if keyboard.down(XK_F12):
        raise Failure("the gamepad's button played F12")


def unplugged_box_is_named(window, _keyboard):
    window.controllers("unplug %d" % BOX)
    box_name_shown(window, "Golf Button Box is not plugged in")
    open_preferences(window)
    combo = labelled_combo(window, "Button box")
    expected = ["Automatic", "Xbox Pad", "Golf Button Box (not plugged in)"]
    expect_entries(combo, expected)
    back_to_main_page(window)


def plugged_in_again_it_plays(window, keyboard):
    window.controllers("plug %d" % BOX)
    box_name_shown(window, "Golf Button Box")
    press_the_box_alone(window, keyboard)
    if window.json_file("preferences.json")["button_box"]["name"] != "Golf Button Box":
        raise Failure("the choice changed: %r" % window.json_file("preferences.json"))


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    if not os.environ.get("DISPLAY"):
        print("skipped: no X display (DISPLAY is not set)")
        return atspi.SKIPPED
    window = None
    try:
        keyboard = Keyboard()
        window = BoxWindow(*sys.argv[1:])
        for step in (button_box_list_names_every_controller, only_the_box_plays,
                     unplugged_box_is_named, plugged_in_again_it_plays):
            step(window, keyboard)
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
