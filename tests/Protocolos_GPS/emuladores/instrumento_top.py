#!/usr/bin/env python3
"""A flight instrument of the fixed-record family on a pseudo-terminal, written from the
record and packet layouts the instrument documents.

Usage: instrumento_top.py DIR MODE [ARGS...]
Opens a pseudo-terminal, writes the path of its device to DIR/path, then waits for the file
DIR/go (the host has opened the port) before it acts. Every byte received is appended to
DIR/log. Records end with CR LF.

Modes:
  flight MINUTES DATUM      header, one flight-data record per second, a time-and-wind
                            record at each full minute, the end record
  pullback DATUM SECOND     header, 10 points (10:00:00 to :09), then a time-and-wind
                            record for 10:00:SECOND (wind 20 km/h from 90 degrees), the end
  late DATUM                header, one point, a second header
  compact POINTS SENT DATUM compact header announcing POINTS, then SENT short points, silence
  route COUNT               route header announcing COUNT (low 8 bits on the wire); waits
                            for the acknowledgement and the host's settling time, then sends
                            COUNT waypoints; COUNT "bad": a header that is not @@RT
  waypoints [NAME]          three waypoints, each waiting for the acknowledgement, then a
                            torn packet; with NAME, one waypoint of that name only
  receive                   acknowledges every @@WP and @@RT packet
"""
import os
import select
import sys
import time
import tty

# The flight starts at 10:00:00 local time on 2026-12-19, at 46.5 N 8.25 E, 1500 m.
LAT0, LON0, ALT0 = 46.5, 8.25, 1500


def hexs(v, digits):
    return "%0*X" % (digits, v & ((1 << (4 * digits)) - 1))


