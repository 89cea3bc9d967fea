#!/usr/bin/env python3
"""Economy model of the airport idle game.

Simulates a new player's first hours, second by second, with the game's own
earning rules and a simple greedy buyer, and prints when each milestone is
reached. It reads the shipped tables from data/Configs, the flight-line files
and the line openings included (with stand-ins while those are not shipped).
With --write it first regenerates the economy tables from the design formulas
below (the formulas are the source of the numbers, the JSON files are what the
game ships); with --calibrate it fits the experience rows to LEVEL_SCHEDULE.

Rules modelled (as the game runs them):
  * a plane takes a random free line of its tower, grows in for 0.5 s, flies
    the line, earns at every station point, shrinks away for 0.5 s and takes
    the next line; without a free line it asks again every second;
  * speed per physics step (0.02 s) = 0.01 + (Speed level - 1) x 0.002; a tap
    on a tower's speed area makes its planes fly 0.1 per step for 3 s;
  * earning per station point = base profit of the tower x profit multiplier
    row of the city's Profit level; experience grows by the same amount while
    it is below the next level's requirement (the overflow is lost);
  * a city two or more away from the one on screen flies invisibly and earns
    base profit x Profit level per station point, at 0.01 + (level-1) x 0.001;
  * Airline level L -> L+1 needs tower floor(L/7) built; unlocking a tower
    gives its first plane and one free Airline step; cities and towers open
    at user levels, free of money;
  * the buyer levels up at once (taking the plain level bonus), unlocks what
    it may, then buys the cheapest affordable thing in the city on screen
    (Profit, Speed, Airline, or the next plane of a tower that has a line
    left for it). No ads, boosts, monsters, super planes or offline earnings:
    those are extras on top.

Standard library only. Run:
  python3 tools/economy_model.py [--write] [--calibrate] [--hours H] [--every MIN] [--log MIN]
"""
import argparse
from fractions import Fraction
import glob
import json
import math
import os
import random

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONFIGS = os.path.join(ROOT, "data", "Configs")

CITIES = ["Map0", "Map1", "Map2", "Map3", "Map4", "Map5", "Map6"]
STEP = 0.02                 # physics step, seconds
BASE_SPEED = 0.01           # per step
SPEED_PER_LEVEL = 0.002     # per step and Speed level, visible flight
FAR_SPEED_PER_LEVEL = 0.001  # invisible flight of a far city
TAP_SPEED = 0.1             # per step while a tower's speed area is tapped
GROW, SHRINK = 0.5, 0.5     # seconds of the scale tweens at line start and end
MAX_PROFIT, MAX_SPEED, MAX_AIRLINE = 20, 20, 21

# Every money amount of the formulas below is a figure times MONEY_SCALE. The
# money texts count in thousands, so the first earning (100 x 100) reads "10K"
# and the cheapest price (60 x 100) "6K" instead of "0K". Experience is earned
# in money, so the experience rows carry the same scale. Changing it changes
# no time of the pacing.
MONEY_SCALE = 100

# --------------------------------------------------------------------------
# Design formulas (used by --write)
# --------------------------------------------------------------------------

# Base profit per station point of each tower: x10 per tower inside a city,
# x300 from a city's third tower to the next city's first, so that one fresh
# plane of a new city earns about as much as a fully upgraded plane of the
# previous one.
BASE_PROFIT = [[100 * 30000 ** c * 10 ** k * MONEY_SCALE for k in range(3)] for c in range(len(CITIES))]

# Profit multiplier of each Profit level 1..20: big early steps, then +20 % a
# level, and +30 % over the last six levels, so that a city's dear last steps
# still pay for themselves while the player waits for the next city. The same
# figure is shown over the tower and credited.
PROFIT_MULTI = [1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 18, 22, 27, 33, 42, 55, 70, 90, 120, 160]

# User levels: city unlock, second tower, third tower.
UNLOCKS = {"Map0": (1, 8, 14), "Map1": (20, 25, 30), "Map2": (36, 42, 48), "Map3": (60, 68, 76),
           "Map4": (106, 114, 122), "Map5": (146, 154, 162), "Map6": (194, 202, 210)}

# Rows past 400 follow the same +8 % a level: a player who resets climbs to about level 700 in a
# run after a week, and all rows together need more experience than the last investment threshold
# of lifetime earnings, so no player reaches the last row while a reset still gains.
LEVEL_ROWS = 1500

