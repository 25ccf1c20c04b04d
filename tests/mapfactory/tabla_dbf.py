"""Attribute tables of a delivery written by pyshp: a shapefile without shapes."""
import os

import shapefile


def tabla(carpeta, nombre, campos, filas, solo_dbf=True):
    w = shapefile.Writer(os.path.join(carpeta, nombre), shapeType=shapefile.NULL)
    for c in campos:
        w.field(*c)
    for f in filas:
        w.null()
        w.record(*f)
    w.close()
    # Where only the attribute table is wanted, the empty shape files go.
    if solo_dbf:
        for ext in (".shp", ".shx"):
            os.remove(os.path.join(carpeta, nombre + ext))
