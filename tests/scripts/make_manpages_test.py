#!/usr/bin/python3
"""packaging/deb/make-manpages with stand-in programs (shell scripts that print help the way
CLI11 and Qt do), and once with the real pindeck and pindeckctl: what the pages say, and that a
subcommand the script does not know, or no longer exists, stops it.

Usage: make_manpages_test.py PATH_TO_MAKE_MANPAGES PINDECK PINDECKCTL
"""

import os
import re
import runpy
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None
PINDECK = None
PINDECKCTL = None
DEADLINE_SECONDS = 120  # generous: only a hang waits this long

FOOTER = """Exit status:
  0    success
  1    an operation failed (a file could not be read or written, an unknown profile, no
       box before the end)
  2    a rejected value (a command code, a box model, a category)
  3    no platform backend to inject, record or watch windows with (no X display)
  64   a usage error (unknown option, missing argument)
  130  Ctrl+C or SIGTERM ended a play before it was over
"""

QT_HELP = """Usage: pindeck [options]
Pindeck turns a golf-simulator button box into keys and clicks.

Options:
  --hidden        Start in the tray, without the window (minimised when there
                  is no tray).
  --version       Print the version and exit.
  -h, --help, -?  Print this help and exit.

Qt's own options, such as -platform, are accepted too.
"""


def load_script():
    """The script's names (its table of exit statuses, its roff escaping), without running it."""
    return runpy.run_path(SCRIPT, run_name="make_manpages")


def cli11_row(term, description):
    return f"  {term:<28}{description}" if len(term) < 28 else f"  {term}\n{'':30}{description}"


def cli11_help(description, usage, subcommands=(), options=()):
    text = f"{description}\nUsage: {usage}\n\nOptions:\n"
    text += cli11_row("-h,--help", "Print this help message and exit") + "\n"
    for term, meaning in options:
        text += cli11_row(term, meaning) + "\n"
    if subcommands:
        text += "\nSubcommands:\n"
        text += "".join(cli11_row(name, f"The {name} subcommand") + "\n" for name in subcommands)
    return text + "\n" + FOOTER


class MakeManpagesTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.module = load_script()

    def stand_in(self, name, helps):
        """A program that prints helps[arguments before --help] and exits 0."""
        path = os.path.join(self.folder.name, name)
        lines = ["#!/bin/sh", 'case "$*" in']
        for index, (arguments, text) in enumerate(helps.items()):
            help_file = os.path.join(self.folder.name, f"{name}-{index}.txt")
            with open(help_file, "w") as file:
                file.write(text)
            pattern = " ".join([*arguments, "--help"])
            lines.append(f'  "{pattern}") cat "{help_file}" ;;')
        lines += ['  *) echo "unexpected: $*" >&2; exit 9 ;;', "esac"]
        with open(path, "w") as file:
            file.write("\n".join(lines) + "\n")
        os.chmod(path, 0o755)
        return path

    def pindeckctl_stand_in(self, leaves):
        """pindeckctl with the given subcommands ("rules add" is add under rules), each with one
        option of its own."""
        groups = {}
        for leaf in leaves:
            words = leaf.split(" ")
            for depth, word in enumerate(words):
                children = groups.setdefault(tuple(words[:depth]), [])
                if word not in children:
                    children.append(word)
        helps = {}
        for path, children in groups.items():
            usage = " ".join(["/build/bin/pindeckctl", *path, "[OPTIONS] SUBCOMMAND"])
            helps[path] = cli11_help("pindeckctl: Pindeck without a window" if not path
                                     else f"The {' '.join(path)} group", usage,
                                     subcommands=children,
                                     options=[] if path else [("--data-dir TEXT", "A folder")])
        for leaf in leaves:
            words = tuple(leaf.split(" "))
            helps[words] = cli11_help(f"What {leaf} does", " ".join(
                ["./pindeckctl", *words, "[OPTIONS]"]), options=[
                (f"--only-{words[-1]} FLOAT:NONNEGATIVE", f"An option of {leaf} only")])
        return self.stand_in("pindeckctl", helps)

    def make(self, pindeck, pindeckctl):
        out = os.path.join(self.folder.name, "man")
        run = subprocess.run(["/usr/bin/python3", SCRIPT, pindeck, pindeckctl, "1.2.3",
                              "2026-01-02", out], capture_output=True, text=True,
                             timeout=DEADLINE_SECONDS)
        pages = {}
        if run.returncode == 0:
            for name in ("pindeck", "pindeckctl"):
                with open(os.path.join(out, f"{name}.1")) as file:
                    pages[name] = file.read()
        return run.returncode, run.stderr, pages

    def known_leaves(self):
        return list(self.module["SUBCOMMAND_EXITS"])

    def test_every_subcommand_has_its_usage_options_and_exit_statuses(self):
        status, errors, pages = self.make(self.stand_in("pindeck", {(): QT_HELP}),
                                          self.pindeckctl_stand_in(self.known_leaves()))
        self.assertEqual(status, 0, errors)
        page = pages["pindeckctl"]
        self.assertIn('.TH PINDECKCTL 1 "2026-01-02" "Pindeck 1.2.3"', page)
        self.assertIn(".SH EXIT STATUS\n.TP\n\\fB0\\fR\nsuccess\n", page)
        sections = re.split(r"^\.SS ", page, flags=re.M)[1:]
        # Each subcommand's section, up to the next subcommand or the next part of the page.
        by_name = {section.split("\n", 1)[0].replace("\\-", "-"): section.split("\n.SH ")[0]
                   for section in sections}
        self.assertEqual(sorted(by_name), sorted(self.known_leaves()))
        for leaf, exits in self.module["SUBCOMMAND_EXITS"].items():
            with self.subTest(leaf=leaf):
                section = by_name[leaf].replace("\\-", "-")
                self.assertIn(f"pindeckctl {leaf} [OPTIONS]", section)
                self.assertNotIn("./pindeckctl", section)
                self.assertIn(f"\\fB--only-{leaf.split()[-1]}\\fR FLOAT:NONNEGATIVE", section)
                self.assertIn(f"An option of {leaf} only", section)
                self.assertNotIn("--help", section)
                statuses = re.findall(r"^\\fB(\d+)\\fR$", section, flags=re.M)
                expected = {"0", "64"} | {code for code, _ in exits}
                self.assertEqual(sorted(statuses, key=int), sorted(expected, key=int))
                for _, when in exits:
                    self.assertIn(when, section.replace("\n", " "))

    def test_the_window_s_page_has_its_options_and_qt_s_note(self):
        status, errors, pages = self.make(self.stand_in("pindeck", {(): QT_HELP}),
                                          self.pindeckctl_stand_in(self.known_leaves()))
        self.assertEqual(status, 0, errors)
        page = pages["pindeck"]
        for expected in ["\\fB\\-\\-hidden\\fR\nStart in the tray, without the window "
                         "(minimised when there is no tray).",
                         "\\fB\\-h\\fR, \\fB\\-\\-help\\fR, \\fB\\-?\\fR\nPrint this help",
                         ".PP\nQt's own options, such as \\-platform, are accepted too.",
                         "pindeck [options]"]:
            self.assertIn(expected, page)

    def test_subcommands_the_script_and_the_program_disagree_on_stop_it(self):
        known = self.known_leaves()
        cases = [
            ("a new subcommand", known + ["calibrate"], "calibrate"),
            ("a new one in a group", known + ["rules clear"], "rules clear"),
            ("one the program dropped", [leaf for leaf in known if leaf != "select"], "select"),
        ]
        for name, leaves, named in cases:
            with self.subTest(name):
                status, errors, _ = self.make(self.stand_in("pindeck", {(): QT_HELP}),
                                              self.pindeckctl_stand_in(leaves))
                self.assertNotEqual(status, 0)
                self.assertIn(named, errors)

    def test_text_is_safe_as_roff(self):
        cases = [
            (".hidden dot", "\\&.hidden dot"),
            ("'quote first", "\\&'quote first"),
            ("a\\b", "a\\eb"),
            ("--data-dir", "\\-\\-data\\-dir"),
            ("plain text", "plain text"),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(self.module["roff"](text), expected)

    def test_the_real_programs_and_the_script_agree(self):
        status, errors, pages = self.make(PINDECK, PINDECKCTL)
        self.assertEqual(status, 0, errors)
        manual = subprocess.run(["man", "--warnings", "-l", "-Tutf8", "-"],
                                input=pages["pindeckctl"], capture_output=True, text=True,
                                timeout=DEADLINE_SECONDS, env=dict(os.environ, MANWIDTH="80"))
        self.assertEqual(manual.stderr, "")


if __name__ == "__main__":
    SCRIPT, PINDECK, PINDECKCTL = sys.argv[1:4]
    del sys.argv[1:4]
    unittest.main()
