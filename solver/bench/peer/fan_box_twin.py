"""The fan-cooled box's OpenFOAM twin and the twin's own published figures.

The box (200 x 150 x 50 mm air, a 10 l/s fan of 40 x 40 mm on the x-min side, an opening of
100 x 40 mm on the x-max side, a board of 20, 20, 0.4 W/(m K) with packages of 10, 5 and 2 W,
gravity -z, adiabatic walls) as a chtMultiRegionSimpleFoam case on the solver's own faces: one
fluid region (k-omega SST, limited linear convection of U, h, k and omega) and one solid region
per body, coupled on their shared faces; each package's power a source in its region. The files
are written whether or not OpenFOAM is installed, so a developer with OpenFOAM can run the case
(`chtMultiRegionSimpleFoam -case <folder>`). Written for the openfoam.com releases Debian ships
(the board's conductivity along its plane through `constAnIso`). First run on this machine on 28
December 2026: it does not yet close its heat balance (8 to 11 of the 17 W leave through its
opening), so its temperatures are not yet an answer (solver/bench/peer/README.md).

Without OpenFOAM the table shows beside the solver's rows the twin's figures from its own runs on
graded grids (graded lines at every solid face), nearest in cell count.
"""
import json
import math
import os
import re
import shutil
import subprocess
import sys

import foam_parallel
import foam_case as fc

AIR = dict(mu=1.8e-5, cp=1006.0, Pr=0.71, T_in=293.15, p=101325.0, molWeight=28.96)
FAN = dict(flow=0.01, y=(0.055, 0.095), z=(0.005, 0.045))
OUTLET = dict(y=(0.025, 0.125), z=(0.005, 0.045))
# name, low corner, high corner (m), conductivity along x, y, z (W/(m K)), power (W), rho, cp.
BODIES = [
    ("board", (0.02, 0.025, 0.005), (0.18, 0.125, 0.0066), (20.0, 20.0, 0.4), 0.0, 1850.0, 1100.0),
    ("U1", (0.04, 0.065, 0.0066), (0.06, 0.085, 0.0116), (5.0, 5.0, 5.0), 10.0, 2000.0, 900.0),
    ("U2", (0.09, 0.065, 0.0066), (0.11, 0.085, 0.0116), (5.0, 5.0, 5.0), 5.0, 2000.0, 900.0),
    ("U3", (0.13, 0.065, 0.0066), (0.15, 0.085, 0.0116), (5.0, 5.0, 5.0), 2.0, 2000.0, 900.0),
]
TOTAL_POWER = sum(b[4] for b in BODIES)
# The twin's own runs (its graded grids, air cells): U1, U2, U3 hottest and the board's mean, deg C.
PUBLISHED = [
    dict(cells=38000, U1=107.4, U2=66.4, U3=43.5, board=39.1, note="nearly steady"),
    dict(cells=152000, U1=97.5, U2=62.0, U3=41.9, board=37.1, note="means over 1,000 iterations, +-2 to 5 K"),
]
GRIDS = ["coarse", "default", "35", "45", "55", "fine", "70", "90", "110"]


def laminar():
    """PEER_LAMINAR=1: both programs solve laminar flow (the solver's side reads the same setting)."""
    return os.environ.get("PEER_LAMINAR") == "1"


def board_isotropic():
    """PEER_BOARD_ISOTROPIC=1: the board conducts 20 W/(m K) across its plane as along it, in both
    programs. The twin's anisotropic board (constAnIso) does not keep its heat on the faces it
    shares with the air and the packages in OpenFOAM 1912: of the 17 W only 8 to 11 reach the
    air, where an isotropic board gives 17.0 W."""
    return os.environ.get("PEER_BOARD_ISOTROPIC") == "1"


def opening_hydrostatic():
    """PEER_TWIN_OPENING=hydrostatic: the opening's p_rgh held at the outside level (totalPressure),
    so the outside air has its weight as in the solver, whose opening's gauge pressure is taken
    against the outside air's hydrostatic pressure. The default (prghTotalPressure) holds the
    static pressure p itself uniform over the opening's height, an outside without weight: the
    box's own air column (0.47 Pa over the opening's 40 mm) then pushes air out at the bottom and
    draws outside air in at the top."""
    return os.environ.get("PEER_TWIN_OPENING") == "hydrostatic"


