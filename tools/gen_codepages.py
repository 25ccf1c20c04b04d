#!/usr/bin/env python3
"""Writes the code-page tables data/codepages/codepage<N>.dat from Python's own codecs.

    tools/gen_codepages.py [output folder]      (default: data/codepages beside this script)

Format (little-endian): the magic as a binary text (uint16 length, the bytes, a zero byte),
int32 version, int32 codepage, int32 128, int32 128, then
  version 1: 129 int32 map values (bytes 0x80-0xFF, one spare entry); the program fills
             the case and simplification tables from its built-in rules;
  version 2: int32 planes (1), planes*128+1 uint16 map values, then four 256-byte tables:
             simplify, simplify with dash, upper case, lower case.
Bytes a codepage leaves undefined map to U+0080-U+009F (so raw bytes survive a round trip)
or, from 0xA0 on, to U+FFFD.
"""
import os
import struct
import sys
import unicodedata

MAGIC = b"Varnoxis-codepage table file"

# The program has built-in case and simplification rules for these; their files carry the
# map only (version 1).
BUILTIN_RULES = (1252, 1254, 1255, 1256)
CODEPAGES = (874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258)

# Plain letters for special letters that have no decomposition.
PLAIN = {
    "ß": "s", "Æ": "A", "æ": "a", "Œ": "O", "œ": "o", "Ø": "O", "ø": "o", "Ð": "D",
    "ð": "d", "Đ": "D", "đ": "d", "Ł": "L", "ł": "l", "Þ": "Y", "þ": "y", "ı": "i",
}


def decode(cp, b):
    try:
        return bytes([b]).decode("cp%d" % cp)
    except UnicodeDecodeError:
        return None


def encode(cp, ch):
    try:
        e = ch.encode("cp%d" % cp)
    except UnicodeEncodeError:
        return None
    return e[0] if len(e) == 1 else None


def plain_letter(ch):
    if ch in PLAIN:
        return PLAIN[ch]
    base = unicodedata.normalize("NFD", ch)[0]
    if base != ch and base.isascii() and base.isalpha():
        return base
    return None


def byte_tables(cp):
    simp, dash, upper, lower = (bytearray(range(256)) for _ in range(4))
    for b in range(256):
        ch = decode(cp, b) if b >= 128 else chr(b)
        if b < 128:
            upper[b] = ord(chr(b).upper()) if chr(b).isalpha() else b
            lower[b] = ord(chr(b).lower()) if chr(b).isalpha() else b
            if chr(b) in "'-_":
                simp[b] = 0x20
            continue
        dash[b] = ord("-")
        if ch is None:
            continue
        for table, conv in ((upper, str.upper), (lower, str.lower)):
            other = conv(ch)
            if len(other) == 1 and other != ch:
                e = encode(cp, other)
                if e is not None:
                    table[b] = e
        p = plain_letter(ch)
        if p:
            simp[b] = dash[b] = ord(p)
    return bytes(simp), bytes(dash), bytes(upper), bytes(lower)


def wide_map(cp):
    m = []
    for b in range(0x80, 0x100):
        ch = decode(cp, b)
        m.append(ord(ch) if ch is not None else (b if b < 0xA0 else 0xFFFD))
    return m + [0]


def table_file(cp):
    out = struct.pack("<H", len(MAGIC)) + MAGIC + b"\0"
    m = wide_map(cp)
    if cp in BUILTIN_RULES:
        out += struct.pack("<iiii", 1, cp, 128, 128)
        out += struct.pack("<%di" % len(m), *m)
    else:
        out += struct.pack("<iiiii", 2, cp, 128, 128, 1)
        out += struct.pack("<%dH" % len(m), *m)
        out += b"".join(byte_tables(cp))
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "codepages")
    os.makedirs(folder, exist_ok=True)
    for cp in CODEPAGES:
        with open(os.path.join(folder, "codepage%d.dat" % cp), "wb") as f:
            f.write(table_file(cp))


if __name__ == "__main__":
    main()
