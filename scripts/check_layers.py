#!/usr/bin/env python3
"""Refuses an include that reaches up a layer.

Every `#include "..."` under src/ and tests/ is held against the table below:
a file may include its own layer and the layers beneath it, never one above.
Usage: check_layers.py [ROOT]   (default: the checkout this script is in)
Exit 0 when every include is allowed, 1 with one line per refused include.
"""
import os
import re
import sys

# Where a file stands, by the longest matching prefix of its path, and the
# include prefixes it may use.
PLATFORM = ["platform/core/", "platform/ui/", "platform/media/", "platform/services/", "platform/standins/"]
NET = ["platform/net/"]
SDL = ["platform/sdl/"]
RULES = ["rules/"]
ART = ["art/"]
GAME = ["game/"]
SCENES = ["scenes/"]
TOOLS = ["app/tools/"]
SUPPORT = ["support/"]

LAYERS = [
    ("src/platform/sdl/", PLATFORM + SDL),
    ("src/platform/net/", PLATFORM + NET),
    ("src/platform/", PLATFORM),
    ("src/rules/", PLATFORM + RULES),
    ("src/art/", PLATFORM + ART),
    # Only the online game talks to the socket client.
    ("src/game/online/", PLATFORM + NET + RULES + GAME),
    # The design's own calls across game folders stay allowed inside game/.
    ("src/game/", PLATFORM + RULES + GAME),
    ("src/scenes/", PLATFORM + RULES + ART + GAME + SCENES),
    ("src/app/tools/", PLATFORM + NET + RULES + ART + GAME + SCENES + TOOLS),
    ("src/app/", PLATFORM + NET + SDL + RULES + ART + GAME + SCENES + TOOLS),
    ("tests/platform/sdl/", PLATFORM + SDL + SUPPORT),
    ("tests/platform/net/", PLATFORM + NET + SUPPORT),
    ("tests/platform/", PLATFORM + SUPPORT),
    ("tests/rules/", PLATFORM + RULES + SUPPORT),
    ("tests/art/", PLATFORM + ART + SUPPORT),
    ("tests/game/", PLATFORM + RULES + GAME + SUPPORT),
    ("tests/scenes/", PLATFORM + RULES + ART + GAME + SCENES + SUPPORT),
    ("tests/app/window/", PLATFORM + NET + SDL + RULES + ART + GAME + SCENES + TOOLS + SUPPORT),
    ("tests/app/", PLATFORM + NET + RULES + ART + GAME + SCENES + TOOLS + SUPPORT),
    # The fixtures serve every layer's tests; each test's own include of a
    # fixture is checked where the fixture's includes are.
    ("tests/support/", PLATFORM + NET + RULES + ART + GAME + SCENES + TOOLS + SUPPORT),
]

# Includes allowed outside the table, each with its reason: (file, include, why).
EXCEPTIONS = [
]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def layer_of(rel):
    for prefix, allowed in LAYERS:
        if rel.startswith(prefix):
            return prefix, allowed
    return None, None


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return INCLUDE.findall(f.read())


def check(root):
    problems = []
    exceptions = {(f, i) for f, i, _ in EXCEPTIONS}
    # A test fixture is held to what it includes: a test may include it only
    # when the test's own layer may include everything the fixture does.
    support_needs = {}  # fixture include -> the includes it makes, transitively

    def needs_of(inc, seen):
        if inc in support_needs:
            return support_needs[inc]
        path = os.path.join(root, "tests", inc)
        if inc in seen or not os.path.exists(path):
            return set()
        seen.add(inc)
        out = set()
        for i in includes(path):
            if i.startswith("support/"):
                out |= needs_of(i, seen)
            elif "/" in i:
                out.add(i)
        support_needs[inc] = out
        return out

    for top in ("src", "tests"):
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames[:] = [d for d in dirnames if d not in ("node_modules", "servers")]
            for name in sorted(filenames):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                prefix, allowed = layer_of(rel)
                if prefix is None:
                    problems.append(f"{rel}: in no layer")
                    continue
                for inc in includes(path):
                    if "/" not in inc or (rel, inc) in exceptions:
                        continue
                    targets = [inc]
                    if inc.startswith("support/") and not rel.startswith("tests/support/"):
                        targets += sorted(needs_of(inc, set()))
                    for t in targets:
                        if not any(t.startswith(a) for a in allowed):
                            via = "" if t == inc else f" (through {inc})"
                            problems.append(f"{rel}: includes \"{t}\"{via}, above its layer {prefix}")
    return problems


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f"check_layers: {len(problems)} include(s) reach above their layer")
        return 1
    print("check_layers: every include stays within its layer")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
