#!/usr/bin/env python3
"""A Magellan receiver on a pseudo-terminal, written from the published serial protocol.

Usage: receptor_magellan.py PATH_FILE LOG_FILE [mode]
Opens a pseudo-terminal, writes the path of its device to PATH_FILE and serves until the
host goes quiet for 20 s. Every sentence received is appended to LOG_FILE.

The host sends $PMGNCMD commands (VERSION, WAYPOINT, ROUTE, TRACK, DELETE, HANDON, HANDOFF,
STOP); each valid sentence is acknowledged with $PMGNCSM,<its checksum>. While handshaking
is on (the default, and after HANDON) every data sentence sent waits for the host's
PMGNCSM before the next one. Transfers end with $PMGNCMD,END.
Modes: "normal"; "unable" refuses waypoint downloads; "noise" answers TRACK with lines that
are no track points; "tail" sends only the second message of the route.
"""
import os
import select
import sys
import time
import tty

from sentencias_nmea import checksum, sentence

VERSION = "PMGNVER," + os.environ.get("MAG_ID", "19") + ",315,3.12"
WAYPOINTS = [
    "PMGNWPL,4130.000,N,00215.000,E,0000120,M,CUMBRE,Top of hill,a",
    "PMGNWPL,3352.500,S,07000.750,W,0002500,M,REFUGIO,,b",
    "PMGNWPL,0000.060,N,17959.400,E,0000000,M,ISLA,Date line,c",
]
# One route in two messages: CUMBRE REFUGIO, then ISLA.
ROUTES = [
    "PMGNRTE,2,1,c,1,CUMBRE,a,REFUGIO,b",
    "PMGNRTE,2,2,c,1,ISLA,c",
]
# Four points; the third comes 601 s after the second.
TRACK = [
    "PMGNTRK,4130.000,N,00215.000,E,00100,M,101500.00,A,,191226",
    "PMGNTRK,4130.100,N,00215.100,E,00105,M,101510.00,A,,191226",
    "PMGNTRK,4130.900,N,00215.900,E,00110,M,102511.00,A,,191226",
    "PMGNTRK,4131.000,N,00216.000,E,00115,M,102521.00,A,,191226",
]


class Receiver:
    def __init__(self, fd, log, mode):
        self.fd, self.log, self.mode = fd, log, mode
        self.buf = b""
        self.handshake = True
        self.acks = []

    def write(self, body):
        os.write(self.fd, sentence(body))

    def lines(self, wait):
        """Complete sentences that arrive within wait seconds."""
        end = time.time() + wait
        out = []
        while not out:
            left = end - time.time()
            if left <= 0:
                break
            r, _, _ = select.select([self.fd], [], [], left)
            if not r:
                break
            try:
                data = os.read(self.fd, 4096)
            except OSError:
                break
            self.buf += data
            while b"\n" in self.buf:
                line, self.buf = self.buf.split(b"\n", 1)
                line = line.strip(b"\r").decode("latin-1")
                if line:
                    out.append(line)
        return out

    def handle(self, line):
        with open(self.log, "a") as f:
            f.write(line + "\n")
        if not line.startswith("$") or "*" not in line:
            return
        body, cs = line[1:].split("*", 1)
        if checksum(body) != cs[:2].upper():
            return
        words = body.split(",")
        if words[0] == "PMGNCSM":
            self.acks.append(words[1] if len(words) > 1 else "")
            return
        self.write("PMGNCSM," + cs[:2].upper())
        if words[0] == "PMGNCMD":
            self.command(words[1:])

    def wait_ack(self):
        if not self.handshake:
            return
        end = time.time() + 2
        while not self.acks and time.time() < end:
            for l in self.lines(end - time.time()):
                self.handle(l)
        if self.acks:
            self.acks.pop(0)

    def send_all(self, bodies):
        for b in bodies:
            self.write(b)
            self.wait_ack()
        self.write("PMGNCMD,END")

    def command(self, args):
        cmd = args[0] if args else ""
        if cmd == "VERSION":
            self.write(VERSION)
        elif cmd == "HANDON":
            self.handshake = True
        elif cmd == "HANDOFF":
            self.handshake = False
        elif cmd == "WAYPOINT":
            if self.mode == "unable":
                self.write("PMGNCMD,UNABLE")
            else:
                self.send_all(WAYPOINTS)
        elif cmd == "ROUTE":
            self.send_all(ROUTES[1:] if self.mode == "tail" else ROUTES)
        elif cmd == "TRACK":
            if self.mode == "noise":
                self.send_all(["PMGNXXX,%d" % i for i in range(25)])
            else:
                self.send_all(TRACK)
        elif cmd == "DELETE":
            pass


def main():
    path_file, log = sys.argv[1], sys.argv[2]
    mode = sys.argv[3] if len(sys.argv) > 3 else "normal"
    master, slave = os.openpty()
    tty.setraw(master)
    tty.setraw(slave)
    tmp = path_file + ".tmp"
    with open(tmp, "w") as f:
        f.write(os.ttyname(slave))
    os.rename(tmp, path_file)
    rx = Receiver(master, log, mode)
    quiet = time.time()
    while time.time() - quiet < 20:
        got = rx.lines(1)
        for l in got:
            rx.handle(l)
        if got:
            quiet = time.time()


main()
