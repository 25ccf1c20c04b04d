#!/usr/bin/env python3
"""Writes the shipped language file data/idioma.def (UTF-16LE with its mark) from the
readable UTF-8 source data/src/idioma.txt.

    tools/gen_idioma.py [source [output]]   (defaults: data/src/idioma.txt, data/idioma.def)
"""
import os
import re
import sys

AQUI = os.path.dirname(os.path.abspath(__file__))

SECCIONES = ["Idiomas", "Windows", "Printer", "Macros", "DirizAVE", "Competicion", "Opciones",
             "Menu", "Vuelos", "Rutas", "Mapas", "Balizas", "Comunicaciones", "Relieves",
             "Race", "OLC", "Trailhub", "MovingMap", "Graphs", "VarnoPocketComm", "Layers",
             "3D", "Fotos", "Video", "Project1", "MapFactory"]
WINDOWS = ["&Aceptar", "&Cancelar", "&Nuevo", "&Modificar", "&Cerrar", "&Copiar", "&Eliminar",
           "&Si", "&No", "&Siguiente", "&Atras", "&Terminar", "&Parar", "&Explorar",
           "&Agregar", "&Quitar", "SelectUnselect"]


def fallo(n, msg):
    sys.exit(f"idioma source line {n}: {msg}")


def lee(fuente):
    idiomas, secciones, actual, entrada = [], {}, None, None
    for n, linea in enumerate(open(fuente, encoding="utf-8"), 1):
        linea = linea.rstrip("\n")
        if not linea.strip() or linea.startswith("#") and not re.match(r"#\d", linea):
            continue
        if linea.startswith("languages"):
            idiomas = linea.split("=", 1)[1].split()
        elif linea.startswith("["):
            actual = linea.strip()[1:-1]
            if actual in secciones:
                fallo(n, f"section {actual} twice")
            secciones[actual] = {}
            entrada = None
        elif m := re.match(r"#(\d+)\s*(.*)$", linea):
            num = int(m.group(1))
            if actual is None or num in secciones[actual]:
                fallo(n, "text outside a section or numbered twice")
            entrada = {"titulo": m.group(2).strip(), "textos": {}}
            secciones[actual][num] = entrada
        elif m := re.match(r"(\w+)\s*=\s?(.*)$", linea):
            codigo, texto = m.group(1), m.group(2)
            if codigo not in idiomas:
                fallo(n, f"unknown language {codigo}")
            if actual == "Idiomas":
                secciones[actual][idiomas.index(codigo)] = texto
            elif entrada is None:
                fallo(n, "text before its number")
            else:
                entrada["textos"][codigo] = texto
        else:
            fallo(n, "unreadable line")
    if list(secciones) != SECCIONES:
        sys.exit("idioma source: the sections must be " + ", ".join(SECCIONES))
    return idiomas, secciones


def comillas(texto):
    if '"' in texto:
        sys.exit(f"idioma source: a double quote inside a text: {texto}")
    return '"' + texto.replace(";", "\\;") + '"'


def escribe(idiomas, secciones):
    out = ["; Language file of Varnoxis. Generated from data/src/idioma.txt: edit that file."]
    for nombre in SECCIONES:
        s = secciones[nombre]
        out.append(f"[{nombre}]")
        if nombre == "Idiomas":
            out += [comillas(s[i]) for i in range(len(idiomas))]
            out.append("FINIDIOMA")
            continue
        total = max(s) + 1 if s else 0
        if nombre == "Windows":
            total = max(total, len(WINDOWS))
        out.append(f"numero={total}")
        for i in range(total):
            e = s.get(i, {"titulo": "", "textos": {}})
            if nombre == "Windows" and i < len(WINDOWS) and e["titulo"] != WINDOWS[i]:
                sys.exit(f"idioma source: Windows text {i} must be titled {WINDOWS[i]}")
            if e["titulo"]:
                out.append(e["titulo"] + "=")
            textos = [e["textos"].get(c, "") for c in idiomas]
            if not e["titulo"] and not textos[0]:
                textos[0] = ""
            out += [comillas(t) if t or k == 0 else "VOID" for k, t in enumerate(textos)]
            out.append("FINIDIOMA")
    return "\r\n".join(out) + "\r\n"


def main():
    datos = os.path.join(AQUI, "..", "data")
    fuente = sys.argv[1] if len(sys.argv) > 1 else os.path.join(datos, "src", "idioma.txt")
    salida = sys.argv[2] if len(sys.argv) > 2 else os.path.join(datos, "idioma.def")
    idiomas, secciones = lee(fuente)
    texto = escribe(idiomas, secciones)
    with open(salida, "wb") as f:
        f.write(b"\xff\xfe" + texto.encode("utf-16-le"))


if __name__ == "__main__":
    main()
