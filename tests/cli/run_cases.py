#!/usr/bin/env python3
"""Runs the command-line cases (tests/cli/cases/*.cases, their format in HACKING.md) on the built
program, `run_cases.py PROGRAM [FILE.cases...]`, and shows a unified diff where a command prints,
writes or returns other than its case says. VARDO_CASES_REWRITE=1 writes what it did instead."""

import difflib
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import unicodedata
from pathlib import Path

CASES = Path(__file__).resolve().parent / "cases"
END = re.compile(r">= (-?\d+)")
SKIP = 77  # ctest's SKIP_RETURN_CODE


class Case:
    def __init__(self, line, head, expected):
        self.line, self.head, self.expected, self.command = line, head, expected, head[-1][2:]

    def directives(self, name):
        return [shlex.split(line[len(name) + 1:])
                for line in self.head if line.startswith(name + ":")]


def parse(path):
    """The cases of a file, and the lines after the last one."""
    cases, head, expected = [], [], None
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if expected is None:
            head.append(line)
            if line.startswith("$ "):
                expected, start = [], number
        else:
            expected.append(line)
            if END.fullmatch(line):
                cases.append(Case(start, head, expected))
                head, expected = [], None
    if expected is not None:
        raise SystemExit(f"{path}:{start}: the case has no '>= CODE' line")
    return cases, head


class Folders:
    """A case's fresh folders, named in its outputs by fixed names: the program alone in its own
    folder (a hard link: no copy), the home, the data folder and the current folder."""

    def __init__(self, root, program):
        root.chmod(0o755)
        self.places = {"PROGRAM_DIR": root / "program", "HOME": root / "home",
                       "XDG_DATA_HOME": root / "data", "PWD": root / "work"}
        for folder in self.places.values():
            folder.mkdir(mode=0o755)
        self.program = self.places["PROGRAM_DIR"] / "vardo"
        os.link(program, self.program)

    def path(self, name):
        for key, folder in self.places.items():
            name = name.replace("$" + key, str(folder))
        return self.places["PROGRAM_DIR"] / name

    def hide(self, text):
        for key, folder in self.places.items():
            text = text.replace(str(folder), "$" + key)
        return text

    def environment(self):
        unprivileged = "setpriv --reuid=nobody --regid=nogroup --clear-groups"
        return {"PATH": f"{self.places['PROGRAM_DIR']}:/usr/bin:/bin", "LC_ALL": "C.UTF-8",
                "TZ": "UTC", "UNPRIVILEGED": unprivileged if os.geteuid() == 0 else "",
                **{key: str(folder) for key, folder in self.places.items()}}

    def snapshot(self):
        """Every entry but the program: None for a folder, its size and time for a file."""
        return {path: None if path.is_dir() else (path.lstat().st_size, path.lstat().st_mtime_ns)
                for folder in self.places.values() for path in folder.rglob("*")
                if path != self.program}

    def changes(self, before):
        """The entries made, changed or removed since the snapshot before."""
        after, lines = self.snapshot(), []
        for path in sorted(before.keys() | after.keys()):
            if before.get(path, 0) != after.get(path, 0):
                told = ("/" if after[path] is None else "") if path not in before else \
                    " (removed)" if path not in after else " (changed)"
                lines.append(self.hide(str(path)) + told)
        return lines


def stored_year(fixture, settings):
    """A fixture year (CRLF, as the program writes it) with keys set, or added at its end."""
    lines = (CASES / "fixtures" / fixture).read_bytes().split(b"\r\n")[:-1]
    for setting in settings:
        key = setting.split("=")[0].encode() + b"="
        found = [i for i, line in enumerate(lines) if line.startswith(key)] or [len(lines)]
        lines[found[0]:found[0] + 1] = [setting.encode("cp1252")]
    return b"".join(line + b"\r\n" for line in lines)


def visible(data, folders):
    """An output as a case shows it: invalid bytes and control characters but the line feed as
    Python escapes, a line starting with ">" after a backslash, a missing last line feed told."""
    text = "".join(repr(c)[1:-1] if c != "\n" and unicodedata.category(c) in ("Cc", "Cf") else c
                   for c in data.decode("utf-8", "backslashreplace"))
    lines = folders.hide(text).split("\n")
    lines[-1:] = [lines[-1], "\\ (no newline at end)"] if lines[-1] else []
    return [("\\" if line.startswith(">") else "") + line for line in lines] if data else []


