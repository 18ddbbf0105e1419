#!/usr/bin/python3
"""scripts/wine-exit-watch with stand-in programs (shell scripts run through `env` in place of
wine64): how it ends, what it copies and what it reports.

Usage: wine_exit_watch_test.py PATH_TO_WINE_EXIT_WATCH
"""

import os
import subprocess
import sys
import tempfile
import time
import unittest

WATCH = None
DEADLINE_SECONDS = 60  # generous: the machine may be busy; only a failure waits this long


class WineExitWatchTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def program(self, body):
        path = os.path.join(self.folder.name, "program.sh")
        with open(path, "w") as file:
            file.write("#!/bin/sh\n" + body + "\n")
        os.chmod(path, 0o755)
        return path

    def watch(self, body, grace="30"):
        """Runs the watch as CTest does (its output and errors read to their ends) and returns
        (status, output, errors)."""
        environment = dict(os.environ, PINDECK_EXIT_GRACE=grace,
                           PINDECK_EXIT_WATCH_LOG=os.path.join(self.folder.name, "watch.log"))
        run = subprocess.run(["/usr/bin/python3", WATCH, "/usr/bin/env", self.program(body)],
                             capture_output=True, env=environment, timeout=DEADLINE_SECONDS)
        return run.returncode, run.stdout.decode(), run.stderr.decode()

    def alive(self, pid_file):
        with open(pid_file) as file:
            pid = int(file.read())
        try:
            os.kill(pid, 0)
            return True
        except ProcessLookupError:
            return False

    def test_the_program_s_status_output_and_errors_pass_through_unchanged_and_apart(self):
        cases = [
            ("echo '[  PASSED  ] 3 tests.'", 0, "[  PASSED  ] 3 tests.\n", ""),
            ("echo 'Totals: 4 passed, 0 failed, 0 skipped' >&2", 0, "",
             "Totals: 4 passed, 0 failed, 0 skipped\n"),
            ("echo '[  FAILED  ] 1 test'; exit 1", 1, "[  FAILED  ] 1 test\n", ""),
            ("echo out; echo oops >&2; exit 3", 3, "out\n", "oops\n"),
            ("printf 'no line end'; printf 'nor here' >&2; exit 5", 5, "no line end", "nor here"),
        ]
        for body, status, output, errors in cases:
            with self.subTest(body=body):
                self.assertEqual(self.watch(body), (status, output, errors))

    def test_it_ends_with_the_program_while_a_process_it_started_holds_the_output_open(self):
        # As the first program of a Wine session does: the session's own processes inherit its
        # output and error and live on after it (here for ten minutes).
        holder = os.path.join(self.folder.name, "holder.pid")
        self.addCleanup(lambda: os.path.exists(holder) and self.end(holder))
        started = time.monotonic()
        status, output, errors = self.watch(
            "sleep 600 & echo $! > %s; echo '[  PASSED  ] 2 tests.'; echo bye >&2" % holder)
        self.assertEqual((status, output, errors), (0, "[  PASSED  ] 2 tests.\n", "bye\n"))
        self.assertTrue(self.alive(holder), "the holder should still run; the watch did not wait")
        self.assertLess(time.monotonic() - started, DEADLINE_SECONDS)

    def test_a_program_that_passed_and_does_not_end_is_ended_and_fails_with_a_report(self):
        pid_file = os.path.join(self.folder.name, "program.pid")
        status, output, _ = self.watch(
            "echo $$ > %s; echo '[  PASSED  ] 1 test.'; exec sleep 600" % pid_file, grace="1")
        self.assertEqual(status, 1)
        self.assertIn("did not end within 1 s: an exit hang", output)
        self.assertIn("it fails", output)
        self.assertFalse(self.alive(pid_file), "the hung program should have been ended")
        with open(os.path.join(self.folder.name, "watch.log")) as log:
            self.assertIn("an exit hang", log.read())

    def test_a_program_still_at_work_after_its_output_is_not_taken_for_hung(self):
        # No summary yet: however long it takes, the watch leaves it to CTest's timeout.
        status, output, _ = self.watch("echo '[ RUN      ] Slow.Case'; sleep 3; echo done",
                                       grace="1")
        self.assertEqual(status, 0)
        self.assertIn("done\n", output)
        self.assertNotIn("exit hang", output)

    def end(self, pid_file):
        with open(pid_file) as file:
            try:
                os.kill(int(file.read()), 9)
            except ProcessLookupError:
                pass


if __name__ == "__main__":
    WATCH = sys.argv.pop(1)
    unittest.main(verbosity=2)
