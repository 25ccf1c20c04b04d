#!/usr/bin/env python3
"""Independent decoder of BWPT waypoint files, from the published layout only: the block
container (lee_bloques.py beside the document tests) and the waypoint's binary record.

Prints one JSON object: the header fields and the list of waypoints with their raw fields."""
import json
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "documento"))
from lee_bloques import lee  # noqa: E402


def texto(datos, pos, utf8):
    (n,) = struct.unpack_from("<H", datos, pos)
    pos += 2
    t = datos[pos:pos + n].decode("utf-8" if utf8 else "cp1252")
    if datos[pos + n] != 0:
        raise ValueError("text without its zero")
    return t, pos + n + 1


def balizas(res):
    v = res["version"]
    out = []
    for b in res["bloques"]:
        datos = bytes.fromhex(b["datos"])
        pos = 0
        for _ in range(b["objetos"]):
            w = {}
            w["lon"], w["lat"] = struct.unpack_from("<ii", datos, pos)
            pos += 8
            w["nombre"], pos = texto(datos, pos, v > 4)
            w["descripcion"], pos = texto(datos, pos, v > 4)
            w["rumbo"], w["radar"] = struct.unpack_from("<BB", datos, pos)
            pos += 2
            if v >= 2:
                (w["frontal"],) = struct.unpack_from("<B", datos, pos)
                pos += 1
            if v >= 3:
                (w["altura"],) = struct.unpack_from("<h", datos, pos)
                pos += 2
                w["simbolo"], pos = texto(datos, pos, True)
                (adj,) = struct.unpack_from("<B", datos, pos)
                pos += 1
                if adj:
                    raise ValueError("attachments not expected here")
            if v >= 4:
                (w["radio"],) = struct.unpack_from("<H", datos, pos)
                pos += 2
            if v >= 7:
                w["link"], pos = texto(datos, pos, True)
            if v >= 10:
                w["tiempo"], w["altura"] = struct.unpack_from("<df", datos, pos)
                pos += 12
            out.append(w)
        if pos != len(datos):
            raise ValueError("block bytes left over")
    return out


if __name__ == "__main__":
    with open(sys.argv[1], "rb") as f:
        res = lee(f.read())
    print(json.dumps({"magia": res["magia"], "version": res["version"], "numero": res["numero"],
                      "extension": res["extension"], "bloques": len(res["bloques"]),
                      "resto": res["resto"], "balizas": balizas(res)}, ensure_ascii=False))