def run(case, program):
    """What the case's command printed, wrote and returned, as the case writes it; None when
    the machine cannot run it."""
    if "$UNPRIVILEGED" in case.command and os.geteuid() == 0 and not shutil.which("setpriv"):
        return None  # root reads any file, and nothing here runs as another user
    with tempfile.TemporaryDirectory(prefix="case-", dir=program.parent) as root:
        folders = Folders(Path(root), program)
        for fixture, *settings in case.directives("year") or [["clio-2025.ini"]]:
            if fixture != "none":
                folders.path("VARDO.INI").write_bytes(stored_year(fixture, settings))
        for destination, fixture in case.directives("file"):
            folders.path(destination).parent.mkdir(parents=True, exist_ok=True)
            shutil.copy(CASES / "fixtures" / fixture, folders.path(destination))
        before = folders.snapshot()
        result = subprocess.run(["bash", "-o", "pipefail", "-c", case.command], timeout=60,
                                cwd=folders.places["PWD"], env=folders.environment(),
                                stdin=subprocess.DEVNULL, capture_output=True)
        lines = visible(result.stdout, folders)
        if result.stderr:
            lines += [">2"] + visible(result.stderr, folders)
        if changes := folders.changes(before):
            lines += [">files"] + changes
        return lines + [f">= {result.returncode}"]


def uncovered(program, cases):
    """The options of the usage that lack a case ending in 2, or one ending otherwise."""
    usage = run(Case(0, ["$ vardo --help"], []), program)
    for option in re.findall(r"^  (--[a-z-]+)", "\n".join(usage), re.M):
        ends = {case.actual[-1] == ">= 2" for case in cases
                if re.search(rf"(?<![\w-]){option}(?![\w-])", case.command)}
        if True not in ends:
            yield f"{option}: no case that fails with 2"
        if False not in ends:
            yield f"{option}: no case that does not fail with 2"


def check(path, program, rewrite, counts):
    """Runs the cases of a file and counts them; with rewrite, writes what they did into it."""
    cases, tail = parse(path)
    shown = path.relative_to(CASES.parents[2])
    for case in cases:
        case.actual = run(case, program)
        if case.actual is None:
            print(f"SKIPPED {shown}:{case.line}: setpriv is missing to run as nobody")
            case.actual, counts["skipped"] = case.expected, counts["skipped"] + 1
            continue
        passed = case.actual == case.expected
        counts["passed" if passed or rewrite else "failed"] += 1
        if not passed:
            print(f"{'REWRITTEN' if rewrite else 'FAILED'} {shown}:{case.line}: {case.command}")
            print("\n".join(difflib.unified_diff(case.expected, case.actual, "expected", "actual",
                                                 lineterm="")))
    if rewrite:
        lines = [line for case in cases for line in case.head + case.actual] + tail
        path.write_text("\n".join(lines) + "\n", encoding="utf-8")
    return cases


def main():
    files = [Path(name).resolve() for name in sys.argv[2:]] or sorted(CASES.glob("*.cases"))
    rewrite = os.environ.get("VARDO_CASES_REWRITE") == "1"
    counts = {"passed": 0, "failed": 0, "skipped": 0}
    with tempfile.TemporaryDirectory(prefix="vardo-cases-") as base:
        if "." in base:
            raise SystemExit(f"{base}: a '.' in the path renames the stored year")
        os.chmod(base, 0o755)  # so that "nobody" reaches the program
        program = Path(shutil.copy(sys.argv[1], base))  # linked into each case's folder
        cases = [case for path in files for case in check(path, program, rewrite, counts)]
        for problem in uncovered(program, cases) if len(sys.argv) == 2 else []:
            print("UNCOVERED", problem)
            counts["failed"] += 1
    print(f"{counts['passed']} passed, {counts['failed']} failed, {counts['skipped']} skipped")
    return 1 if counts["failed"] else SKIP if counts["skipped"] else 0


if __name__ == "__main__":
    sys.exit(main())
