#!/usr/bin/env python3
"""Keeps the file-local names of each folder's units apart, as the unity builds need.

The libraries and the test programs compile the units of one folder a few at a time as one
translation unit (varno_unity in cmake/Varno.cmake). Two units of a folder that both define a
name of their own (in an anonymous namespace, or static) break the batch they share, or worse,
an overload of the one silently takes a call of the other. Which units share a batch moves as
units come, so the check is folder-wide: it fails (exit 1) on a file-local name defined by two
units of one folder (plain and oracle tests are apart: they build into different programs), on
a macro two units define otherwise, and on a unit's own name that a test helper header of the
folder declares in a namespace some unit opens with "using namespace".

  check_unity_names.py [--root DIR]
"""
import argparse
import os
import re
import sys

# The folders whose units are unity-built; plug-in modules under test folders build apart.
ROOTS = ['pda', 'ModulosComunes', 'gpc', 'Proyecciones', 'MotorVarno', 'Protocolos_GPS',
         'mapfactory', 'forms', 'Varnoxis', 'tests']
APART = ('tests/MotorVarno/mapas/plugin_prueba', 'tests/Protocolos_GPS/plugin_replay', 'tests/tools')

KEYWORDS = set('''alignas alignof asm auto bool break case catch char class const constexpr const_cast
continue decltype default delete do double dynamic_cast else enum explicit export extern false final
float for friend goto if inline int long mutable namespace new noexcept nullptr operator override
private protected public register reinterpret_cast return short signed sizeof static static_assert
static_cast struct switch template this thread_local throw true try typedef typeid typename union
unsigned using virtual void volatile wchar_t while'''.split())

TOKEN = re.compile(r'''
  (?P<ws>\s+)|
  (?P<com>//[^\n]*|/\*.*?\*/)|
  (?P<pp>\#(?:\\\n|[^\n])*)|
  (?P<raw>R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)")|
  (?P<str>"(?:\\.|[^"\\\n])*")|
  (?P<chr>'(?:\\.|[^'\\\n])*')|
  (?P<num>\.?\d(?:[\w.]|'(?=\w))*)|
  (?P<id>[A-Za-z_]\w*)|
  (?P<op>::|->|.)''', re.S | re.X)
IDENT = re.compile(r'[A-Za-z_]\w*$')


def tokens(src):
    line = 1
    pos = 0
    for m in TOKEN.finditer(src):
        line += src.count('\n', pos, m.start())
        pos = m.start()
        kind = m.lastgroup if m.lastgroup != 'delim' else 'raw'
        if kind not in ('ws', 'com', 'pp'):
            yield m.group(0), line


def declared(stmt):
    """The name a namespace-scope statement declares and what it is, or (None, None)."""
    t = list(stmt)
    while t and t[0] == 'template':
        depth, i = 0, 1
        while i < len(t):
            depth += {'<': 1, '>': -1}.get(t[i], 0)
            if depth == 0:
                break
            i += 1
        t = t[i + 1:]
    if not t or t[0] in ('namespace', 'extern', 'friend', 'static_assert'):
        return None, None
    if t[0] == 'using':
        if len(t) > 2 and t[2] == '=':
            return t[1], ' '.join(t[3:])  # an alias: the same one twice is no clash
        return None, None
    if t[0] == 'typedef':
        ids = [x for x in t if IDENT.match(x) and x not in KEYWORDS]
        return (ids[-1], ' '.join(t)) if ids else (None, None)
    for i, x in enumerate(t[:4]):
        if x in ('struct', 'class', 'union', 'enum'):
            j = i + 1
            if j < len(t) and t[j] in ('class', 'struct'):
                j += 1
            if j < len(t) and IDENT.match(t[j]) and t[j] not in KEYWORDS and \
                    (j + 1 == len(t) or t[j + 1] in ('{', ':', ';', 'final')):
                return t[j], None
            break
    depth = 0
    for i, x in enumerate(t):
        depth += {'<': 1, '>': -1 if depth else 0}.get(x, 0)
        if depth or x not in ('(', '=', '{', '[', ';'):
            continue
        name = t[i - 1] if i else ''
        if not IDENT.match(name) or name in KEYWORDS or (i >= 2 and t[i - 2] in ('::', '~', '.')):
            return None, None
        if x == '(' and i == 1:
            return None, None  # no type before it: a macro such as TEST(...)
        return name, None
    return None, None


