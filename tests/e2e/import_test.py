#!/usr/bin/env python3
"""Readings kept in a spreadsheet, imported: the sheet is made in LibreOffice Calc (dates as date
cells, readings as numbers) and saved as CSV by Calc itself; the window imports it from
Fichier > "Importer des relevés…" after its dry run, the stored year gets the readings and the
figures derived from them, then one Ctrl+Z takes the whole import back."""

import os
import shutil
import subprocess
import tempfile

from harness import Display, Program, Skip, read_store, test_main, wait_until

YEAR = 2025
# (month, day) -> (morning, evening), January then two days of March after an empty February.
DAYS = {(1, 2): (10010, 10100), (1, 3): (10130, 10250), (1, 31): (10260, 10300),
        (3, 10): (10450, 10600), (3, 11): (10600, 10700)}
FILE_DIALOG = "Importer des relevés"
DRY_RUN = "Importer des relevés : essai"
# Separator ";", quote '"', UTF-8, from line 1: the cells as Calc shows them.
CSV_EXPORT = "csv:Text - txt - csv (StarCalc):59,34,76,1"


def flat_sheet():
    """A Calc document: a heading row, then one row a day, its date a date cell shown jj/mm/aaaa."""
    def cell(value, kind="string", extra=""):
        return (f'<table:table-cell office:value-type="{kind}"{extra}><text:p>{value}</text:p>'
                "</table:table-cell>")
    rows = ["".join(cell(name) for name in ("Date", "Matin", "Soir"))]
    for (month, day), readings in sorted(DAYS.items()):
        date = cell(f"{day:02d}/{month:02d}/{YEAR}", "date", f' table:style-name="day" '
                    f'office:date-value="{YEAR}-{month:02d}-{day:02d}"')
        rows.append(date + "".join(cell(v, "float", f' office:value="{v}"') for v in readings))
    names = " ".join(f'xmlns:{prefix}="urn:oasis:names:tc:opendocument:xmlns:{name}:1.0"' for prefix, name in
                     (("office", "office"), ("style", "style"), ("text", "text"), ("table", "table"),
                      ("number", "datastyle")))
    slash = "<number:text>/</number:text>"
    return (f'<?xml version="1.0" encoding="UTF-8"?><office:document {names} office:version="1.2" '
            'office:mimetype="application/vnd.oasis.opendocument.spreadsheet"><office:automatic-styles>'
            f'<number:date-style style:name="dmy"><number:day number:style="long"/>{slash}'
            f'<number:month number:style="long"/>{slash}<number:year number:style="long"/>'
            '</number:date-style><style:style style:name="day" style:family="table-cell" '
            'style:data-style-name="dmy"/></office:automatic-styles><office:body><office:spreadsheet>'
            '<table:table table:name="Relevés">'
            + "".join(f"<table:table-row>{row}</table:table-row>" for row in rows)
            + "</table:table></office:spreadsheet></office:body></office:document>")


def sheet_saved_by_calc(artifacts):
    """The sheet written by Calc as CSV."""
    soffice = shutil.which("soffice")
    if soffice is None:
        raise Skip("LibreOffice Calc (libreoffice-calc-nogui) is not installed")
    profile = tempfile.mkdtemp(prefix="vardo-calc-")
    source = os.path.join(profile, "releves.fods")
    with open(source, "w", encoding="utf-8") as handle:
        handle.write(flat_sheet())
    env = {"PATH": "/usr/bin:/bin", "HOME": profile, "LANG": "fr_FR.UTF-8"}
    result = subprocess.run([soffice, f"-env:UserInstallation=file://{profile}/user", "--headless",
                             "--norestore", "--convert-to", CSV_EXPORT, "--outdir", artifacts,
                             source], env=env, timeout=150, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True)
    sheet = os.path.join(artifacts, "releves.csv")
    assert result.returncode == 0 and os.path.exists(sheet), result.stdout
    shutil.rmtree(profile, ignore_errors=True)
    with open(sheet, encoding="utf-8") as handle:
        lines = handle.read().splitlines()
    # Calc quotes its text cells and writes the dates as the sheet shows them.
    assert lines[:2] == ['"Date";"Matin";"Soir"', "02/01/2025;10010;10100"], lines
    return sheet


def plant_empty_year(program):
    with open(program.store, "wb") as handle:
        handle.write(f"[frmVardo]\r\naledComptabilite={YEAR}\r\nJanvier1=1\r\n".encode("cp1252"))


def stored(program, key):
    try:
        return read_store(program.store).get(key)
    except (AssertionError, OSError):
        return None  # a save in flight


def scenario(args):
    sheet = sheet_saved_by_calc(args.artifacts)
    with Display() as display:
        with Program(display, args.installed) as program:
            program.give_own_home()
            plant_empty_year(program)
            program.start()
            program.focus()
            program.key("alt+f", "r")
            chooser = program.wait_window(FILE_DIALOG)
            program.focus(chooser)
            program.type(sheet)
            program.key("Return")
            dry_run = program.wait_window(DRY_RUN)
            program.screenshot(os.path.join(args.artifacts, "dry_run.png"), window=dry_run)
            assert stored(program, "JanvS02") in (None, "0"), "nothing changes before the choice"
            program.focus(dry_run)
            program.key("Return")  # "Importer", the default button
            program.wait_no_window(DRY_RUN)
            # January's initial reading is its first morning; March's, January's last evening.
            wait_until(lambda: stored(program, "TotPro") == "500", 10, "the imported year saved")
            year = read_store(program.store)
            assert (year["JanvKMIn"], year["MarsKMIn"], year["MarsS11"]) == (
                "10010", "10300", "10700"), year
            assert year["TotPerso"] == "190", year["TotPerso"]
            program.screenshot(os.path.join(args.artifacts, "imported.png"))
            program.focus()
            program.key("ctrl+z")
            wait_until(lambda: stored(program, "TotPro") == "0", 10, "the import taken back")
            program.close_with_alt_f4()
            year = read_store(program.store)
            assert all(year[key] == "0" for key in ("JanvKMIn", "JanvS02", "MarsS11")), year
            with open(program.path("Vardo.journal"), encoding="utf-8") as handle:
                journal = handle.read()
            assert journal.count('"evt":"import"') == 2 + 2 * len(DAYS), journal


if __name__ == "__main__":
    test_main(scenario)
