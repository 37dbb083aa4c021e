#!/usr/bin/env python3
"""The batch work of `azturn-cli --csv` done in plain Python (csv and math modules),
as a yardstick for its speed. Same rows in, same columns out; doubles throughout."""
import csv
import math
import sys

PI_APPROX = 3.1415926


def rad(text):
    return float(text) * PI_APPROX / 180


def deg(r):
    return r * 180 / PI_APPROX


def shown(x):
    text = "%.3f" % x
    text = text.rstrip("0").rstrip(".")
    return "0" if text in ("", "-0") else text


def turn(method, a1, q1, k, q2):
    d = q2 - q1
    if method == "ninety":
        y = abs(math.atan(math.sin(a1) * math.tan(d)))
        return {"Y": deg(y), "A2": deg(math.acos(math.cos(a1) * math.cos(y))), "L": y / (0.01 * k)}
    if method == "hold":
        y = math.acos(math.cos(d) * math.sin(a1) ** 2 + math.cos(a1) ** 2)
        w = math.acos(-math.tan(y * 0.5) / math.tan(a1))
        return {"Y": deg(y), "W": deg(w), "L": y / (0.01 * k)}
    y = abs(math.asin(math.sin(d) * math.sin(a1)))
    w = math.acos(-math.tan(y) / math.tan(a1))
    a2 = math.acos(math.cos(a1) / math.cos(y))
    return {"Y": deg(y), "W": deg(w), "A2": deg(a2), "L": y / (0.01 * k)}


def main():
    reader = csv.reader(sys.stdin)
    writer = csv.writer(sys.stdout, lineterminator="\n")
    writer.writerow(["method", "A1", "Q1", "K", "Q2", "Y", "W", "A2", "L", "status", "message"])
    for row in reader:
        if row and row[0] == "method":
            continue
        out = {}
        status, message = "ok", ""
        try:
            a1, q1, k, q2 = (rad(v) for v in row[1:5])
            if k == 0:
                status, message = "zero-build-rate", "给的条件错了，请重新输入！"
            else:
                out = {n: shown(v) for n, v in turn(row[0], a1, q1, k, q2).items()}
        except (ValueError, ZeroDivisionError) as e:
            status, message = "error", str(e)
        writer.writerow(row[:5] + [out.get(n, "") for n in ("Y", "W", "A2", "L")] + [status, message])


if __name__ == "__main__":
    main()
