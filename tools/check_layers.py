#!/usr/bin/env python3
"""Keeps the source folders in the layers ARCHITECTURE.md lists.

Reads every #include "..." of the source folders and the CMake varno_library/varno_link
lines, then fails (exit 1) on:
  - a source folder missing from the layer list;
  - an include that runs upward, unless ARCHITECTURE.md allows it;
  - a cycle between folders that the allowed includes do not explain;
  - a varno_link that does not point down, a cycle between libraries, a library whose
    folders are not whole adjacent layers, an include between libraries with no link path;
  - a library order that differs from the one ARCHITECTURE.md states.

  check_layers.py [--root DIR] [--graph]
"""
import argparse
import collections
import os
import re
import sys

SOURCE_ROOTS = ['pda/Linux', 'ModulosComunes', 'gpc', 'Proyecciones', 'MotorVarno',
                'Protocolos_GPS', 'mapfactory', 'forms', 'Varnoxis', 'plugins']
TOPS = {r.split('/')[0] for r in SOURCE_ROOTS}
SOURCE_EXTS = ('.h', '.hpp', '.c', '.cc', '.cpp')
INCLUDE_RE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
LAYER_RE = re.compile(r'^\s*(\d+)\.\s+(.*?)\s+—\s+')
LAYER_HEAD_RE = re.compile(r'^\s*(\d+)\.\s')
# A layer of many folders lists them one per indented line under its number.
LAYER_ITEM_RE = re.compile(r'^\s+-\s+`([^`]+)`\s+—\s+')
ALLOWED_RE = re.compile(r'^\s*-\s+`([^`]+)`\s*->\s*`([^`]+)`\s*:\s*(\S.*)$')
LIBRARIES_RE = re.compile(r'^\s*Libraries:\s*(.*)$')


def folder_of(path):
    """The folder a repository path belongs to, or None outside the source roots.

    ModulosComunes, MotorVarno, pda and forms are split into one folder per subfolder; the
    subfolders of the other roots (Protocolos_GPS/garmin) belong to their root's folder."""
    parts = path.split('/')
    if parts[0] in ('ModulosComunes', 'MotorVarno'):
        return '/'.join(parts[:2]) if len(parts) > 2 else parts[0]
    if parts[0] in ('pda', 'forms'):
        return '/'.join(parts[:2]) if len(parts) > 2 else parts[0]
    if len(parts) > 1 and parts[0] in SOURCE_ROOTS:
        return parts[0]
    return None


class Architecture:
    def __init__(self, text):
        self.layer = {}          # folder -> layer number
        self.allowed = {}        # (from, to) -> reason
        self.libraries = []      # the stated order, lowest first
        section = None
        current = None
        for line in text.splitlines():
            if line.startswith('## '):
                section = line[3:].strip().lower()
                continue
            if section and section.startswith('layers'):
                head = LAYER_HEAD_RE.match(line)
                if head:
                    current = int(head.group(1))
                m = LAYER_RE.match(line)
                if m:
                    for f in re.findall(r'`([^`]+)`', m.group(2)):
                        self.layer[f] = int(m.group(1))
                item = LAYER_ITEM_RE.match(line)
                if item and current is not None:
                    self.layer[item.group(1)] = current
            elif section and section.startswith('libraries'):
                m = LIBRARIES_RE.match(line)
                if m:
                    self.libraries = re.findall(r'`([^`]+)`', m.group(1))
            elif section and section.startswith('allowed'):
                m = ALLOWED_RE.match(line)
                if m:
                    self.allowed[(m.group(1), m.group(2))] = m.group(3)


def scan_includes(root):
    """folder -> folder -> [(file, line number, included path)] for includes between folders,
    and the set of folders that hold sources."""
    edges = collections.defaultdict(lambda: collections.defaultdict(list))
    folders = set()
    for top in SOURCE_ROOTS:
        for dirpath, dirnames, files in os.walk(os.path.join(root, top)):
            dirnames.sort()
            for name in sorted(files):
                if not name.endswith(SOURCE_EXTS):
                    continue
                full = os.path.join(dirpath, name)
                rel = os.path.relpath(full, root).replace(os.sep, '/')
                src = folder_of(rel)
                if src is None:
                    continue
                folders.add(src)
                with open(full, encoding='utf-8', errors='replace') as fh:
                    for n, line in enumerate(fh, 1):
                        m = INCLUDE_RE.match(line)
                        if not m:
                            continue
                        target = resolve(root, os.path.dirname(rel), m.group(1))
                        dst = folder_of(target) if target else None
                        if dst and dst != src:
                            edges[src][dst].append((rel, n, target))
    return edges, folders


def resolve(root, reldir, inc):
    """Includes are written from the repository root; a few are relative to the file."""
    for cand in (inc, os.path.normpath(os.path.join(reldir, inc)).replace(os.sep, '/')):
        if os.path.isfile(os.path.join(root, cand)):
            return cand
    return None


