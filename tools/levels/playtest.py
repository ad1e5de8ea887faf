"""How a layout plays when the autoplay bot walks it: the character's balance
and parts (Model), the controller's steering follow, and the bot's two ways of
playing, aimed at one side (the lane it scores best a few units ahead) and
careless (a new random spot across the track every second and a half).

The generator plays every candidate layout with these before it keeps it, so
the rules of the bot and the controller are mirrored here. The controller's
constants come from rules.json, which a test compares with the game's header;
when the bot's weights change, change them here too.
"""
import json
import math
import os

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "rules.json"), encoding="utf-8") as _f:
    RULES = json.load(_f)

ANGEL, DEMON = 0, 1
HEAD, WINGS, WEAPON = 0, 1, 2
PART_STEPS = {HEAD: RULES["PART_STEPS"]["head"], WINGS: RULES["PART_STEPS"]["wings"],
              WEAPON: RULES["PART_STEPS"]["weapon"]}

WALK_SPEED = RULES["WALK_SPEED"]      # units per second
SMOOTH_TIME = RULES["SMOOTH_TIME"]    # the controller's critically damped follow across the track
DT = 0.05              # a coarser step than the game's; the follow and the pools integrate smoothly
LANE_LIMIT = RULES["LANE_LIMIT"]
GATE_BALANCE = RULES["GATE_BALANCE"]  # from here on the end gate opens

# Contact reaches: the character's capsule (radius 0.35) against each trigger.
PLAYER_RADIUS = 0.35
ITEM_HALF = (0.65, 0.5)       # half width across, half depth along
OBSTACLE_HALF = (0.9, 0.35)
# A pool is felt by a ray straight down, so the character's width does not
# count: its reach is its own half width, which the layout gives.
GATE_HALF = (1.7, 0.3)
NEAR_MISS = 0.4               # an aimed line that passes an obstacle closer than this counts as touching it

# The bot.
STEER_EVERY = 0.15
DRIFT_EVERY = 1.5
DRIFT_REACH = 2.5
LOOK_AHEAD = 9.0
MOVE_COST = 0.1
OBSTACLE_CLEARANCE = 0.4
CANDIDATES = (-2.5, -2, -1.5, -1, -0.5, 0, 0.5, 1, 1.5, 2, 2.5)
WORTH = {"gate": 200.0, "item": 3.0, "pool": 10.0}
OBSTACLE_WORTH = -80.0


class Model:
    """The character's balance and parts as pick-ups and pools move them."""
    FULL = RULES["MAX_BALANCEVALUE"]

    def __init__(self):
        self.balance = 0.0
        self.parts = {HEAD: 0.0, WINGS: 0.0, WEAPON: 0.0}
        self.items = 0

    def full(self):
        return sum(abs(v) for v in self.parts.values()) >= 3 - 1e-6

    def take(self, side, part):
        c = 1 if side == ANGEL else -1
        v = self.parts[part]
        if (c > 0 and v < 1 - 1e-6) or (c < 0 and v > -1 + 1e-6):
            self.parts[part] = v + c / PART_STEPS[part]
            self.balance += c * RULES["BALANCE_STEP"]
            self.items += 1
        if self.full():
            self.balance = self.FULL if self.balance > 0 else -self.FULL

    def hair_changed(self, side):
        """The hair changes once the head is wholly on one side."""
        return (self.parts[HEAD] if side == ANGEL else -self.parts[HEAD]) >= 1 - 1e-6

    def stand(self, side, seconds):
        c = 1 if side == ANGEL else -1
        if self.full():
            return
        if abs(self.balance) < self.FULL:
            self.balance += c * seconds
        for part, share in ((HEAD, 4 / 17), (WINGS, 9 / 17), (WEAPON, 4 / 17)):
            if abs(self.parts[part]) < 1:
                self.parts[part] += c * seconds * share

    def clear(self):
        self.__init__()


