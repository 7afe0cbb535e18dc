"""Checks of the fan box twin's reading of its log, on excerpts in the form Debian's OpenFOAM 1912
writes (no OpenFOAM needed):

    cd solver/bench/peer && python3 -m unittest fan_box_twin_test
"""
import math
import unittest

import fan_box_twin


def iteration(time, board_max, u1_max, u2_max):
    """One iteration's text: the air's solve, then the board's and two packages' solves, each with
    its Min/max T line (the air's first, which must not count for a body)."""
    return f"""Time = {time}


Solving for fluid region air
smoothSolver:  Solving for h, Initial residual = 0.0001, Final residual = 3e-06, No Iterations 2
Min/max T:293.133112056 999.0
GAMG:  Solving for p_rgh, Initial residual = 0.002, Final residual = 1e-05, No Iterations 4

Solving for solid region board
DICPCG:  Solving for h, Initial residual = 3e-05, Final residual = 7e-13, No Iterations 41
Min/max T:352.342000487 {board_max}

Solving for solid region U1
DICPCG:  Solving for h, Initial residual = 6e-05, Final residual = 2e-13, No Iterations 15
Min/max T:414.878103 {u1_max}

Solving for solid region U2
DICPCG:  Solving for h, Initial residual = 2e-04, Final residual = 1e-13, No Iterations 11
Min/max T:407.719864758 {u2_max}
ExecutionTime = 0.5 s  ClockTime = 1 s

"""


class Bands(unittest.TestCase):
    def test_half_spread_of_each_packages_hottest_cell_over_the_last_iterations(self):
        # The first iteration's outlier (500 K) lies before the window of the last three.
        log = "Starting time loop\n\n" + "".join(iteration(t, b, u1, u2) for t, b, u1, u2 in [
            (1, 400.0, 500.0, 500.0), (2, 401.0, 440.0, 418.0), (3, 430.0, 441.0, 419.5), (4, 402.0, 440.5, 417.0)])
        got = fan_box_twin.bands(log, last=3)
        # The board is judged by its mean, not by a hottest cell: it has no band.
        self.assertEqual(set(got), {"U1", "U2"})
        self.assertAlmostEqual(got["U1"], 0.5)
        self.assertAlmostEqual(got["U2"], 1.25)

    def test_a_steady_twin_has_no_spread(self):
        log = "".join(iteration(t, 400.0, 440.0, 418.0) for t in range(1, 6))
        self.assertEqual(fan_box_twin.bands(log), {"U1": 0.0, "U2": 0.0})


class KineticAir(unittest.TestCase):
    def test_sutherlands_fit_follows_the_solvers_kinetic_theory_air(self):
        # The solver's air (media/gas_transport.cpp): Chapman-Enskog viscosity with its
        # Lennard-Jones collision integral, M 28.96, sigma 3.711 A, epsilon/k 78.6 K.
        def chapman_enskog(T):
            x = math.log(T / 78.6)
            omega = 1.5883268 + x * (-0.7949629 + x * (0.28896971 + x * (0.02679945 + x * (-0.052694092 + 0.010213004 * x))))
            return 2.6697e-6 * math.sqrt(28.96 * T) / (3.711 ** 2 * omega)

        a = fan_box_twin.KINETIC_AIR
        for T in (273.15, 293.15, 333.15, 373.15, 423.15, 473.15):
            sutherland = a["As"] * math.sqrt(T) / (1.0 + a["Ts"] / T)
            self.assertAlmostEqual(sutherland / chapman_enskog(T), 1.0, delta=0.0075 if T > 400 else 0.003, msg=T)


if __name__ == "__main__":
    unittest.main()
