#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target: <out>/<target>/<seed>.

Small valid inputs of each reader (and a few near misses), so the fuzzers start from the
shapes the readers accept. Standard library only; the output is the same on every run.
"""
import gzip
import io
import os
import shutil
import struct
import sys
import zipfile
import zlib

SEEDS = {}
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def seed(target):
    def register(fn):
        SEEDS[target] = fn
        return fn
    return register


def ring(points):
    return "%d\n" % len(points) + "".join("%r %r\n" % p for p in points)


@seed("gpc")
def gpc_seeds():
    square = [(0, 0), (4, 0), (4, 4), (0, 4)]
    tangle = [(0, 2), (3, 7), (8, 10), (3, 3), (0, 4), (2, 8)]
    clip = [(1, 1), (9, 1), (9, 9), (1, 9)]
    # First byte: bit 0 says whether hole flags are read.
    return {
        "square": "\0" + "1\n" + ring(square),
        "tangle_and_square": "\0" + "1\n" + ring(tangle) + "1\n" + ring(clip),
        "with_hole": "\1" + "2\n4\n0\n0 0\n10 0\n10 10\n0 10\n4\n1\n4 4\n6 4\n6 6\n4 6\n",
        "bow_tie_on_grid": "\0" + "1\n" + ring([(0, 0), (2, 2), (2, 0), (0, 2)]) + "2\n" + ring([(0, 0), (1, 0), (1, 2)]) + ring([(1, 1), (3, 1), (3, 3), (1, 3)]),
        "huge_count": "\0" + "2147483647\n",
    }


@seed("xml_qrb")
def xml_seeds():
    gpx = ('<?xml version="1.0" encoding="UTF-8"?>\r\n<gpx version="1.1" creator="x">\r\n'
           '  <wpt lat="41.5" lon="2.25"><name>A &amp; B &#233;</name><ele>12</ele></wpt>\r\n'
           '  <trk><name>t</name><trkseg><trkpt lat="1" lon="2"><time>2009-03-05T07:04:09Z</time></trkpt>'
           '</trkseg></trk>\r\n  <!-- note --><extensions><![CDATA[raw <text>]]></extensions>\r\n</gpx>\r\n')
    latin = '<?xml version="1.0" encoding="windows-1252"?><a b="\xe9">\xe9t\xe9</a>'
    # First byte: 0 text, 1 file, 2 streaming.
    return {
        "gpx_text": "\0" + gpx,
        "gpx_file_bom": "\1" + "\xef\xbb\xbf" + gpx,
        "gpx_stream": "\2" + gpx,
        "latin1_file": "\1" + latin,
        "utf16_file": "\1" + ("\ufeff" + '<a x="1"><b>\u00e9</b></a>').encode("utf-16-le").decode("latin-1"),
        "attributes_and_empty": "\0" + '<r k="&lt;&quot;&apos;&gt;">v<h><leaf/></h><late></late></r>',
        "why_blank": "\0" + "<a>why? because</a>",
        "unclosed": "\0" + "<a><b>",
    }


@seed("json")
def json_seeds():
    return {
        "object": '{"name": "A \\u00e9 \\"q\\"", "n": -12.5e3, "i": 42, "big": 9007199254740993,'
                  ' "t": true, "f": false, "z": null, "arr": [1, [2, {}], "x"]}',
        "array": '[0.1, -0, 2.5, 12345678901]',
        "string": '"tab\\tnew\\nline\\/\\\\ \\ud83d\\ude00"',
        "nested": "[" * 40 + "]" * 40,
        "unterminated": '{"a": "b',
        "lone_minus": "[-]",
    }


@seed("DiccionarioQRB")
def dicc_seeds():
    text = "name=Varnoxis\r\nkey = value with = sign\r\n\tpad\t=x\r\n=no key\r\nnoequals\r\nname=second\n"
    # First byte: bit 0 reads through a file, bit 1 splits at ";" and LF.
    return {
        "lines": "\0" + text,
        "file": "\1" + text,
        "file_bom": "\1" + "\xef\xbb\xbf" + text,
        "semicolons": "\2" + "a=1;b=2;c = 3",
    }


@seed("Ini_Manager")
def ini_seeds():
    return {
        "sections": "[A]\r\nk=1\r\nkey x=1\r\nsp = 7 \r\n;c=comment\r\n[B] trailing\r\nk=3\nlf=only\n[C\r\nc=4\r\n",
        "bom": "\xef\xbb\xbf[Main]\r\nuser=me\r\n\r\n[Other]\r\na=\r\n",
        "no_line_end": "[A]\r\nk=1\r\n\r\n\r\n",
        "empty": "",
    }


def utf16(text):
    return ("\ufeff" + text).encode("utf-16-le")


LANGUAGE_FILE = ('[Idiomas]\n"English|en|1252|1|1|AB"\n"Catal\u00e0|ca|1252"\n"Tres|tr"\nFINIDIOMA\n'
                 '[Textos]\nnumero=3\n'
                 'uno=\n"one {B2}"\n"un"\n""\nFINIDIOMA\n'
                 '%MAC%=\n"<1/land><0/air>"\nFINIDIOMA\n'
                 '"\u00e9t\u00e9 %MAC%"\n"\\; semi"\nFINIDIOMA\n')


@seed("idioma")
def idioma_seeds():
    # First byte: the language read.
    return {
        "small": b"\0" + utf16(LANGUAGE_FILE),
        "small_second_language": b"\1" + utf16(LANGUAGE_FILE),
        "shipped": b"\0" + open(os.path.join(ROOT, "data", "idioma.def"), "rb").read(),
        "no_mark": b"\0" + LANGUAGE_FILE.encode("utf-16-le"),
    }


def cache_text(b):
    return struct.pack("<H", len(b)) + b + b"\0"


# The dictionary of fuzz/ModulosComunes/config/idioma_fast_fuzz.cpp, as its file is written.
CACHE_DEF = ('[Idiomas]\n"English|en|1252|1|1|AB"\n"Catal\xc3\xa0|ca|1252"\nFINIDIOMA\n'
             '[Textos]\nnumero=2\n'
             'uno=\n"one {B1}"\n"un"\nFINIDIOMA\n'
             '"<1/land><0/air>"\nFINIDIOMA\n')


@seed("idioma_fast")
def idioma_fast_seeds():
    def_size = 2 + 2 * len(CACHE_DEF)
    def cache(codepage, flags, sections):
        out = struct.pack("<8i", 254, 0, 0, 0, def_size, 1, codepage, len(sections))
        out += cache_text(b"") + struct.pack("<i", flags)
        for entries in sections:
            out += struct.pack("<H", len(entries))
            for text, title in entries:
                out += cache_text(text) + cache_text(title)
        return out + cache_text(b"3.141592")
    sections = [[(b"English", b""), (b"Catal\xc3\xa0", b"")], [(b"one {B2}", b"uno"), (b"land", b"")]]
    # First byte: bit 0 accepts a cache made for another file.
    return {
        "matching": b"\0" + cache(1252, 0, sections),
        "unchecked": b"\1" + cache(65001, 2, sections),
    }



def zip_bytes(members, deflate=True):
    """members: (name, data) or (name, data, unix_mode); names ending in "/" are folders."""
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", zipfile.ZIP_DEFLATED if deflate else zipfile.ZIP_STORED) as z:
        for m in members:
            info = zipfile.ZipInfo(m[0], date_time=(2020, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED if deflate and not m[0].endswith("/") else zipfile.ZIP_STORED
            if len(m) > 2:
                info.create_system = 3
                info.external_attr = m[2] << 16
            z.writestr(info, m[1])
    return buf.getvalue()


@seed("FicheroQRB_zip")
def zip_seeds():
    return {
        "maps": zip_bytes([("doc.kml", "<kml/>"), ("a/", ""), ("a/b/c.txt", "c" * 300), ("Img.PNG", bytes(range(256)) * 4)]),
        "stored": zip_bytes([("one.txt", "stored text\n"), ("two.gpx", "<gpx/>")], deflate=False),
        "empty": zip_bytes([]),
    }


@seed("lector_tar")
def tar_seeds():
    import io, tarfile
    def tar_bytes(members, fmt=tarfile.USTAR_FORMAT):
        b = io.BytesIO()
        with tarfile.open(fileobj=b, mode="w", format=fmt) as t:
            for name, data in members:
                info = tarfile.TarInfo(name)
                info.size = len(data)
                info.mtime = 0
                t.addfile(info, io.BytesIO(data))
        return b.getvalue()
    plain = tar_bytes([("after.mp3", b"ID3" + bytes(700)), ("store/turnright.mp3", b"x" * 513), ("empty.mp3", b"")])
    return {
        "voices": plain,
        "truncated": plain[:900],
        "gnu": tar_bytes([("a" * 120 + ".mp3", b"long name")], tarfile.GNU_FORMAT),
        "empty": b"\0" * 1024,
    }


@seed("Desenzipador")
def unzip_seeds():
    return {
        "plain": zip_bytes([("a.txt", "a"), ("sub/", ""), ("sub/b.txt", "b" * 1000)]),
        "climbing": zip_bytes([("../up.txt", "x"), ("sub/../../up2.txt", "y"), ("ok.txt", "z")]),
        "absolute_and_backslash": zip_bytes([("/abs.txt", "x"), ("a\\..\\..\\b.txt", "y")], deflate=False),
        "link": zip_bytes([("ln", "../../outside", 0o120777), ("ln/through.txt", "x")], deflate=False),
        "through_the_folder_link": zip_bytes([("enlace/", ""), ("enlace/through.txt", "x")]),
    }


@seed("Desenzipador_gz")
def gz_seeds():
    import zlib
    text = b"line of text\n" * 40
    block = zlib.compress(text)
    # A gzip file also read as a zlib block: the first two bytes give the capacity / 16.
    return {
        "gzip": gzip.compress(text, mtime=0),
        "block_fits": struct.pack("<H", len(text) // 16 + 1) + block,
        "block_too_small": struct.pack("<H", 1) + block,
        "cut": gzip.compress(text, mtime=0)[:30],
    }


def container(entries, version=1, claimed=None):
    """claimed: the size every entry's record and index give, whatever its data holds."""
    out = bytearray(b"Varnoxis File Packet file\0" + struct.pack("<iq", version, 0))
    index = []
    for number, (name, data) in enumerate(entries):
        raw = name.encode("latin-1")
        size = len(data) if claimed is None else claimed
        out += struct.pack("<Ii", 0x5244AABB, number)
        index.append((name.upper().encode("latin-1"), len(out), size))
        out += struct.pack("<qi", size, len(raw)) + raw + data + struct.pack("<I", 0x5254AABB)
    pos = len(out)
    out += struct.pack("<Ii", 0x5234AABB, len(index))
    for upper, size_at, size in index:
        out += struct.pack("<H", len(upper)) + upper + b"\0" + struct.pack("<qq", size_at, size)
    out += struct.pack("<I", 0x5264AABB)
    out[30:38] = struct.pack("<q", pos)
    return bytes(out)


@seed("MultipleFiles")
def container_seeds():
    return {
        "two_entries": container([("Track.trk", b"ABCDEF"), ("notes.xml", b"<a>text</a>\r\n")]),
        "empty": container([]),
        "entry_claiming_a_gigabyte": container([("big.gpx", b"<gpx/>")], claimed=1 << 30),
    }