def strongly_connected(nodes, succ):
    """Tarjan's components with more than one node, each sorted."""
    index, low, stack, on, out = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in sorted(succ.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                out.append(sorted(comp))

    sys.setrecursionlimit(10000)
    for v in sorted(nodes):
        if v not in index:
            visit(v)
    return sorted(out)


def cmake_calls(root, name):
    """(folder of the CMakeLists.txt, argument words) of every call of a CMake function."""
    calls = []
    pattern = re.compile(r'\b' + name + r'\s*\(([^)]*)\)')
    for dirpath, dirnames, files in os.walk(root):
        rel = os.path.relpath(dirpath, root).replace(os.sep, '/')
        if rel != '.' and rel.split('/')[0] not in TOPS:
            dirnames[:] = []
            continue
        if 'CMakeLists.txt' not in files:
            continue
        with open(os.path.join(dirpath, 'CMakeLists.txt'), encoding='utf-8') as fh:
            text = re.sub(r'#[^\n]*', '', fh.read())
        for m in pattern.finditer(text):
            calls.append(('' if rel == '.' else rel, m.group(1).split()))
    return calls


def libraries_of(root, folders):
    """library -> its folders, from varno_library(<name> [DIRS d...] [EXCLUDE d...] libs...)."""
    libs = {}
    for base, args in cmake_calls(root, 'varno_library'):
        if not args or base == '':
            continue
        lists = {'DIRS': [], 'EXCLUDE': []}
        key = None
        for a in args[1:]:
            if a in lists:
                key = a
            elif key:
                lists[key].append(a)

        def under(f, d):
            return f == d or f.startswith(d + '/')

        mine = set()
        for f in folders:
            if not under(f, base):
                continue
            if lists['DIRS'] and not any(under(f, base + '/' + d) for d in lists['DIRS']):
                continue
            if any(under(f, base + '/' + d) for d in lists['EXCLUDE']):
                continue
            mine.add(f)
        libs[args[0]] = mine
    return libs


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--root', default=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
    ap.add_argument('--graph', action='store_true', help='print the folder graph')
    opts = ap.parse_args()
    root = os.path.abspath(opts.root)

    with open(os.path.join(root, 'ARCHITECTURE.md'), encoding='utf-8') as fh:
        arch = Architecture(fh.read())
    edges, folders = scan_includes(root)
    errors = []

    if opts.graph:
        for a in sorted(edges):
            for b in sorted(edges[a]):
                print(f'{a} -> {b}  ({len(edges[a][b])})')

    for f in sorted(folders - set(arch.layer)):
        errors.append(f'folder {f} is not in the layer list of ARCHITECTURE.md')

    # Includes that run upward.
    for a in sorted(edges):
        for b in sorted(edges[a]):
            if a not in arch.layer or b not in arch.layer or arch.layer[a] >= arch.layer[b]:
                continue
            if (a, b) in arch.allowed:
                continue
            errors.append(f'{a} (layer {arch.layer[a]}) includes {b} (layer {arch.layer[b]}):')
            for rel, n, target in edges[a][b]:
                errors.append(f'    {rel}:{n}: #include "{target}"')

    # Cycles: every one is printed; those left once the allowed includes are taken out fail.
    succ = {a: set(edges[a]) for a in edges}
    for comp in strongly_connected(folders, succ):
        print('folder cycle: ' + ' <-> '.join(comp))
    kept = {a: {b for b in edges[a] if (a, b) not in arch.allowed} for a in edges}
    for comp in strongly_connected(folders, kept):
        inside = [f'{a} -> {b}' for a in comp for b in sorted(kept.get(a, ())) if b in comp]
        errors.append('cycle between folders ' + ', '.join(comp) + ': ' + '; '.join(inside))

    # Libraries.
    libs = libraries_of(root, folders)
    lib_of = {f: lib for lib, fs in libs.items() for f in fs}
    span = {}
    for lib, fs in sorted(libs.items()):
        layers = sorted({arch.layer[f] for f in fs if f in arch.layer})
        if not layers:
            continue
        span[lib] = (layers[0], layers[-1])
        others = sorted(f for f in folders if f in arch.layer and lib_of.get(f) != lib
                        and layers[0] <= arch.layer[f] <= layers[-1])
        if others:
            errors.append(f'library {lib} (layers {layers[0]}-{layers[-1]}) is not whole layers: '
                          f'{", ".join(others)} lie inside it')

    links = collections.defaultdict(set)
    for _, args in cmake_calls(root, 'varno_link'):
        if len(args) < 2 or args[0] not in span:
            continue
        for dep in args[1:]:
            if dep not in span:
                continue
            links[args[0]].add(dep)
            if span[dep][1] >= span[args[0]][0]:
                errors.append(f'varno_link({args[0]} {dep}) does not point down: {args[0]} spans layers '
                              f'{span[args[0]][0]}-{span[args[0]][1]}, {dep} layers {span[dep][0]}-{span[dep][1]}')
    for comp in strongly_connected(set(span), links):
        errors.append('cycle between libraries ' + ' <-> '.join(comp))

    def reaches(a, b):
        seen, todo = set(), [a]
        while todo:
            x = todo.pop()
            if x == b:
                return True
            if x not in seen:
                seen.add(x)
                todo.extend(links.get(x, ()))
        return False

    for a in sorted(edges):
        for b in sorted(edges[a]):
            la, lb = lib_of.get(a), lib_of.get(b)
            if la in span and lb in span and la != lb and not reaches(la, lb):
                errors.append(f'{a} includes {b}, but library {la} does not link {lb}')

    order = sorted(span, key=lambda lib: span[lib])
    stated = [lib for lib in arch.libraries if lib in span]
    if order != stated or any(lib not in arch.libraries for lib in span):
        errors.append('libraries by layer are ' + ', '.join(order) +
                      '; ARCHITECTURE.md states ' + ', '.join(arch.libraries))

    if errors:
        print('\n'.join(errors))
        print(f'check_layers: {len([e for e in errors if not e.startswith("    ")])} problem(s)')
        return 1
    print(f'check_layers: {len(folders)} folders in {len(set(arch.layer.values()))} layers, '
          f'{len(span)} libraries, no upward include, no cycle')
    return 0


if __name__ == '__main__':
    sys.exit(main())