def kinetic_air():
    """PEER_TWIN_AIR=kinetic: the air's viscosity by Sutherland's law fitted at 20 and 100 deg C
    to the solver's kinetic-theory air (Lennard-Jones 3.711 A, 78.6 K), its conductivity by
    OpenFOAM's modified Eucken form of it (Pr 0.690 against the solver's 0.689) and cp 1007, as
    the solver takes them; by default the twin's constant mu 1.8e-5 Pa s, Pr 0.71, cp 1006."""
    return os.environ.get("PEER_TWIN_AIR") == "kinetic"


def air_cp():
    """The twin's air's specific heat, J/(kg K): the heat leaving is counted with the cp it solves with."""
    return KINETIC_AIR["cp"] if kinetic_air() else AIR["cp"]


# Sutherland's As (Pa s / K^0.5) and Ts (K) through the solver's air viscosity at 293.15 and
# 373.15 K (1.8118e-5 and 2.1532e-5 Pa s; within 0.35 % of it from 273 to 432 K, where the
# solver's collision integral changes branch; 1.0 to 1.2 % below it from there to 473 K).
KINETIC_AIR = dict(As=1.385805673e-06, Ts=90.76792909, cp=1007.0)


def fan_flow():
    """The fan's flow in m3/s: PEER_FAN_FLOW in l/s (as the solver's side reads it), else 10 l/s."""
    return float(os.environ.get("PEER_FAN_FLOW", "10")) / 1000.0
CASES = ["fan_box_" + g for g in GRIDS]


def published_nearest(cells):
    """The twin's published run nearest in cell count (on a logarithmic scale)."""
    return min(PUBLISHED, key=lambda r: abs(math.log(r["cells"] / float(cells))))


def regions_of(faces):
    """The region of every cell: the last body whose box holds its centre, else the air."""
    cen = {a: fc.centres(faces[a]) for a in "xyz"}
    nx, ny, nz = (len(cen[a]) for a in "xyz")
    region = {}
    for k in range(nz):
        for j in range(ny):
            for i in range(nx):
                c = (cen["x"][i], cen["y"][j], cen["z"][k])
                name = "air"
                for body, lo, hi, *_ in BODIES:
                    if all(l < v < h for v, l, h in zip(c, lo, hi)):
                        name = body
                region[(i, j, k)] = name
    return region


def neighbours(region):
    """Pairs of regions sharing a face, each as (a, b) and (b, a)."""
    pairs = set()
    for (i, j, k), r in region.items():
        for other in ((i + 1, j, k), (i, j + 1, k), (i, j, k + 1)):
            o = region.get(other)
            if o is not None and o != r:
                pairs.add((r, o))
                pairs.add((o, r))
    return pairs


def mapped(region, patch):
    return {"type": "mappedWall", "inGroups": "List<word> 1(wall)", "sampleMode": "nearestPatchFace",
            "sampleRegion": region, "samplePatch": patch, "offsetMode": "uniform", "offset": "(0 0 0)"}


def within(v, span):
    return span[0] < v < span[1]


