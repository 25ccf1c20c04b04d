#!/usr/bin/env python3
"""Checks the user manual under data/manual: every local link and picture of every page resolves
to a file, and a link's "#place" to a name or id in that page; every page has a title; the
English and Spanish manuals hold the same pages; every page can be reached from the contents.

    tools/check_manual.py [--root DIR]     (default: the tree this script lies in)
"""
import argparse
import html.parser
import os
import sys
import urllib.parse

IDIOMAS = ("en", "es")


class Pagina(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.enlaces, self.nombres, self.titulo, self._en_titulo = [], set(), "", False

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        for k in ("name", "id"):
            if a.get(k):
                self.nombres.add(a[k])
        for k in ("href", "src"):
            if a.get(k) is not None:
                self.enlaces.append((tag, a[k], self.getpos()[0]))
        self._en_titulo = tag == "title"

    def handle_endtag(self, tag):
        if tag == "title":
            self._en_titulo = False

    def handle_data(self, data):
        if self._en_titulo:
            self.titulo += data


def lee(ruta):
    p = Pagina()
    with open(ruta, encoding="utf-8") as f:
        p.feed(f.read())
    return p


def comprueba(raiz):
    manual = os.path.join(raiz, "data", "manual")
    errores = []
    paginas = {}
    for idioma in IDIOMAS:
        carpeta = os.path.join(manual, idioma)
        if not os.path.isdir(carpeta):
            errores.append(f"{idioma}: no manual folder")
            continue
        for nombre in sorted(os.listdir(carpeta)):
            if nombre.endswith(".html"):
                paginas[(idioma, nombre)] = lee(os.path.join(carpeta, nombre))
    for idioma in IDIOMAS:
        for inicio in ("index.html", "contents.html"):
            if (idioma, inicio) not in paginas:
                errores.append(f"{idioma}/{inicio}: missing")
    propias = {i: {n for (j, n) in paginas if j == i} for i in IDIOMAS}
    for n in sorted(propias["en"] ^ propias["es"]):
        errores.append(f"{n}: in one language only")
    for (idioma, nombre), p in sorted(paginas.items()):
        donde = f"{idioma}/{nombre}"
        if not p.titulo.strip():
            errores.append(f"{donde}: no title")
        for tag, destino, linea in p.enlaces:
            u = urllib.parse.urlsplit(destino)
            if u.scheme in ("http", "https", "mailto"):
                continue
            if u.scheme or u.netloc:
                errores.append(f"{donde}:{linea}: {destino}: not a page of the manual")
                continue
            fichero = os.path.normpath(os.path.join(manual, idioma, urllib.parse.unquote(u.path))) if u.path else \
                os.path.join(manual, idioma, nombre)
            if not fichero.startswith(manual + os.sep) or not os.path.isfile(fichero):
                errores.append(f"{donde}:{linea}: {destino}: no such file")
                continue
            if u.fragment:
                rel = os.path.relpath(fichero, manual).split(os.sep)
                objetivo = paginas.get(tuple(rel)) if len(rel) == 2 else None
                if objetivo is None or u.fragment not in objetivo.nombres:
                    errores.append(f"{donde}:{linea}: {destino}: no place named {u.fragment!r}")
    # Every page is reached from the contents, directly or through the pages it links.
    for idioma in IDIOMAS:
        vistas, pendientes = set(), ["contents.html"]
        while pendientes:
            n = pendientes.pop()
            if n in vistas or (idioma, n) not in paginas:
                continue
            vistas.add(n)
            for _, destino, _ in paginas[(idioma, n)].enlaces:
                u = urllib.parse.urlsplit(destino)
                if not u.scheme and u.path.endswith(".html") and "/" not in u.path:
                    pendientes.append(u.path)
        for n in sorted(propias[idioma] - vistas):
            errores.append(f"{idioma}/{n}: not reached from the contents")
    return errores, len(paginas)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    args = ap.parse_args()
    errores, n = comprueba(args.root)
    for e in errores:
        print(e)
    if errores:
        sys.exit(1)
    print(f"manual: {n} pages, every link resolves")


if __name__ == "__main__":
    main()
