#!/usr/bin/env python3
"""Independent reader of a stored name tree (bit-packed nodes, LSB first).

usage: arbol_ternario_lee.py TREE QUANTITY_BITS ID_BITS PATTERNS
Prints "nodes N", then "key HEX COUNT" for every stored key, then for every line of PATTERNS
"match PATTERN_HEX KEY_HEX..." with the keys that fnmatch.fnmatchcase accepts.
"""
import fnmatch
import struct
import sys


class Bits:
    def __init__(self, data, pos):
        self.data, self.pos, self.bit = data, pos, 0

    def take(self, n):
        v = 0
        for k in range(n):
            b = self.pos * 8 + self.bit
            v |= ((self.data[b // 8] >> (b % 8)) & 1) << k
            self.bit += 1
        return v


def item_size(data, pos, q, b):
    bits = Bits(data, pos)
    count = bits.take(q)
    form = bits.take(1)
    if form == 1:
        return bits.take(15), count
    return ((count * b + q + 1) >> 3) + 1, count


def read_tree(data, q, b):
    (root,) = struct.unpack_from("<i", data, 0)
    if root == -1:
        return 0, []
    keys, nodes = [], 0
    stack = [(root, b"")]
    while stack:
        pos, prefix = stack.pop()
        nodes += 1
        bits = Bits(data, pos)
        c = bits.take(8)
        flags = bits.take(3)
        lo = bits.take(26) if flags & 2 else None
        hi = bits.take(26) if flags & 4 else None
        size = 2 + (3 if lo is not None else 0) + (3 if hi is not None else 0)
        nxt = pos + size
        if c == 0:
            n, count = item_size(data, nxt, q, b)
            keys.append((prefix, count))
            nxt += n
        if flags & 1:
            stack.append((nxt, prefix + bytes([c])))
        if lo is not None:
            stack.append((root + lo, prefix))
        if hi is not None:
            stack.append((root + hi, prefix))
    return nodes, keys


def main():
    data = open(sys.argv[1], "rb").read()
    q, b = int(sys.argv[2]), int(sys.argv[3])
    nodes, keys = read_tree(data, q, b)
    print("nodes", nodes)
    for k, count in keys:
        print("key", k.hex(), count)
    texts = [k.decode("latin-1") for k, _ in keys]
    for line in open(sys.argv[4], "rb").read().split(b"\n"):
        if not line:
            continue
        pat = line.decode("latin-1")
        hits = [t.encode("latin-1").hex() for t in texts if fnmatch.fnmatchcase(t, pat)]
        print("match", line.hex(), *hits)


if __name__ == "__main__":
    main()
