#!/usr/bin/env python3
"""Many wells by the minimum-curvature method in plain Python (csv and math
modules), as a yardstick for `azturn-cli survey --well Well`: a file with the
header Well,MD,Inc,Azi in, each well on its own, the same columns out after the
well's name (Well,MD,Inc,...,Station,Projection,side,side2), each well's vertical section
along the closure of its last station. The arithmetic is bench/survey_reference.py's."""
import csv
import math
import sys

from survey_reference import shown, side, stations


def main():
    reader = csv.reader(open(sys.argv[1], newline=""))
    next(reader)
    wells = {}
    for r in reader:
        if r:
            wells.setdefault(r[0], []).append((float(r[1]), float(r[2]), float(r[3]) % 360))
    writer = csv.writer(sys.stdout, lineterminator="\n")
    writer.writerow("Well,MD,Inc,Azi,TVD,N,E,VS,Dogleg,DLS,Build,Turn,TF,TF2,Station,Projection,side,side2".split(","))
    for name, rows in wells.items():
        last = None
        for last in stations(rows):
            pass
        vs = math.atan2(last[5], last[4]) if last and (last[4] or last[5]) else 0.0
        cv, sv = math.cos(vs), math.sin(vs)
        before = None
        for k, (md, inc, azi, tvd, n, e, legv) in enumerate(stations(rows)):
            values = [md, inc, azi, tvd, n, e, n * cv + e * sv] + list(legv or (None,) * 6)
            texts = [shown(v, i >= 11) for i, v in enumerate(values)]
            writer.writerow([name] + texts + ["tie-on" if k == 0 else "survey", "", side(texts[11], before),
                                              side(texts[12], inc)])
            before = inc


if __name__ == "__main__":
    main()
