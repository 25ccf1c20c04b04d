#!/usr/bin/env python3
"""Writes the shipped datum table data/datumsb.dat from published ellipsoid and shift values.

    tools/gen_datums.py [output file]      (default: data/datumsb.dat beside this script)

Parameters: ellipsoid semi-major axis and inverse flattening, and the three-parameter shift
of each datum towards WGS 84 (dx, dy, dz in metres), as published by the US mapping agency's
WGS 84 report (TR8350.2, appendix B) and the national survey agencies. Row 0 is WGS 84.

Format (little-endian): int32 version (3), int32 count, then per row: name as a binary text
(uint16 length, the bytes, a zero byte), int32 logger datum number (the row number), doubles 1/f, a,
dx, dy, dz, the aliases (";"-separated) and the ECW name as binary texts. Texts are UTF-8.
"""
import os
import struct
import sys

WGS84 = (6378137.0, 298.257223563)
GRS80 = (6378137.0, 298.257222101)
INTL1924 = (6378388.0, 297.0)
CLARKE1866 = (6378206.4, 294.9786982)
CLARKE1880 = (6378249.145, 293.465)
CLARKE1880_IGN = (6378249.2, 293.4660213)
AIRY = (6377563.396, 299.3249646)
AIRY_MOD = (6377340.189, 299.3249646)
BESSEL = (6377397.155, 299.1528128)
KRASSOVSKY = (6378245.0, 298.3)
AUSTRALIAN = (6378160.0, 298.25)
EVEREST = (6377276.345, 300.8017)

# name, aliases, ECW name, ellipsoid, (dx, dy, dz)
DATUMS = [
    ("WGS 84", "WGS 1984;World Geodetic System 1984;WGS84 (G1762);EPSG:4326", "WGS84", WGS84, (0, 0, 0)),
    ("European 1950", "ED50;ED 50;European Datum 1950;European 1950 (Mean)", "ED50", INTL1924, (-87, -98, -121)),
    ("European 1950 (Spain and Portugal)", "ED50 Spain;European 1950 Spain", "", INTL1924, (-84, -107, -120)),
    ("European 1979", "ED79;European Datum 1979", "ED79", INTL1924, (-86, -98, -119)),
    ("ETRS 89", "ETRS89;ETRF89;European Terrestrial Reference System 1989;ETRS 1989", "ETRS89", GRS80, (0, 0, 0)),
    ("NAD 27", "NAD27;North American 1927;North American Datum 1927;NAD27 CONUS", "NAD27", CLARKE1866, (-8, 160, 176)),
    ("NAD 83", "NAD83;North American 1983;North American Datum 1983", "NAD83", GRS80, (0, 0, 0)),
    ("OSGB 1936", "OSGB36;Ord Srvy Grt Britn;Ordnance Survey Great Britain 1936;OSGB 36", "OSGB36", AIRY, (375, -111, 431)),
    ("Ireland 1965", "TM65;Ireland 65", "IRL1965", AIRY_MOD, (506, -122, 611)),
    ("Potsdam", "DHDN;Deutsches Hauptdreiecksnetz;Potsdam Rauenberg DHDN;Rauenberg", "DHDN", BESSEL, (582, 105, 414)),
    ("CH-1903", "CH1903;CH 1903;Swiss 1903", "CH1903", BESSEL, (674.374, 15.056, 405.346)),
    ("Hermannskogel", "MGI;Militar-Geographische Institut", "MGI", BESSEL, (682, -203, 480)),
    ("Rome 1940", "Monte Mario;Monte Mario (Rome)", "ROME1940", INTL1924, (-225, -65, 9)),
    ("Datum 73", "Lisboa 73;Portuguese Datum 73", "D73", INTL1924, (-223, 110, 37)),
    ("NTF", "Nouvelle Triangulation Francaise;NTF (Paris);Nouvelle Triangulation Francaise (Paris)", "NTF", CLARKE1880_IGN, (-168, -60, 320)),
    ("Pulkovo 1942", "S-42;Pulkovo 1942(58);Pulkovo 42", "PULKOVO42", KRASSOVSKY, (28, -130, -95)),
    ("Tokyo", "Tokyo Datum;Tokyo Japan", "TOKYO", BESSEL, (-148, 507, 685)),
    ("Australian Geod 66", "AGD66;Australian Geodetic 1966;Australian Geodetic Datum 1966", "AGD66", AUSTRALIAN, (-133, -48, 148)),
    ("Australian Geod 84", "AGD84;Australian Geodetic 1984;Australian Geodetic Datum 1984", "AGD84", AUSTRALIAN, (-134, -48, 149)),
    ("GDA 94", "GDA94;Geocentric Datum of Australia 1994", "GDA94", GRS80, (0, 0, 0)),
    ("Geodetic Datum 1949", "NZGD49;New Zealand Geodetic Datum 1949", "NZGD49", INTL1924, (84, -22, 209)),
    ("South American 1969", "SAD69;SAD 69;South American Datum 1969", "SAD69", AUSTRALIAN, (-57, 1, -41)),
    ("SIRGAS 2000", "SIRGAS;Sistema de Referencia Geocentrico para las Americas 2000", "SIRGAS2000", GRS80, (0, 0, 0)),
    ("Cape", "Cape Datum;Cape South Africa", "CAPE", CLARKE1880, (-136, -108, -292)),
    ("Arc 1960", "Arc 60;Arc 1960 (Mean)", "ARC1960", CLARKE1880, (-160, -6, -302)),
    ("Indian 1975", "Indian 75;Indian Thailand", "INDIAN1975", EVEREST, (209, 818, 290)),
]


