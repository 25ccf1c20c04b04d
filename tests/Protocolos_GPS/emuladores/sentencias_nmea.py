"""NMEA-style sentence framing shared by the test emulators: "$body*XX" CR LF, XX the XOR of
the body's bytes."""


def checksum(body):
    c = 0
    for ch in body.encode("latin-1"):
        c ^= ch
    return "%02X" % c


def sentence(body):
    return ("$%s*%s\r\n" % (body, checksum(body))).encode("latin-1")
