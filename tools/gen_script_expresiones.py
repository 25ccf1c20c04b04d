#!/usr/bin/env python3
"""Writes tests/fixtures/script/expresiones.txt: random script expressions over
+ - * / % == < > && || with integer and decimal literals, each with the value that an
independent model of the interpreter's passes gives: one left-to-right scan per operator,
in the fixed order, every intermediate value kept as the interpreter keeps it (printed with
15 decimals and read back). Expressions whose model hits a zero or overflowing remainder or a
value that is not finite are drawn again."""
import math
import os
import random
import sys

ORDEN = ["*", "/", "+", "-", "==", ">", "<", "&&", "||", "%"]


def texto(v):
    return float("%.15f" % v)


def trunc32(v):
    t = math.trunc(v)
    if not -2147483648 <= t <= 2147483647:
        raise ArithmeticError
    return t


def opera(a, op, b):
    if op == "*": return texto(a * b)
    if op == "/":
        if b == 0: raise ArithmeticError
        return texto(a / b)
    if op == "+": return texto(a + b)
    if op == "-": return texto(a - b)
    if op == "==": return 1.0 if a == b else 0.0
    if op == ">": return 1.0 if a > b else 0.0
    if op == "<": return 1.0 if a < b else 0.0
    if op == "&&": return 0.0 if math.trunc(a) == 0 else (1.0 if math.trunc(b) != 0 else 0.0)
    if op == "||": return 1.0 if math.trunc(a) != 0 else (1.0 if math.trunc(b) != 0 else 0.0)
    if op == "%":
        x, y = trunc32(a), trunc32(b)
        if y == 0: raise ArithmeticError
        return float(int(math.fmod(x, y)))
    raise ValueError(op)


def evalua(tokens):
    lista = list(tokens)
    for op in ORDEN:
        i = 0
        while i < len(lista):
            if lista[i] == op:
                r = opera(lista[i - 1], op, lista[i + 1])
                if not math.isfinite(r) or abs(r) > 1e12:
                    raise ArithmeticError
                lista[i - 1:i + 2] = [r]
            else:
                i += 1
    assert len(lista) == 1
    return lista[0]


def literal(rnd):
    if rnd.random() < 0.6:
        t = str(rnd.randint(0, 99))
    else:
        t = "%d.%d" % (rnd.randint(0, 20), rnd.randint(0, 999))
    return t, float(t)


def main():
    rnd = random.Random(108)
    salida = []
    while len(salida) < 2000:
        n = rnd.randint(1, 7)
        textos, tokens = [], []
        for k in range(n + 1):
            t, v = literal(rnd)
            textos.append(t)
            tokens.append(v)
            if k < n:
                op = rnd.choice(ORDEN)
                textos.append(op)
                tokens.append(op)
        try:
            v = evalua(tokens)
        except ArithmeticError:
            continue
        salida.append("%s\t%r" % (" ".join(textos), v))
    raiz = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    destino = os.path.join(raiz, "tests", "fixtures", "script", "expresiones.txt")
    with open(destino, "w") as f:
        f.write("\n".join(salida) + "\n")


if __name__ == "__main__":
    sys.exit(main())
