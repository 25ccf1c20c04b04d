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
