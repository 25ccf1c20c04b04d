#!/usr/bin/env python3
"""Independent reader of "indexmap.dat": parses it field by field with struct and prints one
line per entry ("MAP name", "DEM name", "FILE kind name"), then "END". Exits 1 on a file
that does not parse to its last byte."""
import struct
import sys


class Lector:
    def __init__(self, datos):
        self.d = datos
        self.p = 0

    def take(self, fmt):
        n = struct.calcsize(fmt)
        if self.p + n > len(self.d):
            raise ValueError("short at %d" % self.p)
        v = struct.unpack_from(fmt, self.d, self.p)
        self.p += n
        return v if len(v) > 1 else v[0]

    def texto(self):
        n = self.take("<H")
        if self.p + n + 1 > len(self.d):
            raise ValueError("short text")
        t = self.d[self.p:self.p + n]
        if self.d[self.p + n] != 0:
            raise ValueError("text without its zero")
        self.p += n + 1
        return t.decode("utf-8", "replace")

    def fecha(self):
        _, dia, mes, anyo, hora, minuto, seg = self.take("<iiiiiif")
        if not (dia == mes == anyo == 0) and not (1 <= mes <= 12):
            raise ValueError("bad month")
        return (anyo, mes, dia, hora, minuto, seg)


def imp_binario(r):
    version = r.take("<i")
    if version < 1 or version > 12:
        raise ValueError("imp version %d" % version)
    r.take("<ii")
    r.texto()  # datum
    r.texto()  # projection
    tipo = r.take("<i")
    r.take("<B")
    hay = r.take("<i")
    if hay == 1:
        n = r.take("<i")
        for _ in range(n):
            r.take("<dd")
    elif hay != 0:
        raise ValueError("useful area flag")
    r.take("<i")  # bits per pixel
    r.texto()  # picture
    r.texto()  # vector map
    r.take("<B")  # remote
    r.take("<i")  # type
    capas = r.take("<i")
    for _ in range(capas):
        imp_binario(r)
    n = r.take("<i")
    for _ in range(n):
        r.take("<dddd")
        if tipo == 0:
            r.take("<i")
    r.texto()
    r.take("<ii")


def dem_binario(r):
    version = r.take("<i")
    if version < 1 or version > 3:
        raise ValueError("dem version")
    r.take("<ii")
    r.take("<dd")
    r.take("<dddd")
    r.texto()
    r.texto()
    if version >= 2:
        r.take("<i")
    if version >= 3:
        r.take("<i")


def main():
    r = Lector(open(sys.argv[1], "rb").read())
    out = []
    if r.take("<i") != 13:
        raise ValueError("version")
    out.append("LANG " + r.texto())
    total = r.take("<i")
    nm = r.take("<i")
    for _ in range(nm):
        nombre = r.texto()
        imp_binario(r)
        r.fecha()
        out.append("MAP " + nombre)
    r.fecha()  # borders.dat
    npaises = r.take("<i")
    if not 0 <= npaises <= 500:
        raise ValueError("countries")
    for _ in range(npaises):
        r.texto(), r.texto(), r.take("<ii"), r.texto()
    nd = r.take("<i")
    for _ in range(nd):
        nombre = r.texto()
        dem_binario(r)
        r.fecha()
        out.append("DEM " + nombre)
    if total != nm + nd:
        raise ValueError("total")
    nf = r.take("<i")
    for _ in range(nf):
        nombre = r.texto()
        tipo = r.take("<i")
        w, s, e, n = r.take("<dddd")
        r.fecha()
        out.append("FILE %d %s %.4f %.4f %.4f %.4f" % (tipo, nombre, w, s, e, n))
    if r.p != len(r.d):
        raise ValueError("bytes after the last record")
    out.append("END")
    print("\n".join(out))


if __name__ == "__main__":
    try:
        main()
    except (ValueError, struct.error) as e:
        print("REFUSED", e)
        sys.exit(1)
