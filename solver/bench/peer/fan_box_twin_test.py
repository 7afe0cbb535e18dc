"""Checks of the fan box twin's reading of its log, on excerpts in the form Debian's OpenFOAM 1912
writes (no OpenFOAM needed):

    cd solver/bench/peer && python3 -m unittest fan_box_twin_test
"""
import math
import os
import tempfile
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


def field_file(internal, outlet=None):
    """A field file as OpenFOAM writes it: a nonuniform internal field and the outlet's values."""
    values = lambda v: "nonuniform List<scalar> %d(%s)" % (len(v), " ".join(map(str, v)))
    patches = "outlet { type calculated; value %s; }" % values(outlet) if outlet else ""
    return "FoamFile { format ascii; }\ninternalField %s;\nboundaryField { %s }\n" % (values(internal), patches)


class Figures(unittest.TestCase):
    def test_means_by_volume_and_the_outlet_by_the_mass_leaving(self):
        # Cells 1 and 2 m3 (x faces 0, 1, 3); the outlet's three faces: out, in, out.
        faces = {"x": [0.0, 1.0, 3.0], "y": [0.0, 1.0], "z": [0.0, 1.0]}
        two_cells = {"number": {(0, 0, 0): 0, (1, 0, 0): 1}}
        meshes = {"board": two_cells, "U1": two_cells, "air": {"boundary": {"outlet": [(10, 0), (11, 1), (12, 2)]}}}
        files = {"board/T": field_file([330.0, 336.0]), "U1/T": field_file([400.0, 430.0]),
                 "air/T": field_file([300.0, 310.0, 320.0]), "air/phi": field_file([0.0], outlet=[2e-3, -1e-3, 1e-3])}
        with tempfile.TemporaryDirectory() as case:
            for name, text in files.items():
                os.makedirs(os.path.join(case, "7", os.path.dirname(name)), exist_ok=True)
                with open(os.path.join(case, "7", name), "w") as f:
                    f.write(text)
            got = fan_box_twin.figures(case, meshes, faces)
        self.assertAlmostEqual(got["board"], (330.0 + 2 * 336.0) / 3 - 273.15)
        self.assertAlmostEqual(got["U1"], 430.0 - 273.15)
        self.assertAlmostEqual(got["U1_mean"], (400.0 + 2 * 430.0) / 3 - 273.15)
        # The face drawing air in (-1e-3) counts for neither the mass nor the mean.
        self.assertAlmostEqual(got["outlet_mass"], 3e-3)
        self.assertAlmostEqual(got["outlet"], (2 * 300.0 + 320.0) / 3 - 273.15)
        self.assertAlmostEqual(got["heat"], fan_box_twin.air_cp() * (2e-3 * 6.85 + 1e-3 * 26.85))


class KineticAir(unittest.TestCase):
    def test_sutherlands_fit_follows_the_solvers_kinetic_theory_air(self):
        # The solver's air (media/gas_transport.cpp): Chapman-Enskog viscosity with its
        # Lennard-Jones collision integral, M 28.96, sigma 3.711 A, epsilon/k 78.6 K; above
        # T* = 5.5 (432.3 K) the integral's power law, 0.8 % below the polynomial at the seam.
        def chapman_enskog(T):
            t = T / 78.6
            x = math.log(t)
            omega = 1.157 * t ** -0.1472 if t > 5.5 else \
                1.5883268 + x * (-0.7949629 + x * (0.28896971 + x * (0.02679945 + x * (-0.052694092 + 0.010213004 * x))))
            return 2.6697e-6 * math.sqrt(28.96 * T) / (3.711 ** 2 * omega)

        a = fan_box_twin.KINETIC_AIR
        # Within 0.4 % up to the seam (the laminar box's air stays below it); above it the fit
        # lies 1.0 to 1.2 % below the solver's air.
        for T, within in ((273.15, 0.001), (293.15, 1e-6), (333.15, 0.001), (373.15, 1e-6), (423.15, 0.003),
                          (432.0, 0.004), (433.0, 0.012), (473.15, 0.012)):
            sutherland = a["As"] * math.sqrt(T) / (1.0 + a["Ts"] / T)
            self.assertAlmostEqual(sutherland / chapman_enskog(T), 1.0, delta=within, msg=T)


if __name__ == "__main__":
    unittest.main()
