#!/usr/bin/env python3
"""Whole runs of the solver against OpenFOAM (Debian) on twin cases, on the same machine in one run.

For every case the solver's side (peer_cases, built with -DSUITE_BUILD_BENCH=ON) runs to
convergence and prints its figure; the OpenFOAM twin is built on the very same faces (the mesh
is written here from the face coordinates peer_cases prints), run to its residual controls,
and judged by the same figure against the same analytic or benchmark value. The table gives
seconds, iterations and the ratio of OpenFOAM's seconds to the solver's.

  run_peer.py [--install] [--peer-cases PATH] [--threads N | --np N] [--work DIR] [--keep] [case ...]

--np N adds to each case's one-thread row against the serial OpenFOAM run a row of the solver on
N threads against OpenFOAM on N processes (foam_parallel.py: decomposePar, mpirun, reconstructPar).

Cases: poiseuille heated_channel cavity_1e4 cavity_1e5 sa_channel laminar_plate (the default set),
enclosure_coarse (4,000 cells) and enclosure (200,000 cells; long); the fan-cooled box on its
grids fan_box_coarse, fan_box_default, fan_box_35, fan_box_45, fan_box_55, fan_box_fine,
fan_box_70, fan_box_90 and fan_box_110 (fan_box_twin.py; they run without OpenFOAM too, beside the twin's published figures). Pin it yourself, e.g.
`taskset -c 4,5 run_peer.py`; the load average is printed before and after.
"""
import argparse
import math
import os
import re
import resource
import shutil
import subprocess
import sys
import tempfile

import fan_box_twin
import foam_parallel
from foam_case import (header, write, dictionary, SIDES, write_mesh, field, control_dict, schemes, solution, properties, gravity, read_internal, parse_value, read_patch_values, foam_iterations, last_time_dir, nearest, centres, SYMMETRY, incompressible_common, SIMPLE_RELAX, children_cpu, foam_env)
import split_twins
import wall_jet_twin

SMALL_CASES = ["poiseuille", "heated_channel", "cavity_1e4", "cavity_1e5", "sa_channel", "laminar_plate"]
ALL_CASES = SMALL_CASES + ["enclosure_coarse", "enclosure"]
# Known but not in 'all': the enclosure at half the fine one's cells along each side, and at 16,000 and 102,400 cells.
EXTRA_CASES = ["enclosure_medium", "enclosure_16k", "enclosure_100k"] + list(split_twins.TWINS) + list(wall_jet_twin.TWINS)
FOAM_SOLVERS = ["simpleFoam", "buoyantSimpleFoam", "buoyantBoussinesqSimpleFoam", "chtMultiRegionSimpleFoam"]


# ---- OpenFOAM files --------------------------------------------------------------------------


# ---- reading OpenFOAM results ---------------------------------------------------------------


# ---- the twins -------------------------------------------------------------------------------


CHANNEL = dict(L=0.2, H=0.02, W=0.008, U=0.05, rho=1.2, mu=3e-5, q=50.0, T_in=293.15, k=0.026, cp=1005.0)
CAVITY = dict(rho=1.2, cp=1005.0, k=0.026, Pr=0.71, beta=1.0 / 300.0, g=9.81, dT=1.0, level=300.0)
SA = dict(H=0.1, L=4.0, rho=1.2, mu=1.8e-5, Re=2e4)

CHANNEL_PATCHES = {"inlet": "patch", "outlet": "patch", "lowWall": "wall", "highWall": "wall",
                   "front": "empty", "back": "empty"}
CHANNEL_SIDE = {"xlow": "inlet", "xhigh": "outlet", "ylow": "lowWall", "yhigh": "highWall", "zlow": "front",
                "zhigh": "back"}


def channel_mesh(case_dir, faces):
    return write_mesh(case_dir, faces, lambda side, c: CHANNEL_SIDE[side], CHANNEL_PATCHES)


def channel_u_p(case_dir, u_in):
    field(case_dir, "U", "volVectorField", "[0 1 -1 0 0 0 0]", "(0 0 0)", {
        "inlet": {"type": "fixedValue", "value": f"uniform ({u_in:.10g} 0 0)"},
        "outlet": {"type": "inletOutlet", "inletValue": "uniform (0 0 0)", "value": "uniform (0 0 0)"},
        "lowWall": {"type": "noSlip"}, "highWall": {"type": "noSlip"}, "front": SYMMETRY, "back": SYMMETRY})
    field(case_dir, "p", "volScalarField", "[0 2 -2 0 0 0 0]", "0", {
        "inlet": {"type": "zeroGradient"}, "outlet": {"type": "fixedValue", "value": "uniform 0"},
        "lowWall": {"type": "zeroGradient"}, "highWall": {"type": "zeroGradient"}, "front": SYMMETRY,
        "back": SYMMETRY})


