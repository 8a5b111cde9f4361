#!/usr/bin/env bash
# HACKING.md held to the tree: every path it names in its code exists, as a file, a folder or a
# glob (build/ is made by cmake, not kept in the tree).
cd "$(dirname "$0")/.." || exit 1
paths=$({ grep -oE '`[^`]+`' HACKING.md; grep -E '^    ' HACKING.md; } |
        grep -oE '(\./)?[A-Za-z0-9_.-]+(/[A-Za-z0-9_.*-]*)+' | grep -v '^build/' | sort -u)
missing=0
for path in $paths; do
  compgen -G "$path" >/dev/null || { echo "HACKING.md names $path, which is not in the tree"; missing=1; }
done
echo "$(wc -w <<<"$paths") paths named by HACKING.md checked"
exit $missing
