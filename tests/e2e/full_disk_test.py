#!/usr/bin/env python3
"""A disk that fills up while the user types: the program folder is a small tmpfs, filled to the
last byte by another file. The typing goes on with no box in the way; the caption carries the
unsaved mark; once space is back, every reading typed meanwhile reaches the stored year by
itself, and the close asks nothing."""

import os
import shutil
import subprocess
import tempfile

from harness import JANV_KMIN, MAIN_TITLE, Display, Program, Skip, read_store, test_main, wait_until


def fill(folder):
    """A file that takes every byte left on the file system of the folder."""
    filler = os.path.join(folder, "filler")
    subprocess.run(["dd", "if=/dev/zero", "of=" + filler, "bs=4096"], stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=False)
    return filler


def scenario(args):
    folder = tempfile.mkdtemp(prefix="vardo-e2e-full-")
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=96m", "tmpfs", folder],
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=False)
    if mounted.returncode != 0:
        os.rmdir(folder)
        raise Skip("a small tmpfs cannot be mounted here (mount needs root): "
                   + mounted.stderr.decode(errors="replace").strip())
    try:
        shutil.copytree(args.installed, folder, dirs_exist_ok=True)
        with Display() as display:
            program = Program(display, args.installed, folder=folder)
            try:
                run_scenario(program, args)
            finally:
                program.kill()
    finally:
        subprocess.run(["umount", folder], check=False)
        os.rmdir(folder)


def caption(program):
    return program.xdo("getwindowname", program.window, check=False)


def run_scenario(program, args):
    program.start()
    program.focus()
    program.type_over(JANV_KMIN, "30000", 1)
    program.key("Tab")
    wait_until(lambda: os.path.exists(program.store) and
               read_store(program.store).get("JanvKMIn") == "30000", 20, "the first reading stored")

    filler = fill(program.folder)
    typed = ("30040", "30100", "30150", "30210")
    for text in typed:
        program.type(text)
        program.key("Tab")
    wait_until(lambda: caption(program) == "* " + MAIN_TITLE, 20, "the unsaved mark in the caption")
    assert program.find_window("Vardo 1.0") is None, "a box opened while the user typed"
    program.screenshot(os.path.join(args.artifacts, "disk-full.png"))
    # One more day typed while the disk is still full: the keys reach the boxes.
    program.type("30300")
    program.key("Tab")
    assert read_store(program.store).get("JanvS02", "0") == "0"

    os.remove(filler)
    wait_until(lambda: caption(program) == MAIN_TITLE, 20, "the caption without its mark")
    stored = read_store(program.store)
    assert [stored[key] for key in ("JanvM01", "JanvS01", "JanvM02", "JanvS02", "JanvM03")] == \
        list(typed) + ["30300"], stored
    assert program.find_window("Vardo 1.0") is None
    program.close_with_alt_f4()
    assert read_store(program.store)["TotPro"] == "120", read_store(program.store)["TotPro"]


if __name__ == "__main__":
    test_main(scenario)
