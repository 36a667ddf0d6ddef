#!/usr/bin/env python3
"""Makes zone_points.csv: points near the edges of every zone's county (or region), with
north, east, convergence and scale computed by PROJ's cs2cs from zone_definitions.txt.

    tests/data/make_zone_points.py > tests/data/zone_points.csv
    tests/data/make_zone_points.py --check    # compares with the file instead

Needs only python3 and cs2cs/projinfo (Debian proj-bin). North and east come from cs2cs.
Convergence and scale come from the derivatives of cs2cs's own north and east (central
differences, Richardson-extrapolated); for the Lambert zones the closed-form convergence
and scale are written instead, after they agree with those derivatives. Every point is
also taken back through cs2cs -I.
"""

import math
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFINITIONS = os.path.join(HERE, "zone_definitions.txt")
OUTPUT = os.path.join(HERE, "zone_points.csv")
GEOGRAPHIC_EPSG = "EPSG:6318"  # NAD83(2011), the base of every EPSG zone used
INSET = 0.12  # points lie this fraction of the extent inside each edge
STEP = 2e-5  # radians, the larger of the two difference steps


def dms_to_deg(text):
    """A PROJ angle: decimal degrees or 12d34'56.7"W."""
    m = re.fullmatch(r"(-?)(\d+)d(?:(\d+)')?(?:([\d.]+)\")?([NSEW]?)", text)
    if not m:
        return float(text)
    sign = -1 if m.group(1) or m.group(5) in ("S", "W") else 1
    return sign * (int(m.group(2)) + int(m.group(3) or 0) / 60 + float(m.group(4) or 0) / 3600)


def proj_params(definition):
    """The +key=value pairs of a definition (an EPSG code is expanded by projinfo)."""
    if definition.startswith("EPSG:"):
        text = subprocess.run(["projinfo", "-o", "PROJ", "-q", definition], check=True,
                              capture_output=True, text=True).stdout
    else:
        text = definition
    params = {}
    for word in text.split():
        key, _, value = word.lstrip("+").partition("=")
        params[key] = value
    return params


def ellipsoid(params):
    if params.get("ellps") == "GRS80":
        a, f = 6378137.0, 1 / 298.257222101
        return a, a * (1 - f)
    return float(params["a"]), float(params["b"])


def packed_dms(deg):
    """Whole arc-seconds as packed DDD.MMSS, longitude positive west."""
    total = round(abs(deg) * 3600)
    d, rest = divmod(total, 3600)
    m, s = divmod(rest, 60)
    return d + m / 100 + s / 10000, math.copysign(1, deg) * (d + m / 60 + s / 3600)


def cs2cs(definition, params, lines, inverse=False):
    if definition.startswith("EPSG:"):
        crs = [GEOGRAPHIC_EPSG, definition]  # geographic axes: latitude, longitude
        lines = [f"{b} {a}" for a, b in lines] if not inverse else [f"{a} {b}" for a, b in lines]
    else:
        a, b = ellipsoid(params)
        crs = ["+proj=longlat", f"+a={params['a']}", f"+b={params['b']}", "+no_defs", "+to"]
        crs += definition.split()
        lines = [f"{a} {b}" for a, b in lines]
    cmd = ["cs2cs", "-f", "%.10f"] + (["-I"] if inverse else []) + crs
    out = subprocess.run(cmd, input="\n".join(lines) + "\n", check=True, capture_output=True,
                         text=True).stdout.split("\n")
    values = []
    for line in out[: len(lines)]:
        x, y = (float(v) for v in line.split()[:2])
        values.append((x, y))
    if definition.startswith("EPSG:") and inverse:
        values = [(lon, lat) for lat, lon in values]
    return values  # forward: (east, north); inverse: (lon, lat) in degrees


def lambert(params, a, b, lat, lon):
    """Closed-form convergence (radians) and scale of PROJ's lcc, one or two parallels."""
    e = math.sqrt(1 - (b / a) ** 2)

    def m(p):
        return math.cos(p) / math.sqrt(1 - (e * math.sin(p)) ** 2)

    def t(p):
        s = e * math.sin(p)
        return math.tan(math.pi / 4 - p / 2) / ((1 - s) / (1 + s)) ** (e / 2)

    p1 = math.radians(dms_to_deg(params["lat_1"]))
    p2 = math.radians(dms_to_deg(params.get("lat_2", params["lat_1"])))
    k0 = float(params.get("k_0", params.get("k", 1)))
    if abs(p1 - p2) < 1e-12:
        n = math.sin(p1)
    else:
        n = (math.log(m(p1)) - math.log(m(p2))) / (math.log(t(p1)) - math.log(t(p2)))
    big_f = m(p1) / (n * t(p1) ** n)
    lon0 = math.radians(dms_to_deg(params["lon_0"]))
    p = math.radians(lat)
    return n * (math.radians(lon) - lon0), k0 * big_f * n * t(p) ** n / m(p)


