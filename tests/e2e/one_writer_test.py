#!/usr/bin/env python3
"""A second process on the year opens it read-only and changes nothing, every reading typed in the
first is stored; a store renamed over while typing is kept beside it and named by the check."""

import glob
import os
import re
import subprocess

from harness import JANV_KMIN, MAIN_TITLE, Display, Program, read_store, test_main, wait_until


def type_readings(program, *readings):
    for text in readings:
        program.type(text)
        program.key("Tab")


def stored(program, line):
    wait_until(lambda: os.path.exists(program.store) and line in open(program.store, "rb").read(), 10, line)


def scenario(args):
    with Display() as display, Program(display, args.installed) as first:
        first.start()
        first.focus()
        first.type_over(JANV_KMIN, "30000", 1)
        first.key("Tab")
        type_readings(first, "30040", "30100")
        stored(first, b"JanvS01=30100\r\n")

        second = Program(display, args.installed, folder=first.folder)
        second.process = subprocess.Popen([second.path("vardo")], env=second.env, cwd="/",
                                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        second.focus(second.wait_window("Vardo 1.0", 20))
        second.key("Return")  # "Ouvrir en lecture seule", the default
        second.window = second.wait_window(re.escape(MAIN_TITLE + " (lecture seule)"), 20)
        second.focus()
        second.click(*JANV_KMIN)
        type_readings(second, "99999")
        second.key("alt+F4")
        second.wait_exit()

        # Back in the first window, the focus is where its typing left it: the second morning.
        first.focus()
        type_readings(first, "30150")
        stored(first, b"JanvM02=30150\r\n")
        theirs = open(first.store, "rb").read().replace(b"JanvKMIn=30000", b"JanvKMIn=29000")
        open(first.store + ".sync", "wb").write(theirs)
        os.replace(first.store + ".sync", first.store)
        before = os.path.join(args.artifacts, "before-conflict.png")
        first.screenshot(before)
        type_readings(first, "30200")
        copies = wait_until(lambda: glob.glob(first.path("VARDO-conflit-*.INI")), 10, "the conflict copy")
        first.screenshot_after_change(os.path.join(args.artifacts, "conflict-told.png"), before)
        first.close_with_alt_f4()

        assert len(copies) == 1 and open(copies[0], "rb").read() == theirs, copies
        year = read_store(first.store)
        assert [year[key] for key in ("JanvKMIn", "JanvM01", "JanvS01", "JanvM02", "JanvS02")] == \
            ["30000", "30040", "30100", "30150", "30200"], year
        assert "99999" not in year.values()
        check = subprocess.run([first.path("vardo"), "--verifier"], timeout=20, capture_output=True, text=True,
                               env={"PATH": "/usr/bin:/bin", "LANG": "fr_FR.UTF-8", "HOME": first.folder})
        # The window recorded the conflict, and the check names it as such.
        assert check.returncode == 0 and re.search(
            r"ligne \d+ : conflit enregistré le .* : VARDO.INI modifié par un autre programme, sa version est "
            r"gardée dans " + re.escape(os.path.basename(copies[0])), check.stdout), check.stdout


if __name__ == "__main__":
    test_main(scenario)
