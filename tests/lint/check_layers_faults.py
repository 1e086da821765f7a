#!/usr/bin/env python3
"""tools/check-layers on small trees with one fault planted in each: the
check passes on the clean tree and fails, naming the file, on each fault.
Usage: check_layers_faults.py REPOSITORY"""
import os
import shutil
import subprocess
import sys
import tempfile

root = sys.argv[1]
script = os.path.join(root, "tools", "check-layers")

LAYERS = open(os.path.join(root, "cmake", "Layers.txt"), encoding="utf-8").read()
README = open(os.path.join(root, "README.md"), encoding="utf-8").read()

# (what is planted, file, its text, what the check must say)
CASES = [
    ("an include that points up", "nav/a.h", '#include "cli/Cli.h"\n', 'nav/ may not include "cli/Cli.h"'),
    ("a climbing include", "forms/a.h", '#include "../nav/Angles.h"\n', "climbing include"),
    ("our folder as <...>", "cli/a.cpp", "#include <program/shell/Menus.h>\n", "our folder included as <program/"),
    ("<iostream> in the core", "nav/a.cpp", "#include <iostream>\n", "nav/ may not include <iostream>"),
    ("curses in the console", "console/a.cpp", "#include <curses.h>\n", "console/ may not include <curses.h>"),
    ("CLI11 in the core", "nav/a.cpp", "#include <CLI/CLI.hpp>\n", "nav/ may not include <CLI/CLI.hpp>"),
    ("JSON in the console", "console/a.h", "#include <nlohmann/json.hpp>\n", "console/ may not include <nlohmann/"),
]


def tree(plant=None, readme=README):
    top = tempfile.mkdtemp(prefix="meridex-layers-")
    os.makedirs(os.path.join(top, "cmake"))
    with open(os.path.join(top, "cmake", "Layers.txt"), "w", encoding="utf-8") as f:
        f.write(LAYERS)
    with open(os.path.join(top, "README.md"), "w", encoding="utf-8") as f:
        f.write(readme)
    for layer in ("nav", "console", "forms", "cli"):
        os.makedirs(os.path.join(top, layer))
    with open(os.path.join(top, "cli", "ok.cpp"), "w", encoding="utf-8") as f:
        f.write('#include "nav/Angles.h"\n#include <CLI/CLI.hpp>\n#include <iostream>\n')
    if plant:
        with open(os.path.join(top, plant[0]), "w", encoding="utf-8") as f:
            f.write(plant[1])
    return top


def check(top):
    run = subprocess.run([sys.executable, script, top], capture_output=True, text=True)
    shutil.rmtree(top)
    return run.returncode, run.stdout


failures = []
status, out = check(tree())
if status != 0:
    failures.append(f"the clean tree fails:\n{out}")
for name, path, text, said in CASES:
    status, out = check(tree((path, text)))
    if status == 0 or said not in out or path not in out:
        failures.append(f"{name}: status {status}, expected a line with {said!r} at {path}:\n{out}")
# The README's table against the list: cli/ without report.
row = "| `report`, `nav`, `forms`, `plot`, `console` |"
if row not in README:
    failures.append("the README's cli/ row is not as this test expects")
status, out = check(tree(readme=README.replace(row, "| `nav`, `forms`, `plot`, `console` |")))
if status == 0 or "the layout table says cli/ may use" not in out:
    failures.append(f"a README table that differs from the list passes:\n{out}")

for failure in failures:
    print(failure)
print(f"check_layers_faults: {len(CASES) + 2 - len(failures)} of {len(CASES) + 2} cases as expected")
sys.exit(1 if failures else 0)
