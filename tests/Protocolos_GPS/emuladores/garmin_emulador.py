#!/usr/bin/env python3
"""A Garmin handheld on a pseudo-terminal, after the published Garmin serial protocol
(physical P000, link L001, device commands A010).

It answers the product request with its product data and protocol capability array, the
serial-number request, the position and time requests, streams position-velocity-time
records once asked, and sends its waypoints, route and track on the transfer commands.
Every data packet received is acknowledged; every packet sent waits for an acknowledgement
(up to three tries; devices take any acknowledgement, whatever id it names), except the
single answers (position, time, serial number), the PVT stream and the laps, which are sent
once.

Options:
  --satelites       a satellite list after each PVT record
  --extremos        further waypoints below sea level and without altitude, and a second
                    track segment below sea level
  --registros FILE  the transfers from a records file instead, one record a line,
                    "<packet id> <hex bytes>": waypoints 35, route records 29, 30 and 98,
                    track records 99 and 34, each list in file order
  --naks N          refuses the host's acknowledgement N times before the second record
  --laps            A906 among the capabilities, and one lap on the lap command
  --sin-ack-punto N never acknowledges the N-th track point of an upload (counted from 1)
  --sin-ack-fecha   never acknowledges a date and time
  --sin-ack-completo  never acknowledges the transfer-complete of an upload

Uploads (a records packet, the records, a transfer-complete) are stored as the device's list
of their kind, in place of its own data for the first upload of each kind and after it for
the next ones, so the following downloads send them back.

  garmin_emulador.py --enlace PATH [--producto N] [--sin-caps] [--sin-serie] [--intruso]
                     [--satelites] [--extremos] [--registros FILE] [--naks N] [--laps] [--log FILE]
                     [--sin-ack-punto N] [--sin-ack-fecha] [--sin-ack-completo]

PATH becomes a link to the slave side; the process ends when its standard input closes or
after --vida seconds.
"""
import argparse
import math
import os
import select
import struct
import sys
import time
import tty

DLE, ETX, ACK, NAK = 0x10, 0x03, 6, 21
PID = dict(comando=10, completo=12, fecha=14, posicion=17, registros=27, rte_hdr=29, rte_wpt=30,
           trk_pt=34, wpt=35, serie=38, pvt=51, rte_link=98, trk_hdr=99, satelites=114, lap=149, caps=253,
           peticion=254, producto=255)
CAPS_DEFECTO = "P000 L001 A010 A100 D108 A201 D202 D108 D210 A301 D310 D301 A500 D501 A600 D600 A700 D700 A800 D800"
EPOCA_GARMIN = 631065600  # 1989-12-31 00:00:00 UTC in seconds since 1970
SEMI = 2 ** 31 / 180.0

# The fix and the stored data: (name, comment, lat, lon, altitude)
LAT, LON, ALT, MSL = 41.38712, 2.16997, 130.5, 49.5
T_FIX = 1711197319  # 2024-03-23T12:35:19Z
WAYPOINTS = [("CASA", "HOME", 41.38712, 2.16997, 12.0),
             ("CIMA", "PEAK", 42.50000, 1.50000, 2913.0),
             ("PUERTO", "", 41.37500, 2.18000, 3.0)]
TRACK = [(41.38700 + i * 0.0001, 2.16990 + i * 0.0002, 10.0 + i, T_FIX + 5 * i) for i in range(5)]
SIN_ALTURA = 1.0e25  # the device's "no value" float
WAYPOINTS_EXTREMOS = [("LAGO", "BAJO EL MAR", 31.50000, 35.50000, -415.0),
                      ("NIEBLA", "", 43.00000, -8.00000, SIN_ALTURA)]
# The second segment: (lat, lon, altitude, time)
TRAMO_EXTREMOS = [(31.50000 + i * 0.0001, 35.50000, -410.0 - i, T_FIX + 600 + 5 * i) for i in range(3)]
# A lap from the third track point on: (start time, calories)
LAP = (T_FIX + 10, 100)
# Satellites: (number, signal to noise ratio, elevation, azimuth, used)
SATELITES = [(5, 0x8000, 45, 300, True), (9, 0xFF00, 10, 20, False), (12, 0x4000, 80, 150, True),
             (17, 0x2000, 30, 45, True)]


def trama(pid, datos=b""):
    cuerpo = bytes([pid & 0xFF, len(datos)]) + datos
    cuerpo += bytes([(-sum(cuerpo)) & 0xFF])
    return bytes([DLE]) + cuerpo.replace(b"\x10", b"\x10\x10") + bytes([DLE, ETX])