def header(minutes, datum):
    end = 10 * 60 + minutes
    r = "HDR00" + hexs(1234, 4) + "21" + "00" + hexs(10, 2) + "261219" + "1000"
    r += "%02d%02d" % (end // 60, end % 60) + hexs(datum, 2) + "ALTOTING.0XY"
    r = r.ljust(54, "-") + hexs(2200, 4)
    r = r.ljust(66, "-") + "1E" + "14"
    return r.ljust(79, "-")


def point(i):
    """Flight-data record i: north 1/100 minute per second, climbing 1 m/s."""
    lat = int(round(LAT0 * 6000)) + i
    lon = int(round(LON0 * 6000))
    r = hexs(lat, 6) + hexs(lon, 6) + hexs(ALT0 + i, 4) + "0A" + "50" + "3C" + "--"
    r += hexs(0x0FA, 3) + "--" + "2" + "-"
    assert len(r) == 31
    return r


def time_wind(h, m, s, speed_kmh=20, dir_deg=90):
    return "%02d%02d%02d" % (h, m, s) + hexs(speed_kmh * 2, 2) + hexs(dir_deg // 2, 2) + "-----"


def compact_header(points, datum):
    return ("@tn" + "123" + hexs(77, 4) + "--" + "261219" + "100000" + hexs(datum, 2) +
            hexs(points, 4)).ljust(33, "-")


def compact_point(i):
    lat = int(round(LAT0 * 6000)) + i
    return "P---" + hexs(lat, 6) + hexs(int(round(LON0 * 6000)), 6) + hexs(ALT0, 4) + "---"


def waypoint(name, lat, lon, alt):
    p = b"@@WP" + bytes([193, (alt >> 8) & 0xFF, alt & 0xFF])
    p += name.encode("ascii")[:11].ljust(11, b" ") + bytes([68, 69, 4, 0])
    for g in (lat, lon):
        p += (int(g * 6000) & 0xFFFFFF).to_bytes(3, "little")
    x = 0
    for b in p[2:28]:
        x ^= b
    return p + bytes([x]) + b"\r\n"


class Instrument:
    def __init__(self, fd, log):
        self.fd, self.log, self.buf = fd, log, b""

    def line(self, text):
        os.write(self.fd, text.encode("latin-1") + b"\r\n")

    def read(self, wait):
        r, _, _ = select.select([self.fd], [], [], wait)
        if not r:
            return b""
        try:
            data = os.read(self.fd, 4096)
        except OSError:
            return b""
        with open(self.log, "ab") as f:
            f.write(data)
        self.buf += data
        return data

    def wait_ok(self, wait=3):
        end = time.time() + wait
        while b"@@OK" not in self.buf and time.time() < end:
            self.read(end - time.time())
        ok = b"@@OK" in self.buf
        self.buf = self.buf[self.buf.find(b"@@OK") + 4:] if ok else b""
        return ok

    def receive(self):
        quiet = time.time() + 5
        while time.time() < quiet:
            if self.read(0.2):
                quiet = time.time() + 5
            for tag in (b"@@WP", b"@@RT"):
                i = self.buf.find(tag)
                size = 31 if tag == b"@@WP" else 8
                if i >= 0 and len(self.buf) >= i + size:
                    self.buf = self.buf[i + size:]
                    os.write(self.fd, b"@@OK" + bytes([ord("O") ^ ord("K")]) + b"\r\n")

    def run(self, mode, args):
        if mode == "flight":
            minutes, datum = int(args[0]), int(args[1])
            self.line(header(minutes, datum))
            for i in range(minutes * 60):
                if i and i % 60 == 0:
                    self.line(time_wind(10, i // 60, 0))
                self.line(point(i))
            self.line("END00")
        elif mode == "pullback":
            datum, second = int(args[0]), int(args[1])
            self.line(header(1, datum))
            for i in range(10):
                self.line(point(i))
            self.line(time_wind(10, 0, second))
            self.line("END00")
        elif mode == "late":
            datum = int(args[0])
            self.line(header(1, datum))
            self.line(point(0))
            self.line(header(1, datum))
        elif mode == "compact":
            points, sent, datum = int(args[0]), int(args[1]), int(args[2])
            self.line(compact_header(points, datum))
            for i in range(sent):
                self.line(compact_point(i))
        elif mode == "route":
            if args[0] == "bad":
                os.write(self.fd, b"@@WQ\x03\x00\r\n")
                time.sleep(3)
                return
            n = int(args[0])
            p = b"@@RT" + bytes([n & 0xFF])
            p += bytes([p[2] ^ p[3] ^ p[4]]) + b"\r\n"
            os.write(self.fd, p)
            if self.wait_ok():
                # The host empties its buffer twice within 150 ms of its acknowledgement.
                time.sleep(0.2)
                for i in range(n):
                    os.write(self.fd, waypoint("R%03d" % i, 45 + i / 1000.0, 7.5, 100 + i))
                    if not self.wait_ok():
                        break
        elif mode == "waypoints":
            points = (("ALFA", 46.25, 8.5, 1200), ("XRAY", -33.5, -70.25, 800), ("GAMMA", 0.5, 179.5, 0))
            if args:
                points = ((args[0], 10.0, 10.0, 10),)
            for name, lat, lon, alt in points:
                os.write(self.fd, waypoint(name, lat, lon, alt))
                if not self.wait_ok():
                    return
            os.write(self.fd, b"@@WP\xc1")
        elif mode == "receive":
            self.receive()
        time.sleep(3)


def main():
    folder, mode, args = sys.argv[1], sys.argv[2], sys.argv[3:]
    master, slave = os.openpty()
    tty.setraw(master)
    tty.setraw(slave)
    with open(os.path.join(folder, "path.tmp"), "w") as f:
        f.write(os.ttyname(slave))
    os.rename(os.path.join(folder, "path.tmp"), os.path.join(folder, "path"))
    end = time.time() + 20
    while not os.path.exists(os.path.join(folder, "go")) and time.time() < end:
        time.sleep(0.01)
    Instrument(master, os.path.join(folder, "log")).run(mode, args)


if __name__ == "__main__":
    main()
