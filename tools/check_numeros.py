#!/usr/bin/env python3
"""Keeps field numbers out of field switches.

A field is answered by the named constant of its catalogue row (campos_movil.h and its
neighbours under MotorVarno/elementos/), never by its bare number: the number lives once, in
the constant, and a reader sees which quantity a branch answers. This check fails (exit 1) on
a `case N:` with an integer literal N in a field switch; a field switch is a `switch` whose
controlling expression names a variable declared as TEnumCampo in the file or a name holding
"campo". What a call answers of a field (`Magnitud_Campo(campo)`, a kind of undo) is no field,
and switches on anything else (a kind, a unit, a section) keep their numbers. Comments and
string literals are ignored.

Without file arguments every C++ source under the root is checked, so that no file can bring
the numbers back; hidden folders and build folders (those holding CMakeCache.txt) are skipped.
A named file that does not exist is a fault too.

  check_numeros.py [--root DIR] [FILE ...]     files relative to the root; default all sources
"""
import argparse
import os
import re
import sys

SOURCE_EXT = ('.cpp', '.cc', '.cxx', '.h', '.hpp')

SWITCH_RE = re.compile(r'\bswitch\s*\(')
CASE_RE = re.compile(r'\bcase\s+(-?\s*(?:0[xX][0-9a-fA-F]+|\d+)[uUlL]*)\s*(?:\.\.\.[^:]*)?:(?!:)')
DECL_RE = re.compile(r'\bTEnumCampo\s*&?\s*(?:const\s+)?([A-Za-z_]\w*)')
IDENT_RE = re.compile(r'[A-Za-z_]\w*')
CAST_RE = re.compile(r'\s*(?:const\s+)?[A-Za-z_][\w:]*\s*[*&]?\s*')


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


def field_names(expr):
    """The names a controlling expression switches on: casts dropped, and a call with
    arguments taken as something of its arguments (neither the callee nor they count)."""
    e = re.sub(r'\b(?:static|reinterpret|const)_cast\s*<[^>]*>', '', expr)
    names = []
    i = 0
    while i < len(e):
        m = IDENT_RE.match(e, i)
        if m and (i == 0 or not (e[i - 1].isalnum() or e[i - 1] == '_')):
            j = m.end()
            while j < len(e) and e[j].isspace():
                j += 1
            if j < len(e) and e[j] == '(':
                k = matching(e, j, '(', ')')
                if k < 0:
                    break
                if not e[j + 1:k].strip():
                    names.append(m.group(0))
                i = k + 1
                continue
            names.append(m.group(0))
            i = m.end()
        elif e[i] == '(':
            k = matching(e, i, '(', ')')
            if k < 0:
                break
            inner, rest = e[i + 1:k], e[k + 1:].lstrip()
            is_cast = CAST_RE.fullmatch(inner) and rest and (rest[0] == '(' or IDENT_RE.match(rest))
            if not is_cast:
                names.extend(field_names(inner))
            i = k + 1
        else:
            i += 1
    return names


def is_field_switch(expr, field_vars):
    """Whether a switch with this controlling expression switches on a field."""
    return any(n in field_vars or 'campo' in n.lower() for n in field_names(expr))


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
        if is_field_switch(inner[0], field_vars):
            line = code.count('\n', 0, pos) + 1
            faults.append((line, 'case ' + re.sub(r'\s+', '', m.group(1)) + ':'))
    return faults


def all_sources(root):
    """Every C++ source under root, relative to it, sorted; hidden and build folders skipped."""
    found = []
    for d, dirs, files in os.walk(root):
        dirs[:] = sorted(x for x in dirs if not x.startswith('.')
                         and not os.path.exists(os.path.join(d, x, 'CMakeCache.txt')))
        for f in files:
            if f.endswith(SOURCE_EXT):
                found.append(os.path.relpath(os.path.join(d, f), root))
    return sorted(found)


def main(argv=None):
    ap = argparse.ArgumentParser(description='No bare field numbers in field switches.')
    ap.add_argument('--root', default=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
    ap.add_argument('files', nargs='*', help='files to check instead of every source under the root')
    args = ap.parse_args(argv)
    files = args.files or all_sources(args.root)
    problems = []
    for rel in files:
        path = os.path.join(args.root, rel)
        try:
            with open(path, encoding='utf-8', errors='replace') as fh:
                text = fh.read()
        except OSError as e:
            problems.append('%s: cannot be read (%s)' % (rel, e.strerror))
            continue
        for line, label in bare_cases(text):
            problems.append('%s:%d: %s answers a field by its bare number; use the field\'s named constant'
                            % (rel, line, label))
    for p in problems:
        print(p)
    if problems:
        print('%d bare field number(s) in %d file(s) checked' % (len(problems), len(files)))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
