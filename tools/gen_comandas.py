#!/usr/bin/env python3
"""Writes the shipped default command files from their arrangements.

    gen_comandas.py VERSION_CPP DATA_OUT ARRANGEMENT.txt...

For each arrangement (data/src/comandas/<name>.txt, format in the README beside them) and each
mode of use, writes DATA_OUT/buttons_<Mode>/<name><letter>_D.cxml, the XML form the program
reads. The files carry the program version of VERSION_CPP, so that a user's file of an older
version takes the new commands in on its next start.
"""
import os
import re
import shlex
import sys
from xml.sax.saxutils import quoteattr

MODOS = (("land", "Land", "L"), ("air", "Air", "A"), ("sea", "Sea", "S"))
NOMBRES_MODO = {m[0] for m in MODOS}


class ErrorArreglo(Exception):
    pass


def version_programa(ruta):
    texto = open(ruta, encoding="utf-8").read()
    m = re.search(r'VersionTexto\s*=\s*"([0-9.]+)', texto)
    if not m:
        raise ErrorArreglo(f"{ruta}: no VersionTexto")
    digitos = m.group(1).replace(".", "").rstrip(".")
    # "7.1.8" -> 718, as the program counts it
    return int(digitos)


def opciones(tokens, donde):
    """Item fields, the modes the line is for, and the modes it is a developer item in."""
    campos, modos, proto = {}, set(), set()
    for t in tokens:
        if t in NOMBRES_MODO:
            modos.add(t)
        elif t == "proto":
            proto |= NOMBRES_MODO
        elif t.startswith("proto="):
            ms = set(t[6:].split(","))
            if not ms <= NOMBRES_MODO:
                raise ErrorArreglo(f"{donde}: unknown mode in {t!r}")
            proto |= ms
        elif "=" in t:
            k, v = t.split("=", 1)
            claves = {"name": "name", "param": "param", "icon": "icon", "view": "view", "key": "shortcut"}
            if k not in claves:
                raise ErrorArreglo(f"{donde}: unknown option {k!r}")
            if k == "key" and not v.isdigit():
                raise ErrorArreglo(f"{donde}: key codes are numbers")
            campos[claves[k]] = v
        else:
            raise ErrorArreglo(f"{donde}: unknown word {t!r}")
    return campos, modos or set(NOMBRES_MODO), proto


def lee_arreglo(ruta):
    """A tree of items: dicts with command, fields, modes, proto and children (or None)."""
    raiz = []
    pila = [raiz]
    for n, linea in enumerate(open(ruta, encoding="utf-8"), 1):
        donde = f"{ruta}:{n}"
        linea = linea.split("#", 1)[0].strip()
        if not linea:
            continue
        tokens = shlex.split(linea)
        if tokens[0] == "submenu":
            if len(tokens) < 2:
                raise ErrorArreglo(f"{donde}: a submenu needs a title")
            campos, modos, proto = opciones(tokens[2:], donde)
            campos["name"] = tokens[1]
            item = {"command": -1, "campos": campos, "modos": modos, "proto": proto, "hijos": []}
            pila[-1].append(item)
            pila.append(item["hijos"])
        elif tokens[0] == "end":
            if len(pila) == 1:
                raise ErrorArreglo(f"{donde}: 'end' without a submenu")
            pila.pop()
        else:
            if not re.fullmatch(r"-?\d+", tokens[0]):
                raise ErrorArreglo(f"{donde}: a line starts with a command id")
            campos, modos, proto = opciones(tokens[1:], donde)
            pila[-1].append({"command": int(tokens[0]), "campos": campos, "modos": modos,
                             "proto": proto, "hijos": None})
    if len(pila) != 1:
        raise ErrorArreglo(f"{ruta}: a submenu is not closed")
    return raiz


def escribe_items(items, modo, nivel, out):
    sangria = "  " * nivel
    for it in items:
        if modo not in it["modos"]:
            continue
        c = it["campos"]
        attrs = []
        if "name" in c:
            attrs.append(f"name={quoteattr(c['name'])}")
        attrs.append(f'command="{it["command"]}"')
        for k in ("param", "icon", "view", "shortcut"):
            if k in c:
                attrs.append(f"{k}={quoteattr(c[k])}")
        if modo in it["proto"]:
            attrs.append('proto="1"')
        cabeza = f"{sangria}<Item {' '.join(attrs)}"
        if it["hijos"] is None:
            out.append(cabeza + "/>")
        else:
            out.append(cabeza + ">")
            out.append(f"{sangria}  <Submenu>")
            escribe_items(it["hijos"], modo, nivel + 2, out)
            out.append(f"{sangria}  </Submenu>")
            out.append(f"{sangria}</Item>")


def texto_fichero(items, modo, version):
    out = ['<?xml version="1.0" encoding="UTF-8"?>', f'<Menu version="{version}">']
    escribe_items(items, modo, 1, out)
    out.append("</Menu>")
    return "\n".join(out) + "\n"


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    version = version_programa(argv[1])
    salida = argv[2]
    for ruta in argv[3:]:
        nombre = os.path.splitext(os.path.basename(ruta))[0]
        items = lee_arreglo(ruta)
        for modo, carpeta, letra in MODOS:
            d = os.path.join(salida, "buttons_" + carpeta)
            os.makedirs(d, exist_ok=True)
            destino = os.path.join(d, f"{nombre}{letra}_D.cxml")
            tmp = destino + ".tmp"
            with open(tmp, "w", encoding="utf-8", newline="\n") as f:
                f.write(texto_fichero(items, modo, version))
            os.replace(tmp, destino)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except ErrorArreglo as e:
        print(f"gen_comandas: {e}", file=sys.stderr)
        sys.exit(1)