def write_twin(case_dir, faces):
    """Writes the case; returns the meshes by region (their cells and boundary faces)."""
    region = regions_of(faces)
    pairs = neighbours(region)
    names = ["air"] + [b[0] for b in BODIES if any(r == b[0] for r in region.values())]
    meshes = {}

    def air_side(side, centre):
        if side == "xlow" and within(centre[1], FAN["y"]) and within(centre[2], FAN["z"]):
            return "fan"
        if side == "xhigh" and within(centre[1], OUTLET["y"]) and within(centre[2], OUTLET["z"]):
            return "outlet"
        return "walls"

    for r in names:
        patches = {"fan": "patch", "outlet": "patch", "walls": "wall"} if r == "air" else {f"{r}_walls": "wall"}
        for a, b in sorted(pairs):
            if a == r:
                patches[f"{a}_to_{b}"] = mapped(b, f"{b}_to_{a}")
        side = air_side if r == "air" else (lambda s, c, r=r: f"{r}_walls")
        meshes[r] = fc.write_mesh(case_dir, faces, side, patches, keep=lambda i, j, k, r=r: region[(i, j, k)] == r,
                                  interface=lambda other, r=r: f"{r}_to_{region[other]}", region=r)
    solids = [n for n in names if n != "air"]
    fc.properties(case_dir, "regionProperties", {"regions": "( fluid (air) solid (%s) )" % " ".join(solids)})
    # chtMultiRegionSimpleFoam runs to its end time (PEER_TWIN_ITERATIONS, 3,000 by default).
    fc.control_dict(case_dir, "chtMultiRegionSimpleFoam", int(os.environ.get("PEER_TWIN_ITERATIONS", "3000")))
    for name in ("fvSchemes", "fvSolution"):
        fc.write(os.path.join(case_dir, "system", name), fc.header("dictionary", name, "system"))
    fc.gravity(case_dir, (0.0, 0.0, 0.0 if os.environ.get("PEER_GRAVITY") == "0" else -9.81))
    fc.write(os.path.join(case_dir, "constant", "hRef"), fc.header("uniformDimensionedScalarField", "hRef", "constant") +
             "dimensions [0 1 0 0 0 0 0];\nvalue 0;\n")
    kinetic = kinetic_air()
    fc.properties(case_dir, "air/thermophysicalProperties", {
        "thermoType": {"type": "heRhoThermo", "mixture": "pureMixture", "transport": "sutherland" if kinetic else "const",
                       "thermo": "hConst", "equationOfState": "perfectGas", "specie": "specie",
                       "energy": "sensibleEnthalpy"},
        "mixture": {"specie": {"molWeight": AIR["molWeight"]},
                    "thermodynamics": {"Cp": air_cp(), "Hf": 0},
                    "transport": {"As": "%.10g" % KINETIC_AIR["As"], "Ts": "%.10g" % KINETIC_AIR["Ts"]} if kinetic
                    else {"mu": "%.10g" % AIR["mu"], "Pr": AIR["Pr"]}}})
    fc.properties(case_dir, "air/turbulenceProperties", {"simulationType": "laminar"} if laminar() else {
        "simulationType": "RAS", "RAS": {"RASModel": "kOmegaSST", "turbulence": "on", "printCoeffs": "on"}})
    for body, lo, hi, kappa, watts, rho, cp in BODIES:
        if body not in solids:
            continue
        if body == "board" and board_isotropic():
            kappa = (kappa[0], kappa[0], kappa[0])
        iso = kappa[0] == kappa[1] == kappa[2]
        entries = {
            "thermoType": {"type": "heSolidThermo", "mixture": "pureMixture",
                           "transport": "constIso" if iso else "constAnIso", "thermo": "hConst",
                           "equationOfState": "rhoConst", "specie": "specie", "energy": "sensibleEnthalpy"},
            "mixture": {"specie": {"molWeight": 50}, "equationOfState": {"rho": rho},
                        "thermodynamics": {"Hf": 0, "Cp": cp},
                        "transport": {"kappa": kappa[0] if iso else "(%g %g %g)" % kappa}}}
        if not iso:
            entries["coordinateSystem"] = {"type": "cartesian", "origin": "(0 0 0)",
                                           "rotation": {"type": "axes", "e1": "(1 0 0)", "e3": "(0 0 1)"}}
        fc.properties(case_dir, f"{body}/thermophysicalProperties", entries)
    for r in names:
        fc.properties(case_dir, f"{r}/radiationProperties", {"radiation": "off", "radiationModel": "none"})
    write_fields(case_dir, names, pairs)
    write_numerics(case_dir, solids)
    return meshes


def region_field(case_dir, region, name, cls, dims, internal, patches):
    body = fc.dictionary(patches, 4)
    fc.write(os.path.join(case_dir, "0", region, name), fc.header(cls, name, f"0/{region}") +
             f"dimensions {dims};\n\ninternalField uniform {internal};\n\nboundaryField\n{{\n{body}}}\n")


