#!/usr/bin/env python3
"""Reads a compiled vector map file with nothing but struct, independently of the C++ reader.

Prints one line per level: 'level <entry> <header position> <NX> <NY> <directory position>',
then one line per cell: 'cell <entry> <index> <position>'. Exits 1 on a position that does
not rise or lies outside the file. With --header it first prints 'version <V>',
'layers <block version> <count>', 'index <flag> <length> <POI position>' (0 0 -1 without an
index) and 'placeholders <count of the unfilled length marks>'.
"""
import struct
import sys


class R:
    def __init__(self, b):
        self.b, self.p = b, 0

    def n(self, fmt):
        v = struct.unpack_from('<' + fmt, self.b, self.p)
        self.p += struct.calcsize('<' + fmt)
        return v[0] if len(v) == 1 else v

    def text(self):
        n = self.n('H')
        t = self.b[self.p:self.p + n]
        assert self.b[self.p + n] == 0
        self.p += n + 1
        return t


def layers(r):
    ver, n = r.n('i'), r.n('i')
    info['layers'] = (ver, n)
    for _ in range(n):
        r.n('i'); r.text(); r.n('B'); r.n('5i'); r.n('2f'); r.n('2i'); r.n('f'); r.n('i'); r.n('B'); r.n('f')
        r.text()
        if ver >= 18:
            r.n('2f')


info = {}


def main():
    args = [a for a in sys.argv[1:] if a != '--header']
    b = open(args[0], 'rb').read()
    r = R(b)
    v = r.n('i')
    r.text()
    if v >= 24: r.text()
    r.n('3d'); r.n('3d'); r.text(); r.n('4d')
    if v >= 11: r.n('d')
    if v >= 14: r.n('i')
    if v >= 19: r.n('i')
    if v >= 26:
        for _ in range(r.n('i')): r.text()
    if v >= 23:
        r.n('i'); r.n('i')
        if r.n('B'):
            for _ in range(r.n('h')):
                if v >= 26:
                    for _ in range(r.n('B')): r.text(); r.n('B')
                else:
                    r.text()
    if v >= 26:
        if r.n('i') == 1:
            k = r.n('i')
            r.p += 16 * k
    if v >= 19: r.text()
    if v >= 20:
        s = r.n('I')
        r.p += s
    if v >= 6:
        layers(r)
        if r.n('B'):
            start = r.p
            r.p = start + r.n('q')
    if v >= 7: r.n('i')
    if v >= 9: r.n('i'); r.text()
    if v >= 10:
        k = r.n('B')
        info['index'] = (k, 0, -1)
        if k:
            start = r.p
            length = r.n('i')
            pois = r.n('i') if (v >= 24 and k == 2) else -1
            info['index'] = (k, length, pois)
            r.p = start + length
    if v >= 15: r.n('3i'); r.n('d'); r.text()
    if '--header' in sys.argv:
        print('version', v)
        if 'layers' in info:
            print('layers', *info['layers'])
        print('index', *info.get('index', (0, 0, -1)))
        print('placeholders', b.count(struct.pack('<i', -234343)))
    nl = r.n('i')
    dirs = [r.n('q') for _ in range(nl)]
    last = r.p
    ok = True
    for e, pos in enumerate(dirs):
        if pos <= 0:
            continue
        if not (last <= pos < len(b)):
            ok = False
        r.p = pos
        nx, ny, _scale = r.n('i'), r.n('i'), r.n('d')
        if v >= 20: r.n('b')
        d = r.p
        print('level', e, pos, nx, ny, d)
        last = d + 8 * nx * ny
        for i in range(nx * ny):
            c = struct.unpack_from('<q', b, d + 8 * i)[0]
            if not (last <= c <= len(b)):
                ok = False
            last = c
            print('cell', e, i, c)
    return 0 if ok else 1


if __name__ == '__main__':
    sys.exit(main())
