#!/usr/bin/env python3
"""The level generator's play-through: drifters that start from one shared walk
to the gate end as a walk from the start would, the things left behind are
passed over without changing what is touched, and a written pool is as wide as
the reach the play-through gives it."""
import os
import random
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "../../tools/levels"))
import make_levels  # noqa: E402
import playtest  # noqa: E402

ANGEL, DEMON = playtest.ANGEL, playtest.DEMON
HEAD, WINGS, WEAPON = playtest.HEAD, playtest.WINGS, playtest.WEAPON


class Layout:
    """A short track: the gates, a picked-side pool with the other side's after it,
    rows of items, and an obstacle in the middle lane near the end."""
    length = 60.0
    gates = [(ANGEL, -1.75, 10.0), (DEMON, 1.75, 10.0)]
    items = [(ANGEL, HEAD, -2.0, 6.0), (DEMON, HEAD, 2.0, 6.0),
             (ANGEL, WINGS, 2.0, 22.0), (DEMON, WINGS, 0.0, 22.0), (ANGEL, WEAPON, -2.0, 22.0),
             # Inside the pool's stretch along the track: sorted after it, ending before it.
             (ANGEL, WINGS, 0.0, 30.0), (DEMON, WEAPON, -2.0, 31.0),
             (ANGEL, HEAD, 0.0, 44.0), (DEMON, HEAD, -2.0, 44.0)]
    pools = [(ANGEL, 2.5, 27.0, 7.0, 0.9), (DEMON, 2.5, 34.6, 5.0, 0.9)]
    obstacles = [(0.0, 50.0)]


def careless_from_the_start(layout, side, rng):
    """The careless bot walked in one go, aiming until its gate and drifting after."""
    run = playtest.Run(layout)
    drift = {"next": 0.0, "target": 0.0}

    def aim():
        if run.gate is None:
            return run.best_lane(side)
        if run.t >= drift["next"]:
            drift["next"] = run.t + playtest.DRIFT_EVERY
            drift["target"] = rng.uniform(-playtest.DRIFT_REACH, playtest.DRIFT_REACH)
        return drift["target"]
    playtest.walk(run, aim)
    return run


def outcome(run):
    return (run.picked_balance(), run.x, run.z, run.model.items, run.hit_obstacle,
            [t.taken for t in run.things])


class SeesEverything(playtest.Run):
    """Looks at every thing on every step, however far behind."""

    def ended(self, t):
        return False


class PlaytestTest(unittest.TestCase):
    def test_drifters_from_a_shared_gate_walk_end_as_walks_from_the_start(self):
        for side in (ANGEL, DEMON):
            start = playtest.reach_gate(Layout, side)
            self.assertIsNotNone(start.gate)
            for seed in (1, 2, 3, 4, 5, 6):
                with self.subTest(side=side, seed=seed):
                    shared = playtest.drift_from(start, random.Random(seed))
                    whole = careless_from_the_start(Layout, side, random.Random(seed))
                    self.assertEqual(outcome(shared), outcome(whole))

    def test_a_drifter_leaves_the_shared_start_as_it_was(self):
        start = playtest.reach_gate(Layout, ANGEL)
        before = outcome(start) + (dict(start.model.parts), start.t, start.next_steer)
        first = outcome(playtest.drift_from(start, random.Random(9)))
        self.assertEqual(outcome(start) + (dict(start.model.parts), start.t, start.next_steer), before)
        self.assertEqual(outcome(playtest.drift_from(start, random.Random(9))), first)

    def test_passing_over_things_behind_changes_nothing_touched(self):
        # Lines through the pool, along the items inside its stretch, and one that
        # swerves into an item when the character is already past its middle.
        lines = {"pool edge": lambda z: 2.5, "middle": lambda z: 0.0,
                 "late swerve": lambda z: 0.9 if z < 22.4 else 2.5,
                 "left then pool": lambda z: -2.0 if z < 28 else 2.5,
                 "weave": lambda z: 2.5 if int(z / 3) % 2 else -2.0}
        for name, line in lines.items():
            with self.subTest(line=name):
                runs = [cls(Layout) for cls in (playtest.Run, SeesEverything)]
                for run in runs:
                    playtest.walk(run, lambda run=run: line(run.z))
                self.assertEqual(outcome(runs[0]), outcome(runs[1]))
                self.assertNotEqual(runs[0].passed, 0)
        for seed in (1, 2, 3):
            with self.subTest(drifter=seed):
                plain = playtest.drift_from(playtest.reach_gate(Layout, DEMON), random.Random(seed))
                start = SeesEverything(Layout)
                playtest.walk(start, lambda: start.best_lane(DEMON), until=lambda: start.gate is not None)
                seeing = playtest.drift_from(start, random.Random(seed))
                self.assertEqual(outcome(plain), outcome(seeing))

    def test_a_written_pool_is_as_wide_as_its_reach_and_the_bot_stands_in_it(self):
        for n in (1, make_levels.NARROW_POOLS_FROM, 30):
            with self.subTest(level=n):
                layout = make_levels.Layout(n, random.Random(n), 120.0)
                layout.pool_row(40.0, 0.0)
                for side, x, z0, length, half in layout.pools:
                    written = make_levels.pool(0, side, x, z0, length, half)
                    trigger = [c for c in written["components"] if c["type"] == "BoxCollider"][0]
                    self.assertAlmostEqual(trigger["fields"]["size"][0], 2 * half)
                    rim = [c for c in written["children"] if c["name"] == "Rim"][0]
                    self.assertLessEqual(abs(x) + rim["scale"][0] / 2, make_levels.TRACK_HALF_WIDTH + 1e-9)
                    # The aimed bot goes no further out than its reach: there it must feel the pool.
                    run = playtest.Run(type("Track", (), {"length": z0 + length, "gates": [], "items": [],
                                                          "pools": [(side, x, z0, length, half)],
                                                          "obstacles": []}))
                    reach = playtest.DRIFT_REACH if x > 0 else -playtest.DRIFT_REACH
                    playtest.walk(run, lambda: reach)
                    self.assertGreater(abs(run.model.balance), 0.5)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
