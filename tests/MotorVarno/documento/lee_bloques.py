#!/usr/bin/env python3
"""Independent reader of block files (BWPT/BTRK), from the published layout only.

Prints one JSON object: the header, and per block its object count, unpacked size and the
unpacked bytes in hex. A multiple-file container ("Varnoxis File Packet file") is opened
through its "main.data" entry; its entries are listed under "entradas" (name, size, and the
bytes in hex under "datos_entradas"). With --btrk the first record is decoded as a track's
presentation block and the rest as track points. With --check the layout rules are checked
(see comprueba) and a failure exits with status 1 and its reason."""
import json
import struct
import sys
import zlib

CABECERA_PAQUETE = b"Varnoxis File Packet file\0"


def paquete(datos):
    """Entries of a multiple-file container, in file order: [(name, bytes)]."""
    if not datos.startswith(CABECERA_PAQUETE):
        return None
    version, indice = struct.unpack_from("<iq", datos, 26)
    pos = 38
    entradas = []
    while pos < indice:
        marca, numero, talla, largo = struct.unpack_from("<Iiqi", datos, pos)
        if marca != 0x5244AABB:
            raise ValueError("bad entry mark %x" % marca)
        pos += 20
        nombre = datos[pos:pos + largo].decode("latin-1")
        pos += largo
        cuerpo = datos[pos:pos + talla]
        pos += talla
        (fin,) = struct.unpack_from("<I", datos, pos)
        if fin != 0x5254AABB:
            raise ValueError("bad entry end %x" % fin)
        pos += 4
        entradas.append((nombre, cuerpo))
    marca, n = struct.unpack_from("<Ii", datos, indice)
    if marca != 0x5234AABB or n != len(entradas):
        raise ValueError("bad index")
    return entradas


def lee(datos):
    entradas = paquete(datos)
    if entradas is not None:
        principal = [c for n, c in entradas if n.lower() == "main.data"]
        if len(principal) != 1:
            raise ValueError("container without one main.data")
        res = lee(principal[0])
        res["entradas"] = [[n, len(c)] for n, c in entradas]
        res["datos_entradas"] = {n: c.hex() for n, c in entradas}
        return res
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
        if pos + empaq > len(datos):
            raise ValueError("block runs past the end")
        cuerpo = zlib.decompress(datos[pos:pos + empaq])
        pos += empaq
        if len(cuerpo) != desempaq:
            raise ValueError("unpacked size differs")
        bloques.append({"objetos": objetos, "desempaquetado": desempaq, "empaquetado": empaq,
                        "cifrado": cifra, "reservado": reservado, "datos": cuerpo.hex()})
    return {
        "magia": magia.decode("latin-1"), "largo_magia": largo, "version": version,
        "extension": [w, s, e, n], "numero": numero, "cifrado": cifrado,
        "capacidad": capacidad, "bloques": bloques, "resto": len(datos) - pos,
    }


def comprueba(res, extra=0):
    """The layout rules: magic, version, cipher 0, capacity 65535, every block marked 2 with
    flag 0 and reserved 1, packed at most 300,000 bytes, at most 65,535 unpacked bytes unless
    it holds one record alone, each with at least one object; the counts adding up to the
    header's count (plus extra records, 1 for a track's own); nothing after the end mark."""
    fallos = []
    if res["magia"] != "Varnoxis.BWPT\0" or res["largo_magia"] != 13:
        fallos.append("magic")
    if not 0 <= res["version"] <= 10:
        fallos.append("version")
    if res["cifrado"] != 0 or res["capacidad"] != 65535:
        fallos.append("cipher or capacity")
    total = 0
    for i, b in enumerate(res["bloques"]):
        if b["cifrado"] != 0 or b["reservado"] != 1 or b["objetos"] < 1:
            fallos.append("block %d fields" % i)
        if b["empaquetado"] > 300000:
            fallos.append("block %d packed %d" % (i, b["empaquetado"]))
        if b["desempaquetado"] > 65535 and b["objetos"] != 1:
            fallos.append("block %d unpacked %d" % (i, b["desempaquetado"]))
        total += b["objetos"]
    if total != res["numero"] + extra:
        fallos.append("counts %d != %d" % (total, res["numero"] + extra))
    if res["resto"] != 0:
        fallos.append("%d bytes after the end mark" % res["resto"])
    return fallos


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
        punto = [lon, lat, alt, t]
        if version >= 10:
            # The state bits, GPS and barometric altitudes, and the segment data.
            estado, gps, baro, tramo = struct.unpack_from("<HffB", datos, pos)
            pos += 11
            punto += [estado, gps, baro]
            if tramo:
                color_t, n = struct.unpack_from("<IH", datos, pos)
                pos += 6
                nombre = datos[pos:pos + n].decode("utf-8")
                pos += n + 1
                ancho_t, metros, estilo = struct.unpack_from("<hfh", datos, pos)
                pos += 8
                punto.append([color_t, nombre, ancho_t, metros, estilo])
        puntos.append(punto)
    return {"color": color, "ancho": ancho, "categorias": categorias, "puntos": puntos}


if __name__ == "__main__":
    with open(sys.argv[-1], "rb") as f:
        res = lee(f.read())
    btrk = "--btrk" in sys.argv
    if "--check" in sys.argv:
        fallos = comprueba(res, 1 if btrk else 0)
        if fallos:
            print("FAIL " + "; ".join(fallos))
            sys.exit(1)
        res["ok"] = True
    if btrk:
        res["track"] = track(res, res["version"])
    if btrk or "--check" in sys.argv:
        for b in res["bloques"]:
            b["datos"] = len(b["datos"]) // 2
        res.pop("datos_entradas", None)
    print(json.dumps(res))