def write_fields(case_dir, names, pairs):
    T0, p0 = "%.10g" % AIR["T_in"], "%.10g" % AIR["p"]
    fan_area = (FAN["y"][1] - FAN["y"][0]) * (FAN["z"][1] - FAN["z"][0])
    u_fan = fan_flow() / fan_area
    k_fan = 1.5 * (0.05 * u_fan) ** 2  # 5 % intensity
    omega_fan = math.sqrt(k_fan) / (0.09 ** 0.25 * 0.07 * 0.04)  # mixing length 7 % of the fan's side
    inner = [f"air_to_{b}" for a, b in sorted(pairs) if a == "air"]

    def coupled(method):
        return {"type": "compressible::turbulentTemperatureCoupledBaffleMixed", "Tnbr": "T", "kappaMethod": method,
                "value": f"uniform {T0}"}

    def air(name, cls, dims, internal, fan, outlet, wall, interface=None):
        patches = {"fan": fan, "outlet": outlet, "walls": wall}
        for p in inner:
            patches[p] = interface or wall
        region_field(case_dir, "air", name, cls, dims, internal, patches)

    vec, calc = "volVectorField", lambda v: {"type": "calculated", "value": f"uniform {v}"}
    air("U", vec, "[0 1 -1 0 0 0 0]", "(0 0 0)",
        {"type": "flowRateInletVelocity", "volumetricFlowRate": "%.10g" % fan_flow(), "value": "uniform (0 0 0)"},
        {"type": "pressureInletOutletVelocity", "value": "uniform (0 0 0)"}, {"type": "noSlip"})
    wall_p = {"type": "fixedFluxPressure", "value": f"uniform {p0}"}
    air("p_rgh", "volScalarField", "[1 -1 -2 0 0 0 0]", p0, wall_p,
        {"type": "totalPressure" if opening_hydrostatic() else "prghTotalPressure", "p0": f"uniform {p0}",
         "value": f"uniform {p0}"}, wall_p)
    air("p", "volScalarField", "[1 -1 -2 0 0 0 0]", p0, calc(p0), calc(p0), calc(p0))
    air("T", "volScalarField", "[0 0 0 1 0 0 0]", T0, {"type": "fixedValue", "value": f"uniform {T0}"},
        {"type": "inletOutlet", "inletValue": f"uniform {T0}", "value": f"uniform {T0}"},
        {"type": "zeroGradient"}, coupled("fluidThermo"))
    if not laminar():
        write_turbulence_fields(air, k_fan, omega_fan, calc)
    for r in names[1:]:
        patches = {f"{r}_walls": {"type": "zeroGradient"}}
        for a, b in sorted(pairs):
            if a == r:
                patches[f"{a}_to_{b}"] = coupled("solidThermo")
        region_field(case_dir, r, "T", "volScalarField", "[0 0 0 1 0 0 0]", T0, patches)
        region_field(case_dir, r, "p", "volScalarField", "[1 -1 -2 0 0 0 0]", p0, {p: calc(p0) for p in patches})


def write_turbulence_fields(air, k_fan, omega_fan, calc):
    air("k", "volScalarField", "[0 2 -2 0 0 0 0]", "%.6g" % k_fan,
        {"type": "fixedValue", "value": "uniform %.6g" % k_fan},
        {"type": "inletOutlet", "inletValue": "uniform %.6g" % k_fan, "value": "uniform %.6g" % k_fan},
        {"type": "kqRWallFunction", "value": "uniform %.6g" % k_fan})
    air("omega", "volScalarField", "[0 0 -1 0 0 0 0]", "%.6g" % omega_fan,
        {"type": "fixedValue", "value": "uniform %.6g" % omega_fan},
        {"type": "inletOutlet", "inletValue": "uniform %.6g" % omega_fan, "value": "uniform %.6g" % omega_fan},
        {"type": "omegaWallFunction", "value": "uniform %.6g" % omega_fan})
    air("nut", "volScalarField", "[0 2 -1 0 0 0 0]", "0", calc(0), calc(0),
        {"type": "nutkWallFunction", "value": "uniform 0"})
    air("alphat", "volScalarField", "[1 -1 -1 0 0 0 0]", "0", calc(0), calc(0),
        {"type": "compressible::alphatWallFunction", "Prt": 0.85, "value": "uniform 0"})


