#!/usr/bin/env python3
"""Keeps field numbers out of the field switches of the files that answer fields by name.

A field is answered by the named constant of its catalogue row (campos_movil.h and its
neighbours under MotorVarno/elementos/), never by its bare number: the number lives once, in
the constant, and a reader sees which quantity a branch answers. This check fails (exit 1) on
a `case N:` with an integer literal N in a field switch of a converted file; a field switch is
a `switch` whose controlling expression names a variable declared as TEnumCampo in the file or
a name holding "campo". Switches on anything else (a kind, a unit, a section) keep their
numbers. Comments and string literals are ignored.

The check covers only the files already converted, listed in CONVERTED below. Files are
converted one at a time: when a file's field switches answer by name, add it to the list, so
that the numbers cannot come back. A listed file that no longer exists is a fault too (a
renamed file must be renamed here).

  check_numeros.py [--root DIR] [FILE ...]     files relative to the root; default CONVERTED
"""
import argparse
import os
import re
import sys

CONVERTED = [
    'MotorVarno/movingmap/MovingMap_campos.cpp',
    'MotorVarno/tracks/volgps_campos.cpp',
    'MotorVarno/balizas/baliza_campos.cpp',
    'MotorVarno/tracks/punt_vol.cpp',
    'MotorVarno/graficas/libro_vuelos.cpp',
    'MotorVarno/mapas/chart_campos.cpp',
]

SWITCH_RE = re.compile(r'\bswitch\s*\(')
CASE_RE = re.compile(r'\bcase\s+(-?\s*(?:0[xX][0-9a-fA-F]+|\d+)[uUlL]*)\s*(?:\.\.\.[^:]*)?:(?!:)')
DECL_RE = re.compile(r'\bTEnumCampo\s*&?\s*(?:const\s+)?([A-Za-z_]\w*)')
IDENT_RE = re.compile(r'[A-Za-z_]\w*')


def strip_code(text):
    """The text with comments, string and character literals blanked (newlines kept)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith('//', i):
            j = text.find('\n', i)
            j = n if j < 0 else j
            out.append(' ' * (j - i))
            i = j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append(''.join(ch if ch == '\n' else ' ' for ch in text[i:j]))
            i = j
        elif c in '"\'':
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            j = min(j + 1, n)
            out.append(c + ' ' * (j - i - 2) + c if j - i >= 2 else c)
            i = j
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def matching(text, start, open_ch, close_ch):
    """Index of the bracket closing the one at start, or -1."""
    depth = 0
    for i in range(start, len(text)):
        if text[i] == open_ch:
            depth += 1
        elif text[i] == close_ch:
            depth -= 1
            if depth == 0:
                return i
    return -1


def switches(code):
    """(controlling expression, body start, body end) of every switch with a braced body."""
    found = []
    for m in SWITCH_RE.finditer(code):
        paren = m.end() - 1
        close = matching(code, paren, '(', ')')
        if close < 0:
            continue
        brace = close + 1
        while brace < len(code) and code[brace].isspace():
            brace += 1
        if brace >= len(code) or code[brace] != '{':
            continue
        end = matching(code, brace, '{', '}')
        if end < 0:
            continue
        found.append((code[paren + 1:close], brace, end))
    return found


def bare_cases(text):
    """(line, label) of each numbered case label of a field switch in a source text."""
    code = strip_code(text)
    field_vars = set(DECL_RE.findall(code))
    sw = switches(code)
    faults = []
    for m in CASE_RE.finditer(code):
        pos = m.start()
        inner = None
        for expr, start, end in sw:
            if start < pos < end and (inner is None or start > inner[1]):
                inner = (expr, start, end)
        if inner is None:
            continue
        names = IDENT_RE.findall(inner[0])
        if any(n in field_vars or 'campo' in n.lower() for n in names):
            line = code.count('\n', 0, pos) + 1
            faults.append((line, 'case ' + re.sub(r'\s+', '', m.group(1)) + ':'))
    return faults


def main(argv=None):
    ap = argparse.ArgumentParser(description='No bare field numbers in the field switches of converted files.')
    ap.add_argument('--root', default=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
    ap.add_argument('files', nargs='*', help='files to check instead of the converted list')
    args = ap.parse_args(argv)
    files = args.files or CONVERTED
    problems = []
    for rel in files:
        path = os.path.join(args.root, rel)
        try:
            with open(path, encoding='utf-8', errors='replace') as fh:
                text = fh.read()
        except OSError as e:
            problems.append('%s: cannot be read (%s); a converted file that moved must move in this list'
                            % (rel, e.strerror))
            continue
        for line, label in bare_cases(text):
            problems.append('%s:%d: %s answers a field by its bare number; use the field\'s named constant'
                            % (rel, line, label))
    for p in problems:
        print(p)
    if problems:
        print('%d bare field number(s) in %d converted file(s)' % (len(problems), len(files)))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
