#!/usr/bin/env python3
"""A Garmin serial receiver for tests, on a pseudo-terminal of its own.

Usage: garmin_serie.py RECORDS PATHFILE

RECORDS holds one record per line, "<packet id> <hex bytes>": waypoint records (35) form the
waypoint list, track headers (99) and track points (34) the track log, in file order.
The slave path is written to PATHFILE once the terminal is open. The device answers the
product request with its protocol array (L001, A010, A100 D108, A301 D310 D301), acknowledges
every packet, and sends the lists on the transfer commands. It ends after 20 s without bytes.

Written from the published Garmin device interface: packets are DLE, id, size, data,
checksum (two's complement of the byte sum of id, size and data), DLE, ETX, with every DLE
inside size, data and checksum doubled.
"""
import os
import select
import struct
import sys
import tty

DLE, ETX = 0x10, 0x03
ACK, NAK = 6, 21
PID_COMMAND, PID_XFER_CMPLT, PID_RECORDS = 10, 12, 27
PID_PROTOCOL_ARRAY, PID_PRODUCT_RQST, PID_PRODUCT_DATA = 253, 254, 255
CMD_TRANSFER_RTE, CMD_TRANSFER_TRK, CMD_TRANSFER_WPT = 4, 6, 7


def packet(pid, data):
    body = bytes([len(data)]) + bytes(data)
    check = (-(pid + sum(body))) & 0xFF
    out = bytearray([DLE, pid])
    for b in body + bytes([check]):
        out.append(b)
        if b == DLE:
            out.append(DLE)
    out += bytes([DLE, ETX])
    return bytes(out)


class Device:
    def __init__(self, fd, records):
        self.fd = fd
        self.buf = bytearray()
        self.wpts = [d for pid, d in records if pid == 35]
        self.trk = [(pid, d) for pid, d in records if pid in (99, 34)]

    def read_bytes(self, timeout):
        r, _, _ = select.select([self.fd], [], [], timeout)
        if not r:
            return False
        try:
            self.buf += os.read(self.fd, 4096)
        except OSError:
            return False
        return True

    def next_packet(self, timeout=20.0):
        """The next well-formed packet (pid, data), or None after the time-out."""
        while True:
            p = self.parse()
            if p is not None:
                return p
            if not self.read_bytes(timeout):
                return None

    def parse(self):
        while self.buf and self.buf[0] != DLE:
            del self.buf[0]
        if len(self.buf) < 2:
            return None
        pid = self.buf[1]
        if pid in (DLE, ETX):
            del self.buf[0]
            return None if len(self.buf) < 2 else self.parse()
        body, i = bytearray(), 2
        while i < len(self.buf):
            b = self.buf[i]
            if b == DLE:
                if i + 1 >= len(self.buf):
                    return None
                nxt = self.buf[i + 1]
                if nxt == DLE:
                    body.append(DLE)
                    i += 2
                    continue
                if nxt == ETX:
                    del self.buf[: i + 2]
                    if len(body) < 2 or body[0] != len(body) - 2:
                        return self.parse()
                    if (pid + sum(body)) & 0xFF:
                        self.send(NAK, struct.pack("<H", pid))
                        return self.parse()
                    return pid, bytes(body[1:-1])
                del self.buf[: i]  # a new packet starts: drop the broken one
                return self.parse()
            body.append(b)
            i += 1
        return None

    def send(self, pid, data):
        os.write(self.fd, packet(pid, data))

    def send_acked(self, pid, data):
        for _ in range(5):
            self.send(pid, data)
            while True:
                p = self.next_packet(5.0)
                if p is None:
                    return False
                if p[0] == ACK:
                    return True
                if p[0] == NAK:
                    break

    def serve(self):
        while True:
            p = self.next_packet()
            if p is None:
                return
            pid, data = p
            if pid in (ACK, NAK):
                continue
            self.send(ACK, struct.pack("<H", pid))
            if pid == PID_PRODUCT_RQST:
                self.send_acked(PID_PRODUCT_DATA, struct.pack("<Hh", 999, 300) + b"Test receiver\0")
                protocols = [(b"P", 0), (b"L", 1), (b"A", 10), (b"A", 100), (b"D", 108),
                             (b"A", 301), (b"D", 310), (b"D", 301)]
                self.send_acked(PID_PROTOCOL_ARRAY, b"".join(t + struct.pack("<H", n) for t, n in protocols))
            elif pid == PID_COMMAND and len(data) >= 2:
                cmd = struct.unpack("<H", data[:2])[0]
                lists = {CMD_TRANSFER_WPT: [(35, d) for d in self.wpts], CMD_TRANSFER_TRK: self.trk,
                         CMD_TRANSFER_RTE: []}
                if cmd in lists:
                    items = lists[cmd]
                    self.send_acked(PID_RECORDS, struct.pack("<H", len(items)))
                    for rpid, rdata in items:
                        self.send_acked(rpid, rdata)
                    self.send_acked(PID_XFER_CMPLT, struct.pack("<H", cmd))


def main():
    records = []
    with open(sys.argv[1]) as f:
        for line in f:
            if line.strip():
                pid, hexdata = line.split()
                records.append((int(pid), bytes.fromhex(hexdata)))
    master, slave = os.openpty()
    tty.setraw(master)
    tty.setraw(slave)
    with open(sys.argv[2] + ".tmp", "w") as f:
        f.write(os.ttyname(slave))
    os.rename(sys.argv[2] + ".tmp", sys.argv[2])
    Device(master, records).serve()


if __name__ == "__main__":
    main()
