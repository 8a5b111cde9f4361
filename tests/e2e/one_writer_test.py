#!/usr/bin/env python3
"""One writer per year, and outside changes kept. Two real processes on one folder: the second is
asked, opens the year read-only, and changes nothing; every reading typed in the first is
stored. Then a sync client renames its copy over the store while the user types: both versions
stay on disk, the check names the conflict."""

import glob
import os
import re
import subprocess

from harness import JANV_KMIN, MAIN_TITLE, Display, Program, read_store, test_main, wait_until

READ_ONLY_TITLE = re.escape(MAIN_TITLE + " (lecture seule)")


def verifier(program):
    env = {"PATH": "/usr/bin:/bin", "LANG": "fr_FR.UTF-8", "HOME": program.folder}
    result = subprocess.run([program.path("vardo"), "--verifier"], env=env, timeout=20,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    return result.returncode, result.stdout


def stored(program, key, value):
    """Waits, bounded, for the saver to put a value in the store."""
    def there():
        try:
            return read_store(program.store).get(key) == value
        except (OSError, AssertionError):
            return False
    wait_until(there, 10, f"{key}={value} in the store")


def type_readings(program, *readings):
    for text in readings:
        program.type(text)
        program.key("Tab")


def two_windows(args, display):
    with Program(display, args.installed) as first:
        first.start()
        first.focus()
        first.type_over(JANV_KMIN, "30000", 1)
        first.key("Tab")
        type_readings(first, "30040", "30100")
        stored(first, "JanvS01", "30100")

        second = Program(display, args.installed, folder=first.folder)
        second.process = subprocess.Popen([second.path("vardo")], env=second.env, cwd="/",
                                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        box = second.wait_window("Vardo 1.0", 20)
        second.focus(box)
        second.screenshot(os.path.join(args.artifacts, "second-start-asked.png"), window=box)
        second.key("Return")  # "Ouvrir en lecture seule", the default
        second.window = second.wait_window(READ_ONLY_TITLE, 20)
        second.focus()
        second.screenshot(os.path.join(args.artifacts, "read-only.png"))
        second.click(*JANV_KMIN)
        second.type("99999")
        second.key("Tab")
        second.key("alt+F4")
        second.wait_exit()

        # Back in the first window, the focus is where its typing left it: the second morning.
        first.focus()
        type_readings(first, "30150", "30200")
        first.close_with_alt_f4()
        year = read_store(first.store)
        assert (year["JanvKMIn"], year["JanvM01"], year["JanvS01"], year["JanvM02"], year["JanvS02"]) == \
            ("30000", "30040", "30100", "30150", "30200"), year
        assert "99999" not in year.values()
        code, out = verifier(first)
        assert code == 0, out


def sync_replaces_the_store(args, display):
    with Program(display, args.installed) as program:
        program.start()
        program.focus()
        program.type_over(JANV_KMIN, "30000", 1)
        program.key("Tab")
        type_readings(program, "30040")
        stored(program, "JanvM01", "30040")
        with open(program.store, "rb") as handle:
            theirs = handle.read().replace(b"JanvKMIn=30000", b"JanvKMIn=29000")
        with open(program.store + ".sync", "wb") as handle:
            handle.write(theirs)
        os.replace(program.store + ".sync", program.store)
        before = os.path.join(args.artifacts, "before-conflict.png")
        program.screenshot(before)
        type_readings(program, "30100")
        copies = wait_until(lambda: glob.glob(program.path("VARDO-conflit-*.INI")), 10, "the conflict copy")
        program.screenshot_after_change(os.path.join(args.artifacts, "conflict-told.png"), before)
        program.close_with_alt_f4()
        assert len(copies) == 1, copies
        with open(copies[0], "rb") as handle:
            assert handle.read() == theirs
        year = read_store(program.store)
        assert (year["JanvKMIn"], year["JanvS01"]) == ("30000", "30100"), year
        code, out = verifier(program)
        assert code == 0, out
        assert "conflit enregistré" in out and os.path.basename(copies[0]) in out, out


def scenario(args):
    with Display() as display:
        two_windows(args, display)
        sync_replaces_the_store(args, display)


if __name__ == "__main__":
    test_main(scenario)