# Map0: (price of level 2, growth per level) of the Profit, Speed and Airline
# tracks, and the plane price factor of each tower. Plane j of a tower
# (j = 3 x type + purchases of that type; j = 0 is the free first plane) costs
# base profit x factor x PLANE_PRICE_GROWTH^j. Later cities cost Map0's prices
# x (their base profit / Map0's) x CITY_PREMIUM: a bit dearer for what they pay.
# The second to fourth cities are the long ones of the first day: dearer, and the
# third and fourth climb flatter (CITY_GROWTH below), so that purchases stay about
# a quarter of an hour apart until the next city opens. With Map0's ladders the
# third city's last steps outgrew the income, leaving 40-minute waits.
MAP0_COSTS = {"profit": (60 * MONEY_SCALE, 2.35), "speed": (90 * MONEY_SCALE, 2.3),
              "airline": (4000 * MONEY_SCALE, 2.0), "planes": (3, 30, 200)}
CITY_PREMIUM = [1, 18, 200, 160, 110, 140, 180]
PLANE_PRICE_GROWTH = 1.9
# Per city, the power of the growth factors above (1: Map0's growth; below 1: flatter, so that
# the city's late steps come cheaper).
CITY_GROWTH = [1, 1, 0.75, 0.8, 1, 1, 1]

# The level bonus is a share of the level's experience requirement (exact, so
# that it rounds alike at any money scale).
BONUS_SHARE = Fraction(15, 100)

# Investment steps: lifetime earnings thresholds and the multiplier (percent).
# Past the twelfth row (10^22 of the design's money): the multiplier's growth per row and the
# thresholds' factor per row, while the player climbs through the cities.
INVEST_TAIL = (1.3, 100)
# From row INVEST_LATE_FROM the thresholds start again at INVEST_LATE_AT (a bit more than one run
# through all seven cities earns) and grow INVEST_LATE[1] a row, and the offer reached at each of
# them grows INVEST_LATE[0]: the multiplier grows nearly in step with the lifetime earnings (as
# their power log 2.2 / log 2.4), so that a player who has bought everything still doubles it for
# every 2.4 times the lifetime earnings, each time a little later (about 2.4 / 2.2) than the time
# before, for months instead of never.
INVEST_LATE_FROM, INVEST_LATE_AT, INVEST_LATE = 22, 2 * 10 ** 39 * MONEY_SCALE, (2.2, 2.4)
# The last multiplier (percent): the game applies it as power x 10000 in single precision
# (at most 3.4 x 10^38), which this keeps a thousand times below.
INVEST_CAP = 10 ** 32


def nice(x):
    """Round to two significant digits, as a designer writes prices (whole numbers below 100).

    Integers and fractions are rounded exactly, floats as floats.
    """
    if not isinstance(x, float) and x >= 100:
        e = len(str(int(x))) - 2
        return round(Fraction(x) / 10 ** e) * 10 ** e
    x = float(x)
    if x < 100:
        return int(round(x))
    e = int(math.floor(math.log10(x))) - 1
    return int(round(x / 10 ** e)) * 10 ** e


def strictly_increasing(values):
    out = []
    for v in values:
        if out and v <= out[-1]:
            v = nice(out[-1] * 1.06)
            if v <= out[-1]:
                v = out[-1] + 1
        out.append(v)
    return out


def _tuning_overrides():
    """AIRPORT_TUNING='{"premium": [...], "tail": 1.3, ...}' replaces the formulas' figures, for trials.

    Keys: "premium" (CITY_PREMIUM), "growth" (CITY_GROWTH), "profit" (PROFIT_MULTI), "tail"
    (EXP_TAIL_GROWTH), "invest" (INVEST_TAIL), "late_from", "late_at" and "late" (INVEST_LATE_FROM,
    INVEST_LATE_AT, INVEST_LATE), "levels" (LEVEL_ROWS), "unlocks" ({"Map3": [64, 72, 80]}: only the cities named).
    """
    global CITY_PREMIUM, EXP_TAIL_GROWTH, UNLOCKS, INVEST_TAIL, CITY_GROWTH, PROFIT_MULTI
    global INVEST_LATE_FROM, INVEST_LATE_AT, INVEST_LATE, LEVEL_ROWS
    t = json.loads(os.environ.get("AIRPORT_TUNING", "{}"))
    CITY_PREMIUM = t.get("premium", CITY_PREMIUM)
    CITY_GROWTH = t.get("growth", CITY_GROWTH)
    PROFIT_MULTI = t.get("profit", PROFIT_MULTI)
    EXP_TAIL_GROWTH = t.get("tail", EXP_TAIL_GROWTH)
    UNLOCKS = {**UNLOCKS, **{k: tuple(v) for k, v in t.get("unlocks", {}).items()}}
    INVEST_TAIL = tuple(t.get("invest", INVEST_TAIL))
    INVEST_LATE_FROM = t.get("late_from", INVEST_LATE_FROM)
    INVEST_LATE_AT = t.get("late_at", INVEST_LATE_AT)
    INVEST_LATE = tuple(t.get("late", INVEST_LATE))
    LEVEL_ROWS = t.get("levels", LEVEL_ROWS)


