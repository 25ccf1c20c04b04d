"""Writes an 8-bit RGBA PNG (no filter, zlib level 9), the form of the program's PNG symbols."""
import struct
import zlib


def _trozo(tipo, datos):
    return struct.pack(">I", len(datos)) + tipo + datos + struct.pack(">I", zlib.crc32(tipo + datos) & 0xFFFFFFFF)


def escribe_png_rgba(ruta, ancho, alto, pixel):
    """pixel(x, y), y from the top, gives the (red, green, blue, alpha) bytes of a pixel."""
    crudo = bytearray()
    for y in range(alto):
        crudo.append(0)  # no filter
        for x in range(ancho):
            crudo += bytes(pixel(x, y))
    png = b"\x89PNG\r\n\x1a\n"
    png += _trozo(b"IHDR", struct.pack(">IIBBBBB", ancho, alto, 8, 6, 0, 0, 0))
    png += _trozo(b"IDAT", zlib.compress(bytes(crudo), 9))
    png += _trozo(b"IEND", b"")
    with open(ruta, "wb") as f:
        f.write(png)
