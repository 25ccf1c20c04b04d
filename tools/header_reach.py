#!/usr/bin/env python3
"""How many compile units include each named header, directly or through other headers.

A header's cost to a rebuild is the units that include it; unity batches hide that, so the
count is taken from the include graph of the sources themselves.

  tools/header_reach.py MotorVarno/tracks/volgps.h ...   the count for each header
  tools/header_reach.py --top 20                          the twenty most included headers
"""
import argparse
import os
import re
import sys

INCLUDE_RE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SKIP = {"build", "build-asan", "build-tsan", "build-fuzz", ".git"}
TOP_INCLUDE = {"tests": "tests", "bench": "tests", "fuzz": "fuzz"}


def sources(root):
    for top, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if d not in SKIP and not d.startswith("build")]
        for f in files:
            if f.endswith((".h", ".hpp", ".cpp", ".cc")):
                yield os.path.relpath(os.path.join(top, f), root)


def graph(root):
    files = set(sources(root))
    edges = {}
    for f in files:
        with open(os.path.join(root, f), encoding="utf-8", errors="replace") as fh:
            text = fh.read()
        out = set()
        # The tests, benchmarks and fuzz targets also find their helpers' headers from their
        # own top folder, as their build's include path does.
        extra = TOP_INCLUDE.get(f.split("/", 1)[0])
        for inc in INCLUDE_RE.findall(text):
            cands = [inc, os.path.normpath(os.path.join(os.path.dirname(f), inc))]
            if extra:
                cands.append(extra + "/" + inc)
            for cand in cands:
                if cand in files:
                    out.add(cand)
                    break
        edges[f] = out
    return files, edges


def reach(files, edges):
    """For each unit (.cpp), the set of headers it includes transitively."""
    memo = {}

    def closure(h, stack):
        if h in memo:
            return memo[h]
        if h in stack:
            return set()
        stack.add(h)
        s = set()
        for d in edges.get(h, ()):
            s.add(d)
            s |= closure(d, stack)
        stack.discard(h)
        memo[h] = s
        return s

    return {f: closure(f, set()) for f in files if f.endswith((".cpp", ".cc"))}


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("headers", nargs="*")
    ap.add_argument("--root", default=".")
    ap.add_argument("--top", type=int, default=0)
    a = ap.parse_args()
    files, edges = graph(a.root)
    units = reach(files, edges)
    count = {}
    for inc in units.values():
        for h in inc:
            count[h] = count.get(h, 0) + 1
    print(f"{len(units)} units")
    for h in a.headers:
        if h not in files:
            print(f"{h}: not found", file=sys.stderr)
            continue
        print(f"{count.get(h, 0):6d}  {h}")
    if a.top:
        for h, n in sorted(count.items(), key=lambda x: -x[1])[: a.top]:
            print(f"{n:6d}  {h}")


if __name__ == "__main__":
    main()
