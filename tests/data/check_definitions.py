#!/usr/bin/env python3
"""Cross-checks zone_definitions.txt, and the compiled-in zone table against it.

    tests/data/check_definitions.py [catalogue/zone_table.hpp]

1. Every catalogue number cell against the zone's PROJ definition (EPSG's, or for WCCS the
   one written from the published parameters): central meridian, origin, false easting and
   northing, scale or standard parallels, and for WCCS the enlargement of the ellipsoid.
2. Each WCCS county against its WisCRS county in EPSG, which was derived from it: the same
   central meridian, false easting within 3 mm; for transverse Mercator the same origin
   latitude and a WisCRS scale equal to the WCCS scale times (1 + h/R) within 1e-7 (h the
   enlargement, R the mean radius of curvature at the county); for Lambert a WisCRS central
   parallel equal to the WCCS cone's (asin n) within 1e-6 arc-second, a WisCRS false
   northing equal to the WCCS northing of that parallel within 3 mm, and a WisCRS scale
   equal to the WCCS scale there times a'/a within 1e-7.
Prints each difference found and exits with status 1 when there is one.
"""

import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_zone_points as z  # noqa: E402

A, B = 6378137.0, 6378137.0 * (1 - 1 / 298.257222101)
COLUMNS = ("system", "zone", "code", "projection", "cm", "origin", "fe", "fn", "k_or_npar",
           "spar", "geoid", "elev")


def packed(text):
    """A packed DDD.MMSSsss text to decimal degrees, keeping its sign."""
    digits = text.lstrip("-")
    whole, _, frac = digits.partition(".")
    frac += "0000"
    deg = int(whole) + int(frac[:2]) / 60 + float(frac[2:4] + "." + (frac[4:] or "0")) / 3600
    return -deg if text.startswith("-") else deg


def catalogue_rows(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = re.match(r'\s*\{("[^"]*",.*)\},\s*$', line)
            if m:
                rows.append(dict(zip(COLUMNS, re.findall(r'"([^"]*)"', m.group(1)))))
    return rows


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    table = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "catalogue",
                                                               "zone_table.hpp")
    rows = catalogue_rows(table)
    zones = z.read_definitions()
    problems = []

    def check(where, name, value, reference, tol):
        if not abs(value - reference) <= tol:
            problems.append(f"{where}: {name} {value!r}, expected {reference!r}")

    if len(rows) != len(zones):
        problems.append(f"{len(rows)} catalogue rows, {len(zones)} definitions")
    params = {}
    for row, (system, zone, projection, _, definition) in zip(rows, zones):
        where = f"{system} {zone}"
        if (row["system"], row["zone"], row["projection"]) != (system, zone, projection):
            problems.append(f"{where}: catalogue row is {row['system']} {row['zone']}")
            continue
        p = z.proj_params(definition)
        params[(system, zone)] = p
        deg = lambda key: z.dms_to_deg(p[key])  # noqa: E731
        cm = packed(row["cm"]) if projection == "WC" else -packed(row["cm"])
        if p["proj"] == "utm":
            check(where, "central meridian", cm, -183 + 6 * int(p["zone"]), 1e-12)
            continue
        check(where, "central meridian", cm, deg("lon_0"), 1e-10)
        check(where, "origin", packed(row["origin"]), deg("lat_0"), 1e-10)
        check(where, "false easting", float(row["fe"] or 0), float(p["x_0"]), 5e-5)
        check(where, "false northing", float(row["fn"] or 0), float(p["y_0"]), 5e-5)
        if projection == "LC":
            check(where, "north parallel", packed(row["k_or_npar"]), deg("lat_1"), 1e-10)
            check(where, "south parallel", packed(row["spar"]), deg("lat_2"), 1e-10)
        else:
            check(where, "scale", float(row["k_or_npar"]), float(p.get("k", p.get("k_0"))),
                  1e-12)
        if system == "WCCS":
            h = float(row["geoid"] or 0) + float(row["elev"] or 0)
            a, b = z.ellipsoid(p)
            check(where, "semi-major axis", a, A + h, 1e-6)
            check(where, "semi-minor axis", b, B + h, 1e-6)

    extents = {(s, zn): ext for s, zn, _, ext, _ in zones}
    for (system, county), p in params.items():
        q = params.get(("WisCRS", county))
        if system != "WCCS" or q is None or (p["proj"] == "tmerc") != (q["proj"] == "tmerc"):
            continue
        where = f"WCCS {county} beside WisCRS"
        deg_p = lambda key: z.dms_to_deg(p[key])  # noqa: E731
        deg_q = lambda key: z.dms_to_deg(q[key])  # noqa: E731
        a, b = z.ellipsoid(p)
        h = a - A
        check(where, "central meridian", deg_p("lon_0"), deg_q("lon_0"), 1e-10)
        check(where, "false easting", float(p["x_0"]), float(q["x_0"]), 3e-3)
        if p["proj"] == "tmerc":
            check(where, "origin", deg_p("lat_0"), deg_q("lat_0"), 1e-10)
            south, north = extents[(system, county)][:2]
            lat = math.radians((south + north) / 2)
            e2 = 1 - (B / A) ** 2
            radius = A * math.sqrt(1 - e2) / (1 - e2 * math.sin(lat) ** 2)
            check(where, "scale times (1 + h/R)", float(p["k_0"]) * (1 + h / radius),
                  float(q["k"]), 1e-7)
        else:
            # The WCCS cone's central parallel, where its sine is the cone constant.
            lat_c = deg_q("lat_0")
            gamma, _ = z.lambert(p, a, b, lat_c, deg_p("lon_0") + 1)
            n = gamma / math.radians(1)
            check(where, "central parallel", math.degrees(math.asin(n)), lat_c, 1e-6 / 3600)
            (_, north), = z.cs2cs(" ".join(f"+{k}={v}" if v else f"+{k}" for k, v in
                                           p.items()), p, [(deg_q("lon_0"), lat_c)])
            check(where, "northing of the central parallel", north, float(q["y_0"]), 3e-3)
            _, k = z.lambert(p, a, b, lat_c, deg_p("lon_0"))
            check(where, "scale there times a'/a", k * a / A, float(q["k_0"]), 1e-7)

    for problem in problems:
        print(problem)
    print(f"{len(rows)} catalogue rows, {len(zones)} definitions: "
          f"{len(problems)} difference(s)", file=sys.stderr)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