def twin_poiseuille(case_dir, faces):
    c = CHANNEL
    mesh = channel_mesh(case_dir, faces)
    incompressible_common(case_dir, 5000, False, c["mu"] / c["rho"])
    channel_u_p(case_dir, c["U"])
    schemes(case_dir, {"div(phi,U)": "bounded Gauss linearUpwind grad(U)",
                       "div((nuEff*dev2(T(grad(U)))))": "Gauss linear"})
    solution(case_dir, "p", "U", {"consistent": "yes", "nNonOrthogonalCorrectors": 0,
                                  "residualControl": {"p": "1e-5", "U": "1e-6"}}, SIMPLE_RELAX)

    def figure(result):
        nx, ny, _ = mesh["n"]
        i = nearest(centres(faces["x"]), 0.9 * c["L"])
        U = read_internal(os.path.join(result, "U"))
        return U[i + nx * (ny // 2)][0] / c["U"]
    return mesh, "simpleFoam", figure


def twin_heated_channel(case_dir, faces):
    c = CHANNEL
    mesh = channel_mesh(case_dir, faces)
    control_dict(case_dir, "buoyantSimpleFoam", 5000)
    pr = c["mu"] * c["cp"] / c["k"]
    properties(case_dir, "thermophysicalProperties", {
        "thermoType": {"type": "heRhoThermo", "mixture": "pureMixture", "transport": "const", "thermo": "hConst",
                       "equationOfState": "rhoConst", "specie": "specie", "energy": "sensibleEnthalpy"},
        "mixture": {"specie": {"molWeight": 28.96}, "equationOfState": {"rho": c["rho"]},
                    "thermodynamics": {"Cp": c["cp"], "Hf": 0},
                    "transport": {"mu": "%.10g" % c["mu"], "Pr": "%.10g" % pr}}})
    properties(case_dir, "turbulenceProperties", {"simulationType": "laminar"})
    gravity(case_dir, (0.0, 0.0, 0.0))
    field(case_dir, "U", "volVectorField", "[0 1 -1 0 0 0 0]", "(0 0 0)", {
        "inlet": {"type": "fixedValue", "value": "uniform (%.10g 0 0)" % c["U"]},
        "outlet": {"type": "inletOutlet", "inletValue": "uniform (0 0 0)", "value": "uniform (0 0 0)"},
        "lowWall": {"type": "noSlip"}, "highWall": {"type": "noSlip"}, "front": SYMMETRY, "back": SYMMETRY})
    # Gauge pressures: the constant density needs no absolute level, and pascals of dynamic
    # pressure on top of 1e5 would leave the pressure solver only round-off to work on.
    wall_p = {"type": "fixedFluxPressure", "value": "uniform 0"}
    field(case_dir, "p_rgh", "volScalarField", "[1 -1 -2 0 0 0 0]", "0", {
        "inlet": wall_p, "outlet": {"type": "fixedValue", "value": "uniform 0"}, "lowWall": wall_p,
        "highWall": wall_p, "front": SYMMETRY, "back": SYMMETRY})
    calc = {"type": "calculated", "value": "uniform 0"}
    field(case_dir, "p", "volScalarField", "[1 -1 -2 0 0 0 0]", "0", {
        "inlet": calc, "outlet": calc, "lowWall": calc, "highWall": calc, "front": SYMMETRY, "back": SYMMETRY})
    field(case_dir, "T", "volScalarField", "[0 0 0 1 0 0 0]", "%.10g" % c["T_in"], {
        "inlet": {"type": "fixedValue", "value": "uniform %.10g" % c["T_in"]},
        "outlet": {"type": "inletOutlet", "inletValue": "uniform %.10g" % c["T_in"], "value": "uniform %.10g" % c["T_in"]},
        "lowWall": {"type": "fixedGradient", "gradient": "uniform %.10g" % (c["q"] / c["k"])},
        "highWall": {"type": "zeroGradient"}, "front": SYMMETRY, "back": SYMMETRY})
    schemes(case_dir, {"div(phi,U)": "bounded Gauss linearUpwind grad(U)",
                       "div(phi,h)": "bounded Gauss linearUpwind grad(h)", "div(phi,K)": "bounded Gauss linear",
                       "div(((rho*nuEff)*dev2(T(grad(U)))))": "Gauss linear"})
    solution(case_dir, "p_rgh", "(U|h)", {"momentumPredictor": "yes", "nNonOrthogonalCorrectors": 0,
                                          "residualControl": {"p_rgh": "1e-5", "U": "1e-6", "h": "1e-7"}},
             {"fields": {"rho": 1.0, "p_rgh": 0.3}, "equations": {"U": 0.7, "h": 0.9}})

    def figure(result):
        T = read_internal(os.path.join(result, "T"))
        phi_out = read_patch_values(os.path.join(result, "phi"), "outlet", len(mesh["boundary"]["outlet"]))
        phi_in = read_patch_values(os.path.join(result, "phi"), "inlet", len(mesh["boundary"]["inlet"]))
        out_cells = [c_ for _, c_ in mesh["boundary"]["outlet"]]
        q_out = sum(f * T[cell] for f, cell in zip(phi_out, out_cells)) + sum(phi_in) * c["T_in"]
        return c["cp"] * q_out / (c["q"] * c["L"] * c["W"])
    return mesh, "buoyantSimpleFoam", figure


def cavity_size(ra):
    c = CAVITY
    mu = c["Pr"] * c["k"] / c["cp"]
    return (ra * mu * c["k"] / (c["g"] * c["beta"] * c["dT"] * c["rho"] ** 2 * c["cp"])) ** (1.0 / 3.0)


def twin_cavity(ra):
    def build(case_dir, faces):
        c = CAVITY
        patches = {"hot": "wall", "cold": "wall", "bottom": "wall", "top": "wall", "front": "empty",
                   "back": "empty"}
        names = {"xlow": "hot", "xhigh": "cold", "ylow": "bottom", "yhigh": "top", "zlow": "front", "zhigh": "back"}
        mesh = write_mesh(case_dir, faces, lambda side, centre: names[side], patches)
        control_dict(case_dir, "buoyantBoussinesqSimpleFoam", 5000)
        mu = c["Pr"] * c["k"] / c["cp"]
        properties(case_dir, "transportProperties", {
            "transportModel": "Newtonian", "nu": "%.10g" % (mu / c["rho"]), "beta": "%.10g" % c["beta"],
            "TRef": "%.10g" % c["level"], "Pr": "%.10g" % c["Pr"], "Prt": 0.85})
        properties(case_dir, "turbulenceProperties", {"simulationType": "laminar"})
        gravity(case_dir, (0.0, -c["g"], 0.0))
        walls = ["hot", "cold", "bottom", "top"]
        field(case_dir, "U", "volVectorField", "[0 1 -1 0 0 0 0]", "(0 0 0)",
              dict({w: {"type": "noSlip"} for w in walls}, front=SYMMETRY, back=SYMMETRY))
        field(case_dir, "p_rgh", "volScalarField", "[0 2 -2 0 0 0 0]", "0",
              dict({w: {"type": "fixedFluxPressure", "value": "uniform 0"} for w in walls}, front=SYMMETRY,
                   back=SYMMETRY))
        field(case_dir, "p", "volScalarField", "[0 2 -2 0 0 0 0]", "0",
              dict({w: {"type": "calculated", "value": "uniform 0"} for w in walls}, front=SYMMETRY, back=SYMMETRY))
        field(case_dir, "alphat", "volScalarField", "[0 2 -1 0 0 0 0]", "0",
              dict({w: {"type": "calculated", "value": "uniform 0"} for w in walls}, front=SYMMETRY, back=SYMMETRY))
        hot, cold = c["level"] + c["dT"] / 2, c["level"] - c["dT"] / 2
        field(case_dir, "T", "volScalarField", "[0 0 0 1 0 0 0]", "%.10g" % c["level"], {
            "hot": {"type": "fixedValue", "value": "uniform %.10g" % hot},
            "cold": {"type": "fixedValue", "value": "uniform %.10g" % cold},
            "bottom": {"type": "zeroGradient"}, "top": {"type": "zeroGradient"}, "front": SYMMETRY, "back": SYMMETRY})
        schemes(case_dir, {"div(phi,U)": "bounded Gauss linearUpwind grad(U)",
                           "div(phi,T)": "bounded Gauss linearUpwind grad(T)",
                           "div((nuEff*dev2(T(grad(U)))))": "Gauss linear"})
        solution(case_dir, "p_rgh", "(U|T)", {"momentumPredictor": "no", "nNonOrthogonalCorrectors": 0,
                                              "pRefCell": 0, "pRefValue": 0,
                                              "residualControl": {"p_rgh": "1e-6", "U": "1e-6", "T": "1e-6"}},
                 {"fields": {"p_rgh": 0.7}, "equations": {"U": 0.3, "T": 0.5}})

        def figure(result):
            nx, ny, nz = mesh["n"]
            T = read_internal(os.path.join(result, "T"))
            xs, ys, zs = faces["x"], faces["y"], faces["z"]
            half = 0.5 * (xs[1] - xs[0])
            flux = 0.0
            for k in range(nz):
                for j in range(ny):
                    flux += (hot - T[nx * (j + ny * k)]) / half * (ys[j + 1] - ys[j]) * (zs[k + 1] - zs[k])
            return flux / (c["dT"] * (zs[-1] - zs[0]))
        return mesh, "buoyantBoussinesqSimpleFoam", figure
    return build


def twin_sa_channel(case_dir, faces):
    c = SA
    nu = c["mu"] / c["rho"]
    u = c["Re"] * nu / c["H"]
    level = 3 * nu
    mesh = channel_mesh(case_dir, faces)
    incompressible_common(case_dir, 5000, True, nu)
    channel_u_p(case_dir, u)
    sym = {"front": SYMMETRY, "back": SYMMETRY}
    field(case_dir, "nuTilda", "volScalarField", "[0 2 -1 0 0 0 0]", "%.10g" % level, dict({
        "inlet": {"type": "fixedValue", "value": "uniform %.10g" % level},
        "outlet": {"type": "inletOutlet", "inletValue": "uniform %.10g" % level, "value": "uniform %.10g" % level},
        "lowWall": {"type": "fixedValue", "value": "uniform 0"},
        "highWall": {"type": "fixedValue", "value": "uniform 0"}}, **sym))
    field(case_dir, "nut", "volScalarField", "[0 2 -1 0 0 0 0]", "0", dict({
        "inlet": {"type": "calculated", "value": "uniform 0"}, "outlet": {"type": "calculated", "value": "uniform 0"},
        "lowWall": {"type": "nutLowReWallFunction", "value": "uniform 0"},
        "highWall": {"type": "nutLowReWallFunction", "value": "uniform 0"}}, **sym))
    schemes(case_dir, {"div(phi,U)": "bounded Gauss linearUpwind grad(U)",
                       "div(phi,nuTilda)": "bounded Gauss limitedLinear 1",
                       "div((nuEff*dev2(T(grad(U)))))": "Gauss linear"}, wall_dist=True)
    solution(case_dir, "p", "(U|nuTilda)", {"consistent": "yes", "nNonOrthogonalCorrectors": 0,
                                            "residualControl": {"p": "1e-5", "U": "1e-6", "nuTilda": "1e-6"}},
             SIMPLE_RELAX)

    def figure(result):
        nx, ny, _ = mesh["n"]
        i = nearest(centres(faces["x"]), 0.85 * c["L"])
        U = read_internal(os.path.join(result, "U"))
        ys = faces["y"]
        low = nu * U[i][0] / (0.5 * (ys[1] - ys[0]))
        high = nu * U[i + nx * (ny - 1)][0] / (0.5 * (ys[-1] - ys[-2]))
        return 0.5 * (low + high) / (0.5 * u * u)
    return mesh, "simpleFoam", figure


ENCLOSURE = dict(rho=1.2, mu=1.8e-5, k=0.026, cp=1005.0, U=0.1, T_in=293.15, watts=10.0,
                 solid_low=(0.05, 0.02, 0.02), solid_high=(0.12, 0.035, 0.08),
                 patch_low=(0.025, 0.025), patch_high=(0.075, 0.075),
                 solid_k=200.0, solid_rho=2700.0, solid_cp=900.0)


def twin_enclosure(case_dir, faces):
    """Two regions for chtMultiRegionSimpleFoam: the air, and the heated block coupled to it."""
    c = ENCLOSURE
    cen = {a: centres(faces[a]) for a in "xyz"}

    def in_solid(i, j, k):
        # The case builder's rule: the cells whose centres lie strictly inside the box.
        return all(lo < cen[a][n] < hi for a, n, lo, hi in zip("xyz", (i, j, k), c["solid_low"], c["solid_high"]))

    def on_patch(centre):
        return all(lo < v < hi for v, lo, hi in zip(centre[1:], c["patch_low"], c["patch_high"]))

    def air_patch(side, centre):
        if side in ("xlow", "xhigh") and on_patch(centre):
            return "fan" if side == "xlow" else "outlet"
        return "walls"

    def mapped(region, patch):
        return {"type": "mappedWall", "inGroups": "List<word> 1(wall)", "sampleMode": "nearestPatchFace",
                "sampleRegion": region, "samplePatch": patch, "offsetMode": "uniform", "offset": "(0 0 0)"}

    air = write_mesh(case_dir, faces, air_patch,
                     {"fan": "patch", "outlet": "patch", "walls": "wall", "air_to_heater": mapped("heater", "heater_to_air")},
                     keep=lambda i, j, k: not in_solid(i, j, k), interface="air_to_heater", region="air")
    solid = write_mesh(case_dir, faces, lambda side, centre: "heater_walls",
                       {"heater_walls": "wall", "heater_to_air": mapped("air", "air_to_heater")},
                       keep=in_solid, interface="heater_to_air", region="heater")
    properties(case_dir, "regionProperties", {"regions": "( fluid (air) solid (heater) )"})
    control_dict(case_dir, "chtMultiRegionSimpleFoam", 3000)
    for name in ("fvSchemes", "fvSolution"):
        write(os.path.join(case_dir, "system", name), header("dictionary", name, "system"))
    pr = c["mu"] * c["cp"] / c["k"]
    properties(case_dir, "air/thermophysicalProperties", {
        "thermoType": {"type": "heRhoThermo", "mixture": "pureMixture", "transport": "const", "thermo": "hConst",
                       "equationOfState": "rhoConst", "specie": "specie", "energy": "sensibleEnthalpy"},
        "mixture": {"specie": {"molWeight": 28.96}, "equationOfState": {"rho": c["rho"]},
                    "thermodynamics": {"Cp": c["cp"], "Hf": 0},
                    "transport": {"mu": "%.10g" % c["mu"], "Pr": "%.10g" % pr}}})
    properties(case_dir, "heater/thermophysicalProperties", {
        "thermoType": {"type": "heSolidThermo", "mixture": "pureMixture", "transport": "constIso", "thermo": "hConst",
                       "equationOfState": "rhoConst", "specie": "specie", "energy": "sensibleEnthalpy"},
        "mixture": {"specie": {"molWeight": 27}, "transport": {"kappa": c["solid_k"]},
                    "thermodynamics": {"Hf": 0, "Cp": c["solid_cp"]}, "equationOfState": {"rho": c["solid_rho"]}}})
    for region in ("air", "heater"):
        properties(case_dir, f"{region}/radiationProperties", {"radiation": "off", "radiationModel": "none"})
    properties(case_dir, "air/turbulenceProperties", {"simulationType": "laminar"})
    gravity(case_dir, (0.0, 0.0, 0.0))  # read from the case's constant folder, not the region's
    T0 = "%.10g" % c["T_in"]
    coupled = lambda method: {"type": "compressible::turbulentTemperatureCoupledBaffleMixed", "Tnbr": "T",
                              "kappaMethod": method, "value": f"uniform {T0}"}
    def region_field(region, name, cls, dims, internal, patches):
        body = dictionary(patches, 4)
        write(os.path.join(case_dir, "0", region, name), header(cls, name, f"0/{region}") +
              f"dimensions {dims};\n\ninternalField uniform {internal};\n\nboundaryField\n{{\n{body}}}\n")
    region_field("air", "U", "volVectorField", "[0 1 -1 0 0 0 0]", "(0 0 0)", {
        "fan": {"type": "fixedValue", "value": "uniform (%.10g 0 0)" % c["U"]},
        "outlet": {"type": "inletOutlet", "inletValue": "uniform (0 0 0)", "value": "uniform (0 0 0)"},
        "walls": {"type": "noSlip"}, "air_to_heater": {"type": "noSlip"}})
    wall_p = {"type": "fixedFluxPressure", "value": "uniform 0"}
    region_field("air", "p_rgh", "volScalarField", "[1 -1 -2 0 0 0 0]", "0", {
        "fan": wall_p, "outlet": {"type": "fixedValue", "value": "uniform 0"}, "walls": wall_p, "air_to_heater": wall_p})
    calc = {"type": "calculated", "value": "uniform 0"}
    region_field("air", "p", "volScalarField", "[1 -1 -2 0 0 0 0]", "0",
                 {"fan": calc, "outlet": calc, "walls": calc, "air_to_heater": calc})
    region_field("air", "T", "volScalarField", "[0 0 0 1 0 0 0]", T0, {
        "fan": {"type": "fixedValue", "value": f"uniform {T0}"},
        "outlet": {"type": "inletOutlet", "inletValue": f"uniform {T0}", "value": f"uniform {T0}"},
        "walls": {"type": "zeroGradient"}, "air_to_heater": coupled("fluidThermo")})
    region_field("heater", "T", "volScalarField", "[0 0 0 1 0 0 0]", T0, {
        "heater_walls": {"type": "zeroGradient"}, "heater_to_air": coupled("solidThermo")})
    region_field("heater", "p", "volScalarField", "[1 -1 -2 0 0 0 0]", "0",
                 {"heater_walls": calc, "heater_to_air": calc})
    fluid_schemes = {
        "ddtSchemes": {"default": "steadyState"}, "gradSchemes": {"default": "Gauss linear"},
        "divSchemes": {"default": "none", "div(phi,U)": "bounded Gauss linearUpwind grad(U)",
                       "div(phi,h)": "bounded Gauss linearUpwind grad(h)", "div(phi,K)": "bounded Gauss linear",
                       "div(((rho*nuEff)*dev2(T(grad(U)))))": "Gauss linear"},
        "laplacianSchemes": {"default": "Gauss linear corrected"}, "interpolationSchemes": {"default": "linear"},
        "snGradSchemes": {"default": "corrected"}}
    write(os.path.join(case_dir, "system", "air", "fvSchemes"), header("dictionary", "fvSchemes", "system/air") +
          dictionary(fluid_schemes))
    solid_schemes = dict(fluid_schemes, divSchemes={"default": "none"})
    write(os.path.join(case_dir, "system", "heater", "fvSchemes"), header("dictionary", "fvSchemes", "system/heater") +
          dictionary(solid_schemes))
    write(os.path.join(case_dir, "system", "air", "fvSolution"), header("dictionary", "fvSolution", "system/air") +
          dictionary({"solvers": {
              "p_rgh": {"solver": "GAMG", "smoother": "GaussSeidel", "tolerance": "1e-7", "relTol": "0.01"},
              '"(U|h)"': {"solver": "smoothSolver", "smoother": "symGaussSeidel", "tolerance": "1e-9", "relTol": "0.1"}},
              "SIMPLE": {"momentumPredictor": "yes", "nNonOrthogonalCorrectors": 0,
                         "residualControl": {"p_rgh": "1e-5", "U": "1e-6", "h": "1e-7"}},
              "relaxationFactors": {"fields": {"rho": 1.0, "p_rgh": 0.3}, "equations": {"U": 0.7, "h": 0.9}}}))
    write(os.path.join(case_dir, "system", "heater", "fvSolution"), header("dictionary", "fvSolution", "system/heater") +
          # The block's equation solved fully every iteration: it conducts some 8,000 times better
          # than the air, so partial solves leave it far from its balance for thousands of them.
          dictionary({"solvers": {"h": {"solver": "PCG", "preconditioner": "DIC", "tolerance": "1e-12", "relTol": "0"}},
                      "SIMPLE": {"nNonOrthogonalCorrectors": 0, "residualControl": {"h": "1e-7"}},
                      "relaxationFactors": {"equations": {"h": 1.0}}}))
    write(os.path.join(case_dir, "system", "heater", "fvOptions"), header("dictionary", "fvOptions", "system/heater") +
          dictionary({"heater": {"type": "scalarSemiImplicitSource", "active": "yes", "scalarSemiImplicitSourceCoeffs": {
              "selectionMode": "all", "volumeMode": "absolute",
              "injectionRateSuSp": {"h": "(%.10g 0)" % c["watts"]}}}}))

    def figure(result):
        T = read_internal(os.path.join(result, "air", "T"))
        phi_out = read_patch_values(os.path.join(result, "air", "phi"), "outlet", len(air["boundary"]["outlet"]))
        phi_in = read_patch_values(os.path.join(result, "air", "phi"), "fan", len(air["boundary"]["fan"]))
        out_cells = [cell for _, cell in air["boundary"]["outlet"]]
        q_out = sum(f * T[cell] for f, cell in zip(phi_out, out_cells)) + sum(phi_in) * c["T_in"]
        return c["cp"] * q_out / c["watts"]
    air["cells"] += solid["cells"]
    air["regions"] = ["air", "heater"]
    return air, "chtMultiRegionSimpleFoam", figure


PLATE = dict(lead=0.1, L=1.0, U=1.5, rise=10.0, rho=1.2, mu=1.8e-5, k=0.026, cp=1005.0, T_in=293.15, at=0.5)
PLATE_PATCHES = {"inlet": "patch", "outlet": "patch", "lead": "symmetryPlane", "plate": "wall", "top": "symmetryPlane",
                 "front": "empty", "back": "empty"}


def similarity_layer(pr):
    """Blasius' f''(0) and Pohlhausen's theta'(0) at Prandtl number pr (the solver's bench uses the
    same integration): friction coefficient 2 f''(0) / sqrt(Re_x), Nusselt number theta'(0) sqrt(Re_x)."""
    def integrate(s):
        y = [0.0, 0.0, s, 0.0, 0.0]
        h, eta = 0.002, 0.0

        def rate(y):
            return [y[1], y[2], -0.5 * y[0] * y[2], y[0], math.exp(-0.5 * pr * y[3])]
        while eta < 12.0:
            k1 = rate(y)
            k2 = rate([a + h / 2 * b for a, b in zip(y, k1)])
            k3 = rate([a + h / 2 * b for a, b in zip(y, k2)])
            k4 = rate([a + h * b for a, b in zip(y, k3)])
            y = [a + h / 6 * (b + 2 * c + 2 * d + e) for a, b, c, d, e in zip(y, k1, k2, k3, k4)]
            eta += h
        return y
    lo, hi = 0.1, 1.0
    for _ in range(40):
        mid = 0.5 * (lo + hi)
        if integrate(mid)[1] < 1.0:
            lo = mid
        else:
            hi = mid
    s = 0.5 * (lo + hi)
    return s, 1.0 / integrate(s)[4]


def twin_laminar_plate(case_dir, faces):
    """buoyantSimpleFoam without gravity and of constant properties on the solver's faces: the
    plate's side split into the symmetry plane ahead of it and the plate (fixed temperature)."""
    c = PLATE

    def patch_of(side, centre):
        if side == "ylow":
            return "lead" if centre[0] < c["lead"] else "plate"
        return {"xlow": "inlet", "xhigh": "outlet", "yhigh": "top", "zlow": "front", "zhigh": "back"}[side]
    mesh = write_mesh(case_dir, faces, patch_of, PLATE_PATCHES)
    control_dict(case_dir, "buoyantSimpleFoam", 10000)
    pr = c["mu"] * c["cp"] / c["k"]
    properties(case_dir, "thermophysicalProperties", {
        "thermoType": {"type": "heRhoThermo", "mixture": "pureMixture", "transport": "const", "thermo": "hConst",
                       "equationOfState": "rhoConst", "specie": "specie", "energy": "sensibleEnthalpy"},
        "mixture": {"specie": {"molWeight": 28.96}, "equationOfState": {"rho": c["rho"]},
                    "thermodynamics": {"Cp": c["cp"], "Hf": 0},
                    "transport": {"mu": "%.10g" % c["mu"], "Pr": "%.10g" % pr}}})
    properties(case_dir, "turbulenceProperties", {"simulationType": "laminar"})
    gravity(case_dir, (0.0, 0.0, 0.0))
    sym = {"type": "symmetryPlane"}
    rest = {"lead": sym, "top": sym, "front": SYMMETRY, "back": SYMMETRY}
    field(case_dir, "U", "volVectorField", "[0 1 -1 0 0 0 0]", "(%.10g 0 0)" % c["U"], dict({
        "inlet": {"type": "fixedValue", "value": "uniform (%.10g 0 0)" % c["U"]},
        "outlet": {"type": "inletOutlet", "inletValue": "uniform (0 0 0)", "value": "uniform (0 0 0)"},
        "plate": {"type": "noSlip"}}, **rest))
    wall_p = {"type": "fixedFluxPressure", "value": "uniform 0"}
    field(case_dir, "p_rgh", "volScalarField", "[1 -1 -2 0 0 0 0]", "0", dict({
        "inlet": wall_p, "outlet": {"type": "fixedValue", "value": "uniform 0"}, "plate": wall_p}, **rest))
    calc = {"type": "calculated", "value": "uniform 0"}
    field(case_dir, "p", "volScalarField", "[1 -1 -2 0 0 0 0]", "0", dict({
        "inlet": calc, "outlet": calc, "plate": calc}, **rest))
    field(case_dir, "T", "volScalarField", "[0 0 0 1 0 0 0]", "%.10g" % c["T_in"], dict({
        "inlet": {"type": "fixedValue", "value": "uniform %.10g" % c["T_in"]},
        "outlet": {"type": "inletOutlet", "inletValue": "uniform %.10g" % c["T_in"], "value": "uniform %.10g" % c["T_in"]},
        "plate": {"type": "fixedValue", "value": "uniform %.10g" % (c["T_in"] + c["rise"])}}, **rest))
    schemes(case_dir, {"div(phi,U)": "bounded Gauss linearUpwind grad(U)",
                       "div(phi,h)": "bounded Gauss linearUpwind grad(h)", "div(phi,K)": "bounded Gauss linear",
                       "div(((rho*nuEff)*dev2(T(grad(U)))))": "Gauss linear"})
    solution(case_dir, "p_rgh", "(U|h)", {"momentumPredictor": "yes", "nNonOrthogonalCorrectors": 0,
                                          "residualControl": {"p_rgh": "1e-5", "U": "1e-6", "h": "1e-7"}},
             {"fields": {"rho": 1.0, "p_rgh": 0.3}, "equations": {"U": 0.7, "h": 0.9}})

    def local(result, x):
        """Nusselt number and friction coefficient at x along the plate over the similarity
        solution's, from the wall cells' two-point gradients, on the stream's speed at the top."""
        nx, ny, _ = mesh["n"]
        xc, yc = centres(faces["x"]), centres(faces["y"])
        i = nearest(xc, c["lead"] + x)
        T, U = read_internal(os.path.join(result, "T")), read_internal(os.path.join(result, "U"))
        stream = U[i + nx * (ny - 1)][0]
        d = yc[0] - faces["y"][0]
        x_local, nu = xc[i] - c["lead"], c["mu"] / c["rho"]
        re = stream * x_local / nu
        shear, heat = similarity_layer(pr)
        nusselt = c["k"] * (c["T_in"] + c["rise"] - T[i]) / d / c["rise"] * x_local / c["k"]
        friction = c["mu"] * U[i][0] / d / (0.5 * c["rho"] * stream ** 2)
        return re, nusselt / (heat * math.sqrt(re)), friction / (2 * shear / math.sqrt(re))

    def figure(result):
        for x in (0.25, 0.5, 0.9):
            re, nu_ratio, cf_ratio = local(result, x)
            print(f"   OpenFOAM x={x:.2f}: Re_x={re:.0f}, Nu/sim={nu_ratio:.4f}, Cf/sim={cf_ratio:.4f}")
        return local(result, c["at"])[1]
    return mesh, "buoyantSimpleFoam", figure


TWINS = {"poiseuille": twin_poiseuille, "heated_channel": twin_heated_channel, "cavity_1e4": twin_cavity(1e4),
         "cavity_1e5": twin_cavity(1e5), "sa_channel": twin_sa_channel, "enclosure_coarse": twin_enclosure,
         "enclosure": twin_enclosure, "enclosure_medium": twin_enclosure,
         "enclosure_16k": twin_enclosure, "enclosure_100k": twin_enclosure, "laminar_plate": twin_laminar_plate}
TWINS.update(split_twins.TWINS)
TWINS.update(wall_jet_twin.TWINS)
# Two-dimensional cases: one cell layer for OpenFOAM.
FLAT = {"poiseuille", "heated_channel", "cavity_1e4", "cavity_1e5", "sa_channel", "laminar_plate"} | (set(split_twins.TWINS) - split_twins.SOLID) | set(wall_jet_twin.TWINS)


# ---- running ---------------------------------------------------------------------------------


def run_solver_side(peer_cases, case, threads):
    cpu0 = children_cpu()
    # One BLAS thread: the BLAS pool would otherwise start a thread on every processor as the
    # program loads, each yielding in a loop for some 0.1 s, processor time that is not the solver's.
    p = subprocess.run([peer_cases, case, str(threads)], capture_output=True, text=True,
                       env=dict({"OPENBLAS_NUM_THREADS": "1"}, **os.environ))
    cpu = children_cpu() - cpu0
    line = next((l for l in p.stdout.splitlines() if l.startswith("RESULT ")), None)
    if line is None:
        return {"error": f"peer_cases {case}: status {p.returncode}\n{p.stderr[-2000:]}"}
    r = dict(kv.split("=", 1) for kv in line.split()[1:])
    detail = next((l for l in p.stdout.splitlines() if l.startswith("DETAIL ")), None)
    if detail is not None:
        r["detail"] = detail.split(None, 2)[2]
    r["cpu"] = cpu  # the whole process: start, input, iterations, result files
    return r


def run_foam_side(work, case, faces, processes=1):
    # A run on several processes gets a folder of its own: its reconstructed time is not mixed
    # with the serial run's.
    case_dir = os.path.join(work, case if processes == 1 else f"{case}.np{processes}")
    shutil.rmtree(case_dir, ignore_errors=True)
    if case in FLAT:
        faces = dict(faces, z=[faces["z"][0], faces["z"][-1]])
    mesh, application, figure = TWINS[case](case_dir, faces)
    for region in mesh.get("regions", [None]):
        check = subprocess.run(["checkMesh", "-case", case_dir] + (["-region", region] if region else []),
                               capture_output=True, text=True, env=foam_env())
        # The wall-resolved channel's cells are long and thin on purpose; any other failed check stops.
        failures = [l for l in check.stdout.splitlines() if l.strip().startswith("***") and "aspect ratio" not in l]
        if check.returncode != 0 or failures:
            return {"error": f"checkMesh {case} {region or ''}:\n{check.stdout[-3000:]}{check.stderr[-1000:]}"}
    ran = foam_parallel.run(case_dir, application, processes, mesh["n"], mesh.get("regions"))
    if "error" in ran:
        return ran
    log, seconds, cpu = ran["log"], ran["seconds"], ran["cpu"]
    iterations, converged, at = foam_iterations(log)
    at = foam_parallel.at_converged(at, cpu, log, processes)
    if at is not None:
        cpu, seconds = at
    value = figure(last_time_dir(case_dir))
    return {"cells": mesh["cells"], "iterations": iterations, "seconds": seconds, "cpu": cpu,
            "converged": int(converged), "split": ran.get("decomposition"), "split_s": ran["split_s"],
            "value": value, "application": application}


def grid_faces(peer_cases, case):
    import json
    p = subprocess.run([peer_cases, "grid", case], capture_output=True, text=True, check=True)
    return json.loads(p.stdout)


def within(value, reference, tolerance):
    return value is not None and not math.isnan(value) and abs(value - reference) <= tolerance * abs(reference)


def install():
    print("installing OpenFOAM from Debian (apt-get install openfoam)", flush=True)
    subprocess.run(["apt-get", "install", "-y", "--no-install-recommends", "openfoam"], check=True,
                   env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.abspath(os.path.join(here, "..", "..", ".."))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("cases", nargs="*", help="cases (default: the small ones); 'all' adds the enclosures")
    ap.add_argument("--install", action="store_true", help="install OpenFOAM from Debian first (apt-get)")
    ap.add_argument("--peer-cases", default=os.path.join(root, "build", "solver", "bench", "peer_cases"),
                    help="the built peer_cases program")
    ap.add_argument("--fan-box", default=os.path.join(root, "build", "modeller", "solver-run", "control", "fan_box_peer"),
                    help="the built fan_box_peer program")
    ap.add_argument("--threads", type=int, default=1, help="threads of the solver (OpenFOAM runs serially)")
    ap.add_argument("--np", type=int, help="also the solver on N threads against OpenFOAM on N processes (mpirun),"
                    " beside one thread against the serial run")
    ap.add_argument("--work", help="folder for the OpenFOAM cases (default: a temporary one, removed)")
    ap.add_argument("--keep", action="store_true", help="keep the OpenFOAM cases")
    args = ap.parse_args()
    cases = args.cases or SMALL_CASES
    if cases == ["all"]:
        cases = ALL_CASES
    known = ALL_CASES + EXTRA_CASES + fan_box_twin.CASES
    unknown = [c for c in cases if c not in known]
    if unknown:
        ap.error("unknown case(s): " + ", ".join(unknown) + "; known: " + ", ".join(known))
    if args.np is not None and args.np < 2:
        ap.error("--np takes 2 or more processes")
    if args.install:
        install()
    # (solver threads, OpenFOAM processes) of each row of a case.
    counts = [(1, 1), (args.np, args.np)] if args.np else [(args.threads, 1)]
    if args.np and shutil.which("mpirun") is None:
        sys.exit("mpirun not found: apt-get install openmpi-bin")
    fan_boxes = [c for c in cases if c in fan_box_twin.CASES]
    if fan_boxes:
        # The box runs without OpenFOAM as well: its twin's case files are written and its
        # published figures stand beside the solver's.
        work = args.work or tempfile.mkdtemp(prefix="peer-fan-box-")
        print(f"load average at start: {open('/proc/loadavg').read().split()[:3]}  "
              f"processors allowed: {len(os.sched_getaffinity(0))}  solver threads / OpenFOAM processes: "
              + ", ".join(f"{t} / {n}" for t, n in counts), flush=True)
        fan_failed = fan_box_twin.main(args.fan_box, fan_boxes, args.threads, work, counts)
        print(f"load average at end: {open('/proc/loadavg').read().split()[:3]}")
        cases = [c for c in cases if c not in fan_box_twin.CASES]
        if not cases:
            return 1 if fan_failed else 0
    else:
        fan_failed = False
    missing = [s for s in FOAM_SOLVERS + (["decomposePar", "reconstructPar"] if args.np else []) if shutil.which(s) is None]
    if missing:
        sys.exit("OpenFOAM not found (" + ", ".join(missing) + "); run with --install (apt-get install openfoam)")
    if not os.access(args.peer_cases, os.X_OK):
        sys.exit(f"{args.peer_cases}: not built; configure with -DSUITE_BUILD_BENCH=ON and build peer_cases")
    work = args.work or tempfile.mkdtemp(prefix="peer-bench-")
    os.makedirs(work, exist_ok=True)
    print(f"load average at start: {open('/proc/loadavg').read().split()[:3]}  "
          f"processors allowed: {len(os.sched_getaffinity(0))}  solver threads / OpenFOAM processes: "
          + ", ".join(f"{t} / {n}" for t, n in counts), flush=True)
    rows, failed = [], False
    for case in cases:
        for threads, processes in counts:
            print(f"-- {case}, solver {threads} thread(s), OpenFOAM {processes} process(es)", flush=True)
            ours = run_solver_side(args.peer_cases, case, threads)
            if "error" in ours:
                print(ours["error"])
                failed = True
                continue
            peer = {"error": "no OpenFOAM twin"} if case not in TWINS else run_foam_side(work, case, grid_faces(
                args.peer_cases, case), processes)
            if "error" in peer and case in TWINS:
                print(peer["error"])
                failed = True
            rows.append((case, (threads, processes), ours, peer))
            print(f"   solver: {ours['iterations']} it, {float(ours['seconds']):.2f} s ({ours['cpu']:.2f} s CPU),"
                  f" {ours['figure']} {ours['value']}"
                  + ("" if "error" in peer else
                     f"; OpenFOAM: {peer['iterations']} it, {peer['seconds']:.2f} s ({peer['cpu']:.2f} s CPU),"
                     f" {peer['value']:.6g}"), flush=True)
            if peer.get("split"):
                print(f"   OpenFOAM's cells by process: {foam_parallel.describe(peer['split'])}"
                      f" (decomposePar and reconstructPar {peer['split_s']:.2f} s, not counted)", flush=True)
            if "detail" in ours:
                print(f"   solver {ours['detail']}", flush=True)
    print(f"load average at end: {open('/proc/loadavg').read().split()[:3]}")
    print()
    print("| case | cells | threads / processes | figure (reference, tolerance) | solver | OpenFOAM | solver it |"
          " solver s (CPU) | OpenFOAM it | OpenFOAM s (CPU) | ratio (CPU ratio) |")
    print("|---|---|---|---|---|---|---|---|---|---|---|")
    for case, (threads, processes), ours, peer in rows:
        ref, tol = float(ours["reference"]), float(ours["tolerance"])
        if case in split_twins.AGAINST_TWIN and "error" not in peer:
            ref = peer["value"]
        ov = float(ours["value"])
        ours_converged = ours["converged"] == "1"
        ok_ours = within(ov, ref, tol)
        failed = failed or not ok_ours or not ours_converged

        def judged(value, ok, converged):
            return f"{value:.4g}" + ("" if ok else " FAIL") + ("" if converged else " (not converged)")
        ours_s, ours_cpu = float(ours["seconds"]), ours["cpu"]
        if "error" in peer:
            pv, pit, ps, ratio, cells = "-", "-", "-", "-", ours["cells"]
        else:
            ok_peer = within(peer["value"], ref, tol)
            failed = failed or not ok_peer or not peer["converged"]
            pv = judged(peer["value"], ok_peer, peer["converged"])
            pit, ps = str(peer["iterations"]), f"{peer['seconds']:.2f} ({peer['cpu']:.2f})"
            ratio = f"{peer['seconds'] / ours_s:.2f}x ({peer['cpu'] / ours_cpu:.2f}x)"
            cells = f"{ours['cells']} / {peer['cells']}"
        print(f"| {case} | {cells} | {threads} / {processes} | {ours['figure']} {ref:.4g}, {100 * tol:g} % | {judged(ov, ok_ours, ours_converged)} |"
              f" {pv} | {ours['iterations']} | {ours_s:.2f} ({ours_cpu:.2f}) | {pit} | {ps} | {ratio} |")
    print("\ncells: the solver's / OpenFOAM's (the plane cases one layer, between symmetry planes in the solver"
          " and empty sides in OpenFOAM).\nthreads / processes: the solver's threads, OpenFOAM's processes (1: serial,"
          " more: mpirun -np N).\nseconds: wall clock of the run (CPU seconds of the process in brackets);"
          " ratio: OpenFOAM's over the solver's (above 1: the solver is faster).\nFAIL: the figure misses its"
          " reference by more than the tolerance; not converged: the run stopped at its iteration limit.")
    if not args.keep and not args.work:
        shutil.rmtree(work, ignore_errors=True)
    elif args.keep or args.work:
        print(f"OpenFOAM cases kept in {work}")
    return 1 if failed or fan_failed else 0


if __name__ == "__main__":
    sys.exit(main())