def twin_numerics():
    """The twin's SIMPLE settings: the relaxation of U, h and p_rgh, the solids' h relaxation,
    p_rgh's relative tolerance and the non-orthogonal correctors. PEER_TWIN_NUMERICS="U=0.2,h=0.5"
    sets any of them (keys U, h, p_rgh, solid_h, p_relTol, nonOrth) for a trial."""
    out = dict(U=0.3, h=0.7, p_rgh=0.7, solid_h=1.0, p_relTol=0.01, nonOrth=0)
    for item in filter(None, os.environ.get("PEER_TWIN_NUMERICS", "").split(",")):
        key, value = item.split("=")
        if key not in out:
            sys.exit(f"PEER_TWIN_NUMERICS: unknown key {key} (keys: {', '.join(out)})")
        out[key] = int(value) if key == "nonOrth" else float(value)
    return out


def write_numerics(case_dir, solids):
    num = twin_numerics()
    limited = "bounded Gauss limitedLinear 1"
    # PEER_TWIN_UPWIND=1: first-order upwind convection of U, as the solver's default;
    # PEER_TWIN_LINEAR_UPWIND=1: unlimited second-order upwind of U, and of h with =2, as the
    # solver's second-order form ("second" takes both, unlimited).
    momentum = "bounded Gauss upwind" if os.environ.get("PEER_TWIN_UPWIND") == "1" else "bounded Gauss limitedLinearV 1"
    enthalpy = limited
    if os.environ.get("PEER_TWIN_LINEAR_UPWIND") in ("1", "2"):
        momentum = "bounded Gauss linearUpwind grad(U)"
    if os.environ.get("PEER_TWIN_LINEAR_UPWIND") == "2":
        enthalpy = "bounded Gauss linearUpwind grad(h)"
    # PEER_TWIN_HEAT_UPWIND=1: first-order upwind convection of h, the form in which the
    # solver's heat step carries the air's heat on the box (its second-order form does not run
    # there).
    if os.environ.get("PEER_TWIN_HEAT_UPWIND") == "1":
        enthalpy = "bounded Gauss upwind"
    fluid_schemes = {
        "ddtSchemes": {"default": "steadyState"}, "gradSchemes": {"default": "Gauss linear"},
        "divSchemes": {"default": "none", "div(phi,U)": momentum, "div(phi,h)": enthalpy,
                       "div(phi,k)": limited, "div(phi,omega)": limited, "div(phi,K)": "bounded Gauss linear",
                       "div(((rho*nuEff)*dev2(T(grad(U)))))": "Gauss linear"},
        "laplacianSchemes": {"default": "Gauss linear corrected"}, "interpolationSchemes": {"default": "linear"},
        "snGradSchemes": {"default": "corrected"}, "wallDist": {"method": "meshWave"}}
    fc.write(os.path.join(case_dir, "system", "air", "fvSchemes"), fc.header("dictionary", "fvSchemes", "system/air") +
             fc.dictionary(fluid_schemes))
    fc.write(os.path.join(case_dir, "system", "air", "fvSolution"), fc.header("dictionary", "fvSolution", "system/air") +
             fc.dictionary({"solvers": {
                 "p_rgh": {"solver": "GAMG", "smoother": "GaussSeidel", "tolerance": "1e-7", "relTol": "%g" % num["p_relTol"]},
                 '"(U|h|k|omega)"': {"solver": "smoothSolver", "smoother": "symGaussSeidel", "tolerance": "1e-9",
                                     "relTol": "0.1"}},
                 "SIMPLE": {"momentumPredictor": "yes", "nNonOrthogonalCorrectors": num["nonOrth"], "pRefCell": 0,
                            "pRefValue": "%.10g" % AIR["p"],
                            "residualControl": dict({"p_rgh": "1e-5", "U": "1e-6", "h": "1e-7"},
                                                    **({} if laminar() else {'"(k|omega)"': "1e-6"}))},
                 "relaxationFactors": {"fields": {"rho": 1.0, "p_rgh": num["p_rgh"]},
                                       "equations": {"U": num["U"], "h": num["h"], "k": 0.5, "omega": 0.5}}}))
    solid_schemes = dict(fluid_schemes, divSchemes={"default": "none"})
    solid_schemes.pop("wallDist")
    for body, *rest in BODIES:
        if body not in solids:
            continue
        watts = rest[3]
        fc.write(os.path.join(case_dir, "system", body, "fvSchemes"),
                 fc.header("dictionary", "fvSchemes", f"system/{body}") + fc.dictionary(solid_schemes))
        fc.write(os.path.join(case_dir, "system", body, "fvSolution"),
                 fc.header("dictionary", "fvSolution", f"system/{body}") +
                 fc.dictionary({"solvers": {"h": {"solver": "PCG", "preconditioner": "DIC", "tolerance": "1e-12",
                                                  "relTol": "0"}},
                                "SIMPLE": {"nNonOrthogonalCorrectors": 0, "residualControl": {"h": "1e-7"}},
                                "relaxationFactors": {"equations": {"h": num["solid_h"]}}}))
        if watts > 0.0:
            fc.write(os.path.join(case_dir, "system", body, "fvOptions"),
                     fc.header("dictionary", "fvOptions", f"system/{body}") +
                     fc.dictionary({f"{body}_power": {
                         "type": "scalarSemiImplicitSource", "active": "yes", "selectionMode": "all",
                         "volumeMode": "absolute", "injectionRateSuSp": {"h": "(%.10g 0)" % watts}}}))


