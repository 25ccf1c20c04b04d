#!/usr/bin/env python3
"""A small track logger of the MLR command family on a pseudo-terminal, written from the
logger's published command list: it answers the track-count and track-information queries.

Usage: registrador_logit.py DIR TRACKS [other]
Opens a pseudo-terminal, writes the path of its device to DIR/path and serves until the host
goes quiet for 10 s. Every line received is appended to DIR/log.
"$PMLR,58,01,..." is answered by a line of noise and "$PMLR,NUMTRACKS,<TRACKS>";
"$PMLR,58,02,<t>,..." by "$PMLR,TRACKINFO,<t>,<points>,<yymmddhhmmss>"; with "other" track 2
is answered by a sentence of another kind.
"""
import os
import select
import sys
import time
import tty

from sentencias_nmea import sentence

STARTS = {1: "091231235959", 2: "500101000000", 3: "260101083000"}


def main():
    folder, tracks = sys.argv[1], int(sys.argv[2])
    other = len(sys.argv) > 3 and sys.argv[3] == "other"
    master, slave = os.openpty()
    tty.setraw(master)
    tty.setraw(slave)
    with open(os.path.join(folder, "path.tmp"), "w") as f:
        f.write(os.ttyname(slave))
    os.rename(os.path.join(folder, "path.tmp"), os.path.join(folder, "path"))
    buf = b""
    quiet = time.time() + 10
    while time.time() < quiet:
        r, _, _ = select.select([master], [], [], 0.2)
        if not r:
            continue
        try:
            data = os.read(master, 4096)
        except OSError:
            break
        quiet = time.time() + 10
        buf += data
        while b"\n" in buf:
            line, buf = buf.split(b"\n", 1)
            text = line.strip(b"\r").decode("latin-1")
            with open(os.path.join(folder, "log"), "a") as f:
                f.write(text + "\n")
            words = text.split(",")
            if words[:3] == ["$PMLR", "58", "01"]:
                os.write(master, sentence("GPGSA,A,3,,,,,,,,,,,,,,,"))
                os.write(master, sentence("PMLR,NUMTRACKS,%d" % tracks))
            elif words[:3] == ["$PMLR", "58", "02"]:
                t = int(words[3])
                if other and t == 2:
                    os.write(master, sentence("PMLR,TRACKDATA,%d,0" % t))
                else:
                    os.write(master, sentence("PMLR,TRACKINFO,%d,%d,%s" % (t, 100 * t, STARTS.get(t, "000000000000"))))


if __name__ == "__main__":
    main()
