#!/usr/bin/env python3
"""A flight instrument of the PBR sentence family on a pseudo-terminal.

Usage: instrumento_pbr.py PATH_FILE LOG_FILE [IGC_FILE]
       instrumento_pbr.py --flight POINTS IGC_FILE   (writes a 1 Hz flight from 10:00 UTC)
Opens a pseudo-terminal, writes its device path to PATH_FILE and serves until the host goes
quiet for 60 s. Every sentence received is appended to LOG_FILE, one a line.

Requests (NMEA framed, "$PBRxxx,...*hh"): SNP identification; TL the flight list; TR,nn one
flight and IGC the whole memory, both sent as the raw bytes of IGC_FILE with XON/XOFF bytes
strewn in; WPS waypoints; RTS routes; WPR and RTR store a waypoint or a route sentence;
WPX and RTX erase. Listings end with silence. After each stored or erase sentence the
instrument holds the host with XOFF and releases it with XON, as the real ones do.
Environment: PBR_FIRMWARE (default 1.14), PBR_FLIGHTS (default 10), PBR_KIND (GALILEO),
PBR_DELAY (seconds before a flight is sent, default 0.2).
"""
import os
import sys
import time
import tty

from sentencias_nmea import sentence

FIRMWARE = os.environ.get("PBR_FIRMWARE", "1.14")
FLIGHTS = int(os.environ.get("PBR_FLIGHTS", "10"))
KIND = os.environ.get("PBR_KIND", "GALILEO")
DELAY = float(os.environ.get("PBR_DELAY", "0.2"))
XON, XOFF = b"\x11", b"\x13"

WAYPOINTS = [
    "PBRWPS,4612.500,N,00707.250,E,CIMA     ,  Summit  ,2450",
    "PBRWPS,4610.000,N,00705.000,E,LANDING  ,Field,0510",
    "PBRWPS,4611.000,N,00706.000,E,CIMA     ,Second summit,2300",
]
# A point before any header, a route of two names (CIMA twice in the list), an empty route.
ROUTES = [
    "PBRRTS,01,03,02,LANDING",
    "PBRRTS,01,03,00,  TOUR  ",
    "PBRRTS,01,03,01,CIMA",
    "PBRRTS,01,03,02,LANDING",
    "PBRRTS,02,01,00,EMPTY",
]


class Instrument:
    def __init__(self, fd, log, igc):
        self.fd, self.log, self.igc = fd, log, igc
        self.buf = b""

    def write(self, data):
        while data:
            n = os.write(self.fd, data)
            data = data[n:]

    def hold(self):
        self.write(XOFF)
        time.sleep(0.02)
        self.write(XON)

    def send_flight(self):
        data = open(self.igc, "rb").read() if self.igc else b""
        # Flow-control bytes in the stream, as the instrument pauses while it reads its memory.
        step = 4096
        for i in range(0, len(data), step):
            self.write(data[i:i + step] + (XOFF if (i // step) % 2 == 0 else XON))

    def handle(self, line):
        with open(self.log, "a") as f:
            f.write(line + "\n")
        body = line[1:].split("*")[0]
        words = body.split(",")
        kind = words[0]
        if kind == "PBRSNP":
            self.write(sentence("PBRSNP,%s,Pilot Name,SN4711,%s" % (KIND, FIRMWARE)))
        elif kind == "PBRTL":
            for i in range(FLIGHTS):
                self.write(sentence("PBRTL,%02d,%02d,%02d.07.26,12:%02d:00,01:30:00" % (FLIGHTS, i, i + 1, i)))
                if i == 0:
                    self.write(XON)
        elif kind in ("PBRTR", "PBRIGC"):
            time.sleep(DELAY)
            self.send_flight()
        elif kind == "PBRWPS":
            for w in WAYPOINTS:
                self.write(sentence(w))
        elif kind == "PBRRTS":
            for r in ROUTES:
                self.write(sentence(r))
        elif kind in ("PBRWPR", "PBRRTR"):
            self.hold()
        elif kind in ("PBRWPX", "PBRRTX"):
            self.hold()
            self.write(sentence(kind + ",OK"))

    def serve(self):
        last = time.time()
        while time.time() - last < 60:
            import select
            r, _, _ = select.select([self.fd], [], [], 0.5)
            if not r:
                continue
            try:
                data = os.read(self.fd, 4096)
            except OSError:
                return
            if not data:
                return
            last = time.time()
            self.buf += data
            while b"\n" in self.buf:
                raw, self.buf = self.buf.split(b"\n", 1)
                line = raw.decode("latin-1").strip()
                if line.startswith("$"):
                    self.handle(line)


def write_flight(points, out):
    lines = ["AXPBGALILEO", "HFDTE190726", "HFPLTPILOT:Pilot Name", "HFGTYGLIDERTYPE:Test"]
    for i in range(points):
        t = 10 * 3600 + i
        lat = 46.0 + (i % 3600) * 1e-5
        lon = 7.0 + i * 2e-6
        la, lo = abs(lat), abs(lon)
        mla = round((la - int(la)) * 60000)
        mlo = round((lo - int(lo)) * 60000)
        alt = 1000 + (i * 7) % 900
        lines.append("B%02d%02d%02d%02d%05dN%03d%05dEA%05d%05d" % (
            t // 3600 % 24, t // 60 % 60, t % 60, int(la), mla, int(lo), mlo, alt, alt + 20))
    lines.append("GPBR0123456789ABCDEF")
    with open(out, "w", newline="") as f:
        f.write("\r\n".join(lines) + "\r\n")


def main():
    if sys.argv[1] == "--flight":
        write_flight(int(sys.argv[2]), sys.argv[3])
        return
    path_file, log = sys.argv[1], sys.argv[2]
    igc = sys.argv[3] if len(sys.argv) > 3 else ""
    master, slave = os.openpty()
    tty.setraw(master)
    tty.setraw(slave)
    name = os.ttyname(slave)
    open(log, "w").close()
    with open(path_file + ".tmp", "w") as f:
        f.write(name)
    os.rename(path_file + ".tmp", path_file)
    Instrument(master, log, igc).serve()


if __name__ == "__main__":
    main()