def figures(case_dir, meshes, faces):
    """U1 to U3 hottest, each body's mean (volume-weighted: U1_mean to U3_mean and the board), the
    heat leaving, the outlet's mean temperature (weighted by the mass leaving through each face)
    and mass flow, from the last written time: deg C, W and kg/s."""
    result = fc.last_time_dir(case_dir)
    out = {}
    for body, *_ in BODIES:
        if body not in meshes:
            continue
        T = fc.read_internal(os.path.join(result, body, "T"))
        if isinstance(T, tuple):
            # A uniform field (a body of one cell): the same value in every cell.
            T = [T[1]] * len(meshes[body]["number"])
        vol = []
        for (i, j, k), c in sorted(meshes[body]["number"].items(), key=lambda item: item[1]):
            vol.append((faces["x"][i + 1] - faces["x"][i]) * (faces["y"][j + 1] - faces["y"][j]) *
                       (faces["z"][k + 1] - faces["z"][k]))
        mean = sum(t * v for t, v in zip(T, vol)) / sum(vol) - 273.15
        if body == "board":
            out["board"] = mean
        else:
            out[body], out[f"{body}_mean"] = max(T) - 273.15, mean
    T_air = fc.read_internal(os.path.join(result, "air", "T"))
    cells = [cell for _, cell in meshes["air"]["boundary"]["outlet"]]
    phi_out = fc.read_patch_values(os.path.join(result, "air", "phi"), "outlet", len(cells))
    leaving = [(f, T_air[c]) for f, c in zip(phi_out, cells) if f > 0.0]
    out["heat"] = air_cp() * sum(f * (t - AIR["T_in"]) for f, t in leaving)
    out["outlet_mass"] = sum(f for f, _ in leaving)
    out["outlet"] = sum(f * t for f, t in leaving) / out["outlet_mass"] - 273.15 if leaving else float("nan")
    return out


def bands(log, last=500):
    """Each package's half-spread of its hottest cell over the run's last `last` iterations (K),
    from the Min/max T line chtMultiRegionSimpleFoam prints after each solid region's solve: a
    twin that swings shows it here though it never meets its residual controls."""
    hottest = {}
    for block in re.split(r"^Time = ", log, flags=re.M)[1:][-last:]:
        for body, peak in re.findall(r"^Solving for solid region (\w+)\n.*?^Min/max T:\s*\S+\s+(\S+)", block,
                                     re.M | re.S):
            hottest.setdefault(body, []).append(float(peak))
    return {body: (max(t) - min(t)) / 2.0 for body, t in hottest.items() if body != "board"}


# ---- running ---------------------------------------------------------------------------------

