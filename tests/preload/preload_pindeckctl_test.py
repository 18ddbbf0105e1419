#!/usr/bin/python3
"""pindeckctl over the virtual controllers of libpindeck_virtual_joysticks.so, preloaded: the list
of controllers, the choice of the box, and monitor's events for presses, a press and its release
given at once, a press on another controller, and the box unplugged and plugged in again.
pindeckctl loads SDL at run time, so this also proves that the library's SDL functions are the
ones the program reaches.

Usage: preload_pindeckctl_test.py PINDECKCTL PRELOAD_LIBRARY
"""

import os
import queue
import shutil
import subprocess
import sys
import tempfile
import threading
import time

DEADLINE_SECONDS = 30  # generous: the machine may be busy; only a hang waits this long
CONTROLLERS = "Xbox Pad:gamepad;Golf Button Box:box"
PAD, BOX = 0, 1  # their indexes in CONTROLLERS


class Failure(Exception):
    pass


class Pindeckctl:
    """pindeckctl with the virtual controllers, its data in a folder of the test's own."""

    def __init__(self, binary, preload):
        self.binary = binary
        self.home = tempfile.mkdtemp(prefix="pindeck-preload-")
        self.data = os.path.join(self.home, "data")
        self.fifo = os.path.join(self.home, "control")
        os.mkfifo(self.fifo)
        self.env = dict(os.environ, LD_PRELOAD=preload, PINDECK_VIRTUAL_JOYSTICKS=CONTROLLERS,
                        PINDECK_VIRTUAL_JOYSTICK_CONTROL=self.fifo)

    def run(self, *arguments):
        done = subprocess.run([self.binary, "--data-dir", self.data, *arguments], env=self.env,
                              capture_output=True, text=True, timeout=DEADLINE_SECONDS)
        if done.returncode != 0:
            raise Failure("pindeckctl %s exited %d: %s" % (" ".join(arguments), done.returncode,
                                                          done.stderr))
        return done.stdout.splitlines()

    def close(self):
        shutil.rmtree(self.home, ignore_errors=True)


class Monitor:
    """`pindeckctl monitor` running, its lines read as they come."""

    def __init__(self, cli):
        self.process = subprocess.Popen([cli.binary, "--data-dir", cli.data, "monitor"],
                                        env=cli.env, stdout=subprocess.PIPE, text=True)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        self.control = None
        self.fifo = cli.fifo

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.rstrip("\n"))
        self.lines.put(None)

    def expect(self, wanted):
        """The next line that is not a held button's repeat must be `wanted`."""
        deadline = time.monotonic() + DEADLINE_SECONDS
        while True:
            try:
                line = self.lines.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                raise Failure("timed out waiting for %r" % wanted) from None
            if line is None:
                raise Failure("monitor ended waiting for %r" % wanted)
            if line.startswith("repeat "):
                continue
            if line != wanted:
                raise Failure("expected %r, monitor printed %r" % (wanted, line))
            return

    def send(self, *lines):
        """Writes control lines in one go; the FIFO opens once the library has opened it."""
        if self.control is None:
            deadline = time.monotonic() + DEADLINE_SECONDS
            while self.control is None:
                try:
                    self.control = os.open(self.fifo, os.O_WRONLY | os.O_NONBLOCK)
                except OSError:  # no reader yet: SDL's joystick support has not started
                    if time.monotonic() > deadline or self.process.poll() is not None:
                        raise Failure("the library never opened its control FIFO") from None
                    time.sleep(0.05)
        os.write(self.control, "".join(line + "\n" for line in lines).encode())

    def close(self):
        if self.control is not None:
            os.close(self.control)
        self.process.terminate()
        self.process.wait(timeout=DEADLINE_SECONDS)


def lists_the_controllers_in_their_order(cli):
    lines = cli.run("boxes")
    expected = ["0: Xbox Pad, 15 buttons, 6 axes, gamepad",
                "1: Golf Button Box, 32 buttons, 2 axes  <- read as the box"]
    if lines[:2] != expected:
        raise Failure("boxes printed %r" % lines)
    cli.run("boxes", "--choose", str(BOX))
    chosen = cli.run("boxes")
    if chosen[1] != expected[1]:
        raise Failure("after the choice, boxes printed %r" % chosen)


def monitor_sees_every_change_of_the_box(cli):
    monitor = Monitor(cli)
    try:
        monitor.expect("Controller connected; box model 0. Press its buttons (Ctrl+C ends).")
        monitor.send("press %d 11" % BOX)
        monitor.expect("down 11 slot 0")
        monitor.send("release %d 11" % BOX)
        monitor.expect("up 11 slot 0")
        # Given at once, both reach SDL: each change is applied with an update of its own.
        monitor.send("press %d 3" % BOX, "release %d 3" % BOX)
        monitor.expect("down 3 slot 8")
        monitor.expect("up 3 slot 8")
        # The gamepad's press comes first; the box's is the next line.
        monitor.send("press %d 12" % PAD, "press %d 9" % BOX)
        monitor.expect("down 9 slot 2")
        monitor.send("release %d 12" % PAD, "release %d 9" % BOX)
        monitor.expect("up 9 slot 2")
        monitor.send("unplug %d" % BOX)
        monitor.expect("lost")
        monitor.send("plug %d" % BOX)
        monitor.expect("back")
        monitor.send("press %d 11" % BOX, "release %d 11" % BOX)
        monitor.expect("down 11 slot 0")
        monitor.expect("up 11 slot 0")
    finally:
        monitor.close()


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    cli = Pindeckctl(sys.argv[1], sys.argv[2])
    try:
        for step in (lists_the_controllers_in_their_order, monitor_sees_every_change_of_the_box):
            step(cli)
            print("passed:", step.__name__)
    except (Failure, subprocess.TimeoutExpired) as failure:
        print("FAILED:", failure)
        return 1
    finally:
        cli.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