class Thing:
    """One track object as the bot sees it: centre, half extents, template side."""
    __slots__ = ("kind", "side", "x", "z", "half_width", "half_length", "part", "taken")

    def __init__(self, kind, side, x, z, half_width, half_length, part=None):
        self.kind, self.side, self.x, self.z = kind, side, x, z
        self.half_width, self.half_length, self.part = half_width, half_length, part
        self.taken = False

    def copy(self):
        other = Thing(self.kind, self.side, self.x, self.z, self.half_width, self.half_length, self.part)
        other.taken = self.taken
        return other


def things_of(layout):
    things = [Thing("gate", side, x, z, *GATE_HALF) for side, x, z in layout.gates]
    things += [Thing("item", side, x, z, *ITEM_HALF, part=part) for side, part, x, z in layout.items]
    things += [Thing("pool", side, x, z0 + plen / 2, half, plen / 2) for side, x, z0, plen, half in layout.pools]
    things += [Thing("obstacle", None, x, z, *OBSTACLE_HALF) for x, z in layout.obstacles]
    return sorted(things, key=lambda t: t.z - t.half_length)


def share_across(dz):
    """How much of the way to a new lane the follow has covered after walking dz."""
    wt = (2.0 / SMOOTH_TIME) * dz / WALK_SPEED
    return 1 - (1 + wt) * math.exp(-wt)


class Run:
    """One walk of a layout. side_shown maps a template side to the side it shows
    now: a gate recolours the track, so the template's angel side becomes the
    picked side's."""

    def __init__(self, layout):
        self.length = layout.length
        self.things = things_of(layout)
        self.model = Model()
        self.x = self.v = self.target = 0.0
        self.z = 0.0
        self.t = 0.0
        self.gate = None
        self.hit_obstacle = False
        self.near_obstacle = False
        self.passed = 0  # things before this index lie wholly behind the character
        self.next_steer = 0.0

    def copy(self):
        """An independent walk from the same moment: the things' taken marks and the
        model are copied, so walking on one leaves the other as it was."""
        other = Run.__new__(Run)
        other.__dict__.update(self.__dict__)
        other.things = [t.copy() for t in self.things]
        other.model = Model()
        other.model.balance, other.model.parts, other.model.items = \
            self.model.balance, dict(self.model.parts), self.model.items
        return other

    def shown(self, side):
        if self.gate is None or self.gate == ANGEL:
            return side
        return DEMON if side == ANGEL else ANGEL

    def step(self):
        self.follow()
        self.z += WALK_SPEED * DT
        self.t += DT
        self.touch()

    def follow(self):
        omega = 2.0 / SMOOTH_TIME
        k = omega * DT
        decay = 1.0 / (1.0 + k + 0.48 * k * k + 0.235 * k * k * k)
        change = self.x - self.target
        temp = (self.v + omega * change) * DT
        self.v = (self.v - omega * temp) * decay
        self.x = max(-LANE_LIMIT, min(LANE_LIMIT, self.target + (change + temp) * decay))

    def touch(self):
        # The things are sorted by where they begin, so a long pool still underfoot
        # holds the mark back; the few after it that have ended are looked at and
        # touch nothing.
        while self.passed < len(self.things) and self.ended(self.things[self.passed]):
            self.passed += 1
        for i in range(self.passed, len(self.things)):
            t = self.things[i]
            if t.z - t.half_length - 1 > self.z:
                break
            if t.taken:
                continue
            dx, dz = abs(self.x - t.x), abs(self.z - t.z)
            if t.kind == "pool":
                if dx < t.half_width and dz <= t.half_length:
                    self.model.stand(self.shown(t.side), DT)
                continue
            if t.kind == "obstacle" and dx < t.half_width + PLAYER_RADIUS + NEAR_MISS and \
                    dz < t.half_length + PLAYER_RADIUS + NEAR_MISS:
                self.near_obstacle = True
            if dx >= t.half_width + PLAYER_RADIUS or dz >= t.half_length + PLAYER_RADIUS:
                continue
            if t.kind == "item":
                t.taken = True
                self.model.take(self.shown(t.side), t.part)
            elif t.kind == "obstacle":
                self.model.clear()
                self.hit_obstacle = True
            elif self.gate is None:
                self.gate = t.side
                for other in self.things:
                    if other.kind == "gate":
                        other.taken = True

    def ended(self, t):
        """Wholly behind the character, beyond every reach that touch measures."""
        return t.z + t.half_length + PLAYER_RADIUS + NEAR_MISS + 1 < self.z

    def picked_balance(self):
        """The balance counted towards the picked side: negative ends in tears."""
        if self.gate is None:
            return 0.0
        return self.model.balance if self.gate == ANGEL else -self.model.balance

    # --- the bot's aim ------------------------------------------------------

    def ahead(self):
        for t in self.things[self.passed:]:
            near = t.z - t.half_length - self.z
            if near > LOOK_AHEAD:
                break
            if t.taken or t.z + t.half_length - self.z <= 0:
                continue
            yield t, max(near, 0.0), t.z + t.half_length - self.z

    def worth(self, t, side):
        if t.kind == "obstacle":
            return OBSTACLE_WORTH
        if t.kind == "gate":
            return WORTH["gate"] if t.side == side else -WORTH["gate"]
        return WORTH[t.kind] if self.shown(t.side) == side else -WORTH[t.kind]

    def best_lane(self, side):
        seen = list(self.ahead())
        candidates = [max(-2.5, min(2.5, self.x))] + list(CANDIDATES)
        candidates += [t.x for t, _, _ in seen if abs(t.x) <= 2.5]
        best, best_score = self.x, -1e9
        for c in candidates:
            score = -MOVE_COST * abs(c - self.x)
            for t, near, far in seen:
                if t.kind == "pool":
                    score += self.worth(t, side) * self.units_in_pool(t, c, near, far)
                elif self.crosses(t, c, near, far):
                    score += self.worth(t, side) / (1 + 0.3 * near)
            if score > best_score + 1e-4:
                best, best_score = c, score
        return max(-2.5, min(2.5, best))

    def crosses(self, t, c, near, far):
        clearance = OBSTACLE_CLEARANCE if t.kind == "obstacle" else 0.0
        contact = t.half_width + PLAYER_RADIUS
        for dz in (near, 0.5 * (near + far), far, far + clearance):
            gap = abs(t.x - (self.x + (c - self.x) * share_across(dz)))
            if dz <= far and gap < contact:
                return True
            if gap < contact + clearance and gap < abs(t.x - self.x):
                return True
        return False

    def units_in_pool(self, t, c, near, far):
        units, dz = 0.0, near + 0.25
        while dz < far and dz < LOOK_AHEAD:
            if abs(t.x - (self.x + (c - self.x) * share_across(dz))) < t.half_width:
                units += 0.5 / (1 + 0.3 * dz)
            dz += 0.5
        return units