@seed("TdibVect")
def tdibvect_seeds():
    # Byte 0: encoding + 3 * (cell format - 9); byte 1: coordinate bits (0 = 12). The records
    # were written by the cell writer (TDibVect::Guarda) itself.
    s = {
        "f10_e0": bytes([3, 0]) + bytes.fromhex("01000000000000000000007a4400007a440b0000002bb00254f00366d64c6a564d6a564dcb4ce69bb11934b3193443339b413300088004000000010001222b1a09290180009200004809020001acffff7f00034000a4ffff7f001c0000004d61696e7c4d45494e00005061726b0000436166657c35353500000000000000"),
        "f11_e1": bytes([7, 0]) + bytes.fromhex("88ff0f007aff0f00789c636480832a171066e406329581587b03d399900fcc69d77cb2c27c81e8cc699f67b3374aae9ac9c8e09096cec4d0c0c0c10254c6c8c0a8a42dc5a9c9d8c0308981c18393898171cdfffff50ccc0e0c4b40b40c508d6f62665e8dafaba71f034340625136038373625a6a8da9a929d46600dc261f39"),
        "f12_e2": bytes([11, 0]) + bytes.fromhex("78ff0f0001000000000000000000007a4400007a44010b0000002200000057600598a9e007ccac99d4ac9aa859352d3399df8ccd50cd0c0000323b138000088004000000130000000380915bd1488829920e0080940a00260f00141c00000024000000789cf34dccccabf175f5f4636008482cca6660704e4c4bad31353565606000007889074300000000"),
        "f13_e0_building": bytes([12, 0]) + bytes.fromhex("01000000000000000000007a4400007a44010b0000002200000057600598a9e007ccac99d4ac9aa859352d3399df8ccd50cd0c0000323b138000088004000000150000000380915bd148882946490700404ac70280c90300051c00000024000000789cf34dccccabf175f5f4636008482cca6660704e4c4bad31353565606000007889074300000000020800000022e1000040320000"),
        "f14_e1_background": bytes([16, 0]) + bytes.fromhex("0683ff6ff0ff01789c13e06690677061d0600861b0605060644002552e201c9ec03a63e503f6336b665e59336b45a4a9aef1ccfb3d6703cef2303018590b37307034b031286f5f345120b867121f43c3943e5686c9ec0c5c15733efb9e39b3fa63e9d72fc9091c1e3aa7d2120afc7cbcd71a9a9aa6262430305474b23b0300e30426a6"),
        "f15_e0_lanes": bytes([18, 0]) + bytes.fromhex("01112e0020020004800a00070024000c080000000000000000000000007a4400007a4457600598a9e007ccac99d4ac9aa859352d3399df8ccd50cd0c0000323b1380000880060023b7a29110a518251d0000291d0b00260f0014789cf34dccccabf175f5f4636008482cca6660704e4c4bad3135356560600000788907430180008003810ce00fe0031c700000020800000022e1000040320000"),
        "f15_e2_background_only": bytes([20, 0]) + bytes.fromhex("03ecff0f020900000000000000000000007a4400007a44"),
        "f15_e1": bytes([19, 0]) + bytes.fromhex("0665ffafecff01789c13e266906710606c6072606d6066106260636140802a17100e4f609db1f201fb993533afac99b522d254d778e6fd9eb301677918188cac851b18381ad81894b72f9a28b054425596814153969b418d9f41a462ce67df3367567f2cfdfa253981c343e7545a42819f8ff75a4353d3d4840406868a4e7667c6068606e6469e07fc0f98650a1818983880963a1d626468486160000016882ab7"),
    }
    s["f14_e0_empty"] = bytes([15, 0, 0])
    s["f13_e2_too_long"] = bytes([14, 0]) + struct.pack("<i", 0xfffff - 0x1000001) + b"x" * 16
    s["f15_e1_cut"] = s["f15_e1"][:len(s["f15_e1"]) // 2]
    return s


@seed("packet_bits")
def packet_bits_seeds():
    # Two bytes: the value count (11 bits) and the sign (top bit), then the stream.
    return {
        "zeros": struct.pack("<H", 40) + b"\0" * 16,
        "ramp": struct.pack("<H", 0x8000 | 100) + bytes(range(1, 200)),
        "all_ones": struct.pack("<H", 7) + b"\xff" * 64,
    }


def datum_text(t):
    b = t.encode("utf-8")
    return struct.pack("<H", len(b)) + b + b"\0"


@seed("datums")
def datums_seeds():
    def row(name, top, inv_f, a, d, alias, ecw=None):
        out = datum_text(name) + struct.pack("<i5d", top, inv_f, a, *d) + datum_text(alias)
        return out + (datum_text(ecw) if ecw is not None else b"")
    v3 = struct.pack("<ii", 3, 2) + row("WGS 84", 1, 298.257223563, 6378137.0, (0, 0, 0), "WGS84;GPS", "WGS84") + \
        row("European 1950", 2, 297.0, 6378388.0, (-87, -98, -121), "ED50", "")
    v1 = struct.pack("<ii", 1, 1) + row("Datum \xe9", 3, 300.0, 6377397.155, (1, 2, 3), "x")
    return {
        "shipped": open(os.path.join(ROOT, "data", "datumsb.dat"), "rb").read(),
        "version3": v3,
        "version1": v1,
        "flat_inverse": struct.pack("<ii", 3, 1) + row("Bad", 0, -1.0, 1.0, (0, 0, 0), "", ""),
    }


def ntv2(subs, origin=b"ED50", target=b"WGS84"):
    def rec(name, value):
        return name.ljust(8, b" ") + value.ljust(8, b"\0")
    def txt(name, t):
        return rec(name, t[:8].ljust(8, b" "))
    out = rec(b"NUM_OREC", struct.pack("<i", 11)) + rec(b"NUM_SREC", struct.pack("<i", 11))
    out += rec(b"NUM_FILE", struct.pack("<i", len(subs))) + txt(b"GS_TYPE", b"SECONDS") + txt(b"VERSION", b"NTv2.0")
    out += txt(b"SYSTEM_F", origin) + txt(b"SYSTEM_T", target)
    for n, v in ((b"MAJOR_F", 6378388.0), (b"MINOR_F", 6356911.946), (b"MAJOR_T", 6378137.0), (b"MINOR_T", 6356752.314)):
        out += rec(n, struct.pack("<d", v))
    for south, north, east, west, step, parent in subs:
        rows = int((north - south) / step + 1.1)
        cols = int((east - west) / step + 1.1)
        out += txt(b"SUB_NAME", b"SUB") + txt(b"PARENT", parent) + txt(b"CREATED", b"") + txt(b"UPDATED", b"")
        for n, v in ((b"S_LAT", south), (b"N_LAT", north), (b"E_LONG", -east), (b"W_LONG", -west),
                     (b"LAT_INC", step), (b"LONG_INC", step)):
            out += rec(n, struct.pack("<d", v * 3600))
        out += rec(b"GS_COUNT", struct.pack("<i", rows * cols))
        for j in range(rows):
            for i in range(cols):
                out += struct.pack("<4f", 1 + 0.5 * i + 0.25 * j, -2 + 0.125 * i, 0.01, 0.01)
    return out + txt(b"END", b"")


@seed("rejilla_ntv2")
def ntv2_seeds():
    return {
        "one": ntv2([(40, 42, 3, 1, 1, b"NONE")]),
        "nested": ntv2([(40, 44, 4, 0, 1, b"NONE"), (41, 42, 2, 1, 0.5, b"SUB")]),
        "cut": ntv2([(40, 42, 3, 1, 1, b"NONE")])[:300],
    }


WKT_UTM = ('PROJCS["WGS_1984_UTM_Zone_31N",GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",'
           'SPHEROID["WGS_1984",6378137.0,298.257223563]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]],'
           'PROJECTION["Transverse_Mercator"],PARAMETER["False_Easting",500000.0],PARAMETER["False_Northing",0.0],'
           'PARAMETER["Central_Meridian",3.0],PARAMETER["Scale_Factor",0.9996],PARAMETER["Latitude_Of_Origin",0.0],'
           'UNIT["Meter",1.0],AXIS["Easting",EAST]]')
WKT_GEO = ('GEOGCS["GCS_European_1950",DATUM["D_European_1950",SPHEROID["International_1924",6378388.0,297.0]],'
           'PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]]')


@seed("gestor_wkt")
def wkt_seeds():
    return {"utm": WKT_UTM, "geographic": WKT_GEO, "deep": "A[" * 70 + "]" * 70, "exponent": 'X["a",1.5e-3,-2E+4]'}


@seed("proyeccion_formatos")
def formats_seeds():
    # First byte: 0 calibration text, 1 .prj file, 2 Ozi lines, 3 DEM aux, 4 DEM/ECW name, 5 zone map.
    return {
        "imp_utm": "\0" + "0,UTM,31,N,",
        "imp_offsets": "\0" + "1,Lat/Long,|Feet,Meters,2.5,100,200",
        "imp_lambert": "\0" + "4,Lambert Conformal Conic,2.0,40.0,41.0,45.0,600000,200000",
        "prj_arcinfo": "\1" + "Projection    UTM\r\nZone          31\r\nDatum         WGS 84\r\nZunits        METERS\r\n"
                              "Units         METERS\r\nXshift        0\r\nYshift        10000000\r\n",
        "prj_wkt_utm": "\1" + WKT_UTM,
        "prj_wkt_geo": "\1" + WKT_GEO,
        "ozi_utm": "\2" + "Projection,(UTM) Universal Transverse Mercator,\n,,,,,,,,,",
        "ozi_lambert": "\2" + "Projection,Lambert Conformal Conic,\n0,3,0.9996,500000,0,40,44,,,",
        "dem_aux": "\3" + "UTM 31 N",
        "dem_name": "\4" + "MERCATOR",
        "zone_map": "\5" + "3",
    }


@seed("formulas")
def formulas_seeds():
    return {
        "scalar": "2*(3+4)-cos(0)/2 >= 1 == 1",
        "vector": "[1,2,3]+[4,5,6]-[0.5,0.5,0.5]",
        "variables": "alt*2 + speed1 - alt",
        "division_by_zero": "1/(2-2)",
        "unmatched": "((1+2)",
    }


@seed("OAuth")
def oauth_seeds():
    # First byte: bit 0 keeps "/", bit 1 POST, bit 2 with a token.
    return {
        "request": "\4" + "https://Api.Example.COM:443/1/files?b=2&a=1&a=%41&",
        "path": "\1" + "/folder/name with spaces/\xc3\xa9.gpx",
        "plain": "\2" + "http://example.com?",
    }


@seed("Internet_QRB")
def internet_seeds():
    # Zero-separated: address or fields, field name, file name, file content.
    return {
        "upload": "user=me&pass=x&user=again\0file\0track \"1\".gpx\0<gpx>\r\n--not a boundary\r\n</gpx>",
        "address": "https://example.com:8080/path/to?q=1\0name\r\nInjected: yes\0\0",
        "empty": "",
        "boundary_in_names": "a=1\0--MULTI-PARTS-FORM-DATA-BOUNDARY\0f--MULTI-PARTS-FORM-DATA-BOUNDARY.gpx\0data",
    }



@seed("proyeccion_virtual")
def definition_seeds():
    return {
        "lambert": "VERSION=1\r\nPROJECTION=Lambert Conformal Conic\r\nNAME=Fuzz Lambert\r\nLON_ORIGIN=3E\r\n"
                   "LAT_ORIGIN=46.5\r\nLAT1=44\r\nLAT2=49\r\nFE=700000\r\nFN=6600000\r\nPREFERED_DATUM=WGS 84\r\n"
                   "VERIF_POINT=3,46.5,700000,6600000\r\nUNIT=feet\r\n",
        "tm": "VERSION=1\nPROJECTION=Transversal Mercator\nNAME=Fuzz TM\nLON_ORIGIN=-3\nLAT_ORIGIN=0\n"
              "SCALE_FACTOR=0,9996\nFE=500000\nFN=0\nOTHER_NAMES=a;b\n",
        "bad_line": "VERSION=1\nnot a key\n",
    }


def bmp(w, h, bits, rows, colours=(), comp=0, header=40, masks=(), used=None, masks_in_header=False):
    """rows: the pixel data as stored; masks after a 40-byte header unless in a longer one."""
    extra = b"".join(struct.pack("<I", m) for m in masks) if not masks_in_header else b""
    table = b"".join(struct.pack("<I", c) for c in colours)
    if header == 16:
        info = struct.pack("<IiiHH", 16, w, h, 1, bits)
    else:
        info = struct.pack("<IiiHHIIiiII", header, w, h, 1, bits, comp, len(rows), 2835, 2835,
                           len(colours) if used is None else used, 0)
        if masks_in_header:
            info += b"".join(struct.pack("<I", m) for m in masks)
        info += b"\0" * (header - len(info))
    offset = 14 + len(info) + len(extra) + len(table)
    return b"BM" + struct.pack("<IHHI", offset + len(rows), 0, 0, offset) + info + extra + table + rows


@seed("texturas_celda")
def texturas_celda_seeds():
    # Byte 0: extension (mod 4: bmp, cbmp, png, jpg) + 4 * (1 for three points); bytes 1-8: the
    # points, each byte / 64 - 1 (254, 255: -1e300, 1e300); then the picture.
    square = bytes([64, 64, 128, 64, 128, 128, 64, 128])
    # 8 x 4, 24 bits: black and white columns (rows padded to 4 bytes: 24 bytes, no padding).
    stripes = bmp(8, 4, 24, bytes((255 if (i // 3) % 2 else 0) for i in range(24)) * 4)
    plain = bmp(4, 4, 24, bytes([40, 80, 120]) * 16)
    return {
        "stripes": bytes([0]) + square + stripes,
        "stripes_three_points": bytes([4]) + square[:6] + bytes([0, 0]) + stripes,
        "plain": bytes([0]) + square + plain,
        "outside_the_picture": bytes([0]) + bytes([0, 250, 250, 0, 250, 250, 0, 0]) + stripes,
        "points_far_past_the_picture": bytes([0]) + bytes([64, 64, 255, 64, 255, 254, 64, 254]) + stripes,
        "cut": bytes([0]) + square + stripes[:len(stripes) // 2],
        "huge_header": bytes([0]) + square + bmp(100000, 100000, 24, b"\0" * 12),
        "png_garbage": bytes([2]) + square + b"\x89PNG\r\n\x1a\n" + b"\xff" * 40,
        "jpg_garbage": bytes([3]) + square + b"\xff\xd8\xff\xe0" + b"\x00" * 40,
        "empty": bytes([1]) + square,
    }


@seed("TDibIG_bmp")
def bmp_seeds():
    grey = [i * 0x111111 for i in range(16)]
    rgb24 = bytes([0, 0, 255, 0, 255, 0, 255, 0, 0]) + b"\0\0\0" + bytes([255, 255, 255, 0, 0, 0, 128, 128, 128]) + b"\0\0\0"
    rle8 = bytes([3, 1, 0, 0, 0, 3, 2, 1, 3, 0, 0, 2, 1, 0, 0, 1])
    rle4 = bytes([4, 0x12, 0, 0, 0, 4, 0x34, 0x56, 0, 0, 0, 1])
    return {
        "rgb24_bottom_up": bmp(3, 2, 24, rgb24),
        "rgb24_top_down": bmp(3, -2, 24, rgb24),
        "pal8_sixteen_used": bmp(4, 2, 8, bytes(range(8)), grey),
        "pal4": bmp(5, 2, 4, bytes([0x01, 0x23, 0x40, 0, 0xFE, 0xDC, 0xB0, 0]), grey),
        "pal1": bmp(9, 2, 1, bytes([0xAA, 0x80, 0, 0, 0x55, 0x00, 0, 0]), [0, 0xFFFFFF]),
        "rgb565_fields": bmp(2, 2, 16, struct.pack("<4H", 0xF800, 0x07E0, 0x001F, 0xFFFF), comp=3,
                             masks=(0xF800, 0x07E0, 0x001F)),
        "rgb555_plain": bmp(3, 1, 16, struct.pack("<3H", 0x7C00, 0x03E0, 0x001F) + b"\0\0"),
        "argb4444_fields": bmp(2, 1, 16, struct.pack("<2H", 0xF0F0, 0x0F0F), comp=3,
                               header=56, masks=(0x0F00, 0x00F0, 0x000F, 0xF000), masks_in_header=True),
        "argb32_v5": bmp(2, -1, 32, bytes([1, 2, 3, 128, 4, 5, 6, 0]), comp=3, header=124,
                         masks=(0xFF0000, 0xFF00, 0xFF, 0xFF000000), masks_in_header=True),
        "rgb32_zero_alpha": bmp(1, 1, 32, bytes([9, 8, 7, 0])),
        "rle8": bmp(3, 3, 8, rle8, grey[:4], comp=1),
        "rle4": bmp(4, 2, 4, rle4, grey, comp=2),
        "os2_header": bmp(2, 1, 24, bytes([1, 2, 3, 4, 5, 6, 0, 0]), header=16),
    }


def cbmp(w, h, bits, pixels, plane=None, version=None, comment=None, premultiplied=True):
    import zlib
    if version is None:
        version = 3 if bits != 16 else (2 if comment is not None else 1)
    out = b"Varnoxis Bitmap file" + struct.pack("<hiiiihh", version, w, h, bits, 8 if plane is not None else 0, 656, 1)
    if version >= 2:
        out += struct.pack("<i", 0 if comment is None else len(comment) + 1)
    if version == 3:
        out += bytes([1 if premultiplied else 0])
    for block in [pixels] + ([plane] if plane is not None else []):
        z = zlib.compress(block, 1)
        out += struct.pack("<ii", len(block), len(z)) + z
    if comment is not None:
        out += comment + b"\0"
    return out


@seed("TDibIG_cbmp")
def cbmp_seeds():
    px16 = struct.pack("<6H", 0xF800, 0x07E0, 0x001F, 0xFFFF, 0, 0x1234)
    return {
        "rgb565_v1": cbmp(3, -2, 16, px16),
        "rgb565_plane_comment": cbmp(3, -2, 16, px16, plane=bytes([0, 255, 128, 7, 0, 1]), comment=b"icon cache"),
        "rgb24_v3": cbmp(2, 2, 24, bytes(range(16))),
        "argb32_straight": cbmp(2, -1, 32, bytes([1, 2, 3, 255, 40, 50, 60, 128]), premultiplied=False),
        "raw_size_not_the_bitmaps": cbmp(2, 2, 24, bytes(range(12))),
    }


def sun(w, h, bits, rows, kind=1, colour_map=b"", length=None):
    head = struct.pack(">8I", 0x59A66A95, w, h, bits, len(rows) if length is None else length, kind,
                       1 if colour_map else 0, len(colour_map))
    return head + colour_map + rows


@seed("TDibIGformat_ras")
def ras_seeds():
    cmap = bytes(range(0, 256, 64)) + bytes(range(255, 0, -64)) + bytes([7, 7, 7, 7])
    return {
        "pal8_map": sun(3, 2, 8, bytes([0, 1, 2, 0, 3, 2, 1, 0]), colour_map=cmap),
        "grey8_no_map": sun(2, 2, 8, bytes([0, 255, 128, 64])),
        "mono1": sun(9, 2, 1, bytes([0xAA, 0x80, 0x55, 0x00])),
        "bgr24": sun(2, 1, 24, bytes([1, 2, 3, 4, 5, 6])),
        "rgb24_type3": sun(1, 2, 24, bytes([1, 2, 3, 0, 4, 5, 6, 0]), kind=3),
        "xbgr32_length_0": sun(2, 1, 32, bytes([0, 1, 2, 3, 0, 4, 5, 6]), length=0),
        "run_length": sun(2, 1, 8, bytes([1, 2]), kind=2),
    }


@seed("gl_Font")
def glf_seeds():
    def glf(w, h, first, last, glyphs=None, pixels=None):
        n = last - first + 1
        head = struct.pack("<iiiiii", 0, w, h, first, last, 0)
        table = glyphs if glyphs is not None else b"".join(struct.pack("<6f", 0, 0, 0.5, 0.5, 4, 6) for _ in range(n))
        px = pixels if pixels is not None else bytes((i * 7) & 255 for i in range(w * h * 2))
        return head + table + px
    return {
        "small": glf(4, 4, 32, 34),
        "one_glyph": glf(2, 1, 65, 65),
        "short_pixels": glf(8, 8, 32, 40)[:-10],
        "codes_reversed": glf(2, 2, 40, 32, glyphs=b""),
    }


@seed("campos")
def campos_seeds():
    return {
        "short": "1,2,3,10,62",
        "widths": "1:80,2:40,3",
        "long": "TrkPnt:Heart rate;bpm:1:80,Wpt:Depth:2",
        "record": "HR,Heart rate,12",
        "long_escaped": "10000:-1:TrkPnt;HR:Heart%2C rate%3B bpm:43:33,102:70,10000:-1:a;b:c:1,",
        "empty": "",
    }


@seed("punt_vol")
def punt_vol_seeds():
    trk = "T  A 41.76543210\xbaN 2.12345670\xbaE 14-Mar-26 13:45:07.250"
    return {
        "trk_full": trk + " s 1234.5 12.5 14.5 3.5 270 -1.5 290.5 9 800.5 358 142 88.5 7.5\n"
                    "t 16711935|Leg|3|1|2.5\n",
        "trk_short": trk + "\n" + trk + " N\n",
        "trk_utm": "T  31T 430000.0 4620000.0 01-Jan-70 00:00:00.000 N -9999 0 0 0 0 -1000 -1 -1 -1 -1\n",
        "igc": "LZQJ FIELD:HR,Heart rate,43\n"
               "I043639VAR4044>004552DST5355XXX\n"
               "B1345074107407N00230000WA0120001234+012001420000123407000\n"
               "B0000104107407N00230000WV-0012000000\n",
        "igc_bad_ref": "I023638>013941>99\nB1345074107407N00230000WA01200012341234567\n",
    }


@seed("campos_xml")
def campos_xml_seeds():
    return {
        "layout": "<Properties type='2' gpxextPref='topo'>\n"
                  "  <Property field='801' main='1'/><Property id='Map:sheet' name='Sheet' magn='0'/>\n"
                  "  <Property name='Group'><Property field='1'/><Property name='Only caption'/></Property>\n"
                  "</Properties>\n",
        "broken": "<Properties type='8'><Property",
        "bad_number": "<Properties type='x'><Property field='-5'/></Properties>",
        "not_layout": "<Next/>",
    }


@seed("Multiples_Elemento_GPS")
def multiples_seeds():
    import struct
    tag = b"TElementoGPSMultipleProps"
    cab = lambda n: struct.pack("<H", len(tag)) + tag + b"\0" + struct.pack("<ii", 1, n)
    nombre = b"track"
    pista = struct.pack("<H", len(nombre)) + nombre + b"\0" + struct.pack("<i", 7)
    return {
        "track_unknown_point": cab(3) + struct.pack("<ii", 0, len(pista)) + pista
        + struct.pack("<ii", 77, 4) + b"abcd" + struct.pack("<ii", 33, 8) + bytes(8),
        "long_block": cab(1) + struct.pack("<ii", 0, 1 << 30),
        "empty": cab(0),
    }


TRK_HEAD = ("G  WGS 84\r\nU  1\r\nN  Pilot name\r\n"
            "C  255 0 0 3 -1 0\r\nL  +01:00:00\r\nV  -3.5 4.25 0 1500 0 900 12345.5 -1 0\r\n"
            "M  line one\r\nE 0|1|17-MAR-24 10:00:00|01:00:00|0|2\r\nc 401:3 402:1 \r\n"
            "z  1.000000,41.000000,1.100000,41.100000\r\n")


@seed("volgps_trk")
def trk_seeds():
    pts = ("T  A 41.00000000\xba N 1.00000000\xba E 17-MAR-24 10:00:00.000 N 900 0 0 0 0 0 0 -1 -1 -1\r\n"
           "t  1 2 3\r\n"
           "T  A 41.10000000\xba N 1.10000000\xba E 17-MAR-24 10:00:01.500 s 910 1 0 0 0 0.5 0 7 -1 358\r\n")
    return {
        "track": TRK_HEAD + pts,
        "bad_datum": "G  No such datum\r\n" + pts,
        "huge_count": "E 0|1|x|y|0|2000000000\r\n" + pts,
        "end_line": pts + "F\r\n" + pts,
        "no_header": pts,
    }


def block_file(records, version=9, count=None):
    magic = b"Varnoxis.BWPT"
    head = struct.pack("<H", len(magic)) + magic + b"\0"
    head += struct.pack("<i4fiii", version, 1.0, 41.0, 1.1, 41.1,
                        len(records) if count is None else count, 0, 65535)
    body = b"".join(records)
    z = zlib.compress(body)
    blk = struct.pack("<6i", 2, 0, 1, len(z), len(body), len(records)) + z if records else b""
    return head + blk + struct.pack("<i", 1)


@seed("volgps_IGC")
def igc_seeds():
    head = ("AXXXABC Logger|SN1\r\nHFDTEDATE:311219,01\r\nHFPLTPILOTINCHARGE:Ana\r\n"
            "HFTZOTIMEZONE:1.5\r\nHFRFWFIRMWAREVERSION:1.2\r\n")
    fixes = ("B2359500412345N00212345EA0100001200003208\r\nLXXXafter\r\n"
             "B0000060412365N00212365EA0120001220003408\r\n")
    return {
        "flight": head + "I023638GSP3940SIU\r\nC311219235000311219000102Task\r\n"
                  "LZQJ     ICON:glider\r\nLZQJ     COLOR:255000128\r\nLXXXnote\r\n" + fixes,
        "fixed_date": "AXXX\r\nHFDTE010120\r\nB1200000412345N00212345EA0100001200\r\n",
        "no_date": "AXXX\r\nB1200000412345N00212345EA0100001200\r\n",
        "foreign_g": head + fixes + "GABCDEF0123456789\r\nG0011\r\n",
        "own_g": head + fixes + "GAA23DE960123456789ABCDEF0123456789ABCDEF",
        "g_first": "GAA23DE95\r\n" + head + fixes,
        "field_refs": head + "LZQJ FIELD:1000,Temp,C\r\nI023638>003941>07\r\n" + fixes,
        "huge_count": head + "LZQJ POINTSCOUNT:9999999\r\n" + fixes,
        "box": head + "LZQJ COORDBOX:2.1,4.1,2.3,4.3\r\n" + fixes,
        "segments": head + fixes + "LZQJ     TRX0,255,3,1,2.5\r\nLZQJ     TRCcomment\r\n"
                    "LZQJ     TRAphoto.jpg,1,2\r\nHFDTE050120\r\n" + fixes,
    }


@seed("volgps_btrk")
def btrk_seeds():
    track = struct.pack("<IB", 0xFF0000, 3) + struct.pack("<i", 1) + struct.pack("<iB", 401, 2)
    point = lambda i: struct.pack("<iifdB", 1000 * i, 2000 * i, 900.0 + i, 1.7e9 + i, 0)
    return {
        "track": block_file([track] + [point(i) for i in range(5)]),
        "empty": block_file([track]),
        "huge_count": block_file([track, point(1)], count=2000000000),
        "version_10": block_file([track], version=10),
        "surplus_categories": block_file([struct.pack("<IB", 1, 2) + struct.pack("<i", 5)
                                          + b"".join(struct.pack("<iB", 400 + k, k) for k in range(5))]),
    }


@seed("fichero_bloques")
def fichero_bloques_seeds():
    # First byte: even the block file itself, odd the same bytes as the "main.data" entry of a
    # multiple-file container. Records are a 16-bit length and their bytes.
    rec = lambda b: struct.pack("<H", len(b)) + b
    many = [rec(bytes([i % 251]) * (i % 97)) for i in range(3000)]
    plain = block_file([rec(b"one"), rec(b""), rec(b"three")])
    two_blocks = block_file(many[:1500])[:-4] + block_file(many[1500:])[48:]
    return {
        "plain": b"\0" + plain,
        "container": b"\1" + plain,
        "empty": b"\0" + block_file([]),
        "two_blocks": b"\0" + two_blocks,
        "big_record": b"\0" + block_file([rec(bytes(range(256)) * 255)]),
        "cut": b"\0" + plain[:-9],
        "unpacked_claims_more": b"\0" + plain[:64] + struct.pack("<i", 4000) + plain[68:],
        "version_10": b"\0" + block_file([rec(b"x")], version=10),
    }


@seed("baliza_lineas")
def baliza_lineas_seeds():
    g = "\xb0"
    w = "W  AB____ A 41.50000000%sN 2.25000000%sW 27-MAR-62 00:00:00 -9999.000000 peak%%2C north\r\n" % (g, g)
    return {
        "wpt": w + "w Flag,3,5000.0,1056816,63488,0,19,https://example.org/a,150.0,0,200,50\r\n"
        + "t \"DejaVu Sans\",-14,1,0,34, 700\r\n",
        "seven_words": "W 1 SEVEN A 3%sS 4%sE\r\n" % (g, g),
        "utm": "W  HUT___ 31T 430000.0 4600000.0 06-MAY-2020 07:08:09 12.5 a b c\r\n",
        "compact": "m,Hut%%2C old,desc,A,42.25000000%sN,1.50000000%sE,-9999.000000,Lodge,0,-1.0,16316664,248,1,5\r\n" % (g, g),
        "ozi": "1,CAMP,41.123456,-2.500000,,0,1,3,0,65535,camp site,0,0,0,-777,6,0,17\r\n"
        + "2,P,-33.5,151.25,,0,1,4,255,65280,d,2,0,120,0,9,1\r\n3,SHORT,1,2\r\n",
        "short": "W  AB A 1N 2E x\r\nm,a\r\nw\r\nt \"x\"\r\n1,2\r\n",
    }


@seed("baliza_registro")
def baliza_registro_seeds():
    def text(b):
        return struct.pack("<H", len(b)) + b + b"\0"
    def record(v, name):
        out = struct.pack("<ii", -38797126, 241591910) + text(name) + text(b"desc") + bytes([45, 5])
        if v >= 2:
            out += b"\1"
        if v >= 3:
            out += struct.pack("<h", -9999) + text(b"Summit") + b"\0"
        if v >= 4:
            out += struct.pack("<H", 0x10FA)
        if v >= 7:
            out += text(b"http://x/y")
        return bytes([v - 1]) + out
    seeds = {"v%d" % v: record(v, "Pe\u00f1a".encode("utf-8" if v > 4 else "cp1252")) for v in range(1, 8)}
    seeds["long_text"] = bytes([6]) + struct.pack("<ii", 0, 0) + struct.pack("<H", 60000) + b"abc"
    seeds["attachments"] = bytes([2]) + struct.pack("<ii", 0, 0) + text(b"") + text(b"") + b"\xff\0\0" \
        + struct.pack("<h", 10) + text(b"") + b"\1"
    return seeds


@seed("contenedor")
def contenedor_seeds():
    def text(b):
        return struct.pack("<H", len(b)) + b + b"\0"
    def entry(comment, name, kind, action):
        return text(comment) + text(name) + struct.pack("<bb", kind, action)
    def record(v, entries, extensions=None):
        out = struct.pack("<i", len(entries)) + b"".join(entries)
        if v >= 8:
            ext = extensions or []
            out += bytes([len(ext)]) + b"".join(struct.pack("<i", len(x)) + x for x in ext)
        return bytes([v - 1]) + out
    pe = "Pe\u00f1a".encode("utf-8")
    return {
        "v4": record(4, [entry("Pe\xf1a".encode("cp1252"), b"logo.png", 3, 0)]),
        "v7": record(7, [entry(pe, b"a.jpg", 2, 5), entry(b"", b"s.wav", 1, 3)]),
        "v8_ext": record(8, [entry(b"x", b"n.txt", 10, 0)],
                         [b"<mio:nota><t>hola</t></mio:nota>", b"<a b=\"1\">c</a>"]),
        "v9_empty": record(9, []),
        "damaged_count": bytes([7]) + struct.pack("<i", 0x7FFFFFFF),
        "damaged_ext": bytes([7]) + struct.pack("<i", 0) + b"\1" + struct.pack("<i", 0x7FFFFFF0) + b"<x/>",
        "lines": b"\x80a uno.jpg,0\nA dos.wav,1,1,3,llegada%2C ya\nLZQJ     TRAtres.png,1,3,0,Cima\n"
                 + b"LVARNOXISTRAcuatro.txt,0\r\nLZQJ     TTA,1\na \nW x\n",
    }


@seed("objetos_3D")
def objetos_3d_seeds():
    sample = ("; red marker\r\nversion=1.0\r\nscale=2\r\ncenter=[0,0,5]\r\ncolor=(200,0,0)\r\n"
              "quad=[-1,-1,0]:[1,-1,0]:[1,1,0]:[-1,1,0]\r\npushturn=[0,0,1]|45\r\ncube=[0,0,5]:2:0\r\nPOP\r\n")
    return {
        "sample": sample,
        "defines": "#define W=3\nlinewidth=w\n#define C=(1,2,3)\ncolor=c\nsphere=[0,0,0]:1\n",
        "solids": ("triangle=[0,0,0]:[1,0,0]:[0,1,0]\nline=[0,0,0]:[1,1,1]\ncone=[0,0,0]:[0,0,1]:1:0.5\n"
                   "cylinder=[0,0,0]:[0,0,1]:2=3\nelipsoid=[0,0,0]:[1,0,0]:[0,1,0]:1:2:3\n"
                   "prism=[0,0,0]:[1,2,3]:0\ncircle=[0,0,0]:[0,0,1]:1\ndisk=[0,0,0]:[1,1,0]:2\n"),
        "swept": ("xtrusion=[0,0,0]|[0,0,0]:[1,0,0]:[1,1,0]:[0,1,0]:[0,0,0]|[0,0,0]:1:[0,0,2]:0.1|0\n"
                  "revolution=[0,0,0]|[0,0,1]|[1,0,0]:[2,0,1]:[1,0,2]\n"),
        "unbalanced": "pushscale=2\npushtrans=[0,0,1]\nPOP\npop\nscale = 2\n",
        "texture": "texturet=\"wood.bmp\",1,0,1\nquad=[0,0,0]:[1,0,0]:[1,1,0]:[0,1,0]\n",
    }


@seed("balizas_wpt")
def balizas_wpt_seeds():
    g = "\xba"
    w1 = "W  ONE___ A 1.00000000%sN 1.00000000%sE 27-MAR-62 00:00:00 5.000000 d\r\n" % (g, g)
    w2 = "W  TWO___ A 2.00000000%sN 2.00000000%sE 06-MAY-2020 07:08:09 -9999.000000 \r\n" % (g, g)
    return {
        "wpt": "\xef\xbb\xbfB  UTF-8\r\nG  WGS 84\r\nU  1\r\nz  1.000000,1.000000,2.000000,2.000000\r\n"
        + "D  base.db\r\na  readme.txt,0\r\nw Flag,0,0,0,0,0,39,,0,0,-1,0\r\n" + w1
        + "w Anchor,0,0,0,0,0,39,,0,0,90,50\r\na photos/p1.jpg,1,2,5,a%2Cb\r\n" + w2
        + "e\r\n<ext:cache xmlns:ext=\"x\"><ext:type>Multi</ext:type></ext:cache>\r\nee\r\n\r\n\r\n",
        "header_only": "G  WGS 84\r\nz  1,2,3\r\nz  1,2,3,4\r\n" + w1,
        "compact": "U  1\r\nm,Hut,desc,A,42.25000000%sN,1.50000000%sE,-9999.000000,Lodge,0,-1.0,1,2,1,5\r\n" % (g, g),
        "bad_extension": "U  1\r\n" + w1 + "e\r\n<a><b></a>\r\n",
        "ozi": "OziExplorer Waypoint File Version 1.1\r\nWGS 84\r\nReserved 2\r\nReserved 3\r\n"
        + "1,CAMP,41.123456,-2.500000,,0,1,3,0,65535,camp site,0,0,0,-777,6,0,17\r\n"
        + "2,P,-33.5,151.25,,0,1,4,255,65280,d,2,0,120,0,9,1,17,0,0,x.wav,y.jpg,z.bmp\r\n",
        "ozi_bad": "OziExplorer Waypoint File Version 1.1\r\nNo Such Datum\r\n",
        "fs": "$FormatUTM\r\nBASE 31T 430000 4580000 x\r\nshort 31T\r\nS 99Z 1 2 3\r\n",
    }



@seed("ruta_rte")
def ruta_rte_seeds():
    g = "\xba"
    w1 = "W  ONE___ A 42.50000000%sN 1.50000000%sE 27-MAR-62 00:00:00 1200.500000 d\r\n" % (g, g)
    w2 = "W  TWO___ A 42.60000000%sN 1.70000000%sE 06-MAY-2020 07:08:09 -9999.000000 \r\n" % (g, g)
    p = "p  A 42.55000000%sN 1.60000000%sE 1000.2\r\n" % (g, g)
    return {
        "rte": "\xef\xbb\xbfB  UTF-8\r\nG  WGS 84\r\nU  1\r\nR  255,Alps, east,5,7\r\n"
        + "z  1.500000,42.500000,1.700000,42.600000\r\n" + w1 + "w Flag,0,0,0,0,0,39,,0,0,-1,0\r\n"
        + p + p + w2 + "a photos/p1.jpg,1,2,5,a%2Cb\r\n\r\n\r\n",
        "utm": "G  WGS 84\r\nR  1,u,3,-1\r\nW  UTM___ 31T 430000.0 4705000.0 27-MAR-62 00:00:00 5.0 x\r\n"
        + "p  31T 431000.0 4706000.0 7.5\r\np  31T\r\n",
        "header_only": "G  WGS 84\r\nz  1,2,3\r\nz  1,2,3,4\r\n" + w1,
        "compact": "U  1\r\nm,Hut,desc,A,42.25000000%sN,1.50000000%sE,-9999.000000,Lodge,0,-1.0,1,2,1,5\r\n" % (g, g),
        "ozi": "OziExplorer Route File Version 1.0\r\nWGS 84\r\nReserved 1\r\nReserved 2\r\n"
        + "R,1,Task A,,\r\nW,1,,1,START,41.500000,-2.166667,,0,1,3,0,65535,,0,0\r\n"
        + "W,1,,2,TP1,42.123456,1.654321,,0,1,3,0,65535,,0,0\r\nR,2,Empty,,\r\n"
        + "R,3,Second,,\r\nW,3,,1,A1,40.100000,-3.200000,,0,1,3,0,65535,,0,0\r\n",
        "ozi_bad": "OziExplorer Route File Version 1.0\r\nNo Such Datum\r\n",
    }


@seed("ruta_igc_c")
def ruta_igc_c_seeds():
    return {
        "task": "C010524101530020524004203Triangle\nC4130000N00210000WSTART\n"
        + "C4207407N00139259ETP1\nC3345500S15112250EFINISH\nC0000000N00000000ELANDING\n",
        "gpsbabel": "C181226021116000000000101\nC4130000N00210000WSTART\nC4130000N00210000WSTART\n"
        + "C4154000S00215000EFINISH\nC181226021116000000000200\nC4006000N00312000WA1\n",
        "short": "C01\nC41\n",
        "out_of_range": "C\nC9959999N18059999WFAR\n",
    }


@seed("capas_polilineas")
def capas_polilineas_seeds():
    return {
        "two_levels": '<?xml version="1.0"?>\n<layers><layer name="Roads" visible="1" icon="road.bmp"'
                      ' maxscale="500"><layer name="Tracks" visible="0"/></layer>'
                      '<layer name="Rivers" visible="1" maxscale="0"/></layers>\n',
        "empty": "<layers/>\n",
        "not_layers": "<gpx><wpt/></gpx>\n",
        "fields": '<layers><layer id="7" name="Highway"/><fields name="STREET" layer="KIND" speed="KMH"'
                  ' oneway="DIR" lareaId="AREA" bogus="X"/><fields name="OTHER"/></layers>\n',
    }


@seed("polar")
def polar_seeds():
    pts = "".join("Point=%d.0,%.3f,%d\r\n" % (x, 0.0004 * x * x - 0.04 * x + 1.6, x == 50)
                  for x in range(30, 130, 10))
    return {
        "polar": "version=1\r\n" + pts,
        "two_points": "version=1\r\nPoint=70,1\r\nPoint=80,1.2\r\n",
        "upside_down": "version=1\r\nPoint=70,-1,0\r\nPoint=80,5,0\r\nPoint=90,-3,1\r\n",
        "same_speed": "version=1\r\nPoint=70,1,0\r\nPoint=70,1,0\r\nPoint=70,1,0\r\n",
    }

@seed("gpx")
def gpx_seeds():
    head = ('<?xml version="1.0" encoding="UTF-8" standalone="no" ?>\r\n'
            '<gpx xmlns="http://www.topografix.com/GPX/1/1" creator="Varnoxis" version="1.1">\r\n')
    wpt = ('  <wpt lat="41.500000" lon="2.250000"><ele>12.0</ele><time>2010-03-04T05:06:07Z</time>'
           '<name>W &amp; 1</name><desc></desc><sym>Flag, Blue</sym>'
           '<link href="http://x"><text>x</text></link><pdop>2.5</pdop>'
           '<extensions><a:b xmlns:a="u">v</a:b></extensions></wpt>\r\n')
    rte = ('  <rte><name>R</name><rtept lat="41.1" lon="2.1"><name>A</name></rtept>'
           '<rtept lat="-41.2" lon="-2.2"><ele>5</ele><name>B</name></rtept></rte>\r\n')
    trk = ('  <trk><name>T</name><desc>d</desc><trkseg><trkpt lat="1" lon="2"><ele>5.0</ele>'
           '<time>2009-03-05T07:04:09Z</time><sat>7</sat></trkpt></trkseg><trkseg>'
           '<trkpt lat="1.1" lon="2.1"><extensions><gpxtpx:TrackPointExtension gpxtpx:hr="120">'
           '<gpxtpx:cad>80</gpxtpx:cad></gpxtpx:TrackPointExtension></extensions></trkpt>'
           '</trkseg></trk>\r\n')
    return {
        "all_kinds": head + wpt + rte + trk + "</gpx>\r\n",
        "two_routes": head + rte + rte.replace("<name>R</name>", "<name>S</name>") + "</gpx>\r\n",
        "route_repeated_by_waypoints": head + '<wpt lat="41.1" lon="2.1"><name>A</name></wpt>' + rte + "</gpx>",
        "nothing_usable": head + "<metadata><name>m</name></metadata></gpx>",
        "points_out_of_place": head + '<trkpt lat="1" lon="1"/><rte><trkpt lat="1" lon="1"/></rte>'
                               '<extensions><rte><rtept lat="1" lon="1"/></rte></extensions></gpx>',
        "broken": head + "<rte><name>x</rte>",
        "missing_coordinates": head + '<wpt lon="1"/><rte><rtept lat="1"/></rte><trk><trkseg>'
                               '<trkpt lat="x" lon="1e999"/></trkseg></trk></gpx>',
    }


@seed("balizas_formatos")
def balizas_formatos_seeds():
    # First byte: 0 LOC, 1 BWPT, 2 speed-camera table.
    def texto(t):
        b = t.encode("utf-8")
        return struct.pack("<H", len(b)) + b + b"\0"

    def baliza(lon, lat, nombre):
        return (struct.pack("<ii", lon, lat) + texto(nombre) + texto("desc") + b"\xff\x09\x00"
                + struct.pack("<h", 812) + texto("Summit") + b"\0" + struct.pack("<H", 0)
                + texto("https://e.org"))

    def bwpt(registros, numero):
        cab = struct.pack("<H", 13) + b"Varnoxis.BWPT\0" + struct.pack("<i4fiii", 9, 1, 2, 3, 4, numero, 0, 65535)
        datos = b"".join(registros)
        z = zlib.compress(datos)
        bloque = struct.pack("<6i", 2, 0, 1, len(z), len(datos), len(registros)) + z
        return cab + (bloque if registros else b"") + struct.pack("<i", 1)

    dos = [baliza(1000, 2000, "A"), baliza(-5, 7, "Pe\u00f1a")]
    return {
        "loc": b"\0" + b'<?xml version="1.0"?><loc version="1.0" src="x"><waypoint>'
        b'<name id="GC1"><![CDATA[Cache & one]]></name><coord lat="41.5" lon="-2.25"/>'
        b'<type>Geocache</type><link text ="Details">https://e.org/1</link></waypoint>'
        b"<waypoint><name>Plain</name><coord lat=\"1\"/></waypoint></loc>",
        "bwpt": b"\1" + bwpt(dos, 2),
        "bwpt_empty": b"\1" + bwpt([], 0),
        "bwpt_huge_count": b"\1" + bwpt(dos, 0x7FFFFFF0),
        "bwpt_version_10": b"\1" + bwpt(dos, 2).replace(struct.pack("<i", 9), struct.pack("<i", 10), 1),
        "radars": b"\2" + b"X,Y,TYPE,SPEED\n-3.70,40.40,1,90\n-3.71,40.38,\"Cam\",50\nbad line\n",
    }


@seed("lector_txt_mapsource")
def lector_txt_mapsource_seeds():
    wpt_header = ("Header\tName\tDescription\tType\tPosition\tAltitude\tDepth\tProximity\t"
                  "Temperature\tDisplay Mode\tColor\tSymbol\tFacility\r\n\r\n")
    body = ("Waypoint\tA\t\tUser Waypoint\t%s\t12 m\t\t\t\tSymbol & Name\tRed\tFlag, Blue\t\r\n"
            "Waypoint\tB\tdesc\tUser Waypoint\t%s\t\t\t\t\tSymbol\tUnknown\tWaypoint\t\r\n"
            "\r\nRoute\tR\t1 km\r\nRoute Waypoint\tB\t0 m\r\nRoute Waypoint\tA\t1 km\r\n"
            "Route Waypoint\tC\r\n\r\nTrack\tT\t05/03/2009 07:04:09 \r\n"
            "Trackpoint\t%s\t05/03/2009 07:04:09 \t5 m\r\nTrack\tU\r\nTrackpoint\t%s\t\t\r\n")
    def f(grid, a, b):
        return ("Grid\t%s\r\nDatum\tWGS 84\r\n\r\n" % grid) + wpt_header + body % (a, b, a, b)
    return {
        "minutes": f("Lat/Lon hddd\xb0mm.mmm'", "N41 06.000 E2 06.000", "S41 12.000 W2 12.000"),
        "degrees": f("Lat/Lon hddd.ddddd\xb0", "N41.100000 E2.100000", "S41.200000 W2.200000"),
        "seconds": f("Lat/Lon hddd\xb0mm'ss.s\"", "N41 06 00.0 E2 06 00.0", "S41 12 00 W2 12 00"),
        "utm": f("UTM", "31 T 424423 4550248", "30 G 567078 5438732"),
        "other_grid": "Grid\tBritish Grid\r\nWaypoint\tA\t\t\tX\t\t\t1\r\n",
        "short_lines": "Grid\tUTM\r\nWaypoint\tA\t\t\t30\t\r\nTrackpoint\t30 T\r\nRoute\tA\r\nRoute\tB\r\n",
    }


@seed("importador_datos")
def importador_datos_seeds():
    # Up to the first zero byte a schema file, then the table; without a zero byte the table
    # alone, read with name;latitude;longitude;altitude;description columns.
    def schema(fields, sep1, sep2, proj, datum):
        ids = "".join("<id>%d</id>" % f for f in fields)
        return ('<?xml version="1.0" encoding="UTF-8" standalone="no"?>\r\n'
                '<VarnoxisSchemaTextFile version="1" separator1="%s" separator2="%s">\r\n'
                '  <fields>%s</fields>\r\n  <projection>%s</projection>\r\n'
                '  <datum>%s</datum>\r\n</VarnoxisSchemaTextFile>\r\n' % (sep1, sep2, ids, proj, datum))
    table = ('Name;Lat;Lon;Alt;Desc\r\n"A";40.5;-3.25;650,5;first\r\nB;40,1N;3 15 W;;\r\n'
             '\r\nC;;\r\nD;91;0\nE;S33 30;E151 15;5;x y\r')
    return {
        "table_only": table,
        "latlon_schema": schema([701, 2503, 2502, 707, 702], ";", "", "1,Lat/Long,", "WGS 84") + "\0" + table,
        "utm_schema": schema([701, 2502, 2503, -1, 728], ",", " ", "0,UTM,30,N", "European 1950") + "\0"
        + "P,440000,4474000,x,50\nQ 2,441000 4475000\n",
        "unknown_datum": schema([2502, 2503], "\t", "", "1,Lat/Long,", "Nowhere") + "\0" + "1\t2\n",
        "not_a_schema": "<gpx/>\0A;1;2\n",
        "cr_only_dms": "A;41\u00b023'45\"N;2.5W;1\rB;0;0;2\r;;\rC;abc;1;3\r",
    }


def nmea(body):
    c = 0
    for ch in body.encode("latin-1"):
        c ^= ch
    return "$%s*%02X\r\n" % (body, c)


@seed("volgps_formatos")
def volgps_formatos_seeds():
    # First byte: 0 PLT, 1 CMP, 2 HRM, 3 CSV, 4 APRS.
    plt = ("OziExplorer Track Point File Version 2.1\r\nWGS 84\r\nAltitude is in Feet\r\n"
           "Reserved 3\r\n0,2,255,desc,1,0,0,0,0,0,0\r\n3\r\n"
           "40.100000,  -3.100000,1,   328,43952.416667, 01-May-20, 10:00:00\r\n"
           "40.200000,  -3.200000,0,   -777,43952.416782, 01-May-20, 10:00:10\r\n"
           "-40.3,170.3,0,10,0,,\r\n")
    cmp_ = ("20350 36\r\n1200 72\r\nSEP\r\nx\r\n15\r\n6\r\n2021\r\n9\r\n30\r\nAna\r\n"
            "Site\r\n1\r\n2\r\n3\r\n4\r\n5\r\nSER\r\nx\r\n4.5\r\n2\r\n")
    hrm = ("[Params]\r\nDate=20210615\r\nStartTime=09:30:00.0\r\nInterval=5\r\n"
           "[HRData]\r\n120\r\n125\t0\r\n")
    csv = "a\r\nb\r\nc\r\nDate,2021-06-15\r\ne\r\nf\r\n0,100\r\n00:00:05,110,3\r\nEND\r\n"
    aprs = ("A>B:!4903.50N/07201.75W-\r\nA>B:@092345z4903.50N/07201.75W_x\r\n"
            "A>B:;OBJ      *092345z4904.50N/07202.75W>\r\nA>S32U6T:`(_fn\"Oj/\r\n")
    return {
        "plt": "\0" + plt,
        "plt_v1": "\0" + plt.replace("2.1", "1.0"),
        "plt_bad_datum": "\0OziExplorer Track Point File Version 2.0\r\nNowhere\r\n",
        "plt_huge_count": "\0" + plt.replace("\r\n3\r\n", "\r\n2147483647\r\n"),
        "cmp": "\1" + cmp_,
        "hrm": "\2" + hrm,
        "csv": "\3" + csv,
        "aprs": "\4" + aprs,
    }


@seed("geocode")
def geocode_seeds():
    g = "\xc2\xba"
    return {
        "gwpt": ("\xef\xbb\xbfA 41.50000000%sN 2.25000000%sE|5|ES|Soria||Calle|Mayor||42001|Bar%%7CCafe|975||Home|map.mpvf|w1|\r\n" % (g, g)
                 + "|1|ES|C%%3Bity|Street||||||||name|\r\n; comment\r\n|1|short|\r\n"),
        "broken": "A x y|notanumber|%%|%%7|%%zz|\r\n|||||||||||||||||||||||\r\n",
    }


@seed("protocolo_aprs")
def protocolo_aprs_seeds():
    return {
        "kinds": ("A>B,WIDE:!4903.50N/07201.75W-x\nA>B:=4025.50S\\00341.25E>\n"
                  "A>B:@092345z4903.50N/07201.75W_x\nA>B:;LEADER   _092345z4903.50N/07201.75W>\n"
                  "A>S32U6T:`(_fn\"Oj/\nA>B:$GPGGA,1\n"),
        "broken": "A B\nA>B\nA>B:\nA>B:!4903.50NX\nA>B:!0000.00N/00000.00E-\nA>\xff\xff\xff\xff\xff\xff:`\xff\xff\xff\n",
    }


def mlp_frame(ftype, ident, body):
    inner = struct.pack(">BI", ftype, ident) + body
    head = struct.pack(">H", len(inner)) + inner
    x = 0
    for c in head:
        x ^= c
    return b"\x01" + head + bytes([x, 0x0F])


@seed("parser_mlp2")
def parser_mlp2_seeds():
    rec = struct.pack(">IiiH", 1, 4012345, -370001, 650)
    mixed = (b"\x02" + rec + b"\x03" + rec + b"\x55" + b"\x08" + rec + b"\x00\x01\x02"
             + b"\x09" + rec + b"hola".ljust(256, b"\0"))
    return {
        "one": mlp_frame(2, 1, rec),
        "many": mlp_frame(2, 7, rec * 72),
        "mixed": mlp_frame(12, 9, mixed),
        "ack": bytes([1, 0, 1, 0x0A, 0x0B, 0x0F]),
        "nack": bytes([1, 0, 1, 0x0B, 0x0A, 0x0F]),
        "short": mlp_frame(2, 1, rec)[:-3],
        "text": b"12,$GPRMC",
    }


@seed("protocolo_kmq")
def protocolo_kmq_seeds():
    b = "B%010u%010uN%07dE%08d+%04d" % (1, 800000000, 4012345, 370001, 650)
    return {
        "lines": "STATUS=OK\r\nAm1\r\n" + b + "\r\nD010005\r\nMhola\r\nXY904=Ana\r\nCa@b.c\r\nF800000100\r\nG5\r\nU7\r\n",
        "short": "STATUS=OK\r\nAm\r\n" + b[:40] + "\r\nF1\r\n",
        "bad": "STATUS=OK\r\nB" + "9" * 60 + "\r\nD\r\nG-1\r\nFx",
    }


@seed("comanda_nmea")
def comanda_nmea_seeds():
    wpl = (nmea("PMGNWPL,4130.000,N,00215.000,E,0000000,M,AAA,,a")
           + nmea("PMGNWPL,4136.000,N,00215.000,W,1000,F,BBB,Top of hill,b"))
    return {
        "route": ("$PMGNFMT,%RTE,NUM_MSG,ID,FLAG,NUM,NAME,WPT_NAME1,ICON1,WPT_NAME2,ICON2,CHKSUM"
                  "%WPL,LAT,HEMI,LON,HEMI,ALT,UNIT,NAME,MSG,ICON,CHKSUM,%META,ASCII\r\n"
                  + wpl + nmea("PMGNRTE,2,1,c,1,HOME,a,AAA,a") + nmea("PMGNRTE,2,2,c,1,HOME,a,BBB,a")
                  + "$PMGNCMD,END*3D\r\n"),
        "track": (nmea("PMGNTRK,4130.000,N,00215.000,E,00120,M,101112.50,A,,050309")
                  + nmea("PMGNTRK,4130.500,S,00215.500,W,0,M")),
        "gga": "noise$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n",
        "broken": ("$GPGGA,123519*4\r\nGPGGA\r\n$*\r\n$PMGNWPL,4807,N,1,E,0,M,A\r\n"
                   "$PMGNRTE,1,1,c,1,R,a,NOPE,a*00\r\n$PMGNRTE,1,1,m\r\n"),
    }


# SiRF binary frames
def sirf_frame(payload):
    return (b"\xa0\xa2" + struct.pack(">H", len(payload)) + payload
            + struct.pack(">H", sum(payload) & 0x7FFF) + b"\xb0\xb3")


@seed("protocolo_sirf")
def protocolo_sirf_seeds():
    nav = struct.pack(">BiiihhhBBBhIB", 2, 4780365, 187821, 4204239, 0, 0, 0, 4, 9, 0, 400, 3600000, 6) + bytes(12)
    trk = struct.pack(">BhIB", 4, 400, 36000000, 12) + b"".join(
        struct.pack(">BBBH", c + 1, 30, 40, 0xBF) + bytes(10) for c in range(12))
    return {
        "navigation_and_tracker": b"noise" + sirf_frame(trk) + sirf_frame(nav),
        "short_and_other": sirf_frame(b"\x02" * 40) + sirf_frame(b"\x29" + bytes(90)),
        "broken": (b"\xa0\xa2\x01\xf5" + b"\xa0\xa2\x00\x02\x02\x00\x00\x01\xb0\xb3"
                   + sirf_frame(nav)[:-1] + b"\xb4" + b"\xa0" * 60),
    }


# MLR and PBR sentences
@seed("comanda_nmea_mlr")
def comanda_nmea_mlr_seeds():
    return {
        "waypoints": (nmea("GPWPL,4807.038,N,01131.000,W,WPT01 5DESCR---")
                      + nmea("GPWPL,4130.000,S,00215.000,E,A     aX")
                      + nmea("GPRTE,1,1,C,01,WPT01,A,,,")),
        "track": (nmea("GPWPL,4130.000,N,00215.000,E,TP0012 A 001234 123456 050309")
                  + nmea("GPWPL,4130.000,N,00215.000,E,TP0013 B 0000")),
        "pbr": (nmea("PBRWPR,4807.038,N,01131.000,W,,CUMBRE Top       ,1234")
                + nmea("PBRWPR,4807.038,N,01131.000,W,NOMBRE")),
        "broken": ("$GPWPL,4807,N,01131.000,W,WPT01 5DESCR\r\n$GPWPL,1,N,1,E,short\r\n"
                   "$GPRTE,1,1,C,01,NOPE,,,,\r\n$GPRTE,1\r\n$PBRWPR,99999.9,N,1.0,E,,x,99999999999\r\n"),
    }


@seed("volgps_nmea")
def volgps_nmea_seeds():
    return {
        "receiver": (nmea("GPGGA,095959,4000.000,N,00200.000,E,1,07,1.0,50.0,M,0.0,M,,")
                     + nmea("GPRMC,100000,A,4000.600,N,00200.000,E,10.0,0.0,060524,,")
                     + nmea("GPGGA,100000,4000.600,N,00200.000,E,1,07,1.0,-5.5,M,0.0,M,,")
                     + nmea("GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1")
                     + nmea("GPGSV,2,1,08,01,40,083,46,02,17,308,41,12,07,344,39,14,22,228,45")
                     + nmea("GPGSV,2,2,08,15,40,083,46,16,17,308,41,17,07,344,39,18,22,228,45")
                     + nmea("GPGLL,4916.45,N,12311.12,W,225444,A")
                     + nmea("SDDBT,41,f,12.5,M,6.8,F") + nmea("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K")
                     + nmea("GPRMC,100010,A,4001.200,S,00200.300,W,10.0,0.0,060524,,")
                     + nmea("GPGGA,100010,4001.200,S,00200.300,W,1,09,1.0,123.4,F,0.0,M,,")),
        "magellan_log": (nmea("PMGNTRK,4107.40712,N,00245.92612,W,00123,M,100000.00,A,,060524")
                         + nmea("PMGNTRK,4107.46712,S,00245.86612,E,-0010,F,100010.00,A,,060524")
                         + nmea("PMGNTRK,4107.467,N,00245.866,W,0,M") + "$PMGNCMD,END*3D\r\n"),
        "upt": ("$PMGNFMT,%WPL,LAT,HEMI,LON,HEMI,ALT,UNIT,NAME,MSG,ICON,CHKSUM,%META,ASCII\r\n"
                + nmea("PMGNWPL,4130.000,N,00215.000,E,1000,F,CIMA,La cima,a")
                + nmea("PMGNWPL,3345.12345,S,07030.50000,W,0000120,M,VALLE,,") + "$PMGNCMD,END*3D\r\n"),
        "broken": ("$GPGGA,123519*4\r\n$GPRMC,1,A,9999.9,N,99999.9,E,,,999999\r\n"
                   "$PMGNTRK,4000,N,1,E,0,M\r\n$PMGNWPL,4807,N,1,E,0,M,A\r\n\r\nafter the end\r\n"),
    }


@seed("datos_olc")
def datos_olc_seeds():
    return {
        "claim": ("OLCvnolc=1&na=Pilot&w0bh=N&w0bg=41&w0bm=30&w0bd=000&w0lh=W&w0lg=002&w0lm=10"
                  "&w0ld=000&w1bh=N&w1bg=42&w1bm=05&w1bd=500&w1lh=E&w1lg=001&w1lm=59&w1ld=250\r\n"),
        "odd": "w9bg=99&w9lg=999&w0bh=S&w0b=&=x&w1lm=75&w1bg=-4&&&\r\nsecond line",
    }


@seed("libro_vuelos")
def libro_vuelos_seeds():
    def text(s):
        return struct.pack("<H", len(s)) + s + b"\0"
    rec = struct.pack("<4i5ifdd", 7, 48, 321, 0, 14, 6, 2021, 11, 42, 17.5, 5432.25, 0.0)
    rec += text(b"Planfait") + text(b"thermals")
    rec += struct.pack("<6i6d", 1, 2, 1840, 3, 4, 5, 2412.5, 588.25, 23.4, 67.8, 61.1, 28.5)
    rec += text(b"Ana") + struct.pack("<ddfbc", 300000.0, 5080000.0, 1200.0, 32, b"T")
    return {
        "v1": b"\x01" + rec[:struct.calcsize("<4i5ifdd") + 22],
        "v2": b"\x02" + rec,
        "v3": b"\x03" + rec + rec,
        "track": ("\x00HFDTE140621\r\nB0905004552200N00612600EA0100001000\r\n"
                  "B0915004557000N00624000EA0110001100\r\nLXXX\r\nB0925004542000N00633000EA0120001200\r\n"),
        "cut": b"\x03" + rec[:40] + b"\xff\xff",
        "gpx": ("\x04<?xml version=\"1.0\"?>\n<gpx xmlns=\"http://www.topografix.com/GPX/1/1\" version=\"1.1\">"
                "<trk><name>trailhubtrack</name><desc>d</desc><extensions><vlb:varnologbook place=\"Hill\" "
                "real_dist=\"1500.0\"><vlb:starttime>2024-07-14T10:00:00Z</vlb:starttime><vlb:duration>60.0"
                "</vlb:duration></vlb:varnologbook></extensions><trkseg><trkpt lat=\"45.1\" lon=\"6.2\"><ele>1.0</ele>"
                "<time>2024-07-14T10:00:00Z</time></trkpt></trkseg></trk><trk/><trk><varnologbook/></trk></gpx>"),
    }


@seed("proveedores")
def proveedores_seeds():
    return {
        "list": ('{"TrackProviders": {"Providers": [{"Name": "Alpha", "Id": "alpha_1", '
                 '"Formats": ["gpx", "igc", "k m l"]}, {"Name": "Shell", "Id": "x;rm -rf /", '
                 '"Formats": ["gpx"]}, {"Name": "B", "Id": "b", "Formats": ["fit|x", "trk"]}]}}'),
        "empty": '{"TrackProviders": {"Providers": []}}',
        "broken": '{"TrackProviders": {"Providers": [{"Name": 3, "Id": ["a"], "Formats": "gpx"}',
    }


@seed("kml")
def kml_seeds():
    head = '<?xml version="1.0" encoding="UTF-8"?>\n<kml xmlns="http://www.opengis.net/kml/2.2" xmlns:gx="http://www.google.com/kml/ext/2.2">\n'
    doc = ('<Document><name>d</name><Style id="s"><IconStyle><Icon><href>files/i.png</href></Icon></IconStyle>'
           '<LineStyle><color>ff0000ff</color><width>3</width></LineStyle></Style>'
           '<Placemark><name>W</name><styleUrl>#s</styleUrl><Point><coordinates>2.25,41.5,100.5</coordinates></Point></Placemark>'
           '<Placemark><name>L</name><Style><LineStyle><color>80ffffff</color></LineStyle></Style>'
           '<LineString><tessellate>1</tessellate><coordinates>\n2.1,41.1,10 2.2,41.2\t2.3,41.3,30\n</coordinates></LineString>'
           '<Metadata><FsInfo><time_of_first_point>2020-05-06T07:08:09Z</time_of_first_point>'
           '<SecondsFromTimeOfFirstPoint>0 10 25 40</SecondsFromTimeOfFirstPoint></FsInfo></Metadata></Placemark>'
           '<Placemark><name>P</name><MultiGeometry><Polygon><id>ring</id><outerBoundaryIs><LinearRing>'
           '<coordinates>0,0 0,1 1,1 0,0</coordinates></LinearRing></outerBoundaryIs><outerBoundaryIs><LinearRing>'
           '<coordinates>5,5 5,6 6,6</coordinates></LinearRing></outerBoundaryIs></Polygon>'
           '<LineString><coordinates>7,7 8,8</coordinates></LineString></MultiGeometry></Placemark>'
           '<Placemark><name>G</name><gx:MultiTrack><gx:Track><when>2020-05-06T07:08:09Z</when>'
           '<when>2020-05-06T07:08:19Z</when><gx:coord>2 41 100</gx:coord><gx:coord>2.5 41.5</gx:coord>'
           '</gx:Track></gx:MultiTrack></Placemark>'
           '<Folder><name>T1</name><Folder><name>Points</name><Placemark><name>T1-0</name><TimeStamp>'
           '<when>2021-01-02T03:04:05Z</when></TimeStamp><Point><coordinates>3,4,5</coordinates></Point></Placemark>'
           '</Folder><Placemark><name>Path</name><LineString><coordinates>3,4,5</coordinates></LineString>'
           '</Placemark></Folder></Document>')
    return {
        "all_kinds": head + doc + "</kml>\n",
        # Tracks whose times and coordinates do not pair one to one, in turn, nested and beside a line.
        "timed_tracks": head + '<Document><Placemark><name>M</name><gx:MultiTrack><gx:Track><when>2020-05-06T07:08:09Z</when></gx:Track>'
                        '<gx:Track><gx:coord>1 41</gx:coord><when>2020-05-06T07:08:10Z</when><when>2020-05-06T07:08:11Z</when>'
                        '<gx:coord>1.1 41 5</gx:coord><when>2020-05-06T07:08:12Z</when></gx:Track><when>2020-05-06T07:08:13Z</when>'
                        '<gx:Track><gx:coord>1.2 41</gx:coord><gx:coord>1.3 41</gx:coord><gx:Track><gx:coord>9 9</gx:coord></gx:Track>'
                        '</gx:Track></gx:MultiTrack></Placemark><Placemark><MultiGeometry><LineString><coordinates>2,41 2.1,41'
                        '</coordinates></LineString><gx:Track><when>2020-05-06T07:08:09Z</when><gx:coord>2.2 41</gx:coord>'
                        '</gx:Track></MultiGeometry></Placemark></Document></kml>',
        "bad_coordinates": head + "<Document><Placemark><LineString><coordinates>1,2 3</coordinates></LineString></Placemark></Document></kml>",
        "broken": head + "<Document><Folder><Placemark>",
        "kmz_two_members": zip_bytes([("a.kml", head + doc + "</kml>"), ("files/b.kml", head + "<Placemark><Point><coordinates>1,1</coordinates></Point></Placemark></kml>"),
                                      ("files/i.png", "png")]),
        "kmz_without_kml": zip_bytes([("doc.txt", "x")]),
    }


@seed("tcx")
def tcx_seeds():
    head = '<?xml version="1.0"?>\n<TrainingCenterDatabase xmlns="http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2">'
    def pt(s, lat, extra=""):
        return ("<Trackpoint><Time>2020-05-06T07:08:%02dZ</Time><Position><LatitudeDegrees>%s</LatitudeDegrees>"
                "<LongitudeDegrees>2.5</LongitudeDegrees></Position>%s</Trackpoint>" % (s, lat, extra))
    return {
        "activity": head + '<Activities><Activity Sport="Biking"><Id>2020-05-06T07:08:00Z</Id><Lap><Track>'
                    + pt(1, "41.1", "<AltitudeMeters>100.5</AltitudeMeters><DistanceMeters>0</DistanceMeters>"
                                   "<HeartRateBpm><Value>132</Value></HeartRateBpm>")
                    + "<Trackpoint><Time>2020-05-06T07:08:02Z</Time></Trackpoint>" + pt(3, "41.2")
                    + "</Track></Lap><Lap><Track>" + pt(4, "41.3") + "</Track></Lap></Activity></Activities></TrainingCenterDatabase>",
        "course": head + "<Courses><Course><Name>c</Name><Lap><TotalTimeSeconds>2</TotalTimeSeconds></Lap><Track>"
                  + pt(10, "42.0") + pt(11, "42.1") + "</Track><CoursePoint><Name>Alto</Name><Time>2020-05-06T07:08:11Z</Time>"
                  "<PointType>Summit</PointType></CoursePoint><CoursePoint><Name>x</Name><Time>bad</Time><PointType>Volcano"
                  "</PointType></CoursePoint></Course></Courses></TrainingCenterDatabase>",
        "empty": head + "<Folders/></TrainingCenterDatabase>",
        "broken": head + "<Activities><Activity><Lap><Track>" + pt(1, "95"),
    }


@seed("perfil")
def perfil_seeds():
    def cjt(items):
        return "".join(it + " \r\n " for it in items)
    vista = ["431000", "4583000", "31T", "432000", "4584000", "31T"]
    return {
        "v10": cjt(["VOID", "1", "/d/a;b.trk", "0", "10"] + vista + ["1", "/d/r.rte", "1", "/d/m.imp", "VOID", "VOID",
                   "1", "/d/w.wpt", "VOID", "0", "VOID", "1", "0.5", "1.0", "431500", "4583500", "31T", "10.0",
                   "431400", "4583400", "31T", "20.0", "1", "/d/g.grp"]),
        "v3": cjt(["/d/m.imp", "0", "0", "3"] + vista + ["0", "1", "/d/m2.imp"]),
        "sin_version": "/d/m.imp\n2\n/d/t.trk\r0\n",
        "v11": cjt(["VOID", "0", "0", "11"]),
        "cuentas_largas": cjt(["VOID", "2000000000", "x"]),
    }


@seed("indice_mapas")
def indice_mapas_seeds():
    # "indexmap.dat": version, language, total, maps, borders date, countries, DEMs, files.
    def txt(t):
        b = t.encode("utf-8")
        return struct.pack("<H", len(b)) + b + b"\0"

    fecha = struct.pack("<iiiiiif", 0, 1, 2, 2024, 10, 30, 5.0)
    nula = struct.pack("<iiiiiif", 0, 0, 0, 0, 0, 0, 0.0)
    mapa = (struct.pack("<iii", 12, 400, 300) + txt("WGS 84") + txt("1,Lat/Long,") + struct.pack("<iB", 1, 0)
            + struct.pack("<i", 0) + struct.pack("<i", 24) + txt("a.png") + txt("") + struct.pack("<B", 0)
            + struct.pack("<ii", 8, 0) + struct.pack("<i", 3)
            + struct.pack("<dddd", 0, 0, 2.0, 41.1) + struct.pack("<dddd", 400, 0, 2.1, 41.1)
            + struct.pack("<dddd", 0, 300, 2.0, 41.0) + txt("") + struct.pack("<ii", 0, 0))
    dem = (struct.pack("<iii", 3, 10, 10) + struct.pack("<dd", 0.001, 0.001)
           + struct.pack("<dddd", 2.0, 41.01, 2.01, 41.0) + txt("") + txt("WGS 84") + struct.pack("<ii", 0, 0))
    pais = txt("Spain") + txt("/m/a.imp") + struct.pack("<ii", 1, 2) + txt("Espa\u00f1a")
    fich = txt("/t/x.trk") + struct.pack("<i", 0) + struct.pack("<dddd", 2.0, 41.0, 2.1, 41.1) + fecha
    cab = struct.pack("<i", 13) + txt("en")
    vacio = cab + struct.pack("<ii", 0, 0) + nula + struct.pack("<i", 0) + struct.pack("<i", 0) + struct.pack("<i", 0)
    lleno = (cab + struct.pack("<ii", 2, 1) + txt("/m/a.imp") + mapa + fecha + nula + struct.pack("<i", 1) + pais
             + struct.pack("<i", 1) + txt("/d/a.hdr") + dem + fecha + struct.pack("<i", 1) + fich)
    return {"empty": vacio, "full": lleno, "cut": lleno[:-9], "v12": struct.pack("<i", 12) + txt("en")}


@seed("dem")
def dem_seeds():
    # A 16-bit header length, an ESRI "hdr" header, then its BIL heights.
    def grid(cab, alturas):
        t = cab.encode("ascii")
        return struct.pack("<H", len(t)) + t + alturas
    cab = ("BYTEORDER I\nLAYOUT BIL\nNROWS 3\nNCOLS 4\nNBANDS 1\nNBITS 16\n"
           "ULXMAP 2.0005\nULYMAP 41.0025\nXDIM 0.001\nYDIM 0.001\nNODATA -9999\n")
    alturas = struct.pack("<12h", *range(100, 112))
    motorola = cab.replace("BYTEORDER I", "BYTEORDER M")
    return {"grid": grid(cab, alturas), "motorola": grid(motorola, struct.pack(">12h", *range(100, 112))),
            "short": grid(cab, alturas[:7]), "huge": grid(cab.replace("NROWS 3", "NROWS 200000"), alturas),
            "no_cols": grid(cab.replace("NCOLS 4\n", ""), alturas)}


@seed("teselas_dem")
def teselas_dem_seeds():
    # An SRTM tile: a square of big-endian 16-bit heights, raw or zipped as served; a DTED
    # tile: the three header records, then one marked record per column (south to north,
    # signed magnitude) with its checksum.
    hgt = struct.pack(">9h", *range(-4, 5))
    def dted(cols, rows, mark=0xAA):
        uhl = (b"UHL1" + b"0020000E" + b"0410000N" + b"0300" + b"0300" + b"NA  " + b"U  " + b" " * 12
               + b"%04d%04d" % (cols, rows))
        uhl = uhl.ljust(80, b" ")
        cuerpo = b"".join(bytes([mark, 0, 0, c, 0, c, 0, 0]) + b"".join(struct.pack(">H", (0x8000 | r) if r % 2 else r)
                                                                      for r in range(rows)) + b"\0\0\0\0"
                          for c in range(cols))
        return uhl + b" " * 648 + b" " * 2700 + cuerpo
    return {"hgt": hgt, "hgt_zip": zip_bytes([("N41E002.hgt", hgt)]), "not_square": hgt[:-2],
            "dted": dted(3, 4), "dted_unmarked": dted(3, 4, 0x55), "dted_short": dted(3, 4)[:-9]}


@seed("cdem")
def cdem_seeds():
    # "VXCDEM01", columns, rows, cell sizes and upper-left corner, no-data value, projection
    # and datum texts with their lengths, then the heights.
    def texto(t):
        return struct.pack("<I", len(t)) + t.encode("ascii")
    def grid(cols, rows, alturas, proy="0,UTM,31,N,", datum="WGS 84"):
        return (b"VXCDEM01" + struct.pack("<ii", cols, rows) + struct.pack("<dddd", 100.0, 100.0, 400000.0, 4600000.0)
                + struct.pack("<i", -9999) + texto(proy) + texto(datum) + alturas)
    alturas = struct.pack("<12h", *range(100, 112))
    return {"grid": grid(4, 3, alturas), "short": grid(4, 3, alturas[:-1]), "rows_lie": grid(4, 300, alturas),
            "no_datum": grid(4, 3, alturas, datum="Nowhere"), "empty": grid(0, 0, b"")}


@seed("chart_calibraciones")
def chart_calibraciones_seeds():
    # First byte: 0 IMP text, 1 binary IMP record, 2 OziExplorer MAP, 3 world file, 4 APRS.
    def txt(t):
        return struct.pack("<H", len(t)) + t.encode("latin-1") + b"\0"

    def registro(version, puntos, poligono=b""):
        r = struct.pack("<iii", version, 1000, 800) + txt("WGS 84") + txt("0,UTM,30,N,")
        r += struct.pack("<iB", 0, 0) + (struct.pack("<i", 1) + poligono if poligono else struct.pack("<i", 0))
        r += struct.pack("<i", 24) + txt("pic.png") + txt("") + struct.pack("<B", 0) + struct.pack("<ii", 10, 0)
        r += struct.pack("<i", len(puntos))
        for x, y, e, n in puntos:
            r += struct.pack("<ddddi", x, y, e, n, 30)
        return r + txt("") + struct.pack("<ii", 0, 0)

    pts = [(0, 0, 440000.0, 4470000.0), (1000, 800, 450000.0, 4460000.0), (1000, 0, 450000.0, 4470000.0)]
    poli = struct.pack("<i", 3) + struct.pack("<dddddd", -3.7, 40.4, -3.6, 40.4, -3.6, 40.3)
    imp2 = ("Varnoxis MAP File\r\n<Header>\r\nProjection=0,UTM,30,N,\r\nCoordinates=0\r\nDatum=WGS 84\r\n"
            "ReqVersion=7.1\r\n</Header>\r\n<Map>\r\nBitmap=pic.png\r\nBitmapWidth=1000\r\nBitmapHeight=800\r\n"
            "</Map>\r\n<Calibration>\r\nP0=0,0,30T,440000,4470000\r\nP1=1000,800,30T,450000,-5540000\r\n"
            "Offset=10.5,-3\r\n</Calibration>\r\n<MainPolygonBitmap>\r\nM0=10,10\r\nM1=990,10\r\nM2=500,790\r\n"
            "</MainPolygonBitmap>\r\n")
    matriz = ("Varnoxis MAP File\r\n<Header>\r\nProjection=1,Lat/Long,\r\nCoordinates=-1\r\n</Header>\r\n<Map>\r\n"
              "Bitmap=pic.png\r\nBitmapHeight=100\r\n</Map>\r\n<Calibration>\r\nMatrix=0.01 0 0 0.01 2.0 41.0\r\n"
              "</Calibration>\r\n<MainPolygonCoords>\r\nM0=2.1,41.1\r\nM1=2.5,41.1\r\nM2=2.5,41.5\r\n</MainPolygonCoords>\r\n"
              "<BitmapData>\r\n<BitmapData><Tile a=\"1\"/></BitmapData>\r\n")
    viejo = "old.png\r\n10\r\n20\r\n440000\r\n4470000\r\n990\r\n780\r\n450000\r\n4460000\r\n0\r\n1000\r\n800\r\n30T\r\n0\r\n0,UTM,30,N,\r\n30T\r\n1\r\n1\r\n5\r\n5\r\n440000\r\n4470000\r\n30T\r\n"
    ozi = ("OziExplorer Map Data File Version 2.2\r\npic.png\r\nC:\\maps\\pic.png\r\n1 ,Map Code,\r\n"
           "WGS 84,WGS 84,   0.0000,   0.0000,WGS 84\r\nMSF,2\r\nReserved 2\r\nMagnetic Variation,,,E\r\n"
           "Map Projection,(UTM) Universal Transverse Mercator,PolyCal,No,AutoCalOnly,No,BSBUseWPX,No\r\n"
           "Point01,xy,20,40,   in, deg,40,30.000,N,003,42.000,W, grid,30,,,N\r\n"
           "Point02,xy,180,60,in, deg,,,,,,, grid,30,450000,4470000,N\r\n"
           "Point03,xy,100,140,   in, deg,40,25.000,N,003,36.000,W, grid,   ,           ,           ,\r\n"
           "Projection Setup,,,,,,,,,,\r\nMMPNUM,4\r\nMMPXY,1,0,0\r\nMMPXY,2,200,0\r\nMMPLL,1,-3.75,40.55\r\n"
           "MMPLL,2,-3.45,40.55\r\nMMPLL,3,-3.45,40.35\r\nMMPLL,4,-3.75,40.35\r\nIWH,Map Image Width/Height,200,160\r\n")
    return {
        "imp2": "\0" + imp2,
        "imp2_matrix": "\0" + matriz,
        "imp_old": "\0" + viejo,
        "binary": b"\1" + registro(12, pts),
        "binary_polygon": b"\1" + registro(12, pts, poli),
        "binary_v13": b"\1" + registro(13, pts),
        "ozi": "\2" + ozi,
        "world": "\3" + "10\r\n0.5\r\n-0.25\r\n-10\r\n440005\r\n4469995\r\n",
        "aprs": "\4" + "40.30.00N,003.42.00W\r\n40.25.00N,003.36.00W\r\n",
    }


def mpv(layers, entities, datum=0):
    """The editable vector map's own file: layers (id, type, name, parent) and entities
    (type, layer, id, name, flags, rings, points as (lon units, lat units))."""
    out = b"MPV1" + struct.pack("<iiii", 1, datum, len(layers), len(entities))
    for lid, tipo, name, parent in layers:
        n = name.encode()
        out += struct.pack("<iiiiiiiii", lid, tipo, -1, -1, 1, -1, 1, parent, len(n)) + n
    for tipo, layer, eid, name, flags, rings, points in entities:
        n = name.encode()
        out += struct.pack("<BBBBiiii", tipo, 0, 0, 0, layer, eid, flags, len(n)) + n
        if flags & 1:
            out += struct.pack("<IIifiiiff", 0xFF, 0xFFFFFFFF, 3, -1.0, -1, -1, -1, -9999.0, -9999.0)
        if flags & 2:
            out += struct.pack("<i4H2dBBB", 7, 1, 2, 0, 65535, 1.5, 2.5, 3, 0, 0)
        out += struct.pack("<i", len(rings)) + b"".join(struct.pack("<i", r) for r in rings)
        out += struct.pack("<i", len(points))
        for lon, lat in points:
            out += struct.pack("<iiff", lon, lat, 0.0, -1.0)
    return out


@seed("mapa_mpv")
def mapa_mpv_seeds():
    u = 5965232  # units per degree
    square = [(0, 0), (4 * u, 0), (4 * u, 4 * u), (0, 0)]
    hole = [(u, u), (2 * u, u), (2 * u, 2 * u), (u, u)]
    return {
        "empty": mpv([(0, 0, "0", -1)], []),
        "empty_with_extent": b"MPV1" + struct.pack("<iiiii4i", 2, 0, 0, 0, 1, 0, 0, 4 * u, 4 * u),
        "line": mpv([(0, 0, "0", -1)], [(4, 0, 1, "road", 0, [], [(0, 0), (u, u)])]),
        "everything": mpv([(0, 0, "0", -1), (7, 70, "roads", -1), (8, 80, "minor", 1)],
                          [(4, 7, 1, "street", 3, [], [(0, 0), (u, 2 * u), (2 * u, u)]),
                           (3, 8, 2, "", 0, [4, 4], square + hole),
                           (9, 0, 3, "peak", 1, [], [(-3 * u, -3 * u)])]),
    }


def shapefile(shapes, layer_field=True, extra=()):
    """shapes: (type, parts, layer, name); type 1 point, 3 line, 5 polygon. extra: more
    columns (name, type, width, one value a shape)."""
    shp, shx = [], []
    off = 50
    for i, (t, parts, layer, name) in enumerate(shapes):
        if t == 1:
            c = struct.pack("<i2d", t, *parts[0][0])
        else:
            pts = [p for part in parts for p in part]
            c = struct.pack("<i4dii", t, 0, 0, 0, 0, len(parts), len(pts))
            k = 0
            for part in parts:
                c += struct.pack("<i", k)
                k += len(part)
            c += b"".join(struct.pack("<2d", *p) for p in pts)
        shx.append(struct.pack(">ii", off, len(c) // 2))
        shp.append(struct.pack(">ii", i + 1, len(c) // 2) + c)
        off += 4 + len(c) // 2
    kind = shapes[0][0] if shapes else 3
    def head(length):
        return struct.pack(">7i", 9994, 0, 0, 0, 0, 0, length) + struct.pack("<ii8d", 1000, kind, *[0] * 8)
    body = b"".join(shp)
    index = b"".join(shx)
    shp_b = head(50 + len(body) // 2) + body
    shx_b = head(50 + len(index) // 2) + index
    fields = [(b"CAPA", b"N", 6), (b"NAME", b"C", 12)] if layer_field else [(b"NAME", b"C", 12)]
    fields += [(n, t, w) for n, t, w, _ in extra]
    rec = 1 + sum(f[2] for f in fields)
    dbf = struct.pack("<B3BIHH20x", 3, 126, 12, 19, len(shapes), 32 + 32 * len(fields) + 1, rec)
    for n, t, w in fields:
        dbf += n.ljust(11, b"\0") + t + b"\0" * 4 + bytes([w, 0]) + b"\0" * 14
    dbf += b"\r"
    for i, (t, parts, layer, name) in enumerate(shapes):
        dbf += b" " + (b"%6d" % layer if layer_field else b"") + name.encode().ljust(12)[:12]
        for n, ft, w, values in extra:
            v = str(values[i]).encode()
            dbf += (v.rjust(w) if ft == b"N" else v.ljust(w))[:w]
    dbf += b"\x1a"
    return struct.pack("<II", len(shp_b), len(shx_b)) + shp_b + shx_b + dbf


@seed("shapefile")
def shapefile_seeds():
    square = [(0.0, 0.0), (0.0, 4.0), (4.0, 4.0), (4.0, 0.0), (0.0, 0.0)]
    hole = [(1.0, 1.0), (2.0, 1.0), (2.0, 2.0), (1.0, 1.0)]
    return {
        "lines": shapefile([(3, [[(2.0, 41.0), (2.5, 41.5)], [(3.0, 42.0), (3.1, 42.1)]], 5, "road"),
                            (3, [[(1.0, 40.0), (1.5, 40.5), (1.7, 40.1)]], 6, "path")]),
        "polygon_island": shapefile([(5, [square, hole], 7, "lake")]),
        "points": shapefile([(1, [[(2.25, 41.25)]], 9, "peak"), (1, [[(-3.5, -40.0)]], 10, "south")]),
        "no_layer_field": shapefile([(3, [[(0.0, 0.0), (1.0, 1.0)]], 0, "x")], layer_field=False),
        "address": shapefile([(3, [[(2.0, 41.0), (2.0, 41.1)]], 1, "MAJOR"), (3, [[(2.1, 41.0), (2.1, 41.1)]], 1, "NOU")],
                             extra=[(b"laddrA", b"N", 6, [1, 70000]), (b"laddrB", b"N", 6, [99, -3]),
                                    (b"lareaId", b"N", 12, [37001, 99999999999]), (b"rareaId", b"N", 12, [37001, 0]),
                                    (b"lpostcode", b"C", 8, ["27601", ""]), (b"polyid", b"N", 8, [5, 6])]),
        "no_index_no_table": (lambda b: b[:4] + struct.pack("<I", 0) + b[8:8 + struct.unpack("<I", b[:4])[0]])(
            shapefile([(3, [[(0.0, 0.0), (1.0, 1.0)]], 0, "x")])),
    }


@seed("tablas_teleatlas")
def tablas_teleatlas_seeds():
    f = [(n, w) for n, w in [("ID", 5), ("SEQNR", 2), ("TRPELID", 4), ("FEATTYP", 4), ("JNCTID", 5), ("BIFTYP", 1),
                             ("FROMTO", 4), ("VALIDITY", 6), ("DIVIDERTYP", 2), ("DIRECTION", 3), ("DFLANE", 1),
                             ("VT", 1), ("LANEEND", 1), ("RDSTMC", 6), ("SPEED", 3), ("SPEEDTYP", 1), ("FEATID", 4),
                             ("ELEV", 1), ("STRUCTTYP", 1), ("INFOTYP", 2), ("TXTCONT", 8), ("DESTSEQ", 1),
                             ("RNPART", 1)]]
    def fila(**v):
        return [v.get(n, "0") for n, _ in f]
    rows = [fila(ID="100", SEQNR="1", TRPELID="100", FEATTYP="2103", JNCTID="5000", FROMTO="2/1", VALIDITY="#11",
                 DIVIDERTYP="1", DIRECTION="6", DFLANE="1", RDSTMC="B", SPEED="130", FEATID="100", ELEV="2",
                 STRUCTTYP="4", INFOTYP="4I", TXTCONT="A1"),
            fila(ID="100", SEQNR="2", TRPELID="101", FEATTYP="2102", JNCTID="5000", FROMTO="1", VALIDITY="#0111",
                 DIVIDERTYP="7", DIRECTION="1", DFLANE="3", RDSTMC="A", SPEED="70", FEATID="101", ELEV="1",
                 INFOTYP="RN", TXTCONT="N-2"),
            fila(ID="101", SEQNR="1", TRPELID="102", FEATTYP="9401", BIFTYP="9", JNCTID="5000", VALIDITY="#1",
                 INFOTYP="6W", TXTCONT="3")]
    return {
        "node": dbf_bytes(f, rows),
        "seq_twice": dbf_bytes(f, rows + [rows[0]]),
        "seq_far": dbf_bytes(f, [fila(ID="100", SEQNR="99", TRPELID="100", JNCTID="5000")]),
        "no_columns": dbf_bytes([("X", 2)], [["1"]]),
        "cut": dbf_bytes(f, rows)[:200],
    }


@seed("red_principal_teleatlas")
def red_principal_teleatlas_seeds():
    f = [("ID", 8), ("FRC", 2), ("FOW", 2), ("KPH", 3), ("NAME", 10)]
    rows = [["2000000", "1", "1", "200", "Autopista"], ["2000001", "4", "4", "50", "Rotonda"],
            ["2000002", "2", "3", "90", "Calle"]]
    return {
        "three": dbf_bytes(f, rows),
        "short": dbf_bytes(f, rows[:2]),
        "no_kph": dbf_bytes(f[:3], [r[:3] for r in rows]),
        "cut": dbf_bytes(f, rows)[:70],
    }


@seed("tabla_simplific")
def tabla_simplific_seeds():
    def tabla(rows, magic=31415, count=None):
        b = struct.pack("<ii", magic, len(rows) if count is None else count)
        for r in rows:
            b += struct.pack("<qqqqqbb", *r)
        return b
    t1, t2 = (1001, 11, 12, 1000, 1002, 1, 1), (1002, 12, 13, 1001, 1003, 1, -1)
    return {
        "chain": tabla([t1, t2]),
        "reversed": tabla([t2, t1]),
        "ring": tabla([(1000, 13, 11, 1002, 1001, 1, 1), t1, (1002, 12, 13, 1001, 1000, 1, 1)]),
        "merge": tabla([t1, (1003, 13, 14, 1002, 1004, 1, 1), t2]),
        "bad_magic": tabla([t1], magic=31414),
        "count_beyond": tabla([t1], count=0x7FFFFFFF),
        "short": tabla([t1])[:30],
    }


@seed("mapImport_guardar")
def guardar_seeds():
    return shapefile_seeds()


@seed("visor_varnoxis_format")
def visor_varnoxis_format_seeds():
    # The own raster file: a 64-byte header, colour table, tile index, zlib tiles, extra text.
    def niveles(w, h):
        n = [(w, h)]
        while w > 256 or h > 256:
            w, h = (w + 1) // 2, (h + 1) // 2
            n.append((w, h))
        return n

    def rmap(w, h, bits, extra=b"", colores=()):
        bpp = bits // 8
        lv = niveles(w, h)
        tiles = []
        for (lw, lh) in lv:
            for ty in range((lh + 255) // 256):
                for tx in range((lw + 255) // 256):
                    tw, th = min(256, lw - tx * 256), min(256, lh - ty * 256)
                    crudo = bytes((x * 7 + y * 3 + c) & 255 for y in range(th) for x in range(tw) for c in range(bpp))
                    tiles.append(zlib.compress(crudo))
        indice_pos = 64 + 4 * len(colores)
        pos = indice_pos + 12 * len(tiles)
        indice = b""
        datos = b""
        for t in tiles:
            indice += struct.pack("<QI", pos + len(datos), len(t))
            datos += t
        fin = pos + len(datos)
        ext_pos = fin if extra else 0
        cab = (b"VRNXRMAP" + struct.pack("<IIiiHHHHQQIIQ", 1, 64, w, h, bits, 256, len(lv), len(colores),
                                          indice_pos, ext_pos, len(extra), zlib.crc32(extra) if extra else 0, fin))
        return cab + b"".join(struct.pack("<I", c) for c in colores) + indice + datos + extra

    imp2 = b"Varnoxis MAP File\r\n<Header>\r\nVersion=2\r\n</Header>\r\n"
    rgb = rmap(5, 3, 24, imp2)
    return {
        "rgb": rgb,
        "rgba_no_text": rmap(2, 2, 32),
        "palette": rmap(4, 2, 8, b"x", [i * 0x010101 for i in range(16)]),
        "two_levels": rmap(300, 2, 24, imp2),
        "cut": rgb[:-20],
        "bad_crc": rgb[:-1] + b"X",
    }


def mpvf(v=26, nl=None, levels=((2, 2),), borders=0, network=b"", index=0, icons=b"", cells=None):
    """A compiled vector map file of the system's own layout (see mapa_vectorial_fast.h)."""
    def text(t):
        return struct.pack("<H", len(t)) + t + b"\0"
    b = struct.pack("<i", v) + text(b"WGS 84")
    if v >= 24:
        b += text(b"m|Title")
    b += struct.pack("<6d", 2, 41, 0, 3, 42, 0) + text(b"UTM,31,N") + struct.pack("<4d", 400000, 4500000, 480000, 4650000)
    if v >= 11:
        b += struct.pack("<d", 10)
    if v >= 14:
        b += struct.pack("<i", 1)
    if v >= 19:
        b += struct.pack("<i", 0)
    if v >= 26:
        b += struct.pack("<i", 1) + text(b"English")
    if v >= 23:
        b += struct.pack("<iiBh", 3, 7, 1, 1)
        b += (struct.pack("<B", 1) + text(b"Spain") + b"\0") if v >= 26 else text(b"Spain")
    if v >= 26:
        b += struct.pack("<i", borders)
        if borders == 1:
            b += struct.pack("<i6d", 3, 2, 41, 3, 41, 3, 42)
    if v >= 19:
        b += text(b"poi_icons.cbmp")
    if v >= 20:
        b += struct.pack("<I", len(icons)) + icons
    if v >= 6:
        layer = struct.pack("<i", 1) + text(b"roads") + struct.pack("<B5i2f2ifiBf", 1, -1, -1, -1, 2, -1, 0, 0, -1, -1, -1, -1, 1, 0) + text(b"") + struct.pack("<2f", 0, 0)
        b += struct.pack("<ii", 18, 1) + layer
        b += struct.pack("<B", 1 if network else 0)
        if network:
            if callable(network):
                network = network(len(b) + 8)  # a block whose payloads follow it
            b += struct.pack("<q", len(network) + 8) + network
    if v >= 7:
        b += struct.pack("<i", 0)
    if v >= 9:
        b += struct.pack("<i", 0) + text(b"")
    if v >= 10:
        b += struct.pack("<B", index)
        if index:
            body = b"idx"
            extra = 4 if (v >= 24 and index == 2) else 0
            b += struct.pack("<i", 4 + extra + len(body)) + (struct.pack("<i", 0) if extra else b"") + body
    if v >= 15:
        b += struct.pack("<3id", 2026, 12, 19, 31536000.0) + text(b"")
    n = len(levels) if nl is None else nl
    b += struct.pack("<i", n)
    dir_at = len(b)
    b += b"\0" * (8 * n)
    for i, (nx, ny) in enumerate(levels[:n]):
        b = b[:dir_at + 8 * i] + struct.pack("<q", len(b)) + b[dir_at + 8 * i + 8:]
        b += struct.pack("<iid", nx, ny, 50.0) + (struct.pack("<b", 12) if v >= 20 else b"")
        at = len(b)
        b += b"\0" * (8 * nx * ny)
        for k in range(nx * ny):
            b = b[:at + 8 * k] + struct.pack("<q", len(b)) + b[at + 8 * k + 8:]
            b += (cells or [b"\0\0\0\0"])[k % len(cells or [b"\0\0\0\0"])]
    return b

def red_v57(start, count=1, signpost=True):
    """A road-network block of one version-57 network with zlib payloads: two compact nodes
    joined by one link and a signpost on it, in one 14-bit cell; payload positions are
    absolute, the block starting at start."""
    nodes = struct.pack("<6I", 0x90000000 | 1 | (1 << 14), 1 | (1 << 30), 0x90000000 | 16000 | (16000 << 14),
                        0x3FFFF | (1 << 30), 5 | (1 << 8), 100 | (1 << 18))
    z = zlib.compress(nodes)
    texts = b"~BA-7~4Lleida#~0Huesca\0" if signpost else b""
    head = struct.pack("<IiI", 0xFF894512, 1, count)
    net = struct.pack("<biiibdiiiiii", 57, 2, 16, 1, 2, 4.5e-6, 0, 1, 0, 12, 0, 0)
    payload = start + len(head) + len(net) + 66
    record = struct.pack("<4f4iq5i3h", 2.0, 41.0, 2.01, 41.01, 0, 1, 24, len(z), payload, 1, 16, 0, 0, 0,
                         0, 1 if signpost else 0, len(texts))
    signs = struct.pack("<I", 0 | (0 << 19)) + texts if signpost else b""
    return head + net + record + z + signs


# A version-59 network of four nodes in a square with a one-way, a turn ban, a TMC code and a
# signpost, as the system's writer makes it (bit-stream payload), at the start of its file.
RED_V59 = bytes.fromhex(
    "124589ff01000000010000003b040000003800000001000000023fabcc94d6dfd23e000000000800000000000000"
    "0c000000010000000c0000002b4430342b31323334350000fbff3f40ffff2342dca340403e0a244200000000030000"
    "0060000000520000008800000000000000040000003800000000000000580000000000000002000100180004c00501"
    "b0019bce0090fc3f3407000040ff0300f4bf8c3101003e1a3ee20a00927f3800bf0a3f00000080f0010044004424a9"
    "fd177040c4db0200c0fe882fc281fd0f38e0010f1078004c05fe010000000000000000007e42412d377e344c6c6569"
    "6461237e3048756573636100")


def indice_v1(areas=()):
    head = struct.pack("<iIIIB4xiiiii", 1, 16, 36, 100, 4, 0, len(areas), 0, 0, 0)
    recs = b"".join(name.ljust(80, b"\0") + struct.pack("<hH4f", level, parent, *box)
                    for name, level, parent, box in areas)
    return head + recs


@seed("indice_geocodes")
def indice_geocodes_seeds():
    areas = [(b"", 0, 0xFFFF, (2, 41, 2.2, 41.1)), (b"SPAIN", 0, 0, (2, 41, 2.2, 41.1)),
             (b"GIRONA", 8, 1, (2, 41, 2.1, 41.1))]
    return {
        "v1_empty": b"\0" + indice_v1(),
        "v1_areas": b"\0" + indice_v1(areas),
        "v9": b"\0" + struct.pack("<i", 9) + indice_v1()[4:],
        "cut": b"\0" + indice_v1(areas)[:50],
        "tree_empty": b"\1" + struct.pack("<i", -1),
        "tree_root": b"\1" + struct.pack("<i", 4) + bytes([0x41, 0x20, 0x00, 0x00, 0x01, 0x00, 0x07, 0, 0, 0]),
    }


@seed("red_mapa")
def red_mapa_seeds():
    v57 = red_v57(0)
    return {
        "v59": b"\0" + RED_V59,
        "v57": b"\0" + v57,
        "v57_plain": b"\0" + red_v57(0, signpost=False),
        "count3": b"\0" + red_v57(0, count=3) + v57[12:] + v57[12:],
        "no_networks": b"\0" + red_v57(0, count=0),
        "bad_magic": b"\0" + b"\x13" + v57[1:],
        "cut": b"\0" + RED_V59[:100],
        # The v59 network's one cell payload alone: version 59, 4 nodes, 24 words.
        "payload59": b"\x01\x04\x04\x00\x18\x00" + RED_V59[136:136 + 82],
        "payload_small": b"\x01\x04\x04\x00\x02\x00" + RED_V59[136:136 + 82],
        "payload58": b"\x01\x03\x04\x00\x18\x00" + RED_V59[136:136 + 82],
    }


@seed("mapa_vectorial_fast")
def mapa_vectorial_fast_seeds():
    return {
        "v26": mpvf(),
        "v26_everything": mpvf(borders=1, network=red_v57, index=2, icons=b"PKicons", levels=((2, 2), (1, 3))),
        "v26_bad_network": mpvf(network=b"n" * 30),
        "v23": mpvf(v=23, index=1),
        "v16": mpvf(v=16),
        "v4": mpvf(v=4),
        "v8": mpvf(v=8),
        "nl100": mpvf(nl=100),
        "border2": mpvf(borders=2),
        "v27": mpvf(v=27),
    }


def tiff_exif(mm=False, thumb=b"", extra_next=False):
    """A TIFF block: IFD0 (Make, EXIF and GPS pointers), an EXIF directory with a date, a GPS
    directory with a southern position, and an IFD1 pointing at the thumbnail bytes."""
    e = ">" if mm else "<"
    def d(entries, nxt):
        out = struct.pack(e + "H", len(entries))
        for tag, typ, count, value in entries:
            out += struct.pack(e + "HHI", tag, typ, count) + value
        return out + struct.pack(e + "I", nxt)
    def v32(x):
        return struct.pack(e + "I", x)
    make = b"Cam\0"
    ifd0_off = 8
    ifd0_len = 2 + 3 * 12 + 4
    exif_off = ifd0_off + ifd0_len
    exif_len = 2 + 12 + 4
    date_off = exif_off + exif_len
    date = b"2020:01:02 03:04:05\0"
    gps_off = date_off + len(date)
    gps_entries = 5
    gps_len = 2 + gps_entries * 12 + 4
    lat_off = gps_off + gps_len
    lat = struct.pack(e + "6I", 33, 1, 30, 1, 0, 1)
    lon_off = lat_off + len(lat)
    lon = struct.pack(e + "6I", 70, 1, 15, 1, 0, 1)
    ifd1_off = lon_off + len(lon) if thumb else 0
    ifd1_len = 2 + 2 * 12 + 4
    thumb_off = ifd1_off + ifd1_len
    body = d([(0x010F, 2, 4, make), (0x8769, 4, 1, v32(exif_off)), (0x8825, 4, 1, v32(gps_off))], ifd1_off)
    body += d([(0x9003, 2, len(date), v32(date_off))], 0) + date
    body += d([(1, 2, 2, b"S\0\0\0"), (2, 5, 3, v32(lat_off)), (3, 2, 2, b"W\0\0\0"), (4, 5, 3, v32(lon_off)),
               (5, 1, 1, b"\1\0\0\0")], 0) + lat + lon
    if thumb:
        body += d([(0x0201, 4, 1, v32(thumb_off)), (0x0202, 4, 1, v32(len(thumb)))], 77 if extra_next else 0) + thumb
    return (b"MM\0\x2a" if mm else b"II\x2a\0") + v32(ifd0_off) + body


def jpeg_exif(tiff, before=b""):
    app1 = b"Exif\0\0" + tiff
    dqt = b"\xff\xdb\x00\x43\x00" + bytes(range(1, 65))
    sof = b"\xff\xc0\x00\x11\x08\x00\x10\x00\x10\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01"
    return (b"\xff\xd8" + before + b"\xff\xe1" + struct.pack(">H", len(app1) + 2) + app1 + dqt + sof
            + b"\xff\xda\x00\x08\x01\x01\x00\x00\x3f\x00\x12\x34\xff\xd9")


@seed("jpg_exif")
def jpg_exif_seeds():
    jfif = b"\xff\xe0\x00\x10JFIF\0\x01\x01\x00\x00\x01\x00\x01\x00\x00"
    thumb = b"\xff\xd8\xff\xd9"
    little = jpeg_exif(tiff_exif(), jfif)
    return {
        "little_endian_jfif": little,
        "big_endian_thumbnail": jpeg_exif(tiff_exif(mm=True, thumb=thumb)),
        "thumbnail_then_more": jpeg_exif(tiff_exif(thumb=thumb, extra_next=True)),
        "no_exif": b"\xff\xd8" + jfif + b"\xff\xdb\x00\x04\x00\x00\xff\xd9",
        "cut": little[:60],
    }


@seed("objetos_3D_vrml")
def objetos_3D_vrml_seeds():
    # VRML 2.0 text: shapes, a transform with children, world information, and cut texts.
    def shape(pts, tex=""):
        return ("Shape {\n appearance Appearance {\n material Material { }\n%s }\n"
                " geometry IndexedFaceSet {\n coord Coordinate { point [ %s ] }\n"
                " normal Normal { vector [ 0 0 1 ] }\n texCoord TextureCoordinate { point [ 0 0, 1 0, 1 1 ] }\n"
                " coordIndex [ 0 1 2 -1 ]\n }\n}\n" % (tex, pts))
    head = "#VRML V2.0 utf8\n"
    full = (head + 'WorldInfo {\n info [ "entrypoint(WGS84): 2 deg 41 deg" ]\n}\n' + shape("0 0 0, 1 0 0, 1 1 0")
            + "Transform {\n translation 10 0 0\n children [\n" + shape("0 0 1, 1 0 1, 1 1 1") + "]\n}\n"
            + shape("0 0 0, 1 0 0, 1 1 0", ' texture ImageTexture { url "../tex/w.png" }\n'))
    return {
        "full": full,
        "one_line": head + "Shape { geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0 1 0 0 1 1 0 ] } } }\n",
        "cut": full[: len(full) * 2 // 3],
        "lone_comma": head + shape("0 0 0 , 1 0 0"),
        "brackets": head + "Shape {\n]]]}\n" + "Transform {\n children [ [ { ] }\n}\n",
    }


# Garmin data records: the first byte picks the record number (the target's own list).
@seed("garmin_registros")
def garmin_registros_seeds():
    numeros = [100, 103, 104, 107, 108, 109, 110, 150, 151, 152, 154, 155, 201, 202,
               210, 300, 301, 302, 303, 304, 310, 311, 312, 600, 601, 800, 800114, 999]

    def rec(numero, data):
        return bytes([numeros.index(numero)]) + data

    semi = 2 ** 31 / 180.0
    pos = struct.pack("<ii", int(41.5 * semi), int(2.25 * semi))
    d108 = (bytes([0, 255, 0, 0x60]) + struct.pack("<H", 18) + bytes(4) + b"\xff" * 14 + pos
            + struct.pack("<fff", 123.5, 0, 0) + b"    " + b"CUMBRE\0Pico\0\0\0")
    d100 = b"CUMBRE" + pos + bytes(4) + b"PICO".ljust(40)
    d301 = pos + struct.pack("<Iff", 1000000, -20.0, 1.0e25) + b"\x01"
    d304 = pos + struct.pack("<Iff", 1000000, 250.0, 1500.0) + bytes([140, 255, 0, 0])
    pvt = (struct.pack("<ffffH", 100, 7.5, 5, 5, 3) + struct.pack("<ddd", 3600.25, 0.5, -0.25)
           + struct.pack("<ffff", 1, 0, 0, -50) + struct.pack("<hi", 18, 10))
    sats = b"".join(struct.pack("<BHBHB", n, 0x8000, 45, 300, 4) for n in range(1, 13))
    return {
        "d108": rec(108, d108),
        "d108_cut": rec(108, d108[:40]),
        "d100": rec(100, d100),
        "d103": rec(103, d100 + b"\x06\x00"),
        "d201": rec(201, b"\x07" + b"LAGO".ljust(20)),
        "d202": rec(202, b"Vuelta al lago\0"),
        "d301": rec(301, d301),
        "d304": rec(304, d304),
        "d310": rec(310, b"\x01\x05Paseo\0"),
        "d311": rec(311, b"\x34\x12"),
        "d600": rec(600, bytes([5, 6]) + struct.pack("<HhBB", 2024, 23, 59, 58)),
        "d800": rec(800, pvt),
        "sats": rec(800114, sats),
        "unknown": rec(999, d108),
    }


# MLR binary packets
def mlr_track_record(n, secs, lat, lon, dm, flags):
    return struct.pack(">hiii", n, secs, lat, lon) + struct.pack(">i", dm)[1:] + bytes([flags])


@seed("mlr_paquetes")
def mlr_paquetes_seeds():
    start = b"\x8b\x00T\x01DEBUT" + bytes(4)
    track = b"".join(mlr_track_record(i, 1000000000 + i, 0x1C000000 + i, -0x02000000, -100 + i, 0x01 if i == 0 else 0x30)
                     for i in range(3))
    wpt = b"AB\x19C  " + bytes(4) + struct.pack(">ii", 0x20000000, -0x20000000) + b"\x00\x01\xf4\x00"
    return {
        "track": start + bytes([0x8B, 1, ord("T"), 1, 0, 3]) + track + bytes(4) + b"\x8b\x02T\x01FIN",
        "waypoints": (b"\x00\x8b\x00W\x02DEBUT" + bytes(4) + bytes([0x8B, 1, ord("W"), 2, 0, 1]) + wpt + bytes(4)
                      + b"\x8b\x02W\x02FIN"),
        "broken": (start + bytes([0x8B, 1, ord("T"), 1, 0, 0x80]) + track + b"\x8b\x03T\x03DE"
                   + b"\x8b\x04T\x01FO" + b"\x8b\x05R\x01\x00\x02"),
    }


def png(w, h, colour, depth, rows, palette=b"", trns=b"", interlace=0):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + r for r in rows)
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, depth, colour, 0, 0, interlace))
    if palette:
        out += chunk(b"PLTE", palette)
    if trns:
        out += chunk(b"tRNS", trns)
    return out + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


@seed("plugin_dgn")
def plugin_dgn_seeds():
    # Whole drawings are in fuzz/corpus/plugin_dgn (written by ogr2ogr); these are the near misses.
    return {
        "empty": b"",
        "ole_v8": b"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1" + b"\0" * 504,
        "tcb_only": b"\x08\x09\xfe\x02" + b"\0" * 1532,
        "text": b"not a drawing",
    }


@seed("plugin_png")
def plugin_png_seeds():
    return {
        "rgb_2x2": png(2, 2, 2, 8, [b"\xff\0\0\0\xff\0", b"\0\0\xff\xff\xff\xff"]),
        "rgba_1x2": png(1, 2, 6, 8, [b"\x10\x20\x30\x80", b"\x40\x50\x60\xff"]),
        "palette_4bit": png(3, 1, 3, 4, [b"\x01\x20"], palette=b"\0\0\0\xff\0\0\0\xff\0", trns=b"\0"),
        "grey_16bit": png(2, 1, 0, 16, [b"\x12\x34\xab\xcd"]),
        "huge_claim": png(1 << 30, 1, 2, 8, [b"\0\0\0"]),
        "cut": png(2, 2, 2, 8, [b"\xff\0\0\0\xff\0", b"\0\0\xff\xff\xff\xff"])[:40],
    }


def tiff(w, h, pixels, spp=3, bits=8, extra=()):
    """Little-endian baseline TIFF, one strip, chunky."""
    entries = [(256, 4, 1, w), (257, 4, 1, h), (258, 3, 1, bits), (259, 3, 1, 1), (262, 3, 1, 2 if spp >= 3 else 1),
               (273, 4, 1, 0), (277, 3, 1, spp), (278, 4, 1, h), (279, 4, 1, len(pixels))] + list(extra)
    entries.sort()
    ifd_pos = 8
    data_pos = ifd_pos + 2 + 12 * len(entries) + 4
    out = b"II*\0" + struct.pack("<I", ifd_pos) + struct.pack("<H", len(entries))
    for tag, kind, count, value in entries:
        if tag == 273:
            value = data_pos
        out += struct.pack("<HHI", tag, kind, count) + (struct.pack("<HH", value, 0) if kind == 3 else struct.pack("<I", value))
    return out + struct.pack("<I", 0) + pixels


@seed("plugin_tif")
def plugin_tif_seeds():
    return {
        "rgb_2x2": tiff(2, 2, bytes(range(12))),
        "grey_3x1": tiff(3, 1, b"\0\x80\xff", spp=1),
        "rgba_1x1": tiff(1, 1, b"\1\2\3\4", spp=4, extra=[(338, 3, 1, 2)]),
        "strip_beyond_the_file": tiff(2, 2, bytes(range(12)))[:-6],
        "huge_claim": tiff(1 << 20, 1 << 20, b"\0\0\0"),
    }


@seed("plugin_jpg")
def plugin_jpg_seeds():
    # Headers only: real pictures come from the corpus folder.
    soi = b"\xff\xd8"
    sof = b"\xff\xc0" + struct.pack(">HBHHB", 17, 8, 2, 2, 3) + b"\x01\x11\x00\x02\x11\x00\x03\x11\x00"
    return {
        "header_only": soi + sof + b"\xff\xd9",
        "app1_cut": soi + b"\xff\xe1\x10\x00Exif\0\0",
        "huge_claim": soi + b"\xff\xc0" + struct.pack(">HBHHB", 17, 8, 65500, 65500, 3) + b"\x01\x11\x00" * 3 + b"\xff\xd9",
    }


@seed("dem_asc")
def dem_asc_seeds():
    # First byte: bit 0 gives the import a projection.
    grid = ("ncols 4\nnrows 3\nxllcorner 2.0\nyllcorner 41.0\ncellsize 0.001\nNODATA_value -9999\n"
            "1 2 3 4\n5 6 -9999 8\n9 10 11 12\n")
    utm = ("NCOLS 2\nNROWS 2\nXLLCENTER 430000\nYLLCENTER 4580000\nDX 25\nDY 30\n100.5 101\n102 103\n")
    return {
        "degrees": "\0" + grid,
        "utm_given": "\1" + utm,
        "short": "\0" + grid[:-10],
        "huge": "\0" + grid.replace("ncols 4", "ncols 100000").replace("nrows 3", "nrows 100000"),
        "bad_header": "\0" + "ncols four\n",
        "no_corner": "\1" + utm.replace("XLLCENTER 430000\n", ""),
    }


def bmp_4x4():
    return bmp(4, 4, 24, bytes((x * 40 + y) & 255 for y in range(4) for x in range(12)))


@seed("mapa_abrir")
def mapa_abrir_seeds():
    # First byte: 0 IMP, 1 MAP, 2 HMAP, 3 RMAP; "pic.bmp" (4 x 4) lies beside.
    imp2 = ("Varnoxis MAP File\r\n<Header>\r\nProjection=0,UTM,31,N,\r\nCoordinates=0\r\nDatum=WGS 84\r\n"
            "</Header>\r\n<Map>\r\nBitmap=pic.bmp\r\nBitmapWidth=4\r\nBitmapHeight=4\r\n</Map>\r\n<Calibration>\r\n"
            "P0=0,0,31T,430000,4580040\r\nP1=4,4,31T,430040,4580000\r\nP2=4,0,31T,430040,4580040\r\n"
            "</Calibration>\r\n")
    ozi = ("OziExplorer Map Data File Version 2.2\r\npic.bmp\r\npic.bmp\r\n1 ,Map Code,\r\n"
           "WGS 84,WGS 84,   0.0000,   0.0000,WGS 84\r\nReserved 1\r\nReserved 2\r\nMagnetic Variation,,,E\r\n"
           "Map Projection,Latitude/Longitude,PolyCal,No,AutoCalOnly,No,BSBUseWPX,No\r\n"
           "Point01,xy,0,0,in, deg,41,0.6,N,2,0.0,E, grid,,,,N\r\n"
           "Point02,xy,4,4,in, deg,41,0.0,N,2,0.6,E, grid,,,,N\r\n"
           "Projection Setup,,,,,,,,,,\r\nIWH,Map Image Width/Height,4,4\r\n")
    rmap = visor_varnoxis_format_seeds()["rgb"]
    return {
        "imp2": "\0" + imp2,
        "imp2_layers": "\0" + imp2 + "<VeltaroLayers><HLayer File=\"m.imp\"/><HLayer File=\"none.imp\"/></VeltaroLayers>\r\n",
        "ozi": "\1" + ozi,
        "hmap": b"\2" + container([("mainfile.imp", imp2.encode()), ("pic.bmp", bmp_4x4())]),
        "hmap_without_main": b"\2" + container([("other.imp", imp2.encode())]),
        "rmap": b"\3" + rmap,
        "rmap_cut": b"\3" + rmap[:70],
    }


@seed("mpvf_consultas")
def mpvf_consultas_seeds():
    return mapa_vectorial_fast_seeds()


@seed("teselas")
def teselas_seeds():
    # First byte: 0 DEM9, 1 RTILE, 2 RMAPT, 3 a map's picture description as XML.
    desc = '<?xml version="1.0"?><rtile><tiles w="512" h="512" tile="256" url="t_%d_%d.png"/></rtile>'
    return {"dem9": b"\0" + struct.pack("<HH", 128, 128) + bytes(200), "dem9_empty": b"\0",
            "rtile": "\1" + desc, "rmapt": "\2" + desc, "rtile_broken": "\1" + "<rtile><tiles",
            "descripcion": "\3" + '<rtile><VarnoxisRasterTiled/></rtile>', "descripcion_otra": "\3" + '<picture/>'}


@seed("objetos_3D_abrir")
def objetos_3d_abrir_seeds():
    # First byte: 0 KML, 1 VRML, 2 3DI; after a zero byte, the icon matrix beside it.
    kml = ('<?xml version="1.0"?><kml xmlns="http://www.opengis.net/kml/2.2"><Placemark><Model>'
           '<Location><longitude>2.1</longitude><latitude>41.3</latitude><altitude>10</altitude></Location>'
           '<Link><href>plane.dae</href></Link></Model></Placemark></kml>')
    wrl = "#VRML V2.0 utf8\nShape { geometry Box { size 2 1 1 } }\n"
    tri = objetos_3d_seeds()
    first = sorted(tri)[0]
    matriz = "Matrix\n1\ntrans,1,2,3,0\nscale,0,0,0,2.5\nturn,0,0,1,90\n"
    return {
        "kml": "\0" + kml,
        "kml_with_matrix": "\0" + kml + "\0" + matriz,
        "wrl": "\1" + wrl + "\0" + "Matrix\n1\nturn,1,0,0,1e308\nscale,0,0,0,1e308\n",
        "3di": "\2" + (tri[first] if isinstance(tri[first], str) else tri[first].decode("latin-1")) + "\0" + matriz,
        "matrix_short_lines": "\2" + "\0" + "Matrix\n1\ntrans,1\n,,,,\n",
    }


def utf16le(t, bom=True):
    return (b"\xff\xfe" if bom else b"") + t.encode("utf-16-le")


@seed("geocache_visits")
def geocache_visits_seeds():
    lines = 'GC12345,2020-05-06T07:08:09Z,Found it,"nice %2C view%0D%0Aline"\r\nGC99,2021-01-01T00:00:00Z,Needs maintenance,""\r\n'
    return {
        "utf16": utf16le(lines),
        "utf16_without_mark": utf16le(lines, False),
        "latin": lines.encode("latin-1"),
        "broken": utf16le("GC1,only two\r\n,,,\r\n")[:-1],
        "surrogates": utf16le("GC\U0001F600,2020,Found it,\"\U0001F600\"\r\n"),
    }


def kwz_item(fmt, cid, key=0, param="", sub=None, name="", default=False, version=0, icon=""):
    def txt(t):
        b = t.encode()
        return struct.pack("<H", len(b)) + b + b"\0"
    b = struct.pack("<ii", cid, key) + txt(param) + struct.pack("<?", sub is not None)
    if fmt >= 2:
        b += txt(name)
    if sub is not None:
        b += struct.pack("<i", len(sub)) + b"".join(sub)
    if fmt >= 3:
        b += struct.pack("<?", default)
    if fmt >= 4:
        b += struct.pack("<i", version)
    if fmt == 6:
        b += txt(icon)
    return b


@seed("vector_comandas")
def vector_comandas_seeds():
    # First byte: even ".kwz", odd ".cxml".
    def kwz(fmt, items, version=718):
        return b"\0" + struct.pack("<i", fmt) + (struct.pack("<i", version) if fmt >= 5 else b"") + \
            struct.pack("<i", len(items)) + b"".join(items)
    items = lambda f: [kwz_item(f, 701, 79, "T", None, "Open", True, 650, ".campo3"), kwz_item(f, 10),
                       kwz_item(f, 509, 0, "", [kwz_item(f, 510, 0, "X")], "Recent")]
    deep = [kwz_item(6, 701)]
    for _ in range(40):
        deep = [kwz_item(6, 509, 0, "", deep, "level")]
    cxml = ('<?xml version="1.0" encoding="UTF-8"?><Menu version="718"><Item command="701" key="79" param="T">'
            '<Submenu><Item command="510"/></Submenu></Item><Item command="10"/></Menu>')
    return {
        "kwz6": kwz(6, items(6)), "kwz2": kwz(2, items(2)), "kwz_deep": kwz(6, deep),
        "kwz_count_beyond": b"\0" + struct.pack("<iii", 6, 718, 1 << 30) + kwz_item(6, 701),
        "kwz7": kwz(7, items(6)), "cxml": "\1" + cxml, "cxml_broken": "\1" + "<Menu><Item command=",
    }


@seed("map_mix_rules")
def map_mix_rules_seeds():
    return {
        "rules": ('<?xml version="1.0"?><MapRules><MapCombination><map1 id="123" type="mpvf"/><map2 type="imp"/>'
                  '<layer1 id="5" visible="0"/><layer2 id="7"/><layer2 id="8" visible="1"/></MapCombination>'
                  '<MapCombination><map1 type="rmap"/></MapCombination></MapRules>'),
        "other_root": "<Rules><MapCombination/></Rules>",
        "broken": "<MapRules><MapCombination><map1 id=",
    }


@seed("color_variable")
def color_variable_seeds():
    def table(vmin, vmax, stops, version=1, count=None):
        out = struct.pack("<iddi", version, vmin, vmax, len(stops) if count is None else count)
        for color, fijo, a, b in stops:
            out += struct.pack("<IBdd", color, fijo, a, b)
        return out
    stops = [(0x0000ff, 1, 0, 0), (0x00ff00, 0, 0.5, 500), (0xff0000, 1, 1000, 1000)]
    return {"table": table(0, 1000, stops), "unsorted": table(0, 10, stops[::-1]),
            "nan": table(float("nan"), float("inf"), [(1, 1, float("nan"), 0)]),
            "count_beyond": table(0, 1, stops, count=1 << 28), "version2": table(0, 1, stops, version=2)}


@seed("cache_bmp")
def cache_bmp_seeds():
    # First byte: 0 zip pack, 1 ".cbmp" pack, 2 a pack folder's "index.csv".
    icon = bmp(2, 2, 24, b"\xff\0\0\0\xff\0\0\0" + b"\0\0\xff\xff\xff\xff\0\0")
    z = zip_bytes([("flag.bmp", icon), ("sub/hut.bmp", icon), ("index.csv", "title\r\nname;friendly\r\nflag;Flag\r\n"),
                   ("notes.txt", "x"), ("../evil.bmp", icon)])
    return {
        "zip": b"\0" + z,
        "zip_cut": b"\0" + z[: len(z) // 2],
        "cbmp": b"\1" + cbmp(2, 2, 32, bytes(16)),
        "index": "\2" + "Symbols\r\nName;Friendly\r\nflag;Red flag\r\n;\r\nflag\r\n",
    }


def garmin_frame(pid, data):
    body = bytes([pid, len(data)]) + data
    body += bytes([(-sum(body)) & 255])
    stuffed = b"".join(bytes([c, c]) if c == 0x10 else bytes([c]) for c in body)
    return b"\x10" + stuffed + b"\x10\x03"


@seed("paquetes_gps")
def paquetes_gps_seeds():
    # First byte: 0 Garmin frame, 1 TOP records, 2 MuzzyLogger start, 3 terminal NMEA lines.
    header = ("@@H " + "0A1B" + "21" + "00" + "07" + "240315" + "1000" + "1130" + "00" + "LA MOLINA.0 " + "x" * 11
              + "0BB8" + "0" * 8 + "1A05" + "0" * 8)
    header = header.ljust(78, "0")[:78]
    vuelo = "0F4240" + "02DC6C" + "03E8" + "1E" + "20" + "28" + "00" + "0AA" + "0" * 2
    vuelo = vuelo.ljust(31, "2")[:31]
    return {
        "garmin_ack": b"\0" + garmin_frame(6, b"\x10\x00"),
        "garmin_product": b"\0" + garmin_frame(255, b"\x10\x01\x2c\x01eTrex\0"),
        "garmin_bad_sum": b"\0" + garmin_frame(6, b"\x06\x00")[:-3] + b"\x00\x10\x03",
        "garmin_cut": b"\0" + garmin_frame(6, b"\x06\x00\x01\x02")[:5],
        "top": "\1" + header + "\n" + "100000" + "14" + "2D" + "0" * 5 + "\n" + vuelo + "\n",
        "top_short": "\1" + header[:40] + "\n" + vuelo[:10] + "\n",
        "muzzy": "\2" + "240315103000",
        "muzzy_bad": "\2" + "2403x5",
        "nmea": "\3" + "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\n"
                       "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\n$GPXXX,1\nnot nmea\n",
    }


@seed("volgps_escritores")
def volgps_escritores_seeds():
    # First byte: the format written (TRK, BTRK, IGC, GPX, KML, TCX, PLT, NMEA, LOG).
    track = trk_seeds()["track"]
    return {"as_%d" % i: chr(i) + track for i in range(9)}


def j2k_codestream(w=8, h=8, comps=1):
    """A bare JPEG 2000 codestream of one tile whose only packet is empty (a grey picture)."""
    siz = struct.pack(">HIIIIIIIIH", 0, w, h, 0, 0, w, h, 0, 0, comps) + b"".join(
        bytes([7, 1, 1]) for _ in range(comps))
    cod = bytes([0, 0]) + struct.pack(">H", 1) + bytes([0, 0, 4, 4, 0, 1])
    qcd = bytes([0x40, 0x40])
    data = b"\x00" * comps
    sot_len = 12 + 2 + len(data)
    return (b"\xff\x4f" + b"\xff\x51" + struct.pack(">H", 2 + len(siz)) + siz
            + b"\xff\x52" + struct.pack(">H", 2 + len(cod)) + cod
            + b"\xff\x5c" + struct.pack(">H", 2 + len(qcd)) + qcd
            + b"\xff\x90" + struct.pack(">HHIBB", 10, 0, sot_len, 0, 1)
            + b"\xff\x93" + data + b"\xff\xd9")


def jp2_file(codestream, w=8, h=8, comps=1):
    def box(kind, body):
        return struct.pack(">I", 8 + len(body)) + kind + body
    ihdr = box(b"ihdr", struct.pack(">IIHBBBB", h, w, comps, 7, 7, 0, 0))
    colr = box(b"colr", bytes([1, 0, 0]) + struct.pack(">I", 17 if comps == 1 else 16))
    return (box(b"jP  ", b"\x0d\x0a\x87\x0a") + box(b"ftyp", b"jp2 " + bytes(4) + b"jp2 ")
            + box(b"jp2h", ihdr + colr) + box(b"jp2c", codestream))


@seed("varnoscript_base")
def varnoscript_base_seeds():
    return {
        "arithmetic": "a = 1 + 2 * 3; b = 10 - 2 + 3; c = (7 % 3); d = 0x1F + 1;",
        "strings": "s = 'it\\'s' \"x\"; s << 3 << 'c'; t = s + 'd';",
        "control": "if (a) { b = 1; } else { c = 2; }; do { i++; } while (i < 3);",
        "functions": "function f(a, b) { return (a + b); }; x = f(1, 2); f(1);",
        "errors": "x+++y; (a; a); return -1; 12ab; a & b;",
        "calls": "VarnoScript.Echo('x'); a.b.c(1); x[1] = 2; Varnoxis.Config.A = 1;",
        "comments": "// c\n/* d */ a = .5; 1.5.3;",
    }


@seed("varno_script_html")
def varno_script_html_seeds():
    # The query, a zero byte, the template.
    page = "<html><body><p><@@@[ name ]@@@></p><@@@[]@@@><p><@@@[lat]@@@></p></body></html>\r\n"
    return {
        "page": "name=Plaza+Mayor&lat=41.38%2C2.17\0" + page,
        "value_with_markers": "name=%3C%40%40%40%5Bname%5D%40%40%40%3E\0" + page,
        "marker_across_an_output": "a=%40%5B\0<@@<@@@[a]@@@>a]@@@>",
        "unclosed_block": "name=x\0<@@@[name]@@@> and <@@@[name",
        "bad_query": "1a=x&%zz=y\0<@@@[a]@@@>",
        "program_block": "\0<@@@[print(1)]@@@>",
    }


@seed("plugin_jp2")
def plugin_jp2_seeds():
    j2k = j2k_codestream()
    return {
        "codestream": j2k,
        "jp2": jp2_file(j2k),
        "jp2_rgb": jp2_file(j2k_codestream(16, 4, 3), 16, 4, 3),
        "cut_header": jp2_file(j2k)[:40],
        "not_jp2": b"\x00\x00\x00\x0cjP  \x0d\x0a\x87\x0a" + b"x" * 20,
    }


@seed("admxml")
def admxml_seeds():
    cats = '<Category name="Country" level="0"/><Category name="City" level="8"/>'
    return {
        "attributes": '<?xml version="1.0"?><AdministrationAreasInfo>' + cats +
                      '<Area id="ES" name="Spain"><Area id="GI" name="Girona"/></Area></AdministrationAreasInfo>',
        "elements": '<r><Category><name>Country</name><level>0</level></Category>'
                    '<Area><id>ES</id><name>Spain</name></Area></r>',
        "too_deep": '<r><Category name="C" level="0"/><Area id="1"><Area id="2"/></Area></r>',
        "merge": '<r>' + cats + '<Area id="1" name="A"><Area id="2" name="X"/><Area id="3" name="x~"/></Area></r>',
    }


@seed("mp")
def mp_seeds():
    return {
        "three_levels": "[IMG ID]\nID=1\n[END-IMG ID]\n[Countries]\nCountry1=Spain~[0x1d]ESP\n[END-Countries]\n"
                        "[Regions]\nRegion3=Navarra\nCountryIdx3=1\n[END-Regions]\n"
                        "[Cities]\nCity1=Pamplona\nRegionIdx1=3\n[END-Cities]\n"
                        "[RGN20]\nData0=(42.8,-1.6),(42.9,-1.5)\nCityIdx=1\n[END]\n",
        "open_section": "[Countries]\nCountry1=A\n",
        "bad_number": "[Cities]\nCity70000=X\n[END]\n",
    }


@seed("mp_loader")
def mp_loader_seeds():
    return {
        "features": "[IMG ID]\nID=1\n[END-IMG ID]\n[POI]\nType=0x2A00\nLabel=Inn\nData0=(41.5,2.25)\n[END]\n"
                    "[POLYLINE]\nType=0x16\nRoadID=7\nRouteParam=3,2,1,1\nData0=(41,2),(41.1,2.1)\n"
                    "Nod0=0,101,0\nNod1=1,102,0\n[END]\n"
                    "[POLYGON]\nType=0x53\nData0=(41,1),(41,2),(42,2),(41,1)\nData0=(41.2,1.2),(41.4,1.2),(41.2,1.4)\n[END]\n"
                    "[Restrict]\nTraffPoints=101,102,103\n[END-Restrict]\n",
        "open_section": "[POI]\nType=0x2A00\nData0=(41.5,2.25)\n",
        "bad_point": "[POLYLINE]\nType=1\nData0=(41,2),(91\n[END]\n",
    }


@seed("txtMapParser")
def txt_map_parser_seeds():
    prt = b"PPL=4353\nHTL=5000\nNOT FOUND VALUE=16381\n"
    geonames = b"1\tInn\tInn\t\t41.5\t2.25\tS\tHTL\n;2\tVila\tv\t\t48.8\t2.35\tP\tPPL" + b"\t" * 8 + b"123\nVOID\n"
    bdnyme = (b"FR000001C0001060000242800" + b"Lieu".ljust(70) + b"PPL abcdefghijklmno\n")
    return {
        "geonames": struct.pack("<I", len(prt)) + prt + geonames,
        "bdnyme": struct.pack("<I", len(prt)) + prt + bdnyme,
    }


@seed("mapImport_config")
def mapimport_config_seeds():
    version = "serieId=3\nnombre_fecha=2010\nversion_mpvf=25\nLittleVersion=1#3,5\n"
    creator = "nom_mapa=Europe\ncfgPath=p\\\ninternationalId=34\nKeyboard=es\nsrc1=a\nlat1=40\nlon1=-3\nlat2=41\nlon2=-2\n"
    return {
        "default_levels": version + "DecompressOnly=1\n\0" + creator + "\0factorX=3000\nfactorY=3000\n\0\x01\x5f\x90",
        "configured_levels": version + "\0" + creator + "\0factorX=1\nfactorY=1\ncapa1=10,1\ncapa2=40,3\ncapa3=90,0\n",
        "mp_without_map": version + "\0" + creator + "\0factorX=10\nfactorY=10\nformatoFuentes=mp\n",
        "unsafe_name": "nombre_fecha=../x\n" + version + "\0nom_mapa=a/b\n" + creator,
        "no_keys": "\0\0",
    }


def dbf_bytes(fields, rows, count=None, header_len=None):
    """fields: (name, width); rows: lists of texts."""
    hl = 32 + 32 * len(fields) + 1 if header_len is None else header_len
    rl = 1 + sum(w for _, w in fields)
    h = struct.pack("<BBBBIHH20x", 3, 126, 1, 1, len(rows) if count is None else count, hl, rl)
    for name, w in fields:
        h += name.encode().ljust(11, b"\0") + b"C" + bytes(4) + bytes([w, 0]) + bytes(14)
    h += b"\r"
    for r in rows:
        h += b" " + b"".join(v.encode().ljust(w)[:w] for v, (_, w) in zip(r, fields))
    return h + b"\x1a"


def geometria(geo):
    """The geometry and index files of a shapefile() input."""
    n_shp, n_shx = struct.unpack("<II", geo[:8])
    return geo[8:8 + n_shp], geo[8 + n_shp:8 + n_shp + n_shx]


def partes(*ficheros):
    """An input of several files: the lengths of all but the last, then the files."""
    return struct.pack("<%dI" % (len(ficheros) - 1), *(len(f) for f in ficheros[:-1])) + b"".join(ficheros)


# The street table's own columns of a Navteq delivery, and the values of an ordinary street.
NQ_CALLES = [("LINK_ID", 4), ("FUNC_CLASS", 1), ("FR_SPD_LIM", 3), ("TO_SPD_LIM", 3), ("DIR_TRAVEL", 1),
             ("DIVIDER", 1), ("INTERINTER", 1), ("CONTRACC", 1), ("RAMP", 1), ("PAVED", 1), ("AR_PEDEST", 1),
             ("AR_AUTO", 1), ("AR_TRAFF", 1), ("FERRY_TYPE", 1), ("POIACCESS", 1), ("URBAN", 1), ("MULTIDIGIT", 1),
             ("FOURWHLDR", 1)]
NQ_CALLE = dict(FUNC_CLASS="4", FR_SPD_LIM="50", TO_SPD_LIM="50", DIR_TRAVEL="B", DIVIDER="N", PAVED="Y",
                AR_PEDEST="Y", AR_AUTO="Y", AR_TRAFF="Y", FERRY_TYPE="H")


@seed("red_creator_navteq")
def red_creator_navteq_seeds():
    cols = NQ_CALLES + [("COND_ID", 3), ("COND_TYPE", 2), ("MAN_LINKID", 4), ("SEQ_NUMBER", 1),
            ("POINT_NUM", 1), ("Z_LEVEL", 1), ("NODE_ID", 3), ("TRAFFIC_CD", 6), ("SRC_LINKID", 4),
            ("DST_LINKID", 4), ("SIGN_ID", 2), ("SEQ_NUM", 1), ("EXIT_NUM", 2), ("BR_RTEID", 4), ("SIGN_TXTTP", 1),
            ("SIGN_TEXT", 8), ("TOW_RTEID", 4)]
    def fila(**v):
        base = dict(NQ_CALLE, SEQ_NUMBER="1", POINT_NUM="1", Z_LEVEL="0", NODE_ID="1", SEQ_NUM="1", SIGN_TXTTP="B",
                    SIGN_TEXT="CENTRE")
        base.update(v)
        return [base.get(n, "0") for n, _ in cols]
    rows = [fila(LINK_ID="1", DIVIDER="A", DIR_TRAVEL="F", COND_ID="50", COND_TYPE="7", MAN_LINKID="2",
                 TRAFFIC_CD="C1", SRC_LINKID="1", DST_LINKID="2", SIGN_ID="7", EXIT_NUM="3"),
            fila(LINK_ID="2", COND_ID="51", COND_TYPE="12", MAN_LINKID="3", Z_LEVEL="1", TRAFFIC_CD="C2",
                 SRC_LINKID="1", DST_LINKID="2", SIGN_ID="7", SEQ_NUM="2"),
            fila(LINK_ID="3", COND_ID="52", COND_TYPE="3", TRAFFIC_CD="C1", SRC_LINKID="2", DST_LINKID="3")]
    lines = [(3, [[(2.0, 41.0), (2.001, 41.0)]], 0, ""), (3, [[(2.001, 41.0), (2.002, 41.0)]], 0, ""),
             (3, [[(2.001, 41.0), (2.001, 41.001)]], 0, "")]
    geo = shapefile(lines)
    shp, shx = geometria(geo)
    def entrega(dbf, shp=shp, shx=shx):
        return partes(shp, shx, dbf)
    good = dbf_bytes(cols, rows)
    return {
        "three_streets": entrega(good),
        "zero_speed": entrega(dbf_bytes(cols, [fila(LINK_ID="1", FR_SPD_LIM="0", TO_SPD_LIM="0")] + rows[1:])),
        "cut_geometry": entrega(good, shp=shp[:150]),
        "no_columns": entrega(dbf_bytes([("X", 2)], [["1"]] * 3)),
        "cut_table": entrega(good[:300]),
    }


@seed("red_creator_navteq_direcciones")
def red_creator_navteq_direcciones_seeds():
    cols = NQ_CALLES + [("ST_NAME", 8), ("ST_NM_BASE", 6), ("ST_TYP_BEF", 4), ("ST_TYP_AFT", 4),
            ("L_REFADDR", 4), ("L_NREFADDR", 4), ("R_REFADDR", 4), ("R_NREFADDR", 4), ("L_AREA_ID", 3),
            ("R_AREA_ID", 3), ("L_POSTCODE", 5), ("R_POSTCODE", 5), ("AREA_ID", 3), ("POLYGON_NM", 6),
            ("ADMIN_LVL", 1), ("AREACODE_1", 3), ("AREACODE_2", 3), ("AREACODE_3", 3), ("AREACODE_4", 3),
            ("AREACODE_5", 3), ("AREA_NAME", 6), ("LANG_CODE", 3), ("AREA_TYPE", 1)]
    def fila(**v):
        base = dict(NQ_CALLE, L_AREA_ID="3", R_AREA_ID="3", L_POSTCODE="08001", LANG_CODE="SPA", AREA_TYPE="B",
                    AREACODE_1="10")
        base.update(v)
        return [base.get(n, "0") for n, _ in cols]
    rows = [fila(LINK_ID="1", ST_NAME="C MAJOR", ST_NM_BASE="MAJOR", ST_TYP_BEF="C", L_REFADDR="1",
                 L_NREFADDR="99", AREA_ID="1", POLYGON_NM="Alfa", ADMIN_LVL="1", AREA_NAME="Alfa"),
            fila(LINK_ID="2", ST_NAME="RAMBLA", AREA_ID="2", POLYGON_NM="Regio", ADMIN_LVL="2", AREACODE_2="1",
                 AREA_NAME="Regio"),
            fila(LINK_ID="2", ST_NAME="NOU", ST_NM_BASE="NOU", AREA_ID="3", POLYGON_NM="Ciutat", ADMIN_LVL="3",
                 AREACODE_2="1", AREACODE_3="5", AREA_NAME="Ciutat")]
    lines = shapefile([(3, [[(2.0, 41.0), (2.001, 41.0)]], 0, ""), (3, [[(2.001, 41.0), (2.002, 41.0)]], 0, ""),
                       (3, [[(2.001, 41.0), (2.001, 41.001)]], 0, "")])
    square = [(1.9, 40.9), (1.9, 41.1), (2.1, 41.1), (2.1, 40.9), (1.9, 40.9)]
    areas = shapefile([(5, [square], 0, "")] * 3)
    shp, shx = geometria(lines)
    ashp, ashx = geometria(areas)
    def entrega(dbf, shp=shp, ashp=ashp):
        return partes(shp, shx, ashp, ashx, dbf)
    good = dbf_bytes(cols, rows)
    return {
        "three_streets": entrega(good),
        "no_address_columns": entrega(dbf_bytes(cols[:18], [r[:18] for r in rows])),
        "cut_areas": entrega(good, ashp=ashp[:150]),
        "cut_table": entrega(good[:400]),
    }


@seed("indice_geocodes_mpvf_creator_navteq")
def indice_geocodes_mpvf_creator_navteq_seeds():
    cols = [("AREA_ID", 3), ("POLYGON_NM", 6), ("POI_NAME", 6), ("LINK_ID", 3), ("L_AREA_ID", 3), ("R_AREA_ID", 3),
            ("ADMIN_LVL", 1), ("AREACODE_1", 3), ("AREACODE_2", 3), ("AREACODE_3", 3), ("AREACODE_4", 3),
            ("AREACODE_5", 3), ("AREA_NAME", 6), ("LANG_CODE", 3), ("AREA_TYPE", 1)]
    rows = [["1", "Alfa", "Alfa", "7", "2", "2", "1", "10", "0", "0", "0", "0", "Alfa", "SPA", "B"],
            ["2", "Regio", "Regio", "8", "2", "1", "2", "10", "1", "0", "0", "0", "Regio", "SPA", "B"],
            ["1", "Alfa", "P", "9", "1", "1", "1", "10", "0", "0", "0", "0", "Alpha", "ENG", "N"]]
    square = [(2.0, 41.0), (2.0, 41.01), (2.01, 41.01), (2.01, 41.0), (2.0, 41.0)]
    geo = shapefile([(5, [square], 0, ""), (5, [[(x + 0.02, y) for x, y in square]], 0, ""),
                     (5, [[(x, y + 0.02) for x, y in square]], 0, "")])
    shp, shx = geometria(geo)
    def entrega(dbf, shp=shp, shx=shx):
        return partes(shp, shx, dbf)
    good = dbf_bytes(cols, rows)
    return {
        "two_areas": entrega(good),
        "deep_levels": entrega(dbf_bytes(cols, [r[:6] + ["9"] + r[7:] for r in rows])),
        "cut_geometry": entrega(good, shp=shp[:140]),
        "cut_table": entrega(good[:200]),
    }


@seed("indice_geocodes_mpvf_creator_teleatlas")
def indice_geocodes_mpvf_creator_teleatlas_seeds():
    # One table for every map and table of the delivery: the union of their columns.
    cols = [("ID", 4), ("NAME", 6), ("NAMELC", 3), ("CITYCENTER", 4)] + [("ORDER%02d" % k, 3) for k in range(10)] + \
           [("INDORDER", 1), ("ADMINCLASS", 2), ("BUAID", 4), ("AXID", 4), ("ARNAMELC", 1), ("POSTCODE", 5),
            ("AXNAME", 6), ("FEATTYP", 4), ("TABEXT", 4), ("TOID", 4), ("PLID", 4), ("BELPLTYP", 4),
            ("BELPLID", 4), ("CLASS", 1), ("AREID", 4), ("TRPELTYP", 4), ("ARETYP", 4), ("SOL", 1),
            ("FULLNAME", 6), ("NAMEPREFIX", 3), ("NAMESUFFIX", 3), ("L_F_ADD", 3), ("L_T_ADD", 3), ("R_F_ADD", 3),
            ("R_T_ADD", 3), ("L_PC", 5), ("R_PC", 5)] + [("L_ORDER%02d" % k, 3) for k in range(10)]
    def fila(**v):
        base = dict(NAMELC="SPA", ORDER00="ESP", ORDER01="09", ORDER08="080", INDORDER="8", ADMINCLASS="10",
                    ARNAMELC="0", POSTCODE="08001", FEATTYP="9200", TABEXT="OA06", CLASS="3", BELPLTYP="1119",
                    TRPELTYP="4110", ARETYP="1119", SOL="0")
        base.update(v)
        return [base.get(n, "") for n, _ in cols]
    rows = [fila(ID="1", NAME="Alfa", CITYCENTER="3", BUAID="7", AXID="1", AXNAME="Alfa", TOID="2", PLID="2",
                 BELPLID="1", AREID="5", L_F_ADD="1", L_T_ADD="9"),
            fila(ID="2", NAME="Beta", BUAID="8", AXID="2", TOID="1", PLID="1", BELPLID="2", AREID="2",
                 FULLNAME="Beta St"),
            fila(ID="3", NAME="", INDORDER="12", SOL="2", AREID="9", BELPLTYP="9200")]
    square = [(2.0, 41.0), (2.0, 41.01), (2.01, 41.01), (2.01, 41.0), (2.0, 41.0)]
    geo = shapefile([(5, [square], 0, ""), (5, [[(x + 0.02, y) for x, y in square]], 0, ""),
                     (5, [[(x, y + 0.02) for x, y in square], square], 0, "")])
    shp, shx = geometria(geo)
    def entrega(dbf, shp=shp, shx=shx):
        return partes(shp, shx, dbf)
    good = dbf_bytes(cols, rows)
    return {
        "three_areas": entrega(good),
        "no_columns": entrega(dbf_bytes([("X", 2)], [["1"]] * 3)),
        "letters_in_numbers": entrega(dbf_bytes(cols, [fila(ID="x", NAME="Alfa")])),
        "cut_geometry": entrega(good, shp=shp[:140]),
        "cut_table": entrega(good[:400]),
        "count_beyond_file": entrega(dbf_bytes(cols, rows, count=1000000)),
    }


@seed("shapes_dbf")
def dbf_seeds():
    f = [("NAME", 8), ("ID", 4)]
    good = dbf_bytes(f, [["Alpha", "1"], ["Beta", "2"], ["Gamma", "3"]])
    return {
        "three": good,
        "empty": dbf_bytes(f, []),
        "count_beyond_file": dbf_bytes(f, [["a", "1"]], count=1000000),
        "header_beyond_file": dbf_bytes(f, [], header_len=60000),
        "cut": good[:80],
    }


@seed("red_creator_rx")
def red_creator_rx_seeds():
    # The sequence table's length, the sequence table, then the restriction map's table.
    seq = dbf_bytes([("KEY", 4), ("POS", 2), ("ROAD", 4)],
                    [["1", "1", "0"], ["1", "2", "1"], ["2", "1", "3"], ["2", "3", "1"], ["2", "2", "2"]])
    turns = dbf_bytes([("KIND", 5), ("KEY", 4), ("X", 2)], [["2103", "1", "0"], ["2103", "2", "0"], ["2104", "1", "0"]])
    both = lambda a, b: struct.pack("<I", len(a)) + a + b
    return {
        "one_turn": both(seq, turns),
        "no_tables": both(b"", b""),
        "cut_turns": both(seq, turns[:50]),
        "count_beyond_file": both(dbf_bytes([("KEY", 4), ("POS", 2), ("ROAD", 4)], [["1", "1", "0"]], count=1000000), turns),
    }


@seed("tabla_dbf")
def tabla_dbf_seeds():
    f = [("NAME", 8), ("ID", 4), ("ONEWAY", 1)]
    rows = [["Gamma", "10", "Y"], ["Alpha", "9", "N"], ["Beta", "10", ""], ["Delta", "", "y"]]
    good = dbf_bytes(f, rows)
    return {
        "four": good,
        "empty": dbf_bytes(f, []),
        "same_names": dbf_bytes([("ID", 3), ("ID", 3)], [["1", "2"], ["3", "4"]]),
        "count_beyond_file": dbf_bytes(f, rows, count=1000000),
        "cut": good[:100],
    }


@seed("relacion_prt")
def relacion_prt_seeds():
    return {
        "kinds": b"; POI kinds\r\nPPL = 12\r\nPPLA=13\nNOT FOUND VALUE=99\nEMPTY VALUE=40\n",
        "no_relation": b"just text\n=7\n",
        "empty": b"",
    }


def shp_points(points):
    recs = b""
    for i, p in enumerate(points):
        c = struct.pack("<i", 0) if p is None else struct.pack("<idd", 1, *p)
        recs += struct.pack(">ii", i + 1, len(c) // 2) + c
    h = struct.pack(">i20xi", 9994, (100 + len(recs)) // 2) + struct.pack("<ii4d32x", 1000, 1, 0, 0, 1, 1)
    return h + recs


@seed("mapImport_correcciones")
def network_table_seeds():
    f = [("FEATTYP", 4), ("FRC", 2), ("FOW", 2), ("BACKRD", 1), ("NAME", 12), ("SHIELDNUM", 4), ("ROUTENUM", 4)]
    rows = [["4130", "5", "4", "1", "Ferry", "", ""], ["4110", "3", "14", "0", "Plaza", "", ""],
            ["4110", "-1", "4", "0", "Rotonda", "", ""], ["4110", "0", "1", "0", "Autovia", "A-7", "N-2"],
            ["4110", "9", "4", "0", "A-7 Autovia", "A-7", ""]]
    return {
        "network": dbf_bytes(f, rows),
        "narrow_frc": dbf_bytes([("FRC", 1), ("FOW", 2)], [["-", "4"], ["1", "6"]]),
        "no_fow": dbf_bytes([("FRC", 2), ("NAME", 4)], [["-1", "x"]]),
        "count_beyond": dbf_bytes(f, rows, count=1000),
        "cut": dbf_bytes(f, rows)[:150],
    }


@seed("mapImport_fuentes")
def join_seeds():
    pts = shp_points([(1.0, 2.0), None, (0.0, 0.0)])
    return {
        "points": pts,
        "length_beyond_file": pts[:24] + struct.pack(">i", 100000) + pts[28:],
        "cut_record": pts[:-3],
        "table": dbf_bytes([("NAME", 8)], [["x"], ["y"]]),
    }


@seed("Desenzipador_tar")
def untar_seeds():
    import io, tarfile
    def tar_bytes(members):
        b = io.BytesIO()
        with tarfile.open(fileobj=b, mode="w", format=tarfile.USTAR_FORMAT) as t:
            for name, kind, data in members:
                info = tarfile.TarInfo(name)
                info.mtime = 0
                if kind == "f":
                    info.size = len(data)
                    t.addfile(info, io.BytesIO(data))
                else:
                    info.type = {"d": tarfile.DIRTYPE, "l": tarfile.SYMTYPE, "h": tarfile.LNKTYPE}[kind]
                    info.linkname = data.decode()
                    t.addfile(info)
        return b.getvalue()
    return {
        "plain": tar_bytes([("a.txt", "f", b"a"), ("sub", "d", b""), ("sub/b.txt", "f", b"b" * 700)]),
        "climbing": tar_bytes([("ok.txt", "f", b"x"), ("../up.txt", "f", b"y")]),
        "absolute": tar_bytes([("/abs.txt", "f", b"x")]),
        "link": tar_bytes([("ln", "l", b"/etc"), ("ln/x", "f", b"x")]),
        "hard": tar_bytes([("a", "f", b"x"), ("b", "h", b"a")]),
    }

# ---- readers of the map factory's creator runs

def lineas_shp(tipo, shapes, extra):
    """(geometry, index, table) of shapefile() shapes with extra columns."""
    geo = shapefile([(tipo, parts, 0, name) for parts, name in shapes], extra=extra)
    shp, shx = geometria(geo)
    return shp, shx, geo[8 + len(shp) + len(shx):]


@seed("mapImportTeleatlas_pi")
def teleatlas_pi_seeds():
    pts = [([[(2.0 + 0.01 * i, 41.0)]], "P%d" % i) for i in range(3)]
    shp, shx, dbf = lineas_shp(1, pts, [(b"ID", b"N", 15, [10, 11, 12]), (b"FEATTYP", b"N", 4, [7315] * 3),
                                         (b"MUNID", b"N", 15, [500, 501, 502])])
    piea = dbf_bytes([("ID", 15), ("FEATTYP", 4), ("ATTTYP", 2), ("ATTVALUE", 10)],
                     [["10", "7315", "9F", "253"], ["10", "7380", "RY", "3"], ["11", "7315", "9F", "254"],
                      ["12", "7315", "9F", "255"]])
    return {
        "three_pois": partes(shp, shx, dbf, piea),
        "no_categories": partes(shp, shx, dbf, b""),
        "cut_geometry": partes(shp[:130], shx, dbf, piea),
        "count_beyond_file": partes(shp, shx, dbf[:4] + struct.pack("<I", 1000000) + dbf[8:], piea),
    }


@seed("mapImportNavteq")
def navteq_poi_seeds():
    pts = [([[(2.0 + 0.01 * i, 41.0)]], "Inn %d" % i) for i in range(3)]
    extra = [(b"POI_NMTYPE", b"C", 1, ["B", "A", "B"]), (b"LINK_ID", b"N", 8, [7, 8, 7]),
             (b"COND_TYPE", b"N", 2, [3, 1, 3]), (b"AREA_ID", b"N", 4, [1, 1, 2])]
    shp, shx, dbf = lineas_shp(1, pts, extra)
    square = [(1.9, 40.9), (1.9, 41.1), (2.1, 41.1), (2.1, 40.9), (1.9, 40.9)]
    ashp, ashx, adbf = lineas_shp(5, [([square], "Alfa")], [(b"AREA_ID", b"N", 4, [1])])
    return {
        "three_pois": partes(shp, shx, dbf),
        "areas_only": partes(ashp, ashx, adbf),
        "no_table": partes(shp, shx, b""),
        "cut_index": partes(shp, shx[:110], dbf),
    }


@seed("mapImport_bordes")
def bordes_seeds():
    square = [(2.0, 41.0), (2.0, 41.1), (2.1, 41.1), (2.1, 41.0), (2.0, 41.0)]
    right = [(x + 0.1, y) for x, y in square]
    sea = [(1.9, 40.9), (1.9, 41.2), (2.3, 41.2), (2.3, 40.9), (1.9, 40.9)]
    extra = [(b"ID", b"N", 6, [1, 2, 3]), (b"CLASS", b"N", 2, [3, 9, 12]), (b"POPULATION", b"N", 8, [5000, 200000, 0])]
    shp, shx, dbf = lineas_shp(5, [([square], "Alfa"), ([right], "Beta"), ([sea], "$sea")], extra)
    pshp, pshx, pdbf = lineas_shp(1, [([[(2.05, 41.05)]], "Vila"), ([[(2.15, 41.05)]], "Poble"),
                                      ([[(2.15, 41.05)]], "Poble")], extra)
    out = {}
    for k, vendor in enumerate(("teleatlas", "navteq", "shapes")):
        out[vendor + "_areas"] = bytes([k]) + partes(shp, shx, dbf)
        out[vendor + "_places"] = bytes([k]) + partes(pshp, pshx, pdbf)
    out["cut_geometry"] = b"\0" + partes(shp[:200], shx, dbf)
    return out


@seed("mapImport_edificios")
def edificios_seeds():
    u = 5965232  # units per degree
    q = u // 4
    corners = [(2 * u, 41 * u), (2 * u + q, 41 * u), (2 * u + q, 41 * u + q), (2 * u, 41 * u)]
    huellas = mpv([(0, 0, "0", -1), (7, 70, "Casas", -1)], [(3, 7, 1, "casa", 1, [4], corners)])
    walls = [([[(2.0, 41.0), (2.25, 41.0)]], "brick.bmp"), ([[(2.25, 41.25), (2.25, 41.0)]], "wood.bmp"),
             ([[(3.0, 40.0), (3.1, 40.0)]], "")]
    shp, shx, dbf = lineas_shp(3, walls, [])
    return {
        "one_house": partes(huellas, shp, shx, dbf),
        "no_footprints": partes(mpv([(0, 0, "0", -1)], []), shp, shx, dbf),
        "cut_facades": partes(huellas, shp[:120], shx, dbf),
        "not_a_map": partes(b"MPV1" + b"\xff" * 20, shp, shx, dbf),
    }


@seed("TextureMerger")
def texture_merger_seeds():
    def tex(image, w, h, pts):
        return bytes([image + 3 * len(pts)]) + struct.pack("<hh", w, h) + b"".join(struct.pack("<2f", *q) for q in pts)
    wall = [(0, 0), (1, 0), (1, 1), (0, 1)]
    rgb = bytes(range(48))
    pics = (bmp(4, 4, 24, rgb), bmp(3, -2, 24, rgb[:24]), cbmp(2, 2, 24, bytes(12)))
    return {
        "three_walls": partes(tex(0, 0, 0, wall) + tex(1, 0, 0, [(0.2, 0.1), (0.8, 0.1), (0.8, 0.9)]) +
                              tex(2, 0, 0, wall), *pics),
        "given_sizes": partes(tex(0, 300, 200, wall) + tex(1, 600, 600, wall) + tex(0, -5, 7, wall), *pics),
        "beyond_unit": partes(tex(0, 0, 0, [(-2, -1), (3, 5), (1e30, 0)]) + tex(2, 0, 0, [(float("nan"), 0)]), *pics),
        "unreadable": partes(tex(0, 0, 0, wall), b"BM", b"", b""),
    }


@seed("mapImport_linkar")
def linkar_seeds():
    def con_suma(m):  # as the factory writes them: the CRC-32 of all before at the end
        return m + struct.pack("<I", zlib.crc32(m))
    a, b = con_suma(mpvf(network=red_v57)), con_suma(mpvf(network=red_v57, borders=1))
    return {
        "two_maps": partes(b"linkA1=a.vmap\nlinkB1=b.vmap\n", a, b),
        "one_map_itself": partes(b"linkA1=a.vmap\nlinkB1=a.vmap\n", a, b),
        "unequal_lists": partes(b"linkA1=a.vmap\nlinkA2=b.vmap\nlinkB1=b.vmap\n", a, b),
        "climbing": partes(b"linkA1=../a.vmap\nlinkB1=b.vmap\n", a, b),
        "no_network": partes(b"linkA1=a.vmap\nlinkB1=b.vmap\n", con_suma(mpvf()), con_suma(mpvf())),
        "no_checksum": partes(b"linkA1=a.vmap\nlinkB1=b.vmap\n", mpvf(network=red_v57), mpvf(network=red_v57)),
    }


@seed("mapFactoryUtils")
def map_factory_utils_seeds():
    clay = (b'<?xml version="1.0" encoding="UTF-8"?>\n<layers><layer id="5" name="Rotulos" icon="a.png"/>'
            b'<layer id="16" name="Lagos"><layer id="17" name="Embalses" icon="b.png"/></layer>'
            b'<layer id="100" name="Caminos"/></layers>\n')
    cxml = (b'<?xml version="1.0" encoding="UTF-8"?><Menu version="718"><Item command="701" key="79" param="T">'
            b'<add>pc,phone</add><Item command="702"><remove>phone</remove></Item></Item>'
            b'<Item command="703"/></Menu>')
    def uno(tool, params, body):
        return bytes([tool]) + struct.pack("<I", len(params)) + params + body
    return {
        "clean": uno(0, b"Clean|5,17", clay),
        "translate": uno(0, b"Translate|5=Labels,16=Lakes", clay),
        "icons": uno(0, b"Icons|a.png,b.png|_x", clay),
        "unknown_operation": uno(0, b"Paint|1", clay),
        "cxml_for_pc": uno(1, b"Menu|pc", cxml),
        "cxml_no_item": uno(1, b"Nothing|pc", cxml),
        "border_keys": uno(2, b"34:35-in.border,7-in.border", b"M0=2,41,2.1,41\nM1=2.1,41.1,2,41.1\n"),
        "border_text": uno(6, b"34-in.txt", b"2,41,2.1,41,2.1,41.1,2"),
        "border_climbing": uno(2, b"34-../in.border", b""),
    }


@seed("cnig_import_mpvf")
def cnig_seeds():
    u = 5965232
    base = mpv([(0, 0, "0", -1), (7000, 0, "Base", -1)],
               [(4, 7000, 1, "costa", 0, [], [(int(-3.71 * u), int(40.0 * u)), (int(-3.63 * u), int(40.07 * u))])])
    sheet = mpv([(0, 0, "0", -1), (100, 0, "Caminos", -1), (271, 0, "Rios", -1)],
                [(4, 100, 1, "", 0, [], [(int(-3.70 * u), int(40.01 * u)), (int(-3.69 * u), int(40.02 * u))]),
                 (4, 271, 2, "", 0, [], [(int(-3.68 * u), int(40.01 * u)), (int(-3.68 * u), int(40.05 * u))]),
                 (4, 271, 3, "", 0, [], [(int(-3.68 * u), int(40.05 * u)), (int(-3.67 * u), int(40.06 * u))])])
    run = b"lat1=39.99\nlon1=-3.72\nlat2=40.08\nlon2=-3.62\npinceladas=2\nncapas1=2\n"
    hojas = b"0303B1\t30\t39.99\t40.08\t-3.72\t-3.62\n"
    return {
        "one_sheet": partes(run, hojas, base, sheet),
        "rivers_map": partes(run + b"#\n", hojas, base, sheet),
        "sheet_without_extent": partes(run, b"0303B1\t30\n", base, sheet),
        "bad_table": partes(run, b"0303B1\n", base, sheet),
        "no_base": partes(run, hojas, b"", sheet),
    }


@seed("indice_geocodes_mpvf_creator_mp")
def indice_mp_seeds():
    return {
        "three_levels": mp_seeds()["three_levels"],
        "two_countries": "[Countries]\nCountry1=Spain~[0x1d]ESP\nCountry2=France\n[END-Countries]\n"
                         "[Regions]\nRegion1=Girona\nCountryIdx1=1\nRegion2=Aude\nCountryIdx2=2\n[END-Regions]\n"
                         "[Cities]\nCity1=Figueres\nRegionIdx1=1\nCity2=Narbonne\nRegionIdx2=2\n[END-Cities]\n",
        "orphan_city": "[Cities]\nCity1=X\nRegionIdx1=9\n[END-Cities]\n",
        "open_section": "[Regions]\nRegion1=A\n",
    }


@seed("indice_geocodes_mpvf_creator_rx")
def indice_rx_seeds():
    sq = lambda x, y, s: [(x, y), (x, y + s), (x + s, y + s), (x + s, y), (x, y)]
    shapes = [([sq(-81, 35, 1.2)], "North Carolina"), ([sq(-81, 35, 0.2)], "Ashe"), ([sq(-80.8, 35, 0.2)], "Wake"),
              ([[(-80.7, 35.1)]], "")]
    extra = [(b"lareaId", b"N", 8, [37, 37183, 37009, 37183]), (b"rareaId", b"N", 8, [0, 37, 37, 0]),
             (b"lpostcode", b"C", 6, ["", "", "", "27601"])]
    shp, shx, dbf = lineas_shp(5, shapes, extra)
    return {
        "state_and_counties": partes(b"a0|0,a1|8", shp, shx, dbf),
        "one_level": partes(b"a0|2", shp, shx, dbf),
        "trailing_comma": partes(b"a0|0,", shp, shx, dbf),
        "missing_map": partes(b"zz|0", shp, shx, dbf),
        "cut_table": partes(b"a0|0,a1|8", shp, shx, dbf[:150]),
    }


@seed("red_creator_mp")
def red_creator_mp_seeds():
    return {
        "two_turns": "[Restrict]\nTraffPoints=5,0,7\nTraffRoads=0,1\n[END-Restrict]\n"
                     "[Restrict]\nTraffPoints=9,0,8\n[END-Restrict]\n",
        "against_digitising": "[Restrict]\nTraffPoints=7,0,5\n[END-Restrict]\n",
        "short": "[Restrict]\nTraffPoints=5,0\n[END-Restrict]\n[Restrict]\nTraffPoints=x,y,z\n",
        "with_roads": mp_loader_seeds()["features"] + "[Restrict]\nTraffPoints=5,0,9\n[END-Restrict]\n",
    }


@seed("red_mapa_tmc")
def red_mapa_tmc_seeds():
    def tabla(codes, w=12, n=None):
        return struct.pack("<ii", len(codes) if n is None else n, w) + b"".join(c.ljust(w, b"\0")[:w] for c in codes)
    codes = [b"+D04+12345 ;", b"+D04+12346", b"-E11N00007", b"+A01P65535"]
    return {
        "four": tabla(codes),
        "full_width": tabla([b"+D04+123456"], w=10),
        "empty": tabla([]),
        "count_beyond_file": tabla(codes, n=1000000),
        "wide": tabla(codes, w=300),
        "cut": tabla(codes)[:30],
    }


@seed("MovingMap_atributos")
def moving_map_atributos_seeds():
    def uno(attrs, rest):
        return struct.pack("<I", len(attrs)) + attrs + rest
    return {
        "attributes": uno(b"AK12*X904=Ann*X905=B-1234*X906=16711680*X907=hi*X903=/icons/car.png*X908=0*"
                          b"X170=plane.3di*X87=me.jpg*X611=3*X612=Blue*",
                          b"Campo1=Fuel:0.5:0.1|Campo2=Temp:-40:0.5\nCampo1=100;Campo2=7;Speed=12.7;nothing;=3"),
        "not_attributes": uno(b"K12*X904=Ann", b"\nN1=1;N2=2"),
        "empty_items": uno(b"A***X=*X904*X99999999999=1*", b"Campo1=:\nCampo1=1e400;Campo12=-"),
    }


@seed("protocolo_kmq_contactos")
def kmq_contactos_seeds():
    return {
        "accepted": "STATUS=OK&imei=5&id=0a1b2c&login=yes&contactimei=7\r\nok",
        "refused": "ERROR=closed",
        "refused_late": "imei=5\r\nERROR=late",
        "zero_imei": "imei=0&contactimei=",
        "plain_ok": "ok",
        "nack": b"\x02\x15\x03",
    }


def main():
    out = sys.argv[1]
    if os.path.isdir(out):
        shutil.rmtree(out)
    for target, fn in sorted(SEEDS.items()):
        folder = os.path.join(out, target)
        os.makedirs(folder)
        for name, data in sorted(fn().items()):
            if isinstance(data, str):
                data = data.encode("latin-1")
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