def run_ours(program, grid, threads):
    """The solver's run of the box on `grid` through fan_box_peer: its RESULT line as a dict, the
    bodies' bands of an unconverged run and the process's CPU seconds."""
    cpu0 = fc.children_cpu()
    p = subprocess.run([program, grid] + ([str(threads)] if threads else []), capture_output=True, text=True)
    cpu = fc.children_cpu() - cpu0
    line = next((l for l in p.stdout.splitlines() if l.startswith("RESULT ")), None)
    if line is None:
        return {"error": f"fan_box_peer {grid}: status {p.returncode}\n{p.stderr[-2000:]}"}
    r = dict(kv.split("=", 1) for kv in line.split()[1:])
    r["cpu"] = cpu
    # "MEANS U1=... outlet=...": the bodies' and the outlet's means, from the run's result file.
    means = next((l for l in p.stdout.splitlines() if l.startswith("MEANS ")), None)
    r["means"] = {k: float(v) for k, v in (kv.split("=", 1) for kv in means.split()[1:])} if means else {}
    # " SOLID #   2 block  1  lowest ...  highest ...  band +-    0.123"
    r["bands"] = [(int(m.group(1)), float(m.group(2)))
                  for m in re.finditer(r"SOLID #\s*(\d+) block.*band \+-\s*([0-9.]+)", p.stdout)]
    return r


def run_twin(program, work, case, grid, processes=1):
    """Writes the twin on the solver's faces of `grid`; runs it when OpenFOAM is there, on
    `processes` processes (a folder of its own for more than one)."""
    faces = json.loads(subprocess.run([program, "grid", grid], capture_output=True, text=True, check=True).stdout)
    case_dir = os.path.join(work, case if processes == 1 else f"{case}.np{processes}")
    shutil.rmtree(case_dir, ignore_errors=True)
    meshes = write_twin(case_dir, faces)
    cells = meshes["air"]["cells"]
    if shutil.which("chtMultiRegionSimpleFoam") is None:
        return {"written": case_dir, "air_cells": cells}
    for region in meshes:
        check = subprocess.run(["checkMesh", "-case", case_dir, "-region", region], capture_output=True, text=True,
                               env=fc.foam_env())
        if check.returncode != 0:
            return {"error": f"checkMesh {case} {region}:\n{check.stdout[-3000:]}{check.stderr[-1000:]}"}
    grid_cells = [len(faces[a]) - 1 for a in "xyz"]
    ran = foam_parallel.run(case_dir, "chtMultiRegionSimpleFoam", processes, grid_cells, list(meshes))
    if "error" in ran:
        return ran
    log, seconds, cpu = ran["log"], ran["seconds"], ran["cpu"]
    iterations, converged, at = fc.foam_iterations(log)
    at = foam_parallel.at_converged(at, cpu, log, processes)
    if at is not None:
        cpu, seconds = at
    return dict(figures(case_dir, meshes, faces), written=case_dir, air_cells=cells, iterations=iterations,
                seconds=seconds, cpu=cpu, converged=int(converged), split=ran.get("decomposition"),
                split_s=ran["split_s"], bands=bands(log))


