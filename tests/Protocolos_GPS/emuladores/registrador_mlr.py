#!/usr/bin/env python3
"""An MLR logger on a pseudo-terminal, written from the published command and packet formats.

Usage: registrador_mlr.py PATH_FILE LOG_FILE MODE [POINTS_FILE]
Opens a pseudo-terminal, writes the path of its device to PATH_FILE and serves until the
host goes quiet for 20 s. Every line received is appended to LOG_FILE after the link speed
it arrived at; "switched N" is logged when the host moves the link to a transfer speed.

Commands: "$PMLR,26,01,01,0339" identify; "$PMLR,06,00,02A9" back to NMEA (in the log
modes the log then starts); "$PMLR,24,02,01xx,CCCC" binary track transfer at the speed xx
names (00 19200, 01 38400, 02 57600, 03 115200, 10 4800).
Modes:
  id8, id4, id3, other   the identification answer has 8, 4 or 3 words, or is another PMLR
  log                    the track log as GPWPL points: TR0007 (the end of a previous pass),
                         TR0000 to TR0009, then TR0000 again
  gap                    TR0000 to TR0004, then TR0006
  foreign                11 waypoints that are no track points
  binary                 1000 track points as binary packets of up to 127 records; the
                         points sent are written to POINTS_FILE as
                         "number time lat lon decimetres flags" (wire values)
  badpacket              a track transfer whose second data packet has version byte 3
  wpt                    three waypoints as a binary transfer ("$PMLR,24,02,030x,CCCC")
  routes                 after "$PMLR,06": waypoints CUMBRE, REFUGI, ISLA, a route
                         continuation before any first message, a route of two messages,
                         then CUMBRE again (the list starts over)
  trroutes               a track point where the routes' waypoints were expected
  count                  "$PMLR,58,00" gets NMEA noise then NUMTRACKPOINTS 1234;
                         "$PMLR,58,02,nnnn" gets the track's information with 77 points
  badcount               "$PMLR,58,00" gets a PMLR answer of another kind
"""
import os
import pty
import select
import struct
import sys
import termios
import time
import tty

from sentencias_nmea import sentence

SPEEDS = {termios.B4800: 4800, termios.B9600: 9600, termios.B19200: 19200,
          termios.B38400: 38400, termios.B57600: 57600, termios.B115200: 115200}
TRANSFER = {"00": 19200, "01": 38400, "02": 57600, "03": 115200, "10": 4800}


def track_point(n, alt=123):
    # Name, "A" (joined), altitude in metres, time of day and date.
    word = "TR%04d A %06d 1015%02d 191226" % (n, alt, n % 60)
    return sentence("GPWPL,4130.%03d,N,00215.000,E,%s" % (n, word))


def speed(fd):
    return SPEEDS.get(termios.tcgetattr(fd)[4], 0)