def design_tables():
    _tuning_overrides()
    tables = {}
    rows = []
    for c, city in enumerate(CITIES):
        scale = BASE_PROFIT[c][0] / BASE_PROFIT[0][0] * CITY_PREMIUM[c]
        p0, pg = MAP0_COSTS["profit"]
        s0, sg = MAP0_COSTS["speed"]
        a0, ag = MAP0_COSTS["airline"]
        pg, sg, ag = pg ** CITY_GROWTH[c], sg ** CITY_GROWTH[c], ag ** CITY_GROWTH[c]
        p0, s0, a0 = p0 * scale, s0 * scale, a0 * scale
        price = strictly_increasing([nice(p0 * pg ** (lv - 2)) for lv in range(2, 21)])
        speed = strictly_increasing([nice(s0 * sg ** (lv - 2)) for lv in range(2, 21)])
        air = strictly_increasing([nice(a0 * ag ** (lv - 2)) for lv in range(2, 22)])
        for lv in range(1, 22):
            rows.append({
                "Map": city, "Lv": str(lv),
                "Cost_Price": "0" if lv == 1 else ("-1" if lv == 21 else str(price[lv - 2])),
                "Cost_Speed": "0" if lv == 1 else ("-1" if lv == 21 else str(speed[lv - 2])),
                "Cost_Airport": "0" if lv == 1 else str(air[lv - 2]),
            })
    tables["BottomButtonJson"] = rows

    rows = []
    for c, city in enumerate(CITIES):
        for k in range(3):
            b = BASE_PROFIT[c][k]
            for n in range(3):
                row = {"Map": city, "Lv": str(n + 1), "StationID": str(k)}
                for t in range(3):
                    j = 3 * t + n
                    factor = MAP0_COSTS["planes"][k] * CITY_PREMIUM[c]
                    growth = PLANE_PRICE_GROWTH ** CITY_GROWTH[c]
                    row["Cost_Plane%d" % (t + 1)] = str(nice(b * factor * growth ** j))
                rows.append(row)
    tables["PlaneIncreaseInfo"] = rows

    tables["PlaneItemProfit"] = [
        {"Map": city, "Price_Plane1": str(BASE_PROFIT[c][0]), "Price_Plane2": str(BASE_PROFIT[c][1]),
         "Price_Plane3": str(BASE_PROFIT[c][2])} for c, city in enumerate(CITIES)]

    tables["MapAndStationData"] = [
        {"Map": city, "MapUnlock_Lv": UNLOCKS[city][0], "Station2Unlcok_Lv": UNLOCKS[city][1],
         "Station3Unlcok_Lv": UNLOCKS[city][2]} for city in CITIES]

    tables["PlaneItemProfitMulti"] = [
        {"LV": str(i + 1), "PowerSee": str(m), "PowerData": str(m), "PowerDataMap0": str(m)}
        for i, m in enumerate(PROFIT_MULTI)]

    # Row k is offered as the multiplier of row k + 1 (the investment panel reads
    # one row ahead), so the first two rows hold 100 % (no gain).
    rows = []
    thresholds = [10 ** 8 * MONEY_SCALE * 10 ** k for k in range(13)]
    powers = [100, 100, 120, 150, 200, 250, 300, 400, 500, 650, 800, 1000, 1300]
    growth, factor = (Fraction(str(f)) for f in INVEST_LATE)
    while True:
        row = len(powers)
        if row < INVEST_LATE_FROM:
            threshold = thresholds[-1] * INVEST_TAIL[1]
        else:  # each late row from the first, so that the rounding does not add up
            threshold = nice(INVEST_LATE_AT * factor ** (row - INVEST_LATE_FROM))
        # The panel offers the multiplier two rows past the last threshold reached: the first late
        # threshold offers the first late multiplier.
        if row < INVEST_LATE_FROM + 2:
            power = nice(powers[-1] * INVEST_TAIL[0])
        else:
            power = nice(powers[INVEST_LATE_FROM + 1] * growth ** (row - INVEST_LATE_FROM - 1))
        if power > INVEST_CAP:
            break
        thresholds.append(threshold)
        powers.append(power)
    for threshold, power in zip(thresholds, powers):
        rows.append({"lifeTimeEarning": str(nice(threshold)), "ResetIncomePower": "%d.0" % power})
    tables["resetProfitPower"] = rows

    tables["UserLevelUpJson"] = level_rows(extend([int(r["Exp"]) for r in read_json("UserLevelUpJson")[1:]]))
    return tables