def main(program, cases, threads, work, counts=None):
    """Runs the box on every grid of `cases`, each beside its twin, for each (solver threads,
    OpenFOAM processes) of `counts` (default: `threads` against a serial twin); prints the table. Returns
    whether a run failed or missed what the box must show (heat leaving within 0.5 % of the
    power, no gas below the fan's 20 deg C less 0.05 K, nothing faster than twice the fan's mean)."""
    if not os.access(program, os.X_OK):
        sys.exit(f"{program}: not built; configure with -DSUITE_BUILD_BENCH=ON and build fan_box_peer")
    foam = shutil.which("chtMultiRegionSimpleFoam") is not None
    fan_mean = fan_flow() / ((FAN["y"][1] - FAN["y"][0]) * (FAN["z"][1] - FAN["z"][0]))
    rows, failed = [], False
    counts = counts or [(threads, 1)]
    for case in cases:
        grid = case[len("fan_box_"):]
        for threads, processes in counts:
            print(f"-- {case}, solver {threads} thread(s), twin {processes} process(es)", flush=True)
            ours = run_ours(program, grid, threads)
            if "error" in ours:
                print(ours["error"])
                failed = True
                continue
            twin = run_twin(program, work, case, grid, processes)
            if "error" in twin:
                print(twin["error"])
                failed = True
            bad = (abs(float(ours["heat"]) - TOTAL_POWER) > 0.005 * TOTAL_POWER or float(ours["coldest"]) < 20.0 - 0.05
                   or float(ours["fastest"]) > 2.0 * fan_mean)
            failed = failed or bad
            rows.append((case, (threads, processes), ours, twin, bad))
            print(f"   solver: {ours['iterations']} passes, {float(ours['seconds']):.1f} s ({ours['cpu']:.1f} s CPU);"
                  f" twin case in {twin.get('written', '-')}", flush=True)
            if twin.get("split"):
                print(f"   twin's cells by process: {foam_parallel.describe(twin['split'])}"
                      f" (decomposePar and reconstructPar {twin['split_s']:.1f} s, not counted)", flush=True)
    print()
    print("| grid | cells | threads / processes | solver passes | solver s (CPU) | U1 / U2 / U3 (deg C) | board mean | bands over the last"
          " 500 passes | heat leaving (W) | coldest gas | fastest (m/s) | twin | twin U1 / U2 / U3, board (heat leaving; bands over the last 500 iterations) | ours"
          " - twin (K) | OpenFOAM s (CPU) | ratio |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|")
    for case, (threads, processes), ours, twin, bad in rows:
        u = [float(ours[k]) for k in ("U1", "U2", "U3")]
        passes = ours["iterations"] + (", converged" if ours["converged"] == "1" else ", not converged")
        bands = ", ".join(f"#{e} +-{b:.2f}" for e, b in ours["bands"]) or "converged"
        if "U1" in twin:
            ref = twin
            where = f"OpenFOAM on these faces ({twin['air_cells']} air cells, {twin['iterations']} it)"
            foam_s = f"{twin['seconds']:.1f} ({twin['cpu']:.1f})"
            ratio = f"{twin['seconds'] / float(ours['seconds']):.2f}x"
        else:
            ref = published_nearest(float(ours["cells"]))
            where = ("OpenFOAM failed (above); " if "error" in twin else "") + \
                f"published, {ref['cells']:,} graded cells ({ref['note']})"
            foam_s, ratio = "-", "-"
        diff = " / ".join(f"{a - ref[k]:+.1f}" for a, k in zip(u, ("U1", "U2", "U3")))
        # The twin's own heat balance: a run whose heat leaving falls short of the power has not
        # settled, whatever its temperatures.
        twin_heat = f" ({ref['heat']:.2f} W)" if "heat" in ref else ""
        if ref.get("bands"):
            twin_heat += " bands " + " / ".join(f"+-{ref['bands'].get(k, 0.0):.2f}" for k in ("U1", "U2", "U3"))
        print(f"| {case[len('fan_box_'):]} | {ours['cells']} | {threads} / {processes} | {passes} | {float(ours['seconds']):.1f} ({ours['cpu']:.1f})"
              f" | {u[0]:.1f} / {u[1]:.1f} / {u[2]:.1f} | {float(ours['board']):.1f} | {bands} |"
              f" {float(ours['heat']):.3f}{' FAIL' if bad else ''} | {float(ours['coldest']):.2f} |"
              f" {float(ours['fastest']):.2f} | {where} | {ref['U1']:.1f} / {ref['U2']:.1f} / {ref['U3']:.1f},"
              f" {ref['board']:.1f}{twin_heat} | {diff} | {foam_s} | {ratio} |")
    print()
    print("| grid | threads / processes | solver U1 / U2 / U3 means, board, outlet (deg C) | twin U1 / U2 / U3 means, board,"
          " outlet (deg C) | ours - twin (K) |")
    print("|---|---|---|---|---|")
    keys = ("U1", "U2", "U3", "board", "outlet")
    for case, (threads, processes), ours, twin, bad in rows:
        m = ours["means"]
        # The twin's figures name a package's mean "<body>_mean" beside its hottest "<body>"; the
        # board and the outlet have a mean only, under their own names.
        t = {k: twin.get(f"{k}_mean", twin.get(k)) for k in keys}
        if not m or any(v is None for v in t.values()):
            continue
        text = lambda d: f"{d['U1']:.2f} / {d['U2']:.2f} / {d['U3']:.2f}, {d['board']:.2f}, {d['outlet']:.2f}"
        print(f"| {case[len('fan_box_'):]} | {threads} / {processes} | {text(m)} | {text(t)} |"
              f" {' / '.join(f'{m[k] - t[k]:+.2f}' for k in keys)} |")
    if not foam:
        print("\nOpenFOAM is not installed: the twin's figures are its published runs on its own graded grids;"
              " its case files on the solver's faces are written (see the twin column's folder) for a machine"
              " that has it.")
    return failed