def play_aimed(layout, side, trace=None):
    """The bot aiming for one side from the start to the end of the track."""
    run = Run(layout)
    walk(run, lambda: run.best_lane(side), trace=trace)
    return run


def reach_gate(layout, side, trace=None):
    """The careless bot heading for one side's gate, up to that gate. Until then
    it aims and draws nothing, so every drifter of one side shares this start:
    play it once and drift from copies of it."""
    run = Run(layout)
    walk(run, lambda: run.best_lane(side), until=lambda: run.gate is not None, trace=trace)
    return run


def drift_from(start, rng, trace=None):
    """The careless bot past its gate, drifting the rest of the way from a copy of
    `start`, which stays as it was: a new random spot across the track every
    DRIFT_EVERY seconds, whatever lies there."""
    run = start.copy()
    drift = {"next": 0.0, "target": 0.0}

    def aim():
        if run.t >= drift["next"]:
            drift["next"] = run.t + DRIFT_EVERY
            drift["target"] = rng.uniform(-DRIFT_REACH, DRIFT_REACH)
        return drift["target"]
    walk(run, aim, trace=trace)
    return run


def walk(run, aim, until=lambda: False, trace=None):
    """Steps the run to the end of the track (or until), steering every STEER_EVERY;
    trace, when given, gets the (x, z) of every step."""
    while run.z < run.length and not until():
        if run.t >= run.next_steer - 1e-9:
            run.next_steer = run.t + STEER_EVERY
            run.target = aim()
        run.step()
        if trace is not None:
            trace.append((run.x, run.z))
