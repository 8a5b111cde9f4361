#!/usr/bin/env python3
"""A disk that fills up while the user types: the program folder is a small tmpfs, filled to the
last byte by another file. Typing goes on with no box in the way and the caption marked; once
space is back, every reading typed meanwhile reaches the stored year by itself."""

import os
import shutil
import subprocess
import tempfile

from harness import JANV_KMIN, MAIN_TITLE, Display, Program, Skip, read_store, test_main, wait_until


def scenario(args):
    folder = tempfile.mkdtemp(prefix="vardo-e2e-full-")
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=96m", "tmpfs", folder],
                             capture_output=True, check=False)
    if mounted.returncode != 0:
        os.rmdir(folder)
        raise Skip("no tmpfs can be mounted here: " + mounted.stderr.decode(errors="replace").strip())
    try:
        shutil.copytree(args.installed, folder, dirs_exist_ok=True)
        with Display() as display:
            program = Program(display, args.installed, folder=folder)
            try:
                type_on_a_full_disk(program, args)
            finally:
                program.kill()
    finally:
        subprocess.run(["umount", folder], check=False)
        os.rmdir(folder)


def type_on_a_full_disk(program, args):
    caption = lambda: program.xdo("getwindowname", program.window, check=False)
    stored = lambda key: read_store(program.store).get(key) if os.path.exists(program.store) else None
    program.start()
    program.focus()
    program.type_over(JANV_KMIN, "30000", 1)
    program.key("Tab")
    wait_until(lambda: stored("JanvKMIn") == "30000", 20, "the first reading stored")
    filler = os.path.join(program.folder, "filler")
    subprocess.run(["dd", "if=/dev/zero", "of=" + filler, "bs=4096"], capture_output=True, check=False)
    typed = ["30040", "30100", "30150", "30210", "30300"]
    for text in typed:
        program.type(text)
        program.key("Tab")
    wait_until(lambda: caption() == "* " + MAIN_TITLE, 20, "the unsaved mark in the caption")
    assert program.find_window("Vardo 1.0") is None, "a box opened while the user typed"
    program.screenshot(os.path.join(args.artifacts, "disk-full.png"))
    assert stored("JanvS02") == "0"
    os.remove(filler)
    wait_until(lambda: caption() == MAIN_TITLE, 20, "the caption without its mark")
    assert [stored(key) for key in ("JanvM01", "JanvS01", "JanvM02", "JanvS02", "JanvM03")] == typed
    program.close_with_alt_f4()
    assert stored("TotPro") == "120", stored("TotPro")


if __name__ == "__main__":
    test_main(scenario)