def semicirculos(lat, lon):
    return struct.pack("<ii", int(round(lat * SEMI)), int(round(lon * SEMI)))


def d108(nombre, comentario, lat, lon, alt):
    fijo = struct.pack("<BBBBH", 0, 255, 0, 0x60, 18) + b"\x00" * 4 + b"\xff" * 14
    fijo += semicirculos(lat, lon) + struct.pack("<fff", alt, 1.0e25, 1.0e25) + b"  " + b"  "
    return fijo + nombre.encode() + b"\0" + comentario.encode() + b"\0\0\0"


def d301(lat, lon, alt, t, nuevo_tramo):
    return semicirculos(lat, lon) + struct.pack("<Iff", t - EPOCA_GARMIN, alt, 1.0e25) + bytes([nuevo_tramo])


def satelites():
    entradas = [struct.pack("<BHBHB", n, ratio, elev, azim, 4 if usado else 0)
                for n, ratio, elev, azim, usado in SATELITES]
    entradas += [struct.pack("<BHBHB", 255, 0, 0, 0, 0)] * (12 - len(entradas))
    return b"".join(entradas)


def listas_propias(extremos):
    """The transfers of the device's own data: waypoints, route and track as (pid, data)."""
    wpts = WAYPOINTS + (WAYPOINTS_EXTREMOS if extremos else [])
    ruta = [(PID["rte_hdr"], b"RUTA1\0")]
    for k, w in enumerate(WAYPOINTS):
        if k:
            ruta.append((PID["rte_link"], struct.pack("<H", 3) + b"\x00" * 6 + b"\xff" * 12 + b"\0"))
        ruta.append((PID["rte_wpt"], d108(*w)))
    track = [(PID["trk_hdr"], bytes([1, 255]) + b"TRACK1\0")]
    track += [(PID["trk_pt"], d301(*p, k == 0)) for k, p in enumerate(TRACK)]
    if extremos:
        track += [(PID["trk_pt"], d301(*p, k == 0)) for k, p in enumerate(TRAMO_EXTREMOS)]
    return {7: [(PID["wpt"], d108(*w)) for w in wpts], 4: ruta, 6: track}


def listas_de_fichero(ruta):
    """The transfers of a records file: each record goes to the list of its packet id."""
    comando = {PID["wpt"]: 7, PID["rte_hdr"]: 4, PID["rte_wpt"]: 4, PID["rte_link"]: 4,
               PID["trk_hdr"]: 6, PID["trk_pt"]: 6}
    listas = {7: [], 4: [], 6: []}
    with open(ruta) as f:
        for linea in f:
            if linea.strip():
                pid, datos = linea.split()
                listas[comando[int(pid)]].append((int(pid), bytes.fromhex(datos)))
    return listas


