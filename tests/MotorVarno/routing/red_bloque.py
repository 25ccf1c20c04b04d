#!/usr/bin/env python3
"""Walks a road-network block with struct and zlib alone: the header, each network's header,
international records, TMC table and cell table, every payload inside the file, every zlib
payload inflated to its record's unpacked size, and the signpost blocks.

usage: red_bloque.py FILE OFFSET
prints one line per network, "net VERSION CODEC CELLS NODES INFLATED", and a last line
"end POSITION"; exits 1 with a message on any inconsistency."""
import struct
import sys
import zlib


def main():
    path, offset = sys.argv[1], int(sys.argv[2])
    data = open(path, "rb").read()
    pos = offset

    def take(fmt):
        nonlocal pos
        n = struct.calcsize(fmt)
        if pos + n > len(data):
            sys.exit("short file at %d" % pos)
        v = struct.unpack_from(fmt, data, pos)
        pos += n
        return v

    magic, block_version, count = take("<IiI")
    if magic != 0xFF894512 or block_version >= 2 or count < 1:
        sys.exit("bad block header")
    for k in range(count):
        version, nodes, node_bytes, cells, marker = take("<biiib")
        if not 55 <= version <= 59:
            sys.exit("bad version %d" % version)
        codec = 1
        if version > 52:
            take("<di")
        if version > 53:
            (codec,) = take("<i")
        if version >= 56:
            n_ex, size_ex = take("<ii")
            if size_ex != 12:
                sys.exit("international record size")
            pos += 12 * n_ex
        if version >= 57 and k == 0:
            n_tmc, width = take("<ii")
            if n_tmc > 0:
                pos += n_tmc * width
        size = 40 if version < 55 else 52 if version < 57 else 66
        records = []
        for _ in range(cells):
            r = data[pos:pos + size]
            pos += size
            if len(r) < size:
                sys.exit("short cell table")
            first, last, unpacked, packed, where = struct.unpack_from("<iiiiq", r, 16)
            signs = text = 0
            if size == 66:
                signs, text = struct.unpack_from("<hh", r, 62)
            records.append((first, last, unpacked, packed, where, signs, text))
        inflated = 0
        expected_first = 0
        end = pos
        for first, last, unpacked, packed, where, signs, text in records:
            if first != expected_first or last < first:
                sys.exit("node ids not contiguous")
            expected_first = last + 1
            if where < end or where + packed > len(data):
                sys.exit("payload outside the file or out of order")
            payload = data[where:where + packed]
            if codec != 8:
                if len(zlib.decompress(payload)) != unpacked:
                    sys.exit("payload does not inflate to its size")
                inflated += 1
            end = where + packed
            if version >= 57 and signs > 0:
                end += 4 * signs
                if version >= 58:
                    form = data[end]
                    if form == 1:
                        (length,) = struct.unpack_from("<H", data, end + 1)
                        if len(zlib.decompress(data[end + 3:end + text])) != length:
                            sys.exit("signpost texts do not inflate to their length")
                    elif form != 0:
                        sys.exit("signpost form")
                end += text
        if expected_first != nodes:
            sys.exit("cells do not cover the nodes")
        pos = end
        print("net %d %d %d %d %d" % (version, codec, cells, nodes, inflated))
    print("end %d" % pos)


main()