def write_tables(tables):
    for name, rows in tables.items():
        path = os.path.join(os.environ.get("AIRPORT_CONFIGS", CONFIGS), name + ".json")
        with open(path, "w", encoding="utf-8") as f:
            f.write("[\n")
            f.write(",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in rows))
            f.write("\n]\n")
        print("wrote", os.path.relpath(path, ROOT), "(%d rows)" % len(rows))


# --------------------------------------------------------------------------
# Reading the shipped tables
# --------------------------------------------------------------------------

def read_json(name):
    with open(os.path.join(CONFIGS, name + ".json"), encoding="utf-8") as f:
        return json.load(f)


class Design:
    def __init__(self):
        bottom = read_json("BottomButtonJson")
        self.cities = []
        self.cost = {}  # (city, track, level reached) -> price
        for r in bottom:
            if r["Map"] not in self.cities:
                self.cities.append(r["Map"])
            lv = int(r["Lv"])
            for track, col in (("profit", "Cost_Price"), ("speed", "Cost_Speed"), ("airline", "Cost_Airport")):
                self.cost[(r["Map"], track, lv)] = int(r[col])
        self.plane_price = {}  # (city, tower, times bought) -> [3 prices]
        seen = {}
        for r in read_json("PlaneIncreaseInfo"):
            key = (r["Map"], int(r["StationID"]))
            n = seen.get(key, 0)
            seen[key] = n + 1
            self.plane_price[key + (n,)] = [int(r["Cost_Plane%d" % i]) for i in (1, 2, 3)]
        self.base = {r["Map"]: [int(r["Price_Plane%d" % i]) for i in (1, 2, 3)]
                     for r in read_json("PlaneItemProfit")}
        self.levels = [(int(r["Lv"]), int(r["Exp"]), int(r["Bonus"])) for r in read_json("UserLevelUpJson")]
        self.unlock = {r["Map"]: (r["MapUnlock_Lv"], r["Station2Unlcok_Lv"], r["Station3Unlcok_Lv"])
                       for r in read_json("MapAndStationData")}
        multi = read_json("PlaneItemProfitMulti")
        self.multi = [int(r["PowerData"]) for r in multi]
        self.multi_map0 = [int(r["PowerDataMap0"]) for r in multi]
        self.invest = [(int(r["lifeTimeEarning"]), float(r["ResetIncomePower"]))
                       for r in read_json("resetProfitPower")]
        self.lines = self._read_lines()
        self.deblock = self._read_deblock()

    def _read_lines(self):
        """Line key -> (length, [station distances]) per city, from the path files if shipped."""
        lines = {}
        for city in self.cities:
            files = sorted(glob.glob(os.path.join(CONFIGS, "PlaneRealPathJson", city, "*.json")))
            if not files:
                continue
            per = {}
            for path in files:
                with open(path, encoding="utf-8") as f:
                    d = json.load(f)
                pts = d.get("path", [])
                dist = [0.0]
                for a, b in zip(pts, pts[1:]):
                    dist.append(dist[-1] + math.hypot(b["x"] - a["x"], b["y"] - a["y"]))
                stations = sorted(max(0.0, dist[i] - 0.1) for i in d.get("stationList", [])
                                  if 1 <= i < len(dist))
                key = os.path.splitext(os.path.basename(path))[0].split("_")[1]
                per[key] = (dist[-1], stations)
            lines[city] = per
        return lines

    def _read_deblock(self):
        path = os.path.join(CONFIGS, "DeblockPlaneTrailData.json")
        if not os.path.exists(path):
            return None
        table = {}
        for r in read_json("DeblockPlaneTrailData"):
            lists = []
            for i in range(3):
                names = []
                for j in range(9):
                    v = r.get("Line%d_%d" % (i, j), "")
                    if v not in ("", "-1"):
                        names.append(v)
                lists.append(names)
            table[(r["Map"], int(r["StationLv"]))] = lists
        return table

    # Assumed geometry while the path files are not shipped: nine lines per
    # tower of 15..25 units, each with station points at a quarter and three
    # quarters of its length.
    ASSUMED_LENGTHS = [16, 20, 24, 18, 22, 15, 25, 19, 21]

    def line_info(self, city, key):
        if city in self.lines and key in self.lines[city]:
            return self.lines[city][key]
        length = self.ASSUMED_LENGTHS[int(key) % 9]
        return length, [0.25 * length, 0.75 * length]

    def open_lines(self, city, airline_level):
        """The three lists of line keys open at an Airline level."""
        if self.deblock is not None and (city, airline_level) in self.deblock:
            return [list(x) for x in self.deblock[(city, airline_level)]]
        # Assumed: a tower's lines open with its stations, 3 at its first
        # station, one more per station, 9 at its seventh.
        out = []
        for k in range(3):
            s = max(0, min(7, airline_level - 7 * k))
            n = 0 if s == 0 else min(9, s + 2)
            out.append([str(9 * k + j) for j in range(n)])
        return out

    @property
    def assumed(self):
        notes = []
        if not self.lines:
            notes.append("line geometry assumed (15..25 units, stations at 1/4 and 3/4)")
        if self.deblock is None:
            notes.append("line openings assumed (3 lines at a tower's first station, +1 a station)")
        return notes


# --------------------------------------------------------------------------
# Simulation
# --------------------------------------------------------------------------

def fmt(n):
    units = ["", "K", "M", "B", "T"] + [a + b for a in "abcdefghijklmnopqrstuvwxyz" for b in "abcdefghijklmnopqrstuvwxyz"]
    n = int(n)
    i = 0
    x = float(n)
    while x >= 1000 and i < len(units) - 1:
        x /= 1000
        i += 1
    return ("%.3g" % x) + units[i]


def clock(t):
    t = int(t)
    return "%d:%02d:%02d" % (t // 3600, t % 3600 // 60, t % 60)


class City:
    def __init__(self, design, name, index):
        self.d = design
        self.name = name
        self.index = index
        self.unlocked = index == 0
        self.profit = self.speed = self.airline = 1
        self.towers = [{"unlocked": k == 0, "counts": [1 if k == 0 else 0, 0, 0]} for k in range(3)]
        self.free = [[], [], []]
        self.flying = [[], [], []]
        self.built = False

    def refresh_lines(self):
        """UpdateMineCityStation: the open lines of the level, minus those in flight."""
        rows = self.d.open_lines(self.name, self.airline)
        for k in range(3):
            keep = []
            for name in self.flying[k]:
                if name in rows[k]:
                    rows[k].remove(name)
                    keep.append(name)
            self.flying[k] = keep
        self.free = rows

    def multiplier(self):
        row = self.d.multi_map0 if self.index == 0 else self.d.multi
        return row[self.profit - 1]


class Plane:
    def __init__(self, city, tower, start):
        self.city = city
        self.tower = tower
        self.state = "wait"
        self.timer = start      # wait: time of the next line request
        self.line = None
        self.length = 0.0
        self.stations = []
        self.pos = 0.0
        self.far = False


class Sim:
    def __init__(self, design, tap_from=None, tap_for=0.0, seed=7, forced=None):
        self.d = design
        self.forced = forced          # calibration: level -> time it is granted
        self.earned_in_level = {}     # calibration: level -> earnings while at it
        self.rng = random.Random(seed)
        self.t = 0.0
        self.money = 0
        self.lifetime = 0
        self.level = 1
        self.exp = 0
        self.cities = [City(design, n, i) for i, n in enumerate(design.cities)]
        self.current = 0
        self.planes = []
        self.tap_from = tap_from
        self.tap_for = tap_for
        self.events = []
        self.first = {}
        self.spent = {"profit": 0, "speed": 0, "airline": 0, "planes": 0}
        self.log_until = 0.0
        self.log = []
        self.build_city(self.cities[0])

    # -- helpers ---------------------------------------------------------
    def note(self, key, text):
        if key not in self.first:
            self.first[key] = self.t
            self.events.append((self.t, text))

    def build_city(self, city):
        city.built = True
        city.refresh_lines()
        for k, tower in enumerate(city.towers):
            if tower["unlocked"]:
                for j in range(sum(tower["counts"])):
                    self.planes.append(Plane(city, k, self.t + j))   # one per second per tower

    def requirement(self):
        for i, (lv, exp, bonus) in enumerate(self.d.levels):
            if lv == self.level and i + 1 < len(self.d.levels):
                return self.d.levels[i + 1]
        return None

    def earn(self, amount):
        self.money += amount
        self.lifetime += amount
        self.earned_in_level[self.level] = self.earned_in_level.get(self.level, 0) + amount
        req = self.requirement()
        if req is not None and self.exp < req[1]:
            self.exp += amount

    def speed_of(self, plane):
        city = plane.city
        if plane.far:
            return (BASE_SPEED + (city.speed - 1) * FAR_SPEED_PER_LEVEL) / STEP
        if (self.tap_from is not None and city.index == 0 and plane.tower == 0
                and self.tap_from <= self.t < self.tap_from + self.tap_for):
            return TAP_SPEED / STEP
        return (BASE_SPEED + (city.speed - 1) * SPEED_PER_LEVEL) / STEP

    def take_line(self, plane):
        free = plane.city.free[plane.tower]
        if not free:
            plane.state = "wait"
            plane.timer = self.t + 1.0
            return
        name = free.pop(self.rng.randrange(len(free)))
        plane.city.flying[plane.tower].append(name)
        plane.line = name
        plane.length, plane.stations = self.d.line_info(plane.city.name, name)
        plane.pos = 0.0
        plane.state = "grow"
        plane.timer = GROW

    # -- one tick ----------------------------------------------------------
    def step_planes(self, dt):
        for p in self.planes:
            p.far = abs(p.city.index - self.current) > 1
            if p.state == "wait":
                if self.t >= p.timer:
                    self.take_line(p)
                continue
            if p.state in ("grow", "pause"):
                p.timer -= dt
                if p.timer <= 0:
                    p.state = "fly"
                    p.pos = 0.0
                continue
            if p.state == "shrink":
                p.timer -= dt
                if p.timer <= 0:
                    self.take_line(p)
                continue
            new = p.pos + self.speed_of(p) * dt
            for s in p.stations:
                if p.pos < s <= new:
                    base = self.d.base[p.city.name][p.tower]
                    if p.far:
                        self.earn(base * p.city.profit)
                    else:
                        self.earn(base * p.city.multiplier())
            p.pos = new
            if new >= p.length:
                if p.far:
                    p.state = "pause"          # invisible planes loop their line after 1 s
                    p.timer = 1.0
                else:
                    if p.line in p.city.flying[p.tower] and p.line not in p.city.free[p.tower]:
                        p.city.flying[p.tower].remove(p.line)
                        p.city.free[p.tower].append(p.line)
                    p.state = "shrink"
                    p.timer = SHRINK

    def options(self, city):
        """Affordable-or-not purchases of the city on screen: (price, kind, detail)."""
        out = []
        if city.profit < MAX_PROFIT:
            out.append((self.d.cost[(city.name, "profit", city.profit + 1)], "profit", None))
        if city.speed < MAX_SPEED:
            out.append((self.d.cost[(city.name, "speed", city.speed + 1)], "speed", None))
        if city.airline < MAX_AIRLINE and city.towers[city.airline // 7]["unlocked"]:
            out.append((self.d.cost[(city.name, "airline", city.airline + 1)], "airline", None))
        for k, tower in enumerate(city.towers):
            if not tower["unlocked"]:
                continue
            # A new plane without a free line never shows up; the player buys Airline first.
            lines = len(self.d.open_lines(city.name, city.airline)[k])
            if sum(tower["counts"]) >= lines:
                continue
            for t in range(3):
                n = tower["counts"][t]
                if n >= 3:
                    continue
                if t > 0 and tower["counts"][t - 1] < 3:
                    break
                out.append((self.d.plane_price[(city.name, k, n)][t], "plane", (k, t)))
                break
        return [o for o in out if o[0] >= 0]

    def airline_step(self, city):
        city.airline += 1
        city.refresh_lines()
        if city.airline == MAX_AIRLINE:
            self.note(city.name + " airline max", "%s: Airline level 21 (all stations)" % city.name)

    def act(self):
        # Level up as soon as the bar is full, taking the plain bonus.
        while True:
            req = self.requirement()
            if req is None:
                break
            if self.forced is not None:
                if self.t < self.forced.get(self.level + 1, float("inf")):
                    break
            elif self.exp < req[1]:
                break
            self.level += 1
            self.exp = 0
            self.money += req[2]
            self.lifetime += req[2]
            self.note("level %d" % self.level, "user level %d (bonus %s)" % (self.level, fmt(req[2])))
        city = self.cities[self.current]
        # Towers and cities open at their levels, for free.
        for k, need in ((1, self.d.unlock[city.name][1]), (2, self.d.unlock[city.name][2])):
            tower = city.towers[k]
            if not tower["unlocked"] and self.level >= need:
                tower["unlocked"] = True
                tower["counts"][0] += 1
                self.planes.append(Plane(city, k, self.t))
                self.airline_step(city)
                self.note(city.name + " tower %d" % k, "%s: tower %d unlocked" % (city.name, k + 1))
        nxt = self.current + 1
        if nxt < len(self.cities) and self.level >= self.d.unlock[self.cities[nxt].name][0]:
            city = self.cities[nxt]
            city.unlocked = True
            self.current = nxt
            self.build_city(city)
            self.note(city.name, "%s unlocked (the player moves there)" % city.name)
        # Then buy the cheapest affordable thing, as long as something is affordable.
        city = self.cities[self.current]
        while True:
            opts = sorted(self.options(city), key=lambda o: o[0])
            if not opts or opts[0][0] > self.money:
                break
            price, kind, detail = opts[0]
            self.money -= price
            if self.t < self.log_until:
                self.log.append((self.t, kind, detail, price))
            self.note("first buy", "first purchase: %s for %s" % (kind, fmt(price)))
            if kind == "profit":
                city.profit += 1
                self.spent["profit"] += price
            elif kind == "speed":
                city.speed += 1
                self.spent["speed"] += price
            elif kind == "airline":
                self.airline_step(city)
                self.spent["airline"] += price
            else:
                k, t = detail
                city.towers[k]["counts"][t] += 1
                self.planes.append(Plane(city, k, self.t))
                self.spent["planes"] += price
                if sum(city.towers[k]["counts"]) == 9:
                    self.note(city.name + " full %d" % k, "%s: tower %d has all nine planes" % (city.name, k + 1))

    def run(self, seconds, report_every=60):
        rows = []
        next_report = 0.0
        money_marks = [(m * MONEY_SCALE, fmt(m * MONEY_SCALE))
                       for m in (5000, 10 ** 6, 10 ** 9, 10 ** 12, 10 ** 15, 10 ** 18)]
        while self.t < seconds:
            dt = 0.1 if self.t < 1800 else 0.5
            self.step_planes(dt)
            self.act()
            for value, label in money_marks:
                if self.money >= value:
                    self.note("money " + label, "money in hand reaches %s" % label)
                if self.lifetime >= value:
                    self.note("earned " + label, "lifetime earnings reach %s" % label)
            if self.t >= next_report:
                rows.append(self.snapshot())
                next_report += report_every
            self.t += dt
        rows.append(self.snapshot())
        return rows

    def snapshot(self):
        c = self.cities[self.current]
        planes = sum(1 for p in self.planes if p.city is c)
        flying = sum(1 for p in self.planes if p.city is c and p.state != "wait")
        return (self.t, self.level, self.money, self.lifetime, c.name, c.profit, c.speed, c.airline,
                planes, flying)

    def invest_offer(self):
        """The multiplier the investment panel would offer now (percent)."""
        for k, (threshold, _power) in enumerate(self.d.invest):
            if threshold > self.lifetime:
                return self.d.invest[k + 1][1] if k + 1 < len(self.d.invest) else 100.0
        return 100.0


# Target user-level schedule of the guided player, minutes after a new game
# (interpolated geometrically between the anchors). --calibrate sets the
# experience rows so that the model meets it.
LEVEL_SCHEDULE = [(1, 0.0), (2, 0.3), (3, 0.8), (4, 1.5), (5, 2.5), (6, 4.0), (7, 6.0), (8, 9.5),
                  (10, 15), (14, 35), (20, 90), (25, 130), (30, 180), (36, 250), (42, 330),
                  (48, 420), (60, 660), (70, 1000), (80, 1500), (100, 3000)]
CALIBRATE_UP_TO = 60          # rows beyond follow EXP_TAIL_GROWTH
EXP_TAIL_GROWTH = 1.3
# From this level on each row is only EXP_LATE_GROWTH above the last: past the seventh city a
# player who has bought everything (or resets) still climbs, a level every few hours.
LATE_FROM, EXP_LATE_GROWTH = 250, 1.08
TAIL_FROM = 61                # --write keeps the shipped rows below this level and extends them


def schedule_seconds():
    out = {}
    for (l0, t0), (l1, t1) in zip(LEVEL_SCHEDULE, LEVEL_SCHEDULE[1:]):
        for lv in range(l0, l1 + 1):
            f = (lv - l0) / (l1 - l0)
            if t0 <= 0:
                t = t1 * f
            else:
                t = t0 * (t1 / t0) ** f
            out[lv] = t * 60
    return out


def smooth(values, half=2):
    """Moving geometric mean, so the curve has no steps where the income jumps."""
    logs = [math.log(v) for v in values]
    out = []
    for i in range(len(logs)):
        w = min(half, i, len(logs) - 1 - i)
        out.append(nice(math.exp(sum(logs[i - w:i + w + 1]) / (2 * w + 1))))
    return out


def level_rows(exps):
    rows = [{"Lv": "1", "Exp": "0", "Bonus": "0"}]
    for lv in range(2, LEVEL_ROWS + 1):
        exp = exps[lv - 2]
        rows.append({"Lv": str(lv), "Exp": str(exp), "Bonus": str(nice(exp * BONUS_SHARE))})
    return rows


def extend(exps):
    """Rows beyond the calibrated ones grow by EXP_TAIL_GROWTH each, from LATE_FROM by EXP_LATE_GROWTH."""
    exps = exps[:min(len(exps), TAIL_FROM - 1)]
    while len(exps) < LEVEL_ROWS - 1:
        level = len(exps) + 2  # the level of the row appended
        exps.append(nice(exps[-1] * (EXP_LATE_GROWTH if level >= LATE_FROM else EXP_TAIL_GROWTH)))
    return strictly_increasing(exps)


def calibrate(forced_rounds=3, free_rounds=5):
    """Sets the experience rows so that the guided player meets LEVEL_SCHEDULE.

    First a player levelled on schedule measures what is earned at each level (smoothed in log
    space, so the curve has no steps where the income jumps); then free runs correct each row by
    how much faster or slower than planned its level was reached.
    """
    target = schedule_seconds()
    for _ in range(forced_rounds):
        sim = Sim(Design(), tap_from=2.0, tap_for=60.0, forced=target)
        sim.run(target[CALIBRATE_UP_TO] + 1)
        exps = [max(10 * MONEY_SCALE, nice(sim.earned_in_level.get(lv - 1, 0)))
                for lv in range(2, CALIBRATE_UP_TO + 1)]
        write_tables({"UserLevelUpJson": level_rows(extend(strictly_increasing(smooth(exps))))})
    for _ in range(free_rounds):
        design = Design()
        sim = Sim(design, tap_from=2.0, tap_for=60.0)
        sim.run(target[CALIBRATE_UP_TO] * 1.3)
        exps = [exp for _lv, exp, _bonus in design.levels[1:]]
        for lv in range(2, CALIBRATE_UP_TO + 1):
            reached = sim.first.get("level %d" % lv)
            before = sim.first.get("level %d" % (lv - 1), 0.0) if lv > 2 else 0.0
            planned = target[lv] - target[lv - 1]
            if reached is None:
                factor = 0.7
            else:
                factor = max(0.5, min(2.0, planned / max(1.0, reached - before)))
            exps[lv - 2] = exps[lv - 2] * factor ** 0.8
        write_tables({"UserLevelUpJson": level_rows(extend(strictly_increasing([nice(e) for e in exps])))})


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--write", action="store_true", help="regenerate the economy tables first")
    ap.add_argument("--calibrate", action="store_true",
                    help="then set the experience rows from the target level schedule")
    ap.add_argument("--hours", type=float, default=8.0)
    ap.add_argument("--log", type=float, default=0.0, help="list purchases of the first N minutes")
    ap.add_argument("--every", type=float, default=10.0, help="minutes between table lines")
    args = ap.parse_args()
    if args.write:
        write_tables(design_tables())
    if args.calibrate:
        calibrate()
    design = Design()
    for note in design.assumed:
        print("note:", note)

    idle = Sim(design)
    idle.run(600)
    guide = fmt(5000 * MONEY_SCALE)
    print("\nIdle start (no taps): first purchase at %s, %s money in hand at %s" % (
        clock(idle.first.get("first buy", -1)), guide, clock(idle.first.get("money " + guide, -1))))

    sim = Sim(design, tap_from=2.0, tap_for=60.0)
    sim.log_until = args.log * 60
    rows = sim.run(args.hours * 3600, report_every=args.every * 60)
    print("Guided start: the player taps the first tower from 0:00:02 for one minute, then only buys.\n")
    print("Milestones:")
    for t, text in sim.events:
        if text.startswith("user level") and not any(
                text == "user level %d" % n or text.startswith("user level %d " % n)
                for n in (2, 5, 8, 10, 14, 20, 25, 30, 36, 40, 42, 48, 50, 60, 70, 80)):
            continue
        print("  %s  %s" % (clock(t), text))
    print("\n  time     level  money     lifetime  city  profit speed airline planes(flying)")
    for t, lv, money, life, city, pl, sl, al, n, f in rows:
        print("  %s  %5d  %-8s  %-8s  %s  %6d %5d %7d %4d(%d)" % (clock(t), lv, fmt(money), fmt(life), city,
                                                                  pl, sl, al, n, f))
    if sim.log:
        print("\nPurchases of the first %g minutes:" % args.log)
        for t, kind, detail, price in sim.log:
            what = kind if detail is None else "plane tower %d type %d" % (detail[0] + 1, detail[1])
            print("  %s  %-22s %s" % (clock(t), what, fmt(price)))
    print("\nSpent: " + ", ".join("%s %s" % (k, fmt(v)) for k, v in sim.spent.items()))
    print("Investment offer after %.1f h: %.1f%% (lifetime %s)" % (args.hours, sim.invest_offer(),
                                                                  fmt(sim.lifetime)))


if __name__ == "__main__":
    main()