class Logger:
    def __init__(self, fd, log, mode, points):
        self.fd, self.log, self.mode, self.points = fd, log, mode, points
        self.buf = b""

    def note(self, text):
        with open(self.log, "a") as f:
            f.write(text + "\n")

    def write(self, data):
        os.write(self.fd, data)

    def identify(self):
        self.write(sentence("GPGGA,101500,4130.000,N,00215.000,E,1,05,1.5,100.0,M,50.0,M,,"))
        words = {"id8": "PMLR,IDGPS,01,SP24XC 2.70,PILOTO,12345,VL1,B7",
                 "id4": "PMLR,IDGPS,01,SP24XC 2.70",
                 "id3": "PMLR,IDGPS,01",
                 "other": "PMLR,NUMTRACKS,3"}[self.mode]
        self.write(sentence(words))

    def sentence_log(self):
        time.sleep(0.4)  # the host empties its buffers after the command
        if self.mode == "log":
            out = [track_point(7)] + [track_point(i) for i in range(10)] + [track_point(0)]
        elif self.mode == "gap":
            out = [track_point(i) for i in range(5)] + [track_point(6)]
        else:
            out = [sentence("GPWPL,4130.000,N,00215.000,E,WPT%03d 5DESCR---" % i) for i in range(11)]
        for s in out:
            self.write(s)

    def switched(self, wanted):
        end = time.time() + 3
        while speed(self.fd) != wanted and time.time() < end:
            time.sleep(0.01)
        self.note("switched %d" % speed(self.fd))
        time.sleep(0.3)  # the host empties its buffers after switching

    def waypoints(self, wanted):
        self.switched(wanted)
        self.write(b"\x8b\x00W\x01DEBUT" + b"\x00\x01\x02\x03")
        recs = b""
        for i, name in enumerate([b"CUMBRE", b"AB\x19C  ", b"X\x00"]):
            recs += name.ljust(6, b"\x00")[:6] + bytes(4) + struct.pack(">ii", 0x1C000000 + i * 2000, 0x01000000)
            recs += struct.pack(">i", 1200 + i)[1:] + b"\x00"
        self.write(bytes([0x8B, 1, ord("W"), 1, 0, 3]) + recs + bytes(4))
        self.write(bytes([0x8B, 2, ord("W"), 1]) + b"FIN")

    def routes(self):
        time.sleep(0.4)
        wpl = ["GPWPL,4130.000,N,00215.000,E,CUMBRE5Top---", "GPWPL,3352.500,S,07000.750,W,REFUGI5---",
               "GPWPL,0000.060,N,17959.400,E,ISLA  5Date---"]
        if self.mode == "trroutes":
            wpl[1] = "GPWPL,4130.000,N,00215.000,E,TR0003 A 000123 101503 191226"
        out = wpl + ["GPRTE,2,2,C,09,ISLA,,,,", "GPRTE,2,1,C,01,CUMBRE,REFUGI,,,", "GPRTE,2,2,C,01,ISLA,,,,", wpl[0]]
        for b in out:
            self.write(sentence(b))

    def binary(self, wanted):
        self.switched(wanted)
        self.write(b"\x8b\x00T\x01DEBUT" + b"\x00\x01\x02\x03")
        rows = []
        records = []
        for i in range(1000):
            t = 1000000000 + i
            lat = 0x1C000000 + i * 2000          # even wire values: exact program units
            lon = -0x02000000 + i * 6000
            dm = i * 3 - 100
            flags = (i % 16) << 4 | (1 if i in (0, 400, 700) else 0)
            rows.append("%d %d %d %d %d %d" % (i, t, lat, lon, dm, flags))
            records.append(struct.pack(">hiii", i, t, lat, lon) + struct.pack(">i", dm)[1:] + bytes([flags]))
        with open(self.points, "w") as f:
            f.write("\n".join(rows) + "\n")
        n = 1
        for k in range(0, len(records), 127):
            block = records[k:k + 127]
            version = 3 if self.mode == "badpacket" and n == 2 else 1
            self.write(bytes([0x8B, n, ord("T"), version, 0, len(block)]) + b"".join(block) + b"\x00" * 4)
            n += 1
            time.sleep(0.02)  # let the host draw in between
        self.write(bytes([0x8B, n, ord("T"), 1]) + b"FIN")

    def handle(self, line):
        self.note("%d %s" % (speed(self.fd), line))
        if line.startswith("$PMLR,26,01,01,0339") and self.mode in ("id8", "id4", "id3", "other"):
            self.identify()
        elif line.startswith("$PMLR,06,00,02A9") and self.mode in ("log", "gap", "foreign"):
            self.sentence_log()
            self.mode = "done"
        elif line.startswith("$PMLR,58,00,02B0") and self.mode in ("count", "badcount"):
            self.write(sentence("GPGGA,101500,4130.000,N,00215.000,E,1,05,1.5,100.0,M,50.0,M,,"))
            self.write(sentence("PMLR,NUMTRACKPOINTS,1234" if self.mode == "count" else "PMLR,IDGPS,01"))
        elif line.startswith("$PMLR,58,02,") and self.mode == "count":
            self.write(sentence("PMLR,TRACKINFO,%s,77,091231235959" % line[12:16]))
        elif line.startswith("$PMLR,06,00,02A9") and self.mode in ("routes", "trroutes"):
            self.routes()
            self.mode = "done"
        elif line.startswith("$PMLR,24,02,01") and self.mode in ("binary", "badpacket"):
            self.binary(TRANSFER.get(line[14:16], 0))
            self.mode = "done"
        elif line.startswith("$PMLR,24,02,03") and self.mode == "wpt":
            self.waypoints({"00": 19200, "01": 38400}.get(line[14:16], 0))
            self.mode = "done"


def main():
    path_file, log = sys.argv[1], sys.argv[2]
    mode = sys.argv[3] if len(sys.argv) > 3 else "id8"
    points = sys.argv[4] if len(sys.argv) > 4 else os.devnull
    master, slave = pty.openpty()
    tty.setraw(master)
    name = os.ttyname(slave)
    with open(path_file + ".tmp", "w") as f:
        f.write(name)
    os.rename(path_file + ".tmp", path_file)
    logger = Logger(master, log, mode, points)
    buf = b""
    last = time.time()
    while time.time() - last < 20:
        r, _, _ = select.select([master], [], [], 0.5)
        if not r:
            continue
        try:
            data = os.read(master, 4096)
        except OSError:
            break
        last = time.time()
        buf += data
        while b"\n" in buf:
            line, buf = buf.split(b"\n", 1)
            line = line.strip(b"\r").decode("latin-1")
            if line:
                logger.handle(line)


if __name__ == "__main__":
    main()
