#!/usr/bin/env python3
"""Independent reader of block files (BWPT/BTRK), from the published layout only.

Prints one JSON object: the header, and per block its object count, unpacked size and the
unpacked bytes in hex. With --btrk the first record is decoded as a track's presentation
block and the rest as track points."""
import json
import struct
import sys
import zlib


def lee(datos):
    pos = 0

    def toma(fmt):
        nonlocal pos
        v = struct.unpack_from("<" + fmt, datos, pos)
        pos += struct.calcsize("<" + fmt)
        return v

    (largo,) = toma("H")
    magia = datos[pos:pos + largo + 1]
    pos += largo + 1
    version, w, s, e, n, numero, cifrado, capacidad = toma("i4fiii")
    bloques = []
    while True:
        (marca,) = toma("i")
        if marca == 1:
            break
        if marca != 2:
            raise ValueError("bad block mark %d" % marca)
        cifra, reservado, empaq, desempaq, objetos = toma("5i")
        cuerpo = zlib.decompress(datos[pos:pos + empaq])
        pos += empaq
        if len(cuerpo) != desempaq:
            raise ValueError("unpacked size differs")
        bloques.append({"objetos": objetos, "desempaquetado": desempaq, "datos": cuerpo.hex()})
    return {
        "magia": magia.decode("latin-1"), "largo_magia": largo, "version": version,
        "extension": [w, s, e, n], "numero": numero, "cifrado": cifrado,
        "capacidad": capacidad, "bloques": bloques, "resto": len(datos) - pos,
    }


def track(res, version):
    datos = b"".join(bytes.fromhex(b["datos"]) for b in res["bloques"])
    pos = 0
    color, ancho = struct.unpack_from("<IB", datos, pos)
    pos += 5
    categorias = []
    if version > 8:
        (nc,) = struct.unpack_from("<i", datos, pos)
        pos += 4
        for _ in range(nc):
            ident, valor = struct.unpack_from("<iB", datos, pos)
            pos += 5
            categorias.append([ident, valor])
    puntos = []
    while pos < len(datos):
        lon, lat, alt, t, adj = struct.unpack_from("<iifdB", datos, pos)
        pos += 21
        if adj:
            raise ValueError("attachments not expected here")
        puntos.append([lon, lat, alt, t])
    return {"color": color, "ancho": ancho, "categorias": categorias, "puntos": puntos}


if __name__ == "__main__":
    with open(sys.argv[-1], "rb") as f:
        res = lee(f.read())
    if "--btrk" in sys.argv:
        res["track"] = track(res, res["version"])
        for b in res["bloques"]:
            b["datos"] = len(b["datos"]) // 2
    print(json.dumps(res))