def file_locals(path, spaces=None):
    """{name: (line, alias target or None)} of the names the unit keeps to itself (spaces: those
    a helper header declares in these named namespaces instead)."""
    with open(path, encoding='utf-8', errors='replace') as fh:
        src = fh.read()
    names = {}
    scopes = []  # 'anon', 'ns' or 'body' for each open brace
    stmt, first = [], 0
    paren = 0
    for v, line in tokens(src):
        if scopes and scopes[-1] == 'body':
            if v == '{':
                scopes.append('body')
            elif v == '}':
                scopes.pop()
            continue
        if v in ('(', ')'):
            paren += 1 if v == '(' else -1
        if paren == 0 and v in ('{', ';', '}'):
            if v == '}':
                if scopes:
                    scopes.pop()
            elif v == '{' and 'namespace' in stmt[:2]:
                scopes.append('anon' if stmt[-1] == 'namespace' else 'ns:' + stmt[-1])
            elif v == '{' and stmt[:2] == ['extern', '"C"']:
                scopes.append('ns')
            else:
                if spaces is not None:
                    local = any(sc[3:] in spaces for sc in scopes if sc.startswith('ns:'))
                else:
                    local = 'anon' in scopes or 'static' in stmt[:3]
                name, alias = declared(stmt + [v])
                if local and name and name not in names:
                    names[name] = (first, alias)
                if v == '{':
                    scopes.append('body')
            stmt = []
            continue
        if not stmt:
            first = line
        stmt.append(v)
    return names


DEFINE = re.compile(r'^[ \t]*#[ \t]*(define|undef)[ \t]+(\w+)((?:\\\n|[^\n])*)', re.M)


USING = re.compile(r'\busing\s+namespace\s+(\w+)\s*;')


def unit_macros(path):
    """{name: (line, definition)} of the macros a unit defines and leaves defined: the units
    after it in a batch see them, and a different one of the same name replaces theirs."""
    with open(path, encoding='utf-8', errors='replace') as fh:
        src = fh.read()
    out = {}
    for m in DEFINE.finditer(src):
        if m.group(1) == 'undef':
            out.pop(m.group(2), None)
        else:
            body = ' '.join(m.group(3).replace('\\\n', ' ').split())
            out[m.group(2)] = (src.count('\n', 0, m.start()) + 1, body)
    return out


def folders(root):
    out = {}
    for top in ROOTS:
        for base, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            rel = os.path.relpath(base, root)
            if rel.startswith(APART) or rel.split(os.sep)[0] == 'build':
                continue
            for f in sorted(files):
                if f.endswith('.h') and rel.split(os.sep)[0] == 'tests':
                    out.setdefault((rel, 'h'), []).append(os.path.join(rel, f))
                elif f.endswith(('.cpp', '.c')):
                    kind = 'oracle' if f.endswith('_oracle_test.cpp') else ''
                    out.setdefault((rel, kind), []).append(os.path.join(rel, f))
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--root', default=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
    args = ap.parse_args()
    faults = 0
    found = folders(args.root)
    for (rel, kind), units in sorted(found.items()):
        if kind == 'h':
            continue
        owner = {}
        # A test helper header's namespace that a unit of the folder opens with "using namespace":
        # a unit's own name beside one of its names makes that name ambiguous in the batch.
        spaces = set()
        for unit in units:
            with open(os.path.join(args.root, unit), encoding='utf-8', errors='replace') as fh:
                spaces.update(USING.findall(fh.read()))
        for header in found.get((rel, 'h'), []) if spaces else []:
            for name, (line, alias) in file_locals(os.path.join(args.root, header), spaces).items():
                owner.setdefault(name, (header, line, alias))
        for unit in units:
            for name, (line, alias) in file_locals(os.path.join(args.root, unit)).items():
                if name in owner and not (alias is not None and alias == owner[name][2]):
                    print('%s:%d: "%s" is also a file-local name of %s: name it after its unit' %
                          (unit, line, name, owner[name][0]))
                    faults += 1
                owner.setdefault(name, (unit, line, alias))
        macros = {}
        for unit in units:
            for name, (line, body) in unit_macros(os.path.join(args.root, unit)).items():
                if name in macros and macros[name][2] != body:
                    print('%s:%d: macro "%s" is also defined, otherwise, by %s: name it after its unit '
                          'or #undef it at the end' % (unit, line, name, macros[name][0]))
                    faults += 1
                macros.setdefault(name, (unit, line, body))
    if faults:
        print('%d clash(es): the units of a folder compile together as one translation unit in '
              'the unity builds (ARCHITECTURE.md, "Units compiled together")' % faults)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
