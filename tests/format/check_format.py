#!/usr/bin/env python3
"""Every C++ source of ours follows the project's .clang-format.

Usage: check_format.py CLANG_FORMAT ROOT    lists each file whose layout differs, exit status 1 if any.
Mend one with: clang-format -i FILE
"""
import os
import subprocess
import sys

FOLDERS = ("engine", "game", "runner", "tools", "tests", "bench", "fuzz", "web")


def sources(root):
    for top in FOLDERS:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = sorted(d for d in dirs if d not in ("node_modules",))
            for name in sorted(files):
                if name.endswith((".cpp", ".h")):
                    yield os.path.join(folder, name)


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-2], file=sys.stderr)
        return 2
    clang_format, root = sys.argv[1], sys.argv[2]
    off = []
    for path in sources(root):
        run = subprocess.run([clang_format, "--dry-run", "-Werror", "--style=file", path],
                             capture_output=True, text=True)
        if run.returncode != 0:
            off.append(os.path.relpath(path, root))
    for path in off:
        print(f"{path}: not laid out as .clang-format says (clang-format -i {path})")
    return 1 if off else 0


if __name__ == "__main__":
    sys.exit(main())