def from_derivatives(definition, params, a, b, lat, lon):
    """Convergence (radians) and scale from the derivatives of cs2cs's north and east."""

    def d_dlambda(h):
        hd = math.degrees(h)
        (e1, n1), (e2, n2) = cs2cs(definition, params, [(lon + hd, lat), (lon - hd, lat)])
        return (e1 - e2) / (2 * h), (n1 - n2) / (2 * h)

    (ex1, ny1), (ex2, ny2) = d_dlambda(STEP), d_dlambda(STEP / 2)
    de = (4 * ex2 - ex1) / 3
    dn = (4 * ny2 - ny1) / 3
    e2 = 1 - (b / a) ** 2
    p = math.radians(lat)
    big_n = a / math.sqrt(1 - e2 * math.sin(p) ** 2)
    return math.atan2(dn, de), math.hypot(de, dn) / (big_n * math.cos(p))


def read_definitions():
    zones = []
    with open(DEFINITIONS, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            system, zone, projection, extent, definition = (c.strip() for c in line.split("|"))
            zones.append((system, zone, projection, [float(v) for v in extent.split()],
                          definition))
    return zones


def main():
    release = subprocess.run(["cs2cs"], capture_output=True, text=True).stderr.split("\n")[0]
    zones = read_definitions()
    out = [
        f"# Made by make_zone_points.py from zone_definitions.txt with PROJ cs2cs ({release.strip()}).",
        "# Four points per zone, near the corners of its county (or region); north and east from",
        "# cs2cs, convergence and scale closed-form (Lambert) or from the derivatives of cs2cs's",
        "# north and east (transverse Mercator). Columns as in reference_points.csv.",
        "system,zone,projection,name,lat_dms,lon_dms,north_m,east_m,convergence_deg,scale",
    ]
    worst_k = worst_g = 0.0
    for row, (system, zone, projection, (south, north, west, east), definition) in enumerate(
            zones, 1):
        params = proj_params(definition)
        a, b = ellipsoid(params)
        dlat, dlon = (north - south) * INSET, (east - west) * INSET
        corners = {"SW": (south + dlat, west + dlon), "SE": (south + dlat, east - dlon),
                   "NW": (north - dlat, west + dlon), "NE": (north - dlat, east - dlon)}
        points = []
        for tag, (lat, lon) in corners.items():
            lat_dms, lat = packed_dms(lat)
            lon_dms, lon = packed_dms(lon)
            points.append((tag, lat_dms, -lon_dms if lon_dms < 0 else lon_dms, lat, lon))
        grid = cs2cs(definition, params, [(p[4], p[3]) for p in points])
        back = cs2cs(definition, params, [(round(e, 6), round(n, 6)) for e, n in grid],
                     inverse=True)
        for (tag, lat_dms, lon_dms, lat, lon), (e, n), (blon, blat) in zip(points, grid, back):
            if abs(blat - lat) > 1e-9 or abs(blon - lon) > 1e-9:
                sys.exit(f"{system} {zone} {tag}: cs2cs -I does not come back")
            gamma, k = from_derivatives(definition, params, a, b, lat, lon)
            if projection in ("LC", "WC"):
                gamma_c, k_c = lambert(params, a, b, lat, lon)
                worst_g = max(worst_g, abs(gamma_c - gamma))
                worst_k = max(worst_k, abs(k_c - k))
                if abs(gamma_c - gamma) > 1e-10 or abs(k_c - k) > 1e-10:
                    sys.exit(f"{system} {zone} {tag}: closed form and derivatives disagree")
                gamma, k = gamma_c, k_c
            out.append(f"{system},{zone},{projection},Z{row:03d}-{tag},{lat_dms:.10f},"
                       f"{lon_dms:.10f},{n:.6f},{e:.6f},{math.degrees(gamma):.12f},{k:.12f}")
    print(f"closed-form Lambert against derivatives: convergence {worst_g:.1e} rad, "
          f"scale {worst_k:.1e}", file=sys.stderr)
    text = "\n".join(out) + "\n"
    if "--check" in sys.argv[1:]:
        with open(OUTPUT, encoding="utf-8") as f:
            if f.read() != text:
                sys.exit(f"{OUTPUT} differs from what PROJ computes now")
        print(f"{OUTPUT}: as PROJ computes it", file=sys.stderr)
    else:
        sys.stdout.write(text)


if __name__ == "__main__":
    main()
