"""Checks of the peer script's reading of OpenFOAM's logs and decompositions, on excerpts of the
logs Debian's OpenFOAM 1912 writes (no OpenFOAM needed):

    cd solver/bench/peer && python3 -m unittest foam_parallel_test
"""
import os
import tempfile
import unittest

import foam_parallel
import foam_case

ONE_REGION = """Decomposing mesh region0

Create mesh

Calculating distribution of cells
Selecting decompositionMethod simple [2]

Finished decomposition in 0 s

Processor 0
    Number of cells = 420
    Number of faces shared with processor 1 = 21

Processor 1
    Number of cells = 421
    Number of faces shared with processor 0 = 21

Number of processor faces = 21
Max number of cells = 421 (0.1% above average 420.5)
"""

TWO_REGIONS = """Decomposing all regions in regionProperties
    2(air heater)

Decomposing mesh air

Processor 0
    Number of cells = 1937
Processor 1
    Number of cells = 1937
Max number of cells = 1937 (0% above average 1937)

Decomposing mesh heater

Processor 0
    Number of cells = 63
Processor 1
    Number of cells = 62
Max number of cells = 63
"""

# chtMultiRegionSimpleFoam on two processes: it runs to its end time; the converged iteration is
# the first whose initial residuals all meet the controls.
CHT_LOG = """Time = 1

Solving for fluid region air
DILUPBiCGStab:  Solving for h, Initial residual = 0.5, Final residual = 0.001, No Iterations 2
GAMG:  Solving for p_rgh, Initial residual = 1, Final residual = 0.001, No Iterations 4
ExecutionTime = 0.5 s  ClockTime = 1 s

Time = 2

DILUPBiCGStab:  Solving for h, Initial residual = 5e-07, Final residual = 1e-09, No Iterations 2
GAMG:  Solving for p_rgh, Initial residual = 8e-06, Final residual = 1e-08, No Iterations 4
ExecutionTime = 2.5 s  ClockTime = 3 s

Time = 3

DILUPBiCGStab:  Solving for h, Initial residual = 4e-07, Final residual = 1e-09, No Iterations 2
GAMG:  Solving for p_rgh, Initial residual = 6e-06, Final residual = 1e-08, No Iterations 4
ExecutionTime = 10 s  ClockTime = 11 s

End
"""


class Decomposition(unittest.TestCase):
    def test_cells_by_region_and_processor(self):
        # A region of one cell: decomposePar lists only the processor that has it.
        one_cell = "Decomposing mesh U1\n\nProcessor 0\n    Number of cells = 1\n    Number of processor faces = 0\n"
        cases = [(ONE_REGION, 2, [("", [420, 421])]), (TWO_REGIONS, 2, [("air", [1937, 1937]), ("heater", [63, 62])]),
                 (one_cell, 2, [("U1", [1, 0])]), (ONE_REGION, 0, [("", [420, 421])]),
                 ("FOAM FATAL ERROR: cannot find file", 2, [])]
        for log, processes, want in cases:
            with self.subTest(want=want):
                self.assertEqual(foam_parallel.decomposition(log, processes), want)

    def test_a_region_left_out_or_split_short_is_reported(self):
        split = foam_parallel.decomposition(TWO_REGIONS)
        self.assertIsNone(foam_parallel.check_decomposition(split, 2, ["air", "heater"]))
        self.assertIn("board", foam_parallel.check_decomposition(split, 2, ["air", "heater", "board"]))
        self.assertIn("2 sets of 4", foam_parallel.check_decomposition(split, 4, ["air", "heater"]))
        self.assertIsNone(foam_parallel.check_decomposition(foam_parallel.decomposition(ONE_REGION), 2))
        self.assertIsNotNone(foam_parallel.check_decomposition([], 2))

    def test_the_dictionary_splits_along_the_axis_of_most_cells(self):
        self.assertEqual(foam_parallel.split_axis((106, 48, 1)), 0)
        self.assertEqual(foam_parallel.split_axis((10, 64, 1)), 1)
        self.assertEqual(foam_parallel.split_axis((20, 20, 30)), 2)
        text = foam_parallel.decompose_dict(3, 1, "system/air")
        self.assertIn("numberOfSubdomains 3;", text)
        self.assertIn("n (1 3 1);", text)
        self.assertIn('location "system/air";', text)

    def test_mpirun_is_unbound_and_asks_for_root_and_oversubscription_only_when_needed(self):
        self.assertEqual(foam_parallel.mpirun_command(2, root=False, processors=15),
                         ["mpirun", "-np", "2", "--bind-to", "none"])
        cmd = foam_parallel.mpirun_command(16, root=True, processors=15)
        self.assertIn("--allow-run-as-root", cmd)
        self.assertIn("--oversubscribe", cmd)


class ConvergedSeconds(unittest.TestCase):
    def test_the_converged_iteration_and_its_share_of_a_parallel_runs_seconds(self):
        iterations, converged, at = foam_case.foam_iterations(CHT_LOG)
        self.assertEqual((iterations, converged), (2, True))
        self.assertEqual(at, (2.5, 3.0))
        # Serial: the log's own seconds; on two processes the measured 18 processor seconds in
        # the share the first process had used at iteration 2 (2.5 of its 10).
        self.assertEqual(foam_parallel.at_converged(at, 18.0, CHT_LOG, 1), (2.5, 3.0))
        self.assertEqual(foam_parallel.at_converged(at, 18.0, CHT_LOG, 2), (4.5, 3.0))
        self.assertIsNone(foam_parallel.at_converged(None, 18.0, CHT_LOG, 2))


class PatchValues(unittest.TestCase):
    def test_a_uniform_patch_value_is_repeated_over_its_faces(self):
        text = ("FoamFile\n{\n}\nboundaryField\n{\n    fan\n    {\n        type calculated;\n"
                "        value uniform -5e-05;\n    }\n    outlet\n    {\n        type calculated;\n"
                "        value nonuniform List<scalar> 3(1e-05 2e-05 2e-05);\n    }\n}\n")
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "phi")
            with open(path, "w") as f:
                f.write(text)
            self.assertEqual(foam_case.read_patch_values(path, "fan", 4), [-5e-05] * 4)
            self.assertEqual(foam_case.read_patch_values(path, "outlet", 3), [1e-05, 2e-05, 2e-05])


if __name__ == "__main__":
    unittest.main()
