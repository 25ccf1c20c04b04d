#!/usr/bin/env python3
"""Independent reader and writer of the multiple-selection stream, with struct only.

read FILE:  prints "tag version count", then "kind length name number" per entry (the test
            elements' blocks hold a text and a 32-bit number); fails unless every byte is used.
write FILE: writes a selection of three entries, the middle one of kind 77 with a block of
            bytes no element reads.
"""
import struct
import sys


def texto(buf, pos):
    (n,) = struct.unpack_from("<H", buf, pos)
    pos += 2
    s = buf[pos:pos + n].decode("utf-8")
    if buf[pos + n] != 0:
        raise ValueError("text without its zero byte")
    return s, pos + n + 1


def lee(path):
    buf = open(path, "rb").read()
    tag, pos = texto(buf, 0)
    version, cuantos = struct.unpack_from("<ii", buf, pos)
    pos += 8
    print(tag, version, cuantos)
    for _ in range(cuantos):
        tipo, largo = struct.unpack_from("<ii", buf, pos)
        pos += 8
        bloque = buf[pos:pos + largo]
        if len(bloque) != largo:
            raise ValueError("short block")
        nombre, p = texto(bloque, 0)
        (numero,) = struct.unpack_from("<i", bloque, p)
        if p + 4 != largo:
            raise ValueError("block with bytes left over")
        print(tipo, largo, nombre, numero)
        pos += largo
    if pos != len(buf):
        raise ValueError("bytes after the last entry")


def bloque(nombre, numero):
    b = nombre.encode("utf-8")
    return struct.pack("<H", len(b)) + b + b"\0" + struct.pack("<i", numero)


def escribe(path):
    tag = b"TElementoGPSMultipleProps"
    out = struct.pack("<H", len(tag)) + tag + b"\0" + struct.pack("<ii", 1, 3)
    extrano = bytes(range(40))
    for tipo, b in ((2, bloque("first", 11)), (77, extrano), (3, bloque("third", 33))):
        out += struct.pack("<ii", tipo, len(b)) + b
    open(path, "wb").write(out)


if __name__ == "__main__":
    {"read": lee, "write": escribe}[sys.argv[1]](sys.argv[2])
