#!/usr/bin/env python3
"""Last year after the new year: a year typed, a new year started with "Oui, en reprenant le
véhicule", the archived year opened from Fichier > "Ouvrir une année archivée…" in a window of its
own, its PDF saved and its CSV exported there; the archive and its journal byte for byte as they
were."""

import os
import re
import shutil
import subprocess

from harness import MAIN_TITLE, Display, Program, test_main, wait_until


def read_bytes(path):
    with open(path, "rb") as handle:
        return handle.read()


def scenario(args):
    with Display() as display:
        with Program(display, args.installed) as program:
            home = program.give_own_home()
            program.start()
            program.focus()
            program.type_first_day("Kangoo", "30000", ("30040", "30100"))
            # Alt+F then Entrée: "Commencer nouvelle année"; Alt+R: "Oui, en reprenant le véhicule".
            program.key("alt+f", "Return")
            program.wait_window("Vardo 1.0")
            program.key("alt+r")
            program.wait_no_window("Vardo 1.0")
            wait_until(lambda: [n for n in os.listdir(program.folder)
                                if re.fullmatch(r"VARDO_\d+\.INI", n)], 10, "the archive")
            archives = [n for n in os.listdir(program.folder) if re.fullmatch(r"VARDO_\d+\.INI", n)]
            assert len(archives) == 1, archives
            year = archives[0][len("VARDO_"):-len(".INI")]
            archive, journal = program.path(archives[0]), program.path(f"VARDO_{year}.journal")
            kept = {path: read_bytes(path) for path in (archive, journal)}

            program.focus()
            program.key("alt+f", "a")
            program.wait_window("Ouvrir une année archivée")
            program.key("Return")
            caption = re.escape(f"{MAIN_TITLE} - {year} (archive, lecture seule)")
            window = program.wait_window(caption)
            program.focus(window)
            program.screenshot(os.path.join(args.artifacts, "archive-window.png"), window=window)

            program.key("alt+f", "e")
            program.wait_window("Exporter en PDF")
            program.key("Return")
            pdf = os.path.join(home, f"vardo_{year}.pdf")
            wait_until(lambda: os.path.exists(pdf), 10, "the archive's PDF")
            program.focus(window)
            program.key("alt+o", "x")
            program.wait_window("Exporter pour le comptable")
            program.key("Return")
            csv = os.path.join(home, f"vardo_{year}.csv")
            wait_until(lambda: os.path.exists(csv), 10, "the archive's CSV")
            shutil.copy(pdf, args.artifacts)
            shutil.copy(csv, args.artifacts)
            exported = read_bytes(csv).decode("utf-8-sig")
            assert "Kangoo" in exported and "30100" in exported, exported
            if shutil.which("pdftotext"):
                text = subprocess.run(["pdftotext", pdf, "-"], stdout=subprocess.PIPE,
                                      text=True, check=True).stdout
                assert "Kangoo" in text and "60 %" in text.replace("\u202f", " "), text

            program.focus(window)
            program.key("alt+F4")
            program.wait_no_window(caption)
            program.close_with_alt_f4()
            for path, content in kept.items():
                assert read_bytes(path) == content, f"{path} changed"


if __name__ == "__main__":
    test_main(scenario)
