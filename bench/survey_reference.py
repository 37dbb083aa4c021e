#!/usr/bin/env python3
"""A survey by the minimum-curvature method in plain Python (csv and math modules),
as a yardstick for the speed of `azturn-cli survey`: the same file in (header
MD,Inc,Azi), the same columns out (MD,Inc,Azi,TVD,N,E,VS,Dogleg,DLS,Build,Turn,
TF,TF2,Station,Projection,side,side2) with the numbers rounded to three decimals, the
vertical section along the closure of the last station, rates per 100. Doubles
throughout; no checks beyond what Python raises by itself."""
import csv
import math
import sys

PER = 100.0


def shown(x, toolface=False):
    if x is None:
        return ""
    text = "%.3f" % x
    if toolface and text == "-180.000":
        return "180"
    text = text.rstrip("0").rstrip(".")
    return "0" if text in ("", "-0") else text


def side(text, inc):
    """A shown toolface's side as the program writes it (34.7R, 124.7L, HS, LS);
    none where it is read at a vertical station, where it is an azimuth."""
    if not text or inc in (0, 180):
        return ""
    if text in ("0", "180"):
        return "HS" if text == "0" else "LS"
    return text[1:] + "L" if text.startswith("-") else text + "R"


def half_turn(a):
    a = math.remainder(a, 2 * math.pi)
    return a + 2 * math.pi if a <= -math.pi else a


def leg(i1, a1, i2, a2):
    """Dogleg and the toolfaces at both ends (radians), as the survey computes them."""
    dq = half_turn(a2 - a1)
    s1, s2 = math.sin(i1), math.sin(i2)
    sd, cs = math.sin((i2 - i1) / 2), math.cos((i1 + i2) / 2)
    sh, ch = math.sin(dq / 2), math.cos(dq / 2)
    y = 2 * math.atan2(math.sqrt(sd * sd + s1 * s2 * sh * sh), math.sqrt(cs * cs + s1 * s2 * ch * ch))
    if y < 1e-10:
        return y, None, None
    tf = math.atan2(s2 * math.sin(dq), math.sin(i2 - i1) - 2 * s2 * math.cos(i1) * sh * sh)
    tf2 = math.atan2(s1 * math.sin(dq), math.sin(i2 - i1) + 2 * s1 * math.cos(i2) * sh * sh)
    # At a vertical end the toolface is the azimuth the hole builds toward there.
    if i1 == 0:
        tf = half_turn(a1 + tf)
    if i2 == 0:
        tf2 = half_turn(a2 + tf2)
    return y, tf, tf2


def stations(rows):
    tvd = n = e = 0.0
    prev = None
    for md, inc, azi in rows:
        i, a = math.radians(inc), math.radians(azi)
        if prev is None:
            yield md, inc, azi, tvd, n, e, None
        else:
            pmd, pinc, pazi, pi, pa = prev
            y, tf, tf2 = leg(pi, pa, i, a)
            rf = 1 + y * y / 12 if y < 1e-4 else 2 / y * math.tan(y / 2)
            half = (md - pmd) / 2 * rf
            tvd += half * (math.cos(pi) + math.cos(i))
            n += half * (math.sin(pi) * math.cos(pa) + math.sin(i) * math.cos(a))
            e += half * (math.sin(pi) * math.sin(pa) + math.sin(i) * math.sin(a))
            course = md - pmd
            turn = None
            if pinc not in (0, 180) and inc not in (0, 180):
                turn = (math.degrees(half_turn(a - pa))) / course * PER
            yield md, inc, azi, tvd, n, e, (math.degrees(y), math.degrees(y) / course * PER,
                                            (inc - pinc) / course * PER, turn,
                                            None if tf is None else math.degrees(tf),
                                            None if tf2 is None else math.degrees(tf2))
        prev = (md, inc, azi, i, a)


def main():
    reader = csv.reader(open(sys.argv[1], newline="") if len(sys.argv) > 1 else sys.stdin)
    next(reader)
    rows = [(float(r[0]), float(r[1]), float(r[2]) % 360) for r in reader if r]
    # Two passes as the program makes: the last station's closure first.
    last = None
    for last in stations(rows):
        pass
    vs = math.atan2(last[5], last[4]) if last and (last[4] or last[5]) else 0.0
    cv, sv = math.cos(vs), math.sin(vs)
    writer = csv.writer(sys.stdout, lineterminator="\n")
    writer.writerow("MD,Inc,Azi,TVD,N,E,VS,Dogleg,DLS,Build,Turn,TF,TF2,Station,Projection,side,side2".split(","))
    before = None
    for k, (md, inc, azi, tvd, n, e, legv) in enumerate(stations(rows)):
        values = [md, inc, azi, tvd, n, e, n * cv + e * sv] + list(legv or (None,) * 6)
        texts = [shown(v, i >= 11) for i, v in enumerate(values)]
        # TF is read at the leg's start, TF2 at its end.
        writer.writerow(texts + ["tie-on" if k == 0 else "survey", "", side(texts[11], before), side(texts[12], inc)])
        before = inc


if __name__ == "__main__":
    main()