# The datum names of ESRI well-known text, kept among each row's aliases: shapefile ".prj"
# files name their datums so ("D_GDA_1994", with "GCS_GDA_1994" for the geographic system).
ESRI = {
    "WGS 84": "D_WGS_1984",
    "European 1950": "D_European_1950",
    "European 1979": "D_European_1979",
    "ETRS 89": "D_ETRS_1989",
    "NAD 27": "D_North_American_1927",
    "NAD 83": "D_North_American_1983",
    "OSGB 1936": "D_OSGB_1936",
    "Ireland 1965": "D_TM65",
    "Potsdam": "D_Deutsches_Hauptdreiecksnetz",
    "CH-1903": "D_CH1903",
    "Hermannskogel": "D_MGI",
    "Rome 1940": "D_Monte_Mario",
    "Datum 73": "D_Datum_73",
    "NTF": "D_NTF",
    "Pulkovo 1942": "D_Pulkovo_1942",
    "Tokyo": "D_Tokyo",
    "Australian Geod 66": "D_Australian_1966",
    "Australian Geod 84": "D_Australian_1984",
    "GDA 94": "D_GDA_1994",
    "Geodetic Datum 1949": "D_New_Zealand_1949",
    "South American 1969": "D_South_American_1969",
    "SIRGAS 2000": "D_SIRGAS_2000",
    "Cape": "D_Cape",
    "Arc 1960": "D_Arc_1960",
    "Indian 1975": "D_Indian_1975",
}


def texto(s):
    b = s.encode("utf-8")
    return struct.pack("<H", len(b)) + b + b"\0"


def tabla():
    out = struct.pack("<ii", 3, len(DATUMS))
    for fila, (nombre, alias, ecw, (a, inv_f), (dx, dy, dz)) in enumerate(DATUMS):
        if nombre in ESRI:
            alias = alias + ";" + ESRI[nombre] if alias else ESRI[nombre]
        # Flight loggers name the datum of a track by a two-hex-digit number; the shipped rows
        # take their row number, so WGS 84 is 0. User rows keep -1 (none).
        out += texto(nombre) + struct.pack("<i", fila)
        out += struct.pack("<5d", inv_f, a, dx, dy, dz)
        out += texto(alias) + texto(ecw)
    return out


def main():
    destino = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "data", "datumsb.dat")
    with open(destino, "wb") as f:
        f.write(tabla())


if __name__ == "__main__":
    main()