def d800(t):
    semana_dias = int((t - EPOCA_GARMIN) // 604800) * 7
    tow = (t - EPOCA_GARMIN) - semana_dias * 86400 + 18  # leap seconds added back by the host
    return (struct.pack("<ffffh", ALT - MSL, 3.5, 2.5, 2.0, 3) + struct.pack("<d", tow) +
            struct.pack("<dd", math.radians(LAT), math.radians(LON)) +
            struct.pack("<ffff", 3.0, 4.0, 0.0, MSL) + struct.pack("<hi", 18, semana_dias))


class Dispositivo:
    def __init__(self, fd, args):
        self.fd, self.args = fd, args
        self.buf = b""
        self.pvt = False
        self.ultimo_pvt = 0.0
        self.log = open(args.log, "a", buffering=1) if args.log else None
        self.listas = listas_de_fichero(args.registros) if args.registros else listas_propias(args.extremos)
        self.subida = None      # the records of the upload under way
        self.subidos = set()    # the kinds already uploaded since the start
        self.ultimo_punto = None
        self.puntos_subidos = 0

    def recibe_subida(self, pid, datos):
        """Keeps one record of an upload; False when the device does not take it."""
        if pid == PID["registros"]:
            self.subida, self.ultimo_punto, self.puntos_subidos = [], None, 0
            return True
        if self.subida is None:
            return True
        if pid == PID["completo"]:
            if self.args.sin_ack_completo:
                return False
            tipo = {PID["wpt"]: 7, PID["rte_hdr"]: 4, PID["rte_wpt"]: 4, PID["rte_link"]: 4,
                    PID["trk_hdr"]: 6, PID["trk_pt"]: 6}
            if self.subida:
                n = tipo[self.subida[0][0]]
                if n not in self.subidos:
                    self.listas[n] = []
                    self.subidos.add(n)
                self.listas[n] += self.subida
            self.subida = None
            return True
        if pid == PID["trk_pt"]:
            if datos != self.ultimo_punto:  # a retry brings the same point again
                self.ultimo_punto = datos
                self.puntos_subidos += 1
            if self.puntos_subidos == self.args.sin_ack_punto:
                return False
            if self.subida and self.subida[-1] == (pid, datos):
                return True
        self.subida.append((pid, datos))
        return True

    def anota(self, texto):
        if self.log:
            self.log.write(texto + "\n")

    def escribe(self, pid, datos=b""):
        os.write(self.fd, trama(pid, datos))

    def paquete(self, espera):
        """The next packet received (pid, data), or None within the wait."""
        limite = time.time() + espera
        while True:
            p = self.extrae()
            if p:
                return p
            resto = limite - time.time()
            if resto <= 0:
                return None
            r, _, _ = select.select([self.fd, sys.stdin], [], [], resto)
            if sys.stdin in r and not os.read(sys.stdin.fileno(), 1):
                sys.exit(0)  # the test is over, even in the middle of a transfer
            if self.fd in r:
                try:
                    self.buf += os.read(self.fd, 1024)
                except OSError:
                    time.sleep(0.05)

    def extrae(self):
        while True:
            i = self.buf.find(bytes([DLE]))
            if i < 0:
                self.buf = b""
                return None
            self.buf = self.buf[i:]
            # Unstuff up to the closing DLE ETX.
            cuerpo, j = bytearray(), 1
            while j < len(self.buf):
                c = self.buf[j]
                if c == DLE:
                    if j + 1 >= len(self.buf):
                        return None
                    if self.buf[j + 1] == ETX:
                        break
                    if self.buf[j + 1] == DLE:
                        j += 1
                    else:  # a lone DLE: a frame starts here
                        self.buf = self.buf[j:]
                        cuerpo = None
                        break
                cuerpo.append(c)
                j += 1
            else:
                return None
            if cuerpo is None:
                continue
            self.buf = self.buf[j + 2:]
            if len(cuerpo) < 3 or cuerpo[1] != len(cuerpo) - 3 or sum(cuerpo) & 0xFF:
                continue
            return cuerpo[0], bytes(cuerpo[2:-1])

    def envia(self, pid, datos=b"", intentos=3, espera=1.0):
        """Sends and waits for an acknowledgement (whatever id it names, as devices do); other
        packets meanwhile are handled."""
        for _ in range(intentos):
            self.escribe(pid, datos)
            limite = time.time() + espera
            while time.time() < limite:
                p = self.paquete(limite - time.time())
                if not p:
                    break
                if p[0] == ACK:
                    self.anota("RX %d %s" % (p[0], p[1].hex()))
                    return True
                if p[0] == NAK:
                    break
                if p[0] != ACK:
                    self.atiende(*p)
        return False

    def registros(self, lista, comando):
        if not lista:  # the host stops at a count of 0
            self.escribe(PID["registros"], struct.pack("<H", 0))
            return
        self.envia(PID["registros"], struct.pack("<H", len(lista)))
        for k, (pid, datos) in enumerate(lista):
            if k == 1:
                # Refusals of the host's last acknowledgement, each waiting for the host's reply.
                for _ in range(self.args.naks):
                    self.escribe(NAK, struct.pack("<H", pid))
                    r = self.paquete(1.0)
                    if r:
                        self.anota("RX %d %s" % (r[0], r[1].hex()))
            if not self.envia(pid, datos):
                return
        self.envia(PID["completo"], struct.pack("<H", comando), 1, 0.3)

    def atiende(self, pid, datos):
        self.anota("RX %d %s" % (pid, datos.hex()))
        if pid in (ACK, NAK):
            return
        callado = self.args.sin_serie and (pid == 28 or (pid == PID["comando"] and datos[:1] == b"\x0e"))
        if pid == PID["fecha"] and self.args.sin_ack_fecha:
            return
        if pid in (PID["registros"], PID["completo"], PID["wpt"], PID["rte_hdr"], PID["rte_wpt"],
                   PID["rte_link"], PID["trk_hdr"], PID["trk_pt"]):
            callado = not self.recibe_subida(pid, datos)
        if callado:
            return
        self.escribe(ACK, bytes([pid & 0xFF, 0]))
        if pid == PID["peticion"]:
            if self.args.intruso:
                # Something left over from an earlier session comes first.
                self.args.intruso = False
                self.escribe(PID["pvt"], d800(T_FIX))
                return
            d = struct.pack("<hh", self.args.producto, 320) + self.args.descripcion.encode() + b"\0"
            d += b"VERSION TEST\0"
            if self.envia(PID["producto"], d) and not self.args.sin_caps:
                lista = self.args.caps.split() + (["A906"] if self.args.laps else [])
                caps = b"".join(struct.pack("<cH", e[0].encode(), int(e[1:])) for e in lista)
                self.envia(PID["caps"], caps)
        elif pid == PID["comando"] and len(datos) >= 2:
            self.comando(struct.unpack("<H", datos[:2])[0])

    def comando(self, n):
        if n == 2:
            self.escribe(PID["posicion"], struct.pack("<dd", math.radians(LAT), math.radians(LON)))
        elif n == 5:
            t = time.gmtime(T_FIX)
            self.escribe(PID["fecha"], struct.pack("<BBHhBB", t.tm_mon, t.tm_mday, t.tm_year, t.tm_hour,
                                                 t.tm_min, t.tm_sec))
        elif n == 14:
            self.escribe(PID["serie"], struct.pack("<I", self.args.serie))
        elif n == 49:
            self.pvt = True
        elif n == 50:
            self.pvt = False
        elif n == 117:
            inicio, calorias = LAP
            self.escribe(PID["registros"], struct.pack("<H", 1))
            self.escribe(PID["lap"], struct.pack("<II", 0, inicio - EPOCA_GARMIN) + bytes(28) +
                         struct.pack("<H", calorias) + bytes(6))
            self.escribe(PID["completo"], struct.pack("<H", 117))
        elif n in self.listas:
            self.registros(self.listas[n], n)

    def bucle(self):
        fin = time.time() + self.args.vida
        while time.time() < fin:
            r, _, _ = select.select([self.fd, sys.stdin], [], [], 0.05)
            if sys.stdin in r and not os.read(sys.stdin.fileno(), 1):
                return
            if self.fd in r:
                try:
                    self.buf += os.read(self.fd, 1024)
                except OSError:
                    time.sleep(0.05)
            p = self.extrae()
            while p:
                self.atiende(*p)
                p = self.extrae()
            if self.pvt and time.time() - self.ultimo_pvt >= self.args.periodo:
                self.ultimo_pvt = time.time()
                self.escribe(PID["pvt"], d800(T_FIX))
                if self.args.satelites:
                    self.escribe(PID["satelites"], satelites())


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--enlace", required=True)
    a.add_argument("--producto", type=int, default=111)
    a.add_argument("--descripcion", default="eTrex Emulado Software Version 3.20")
    a.add_argument("--caps", default=CAPS_DEFECTO)
    a.add_argument("--sin-caps", action="store_true")
    a.add_argument("--sin-serie", action="store_true")
    a.add_argument("--intruso", action="store_true", help="a PVT record before the first product data")
    a.add_argument("--satelites", action="store_true", help="a satellite list after each PVT record")
    a.add_argument("--extremos", action="store_true", help="waypoints and a track segment at odd altitudes")
    a.add_argument("--registros", help="records file that replaces the device's own lists")
    a.add_argument("--laps", action="store_true", help="the device keeps laps (A906)")
    a.add_argument("--naks", type=int, default=0, help="NAKs the device sends before the second record of a transfer")
    a.add_argument("--sin-ack-punto", type=int, default=0, help="the track point of an upload never acknowledged")
    a.add_argument("--sin-ack-fecha", action="store_true", help="the date and time never acknowledged")
    a.add_argument("--sin-ack-completo", action="store_true", help="an upload's transfer-complete never acknowledged")
    a.add_argument("--serie", type=int, default=3456789012)
    a.add_argument("--periodo", type=float, default=0.5)
    a.add_argument("--vida", type=float, default=60)
    a.add_argument("--log")
    args = a.parse_args()
    maestro, esclavo = os.openpty()
    tty.setraw(esclavo)
    ruta = os.ttyname(esclavo)
    if os.path.lexists(args.enlace):
        os.unlink(args.enlace)
    os.symlink(ruta, args.enlace)
    try:
        Dispositivo(maestro, args).bucle()
    finally:
        os.unlink(args.enlace)


if __name__ == "__main__":
    main()
