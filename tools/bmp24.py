"""Writes a 24-bit uncompressed BMP, the form the program's symbol pictures take."""
import struct


def escribe_bmp24(ruta, ancho, alto, pixel):
    """pixel(x, y), y from the top, gives the (blue, green, red) bytes of a pixel."""
    fila = (ancho * 3 + 3) // 4 * 4
    datos = bytearray()
    for y in range(alto - 1, -1, -1):  # bottom-up rows
        linea = bytearray()
        for x in range(ancho):
            linea += bytes(pixel(x, y))
        linea += b"\0" * (fila - len(linea))
        datos += linea
    cabecera = struct.pack("<2sIHHI", b"BM", 54 + len(datos), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, ancho, alto, 1, 24, 0, len(datos), 2835, 2835, 0, 0)
    with open(ruta, "wb") as f:
        f.write(cabecera + info + datos)
