#!/usr/bin/env python3
"""Keeps command and field numbers out of the code that uses them.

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

Commands are held to the same rule: a number of the command catalogue (comandas_catalogo.h)
written as a literal where the code means a command is a fault. That is a literal compared
with, or a `case` of a switch on, something named after a command (comanda, command, cmd), a
literal passed where a function takes its command (a parameter so named or of the command
type; functions whose name holds Comanda or Command anywhere, others in the file that declares
them), and a braced
list a for loop walks to pass its items on as commands. Fields the same way in lists: the
field-list helpers `Pon`/`pon`, and the field set's own calls (`Anyade`, `Busca`, `Elimina`
on something named after fields, or inside TCampos). The catalogues themselves are where the
numbers live and are not checked.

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


STRIP_RE = re.compile(r'//[^\n]*|/\*.*?(?:\*/|\Z)|"(?:\\.|[^"\\\n])*(?:"|(?=\n)|\Z)|\'(?:\\.|[^\'\\\n])*(?:\'|(?=\n)|\Z)', re.S)


def _blank(m):
    t = m.group(0)
    if t[0] in '"\'':
        return t[0] + ' ' * (len(t) - 2) + t[-1] if len(t) >= 2 else t
    return ''.join(ch if ch == '\n' else ' ' for ch in t)


def strip_code(text):
    """The text with comments, string and character literals blanked (newlines kept)."""
    return STRIP_RE.sub(_blank, text)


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


def bare_cases(code):
    """(line, label) of each numbered case label of a field switch in a stripped source."""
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


COMMAND_WORD = re.compile(r'comanda|command|cmd', re.I)
COMMAND_PARAM = re.compile(r'(?:id_?)?(?:comanda|command|cmd)', re.I)
COMMAND_TYPE = re.compile(r'\b(?:TComandasVarnoxis|EComandaVarnoxis)\b')
INT_RE = re.compile(r'(?<![\w.])(\d+)(?![\w.])')
CMP_RE = re.compile(r'(==|!=)\s*(\d+)\b')
LEFT_RE = re.compile(r'([A-Za-z_]\w*)\s*\)?\s*$')
DECL_FN_RE = re.compile(r'\b([A-Za-z_]\w*)\s*\(([^()]*)\)\s*(?:const\s*)?(?:override\s*)?[;{]')
FOR_LIST_RE = re.compile(r'\bfor\s*\(\s*(?:const\s+)?[A-Za-z_]\w*\s*&?\s*([A-Za-z_]\w*)\s*:\s*\{([^{}]*)\}\s*\)')
FIELD_LIST_RE = re.compile(r'\b(?:Pon|pon)\s*\((?:\s*\*?this\s*,|[^(){}]*,)?\s*\{([^{}]*)\}')
FIELD_CALL_RE = re.compile(r'\b(Anyade|Busca|Elimina)\s*\(\s*(\d+)\s*[,)]')
RECEIVER_RE = re.compile(r'([A-Za-z_]\w*)\s*(?:->|\.)\s*$')
PARAM_RE = re.compile(r'(?:const\s+)?(?:unsigned\s+)?[A-Za-z_][\w:]*(?:\s*<[^<>]*>)?(?:\s+const)?\s*[*&]*\s*([A-Za-z_]\w*)')
CATALOGUE_FILES = ('MotorVarno/comandas/comandas_catalogo.h',)
SKIP_WORDS = {'if', 'while', 'for', 'switch', 'return', 'sizeof', 'push_back', 'insert', 'emplace_back'}


def catalogue_numbers(root):
    """Command numbers of the catalogue, and field numbers of the field headers, under root."""
    commands, fields = set(), set()
    cat = os.path.join(root, CATALOGUE_FILES[0])
    if os.path.exists(cat):
        with open(cat, encoding='utf-8', errors='replace') as fh:
            commands = {int(n) for n in re.findall(r'^VARNO_COMANDA(?:_LIT)?\(\s*(\d+)', fh.read(), re.M)}
    el = os.path.join(root, 'MotorVarno', 'elementos')
    if os.path.isdir(el):
        for f in os.listdir(el):
            if f.startswith('campos') and f.endswith('.h'):
                with open(os.path.join(el, f), encoding='utf-8', errors='replace') as fh:
                    fields |= {int(n) for n in re.findall(r'const\s+TEnumCampo\s+\w+\s*=\s*(\d+)', fh.read())}
    return commands, fields


def command_params(code):
    """{function: command parameter indices} from the declarations in one source."""
    found = {}
    for m in DECL_FN_RE.finditer(code):
        if m.group(1) in SKIP_WORDS:
            continue
        for i, p in enumerate(m.group(2).split(',')):
            decl = p.split('=')[0].strip()
            d = PARAM_RE.fullmatch(decl)
            if d and (COMMAND_PARAM.fullmatch(d.group(1)) or COMMAND_TYPE.match(decl.replace('const ', ''))):
                found.setdefault(m.group(1), set()).add(i)
    return found


def call_args(code, open_paren):
    """(start, text) of the top-level arguments of the call whose '(' is at open_paren."""
    close = matching(code, open_paren, '(', ')')
    if close < 0:
        return []
    args, depth, cur = [], 0, open_paren + 1
    for i in range(open_paren + 1, close):
        c = code[i]
        if c in '([{':
            depth += 1
        elif c in ')]}':
            depth -= 1
        elif c == ',' and depth == 0:
            args.append((cur, code[cur:i]))
            cur = i + 1
    args.append((cur, code[cur:close]))
    return args


def literals(text, base, known):
    """(offset, number) of the known integer literals of an argument outside nested calls."""
    if re.search(r'[A-Za-z_]\w*\s*\(', text):
        return []
    return [(base + m.start(), int(m.group(1))) for m in INT_RE.finditer(text) if int(m.group(1)) in known]


def bare_commands(code, commands, global_params):
    """(offset, number, how) of each command number written as a literal in a stripped source."""
    if not commands:
        return []
    params = dict(global_params)
    for name, idx in command_params(code).items():
        params.setdefault(name, set()).update(idx)
    found = set()
    for m in CMP_RE.finditer(code):
        left = LEFT_RE.search(code, max(0, m.start() - 80), m.start())
        if left and COMMAND_WORD.search(left.group(1)) and int(m.group(2)) in commands:
            found.add((m.start(2), int(m.group(2)), 'compared with a command'))
    for expr, start, end in switches(code):
        if any(COMMAND_WORD.search(n) for n in field_names(expr)):
            for c in CASE_RE.finditer(code, start, end):
                n = re.sub(r'\s+', '', c.group(1))
                if n.isdigit() and int(n) in commands:
                    found.add((c.start(1), int(n), 'a case of a command switch'))
    if params:
        call_re = re.compile(r'\b(' + '|'.join(map(re.escape, sorted(params))) + r')\s*\(')
        for m in call_re.finditer(code):
            args = call_args(code, m.end() - 1)
            for i in params[m.group(1)]:
                if i < len(args):
                    for off, n in literals(args[i][1], args[i][0], commands):
                        found.add((off, n, 'passed as a command to ' + m.group(1)))
        for m in FOR_LIST_RE.finditer(code):
            var = m.group(1)
            body = code[m.end():m.end() + 200]
            uses = any(re.search(r'\b' + re.escape(f) + r'\s*\((?:[^()]*,)?\s*' + re.escape(var) + r'\s*[,)]', body)
                       for f in params)
            if uses:
                for off, n in literals(m.group(2), m.start(2), commands):
                    found.add((off, n, 'a command of a listed loop'))
    return sorted(found)


def bare_fields(code, fields):
    """(offset, number, how) of each field number literal in a field list or call of a stripped
    source."""
    if not fields:
        return []
    found = set()
    for m in FIELD_LIST_RE.finditer(code):
        for off, n in literals(m.group(1), m.start(1), fields):
            found.add((off, n, 'a field of a field list'))
    methods = [(mm.start(), matching(code, code.find('{', mm.end()), '{', '}'))
               for mm in re.finditer(r'\bTCampos::\w+\s*\([^()]*\)\s*(?:const\s*)?\{', code)]
    for m in FIELD_CALL_RE.finditer(code):
        n = int(m.group(2))
        if n not in fields:
            continue
        before = code[max(0, m.start() - 80):m.start()]
        r = RECEIVER_RE.search(before)
        recv = r.group(1) if r else None
        qualified = before.rstrip().endswith(('.', '->', '::'))
        inside = any(a <= m.start() <= b for a, b in methods)
        if (recv and 'campo' in recv.lower()) or (not qualified and inside):
            found.add((m.start(2), n, 'a field given to ' + m.group(1)))
    return sorted(found)


def main(argv=None):
    ap = argparse.ArgumentParser(description='No bare field numbers in field switches.')
    ap.add_argument('--root', default=os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
    ap.add_argument('files', nargs='*', help='files to check instead of every source under the root')
    args = ap.parse_args(argv)
    files = args.files or all_sources(args.root)
    commands, fields = catalogue_numbers(args.root)
    texts = {}
    global_params = {}
    for rel in files:
        try:
            with open(os.path.join(args.root, rel), encoding='utf-8', errors='replace') as fh:
                texts[rel] = strip_code(fh.read())
        except OSError:
            continue
        for name, idx in command_params(texts[rel]).items():
            if re.search(r'comanda|command', name, re.I):
                global_params.setdefault(name, set()).update(idx)
    problems = []
    for rel in files:
        if rel not in texts:
            try:
                open(os.path.join(args.root, rel)).close()
            except OSError as e:
                problems.append('%s: cannot be read (%s)' % (rel, e.strerror))
            continue
        code = texts[rel]
        for line, label in bare_cases(code):
            problems.append('%s:%d: %s answers a field by its bare number; use the field\'s named constant'
                            % (rel, line, label))
        if rel.replace(os.sep, '/') in CATALOGUE_FILES:
            continue
        for off, n, how in bare_commands(code, commands, global_params):
            problems.append('%s:%d: command %d %s by its bare number; use the command\'s named constant'
                            % (rel, code.count('\n', 0, off) + 1, n, how))
        for off, n, how in bare_fields(code, fields):
            problems.append('%s:%d: field %d %s by its bare number; use the field\'s named constant'
                            % (rel, code.count('\n', 0, off) + 1, n, how))
    for p in problems:
        print(p)
    if problems:
        print('%d bare command or field number(s) in %d file(s) checked' % (len(problems), len(files)))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
