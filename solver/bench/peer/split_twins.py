"""OpenFOAM twins of the split-flow cases (peer_cases split_channel*, board_slice*): simpleFoam,
laminar, on the solver's own faces with the plate's cells left out of the mesh (their faces a
no-slip wall). The figures are read as the solver's side reads its own: the volume flow per metre
of width through the cells' x velocities at the x face nearest the station (the mean of the two
cells beside it), over the cells whose centres lie in the band."""
import os

import foam_case as fc

SPLIT = dict(U=0.05, rho=1.2, mu=1.8e-4, gap=0.005, board=0.0016, plate=(0.05, 0.55), station=0.3)
SLICE = dict(U=0.625, rho=1.2, mu=1.8e-5, gap=0.005, board=0.0016, plate=(0.02, 0.18), fan=(0.005, 0.045),
             station=0.1)


def momentum_scheme():
    """PEER_TWIN_UPWIND=1: first-order upwind convection of U, as the solver's default."""
    if os.environ.get("PEER_TWIN_UPWIND") == "1":
        return "bounded Gauss upwind"
    return "bounded Gauss linearUpwind grad(U)"


PATCHES = {"inlet": "patch", "outlet": "patch", "walls": "wall", "front": "empty", "back": "empty"}


def build(c, sliced):
    def twin(case_dir, faces):
        cx, cy = fc.centres(faces["x"]), fc.centres(faces["y"])
        top = c["gap"] + c["board"]

        def in_plate(i, j, k):
            return c["plate"][0] < cx[i] < c["plate"][1] and c["gap"] < cy[j] < top

        def patch_of(side, centre):
            if side in ("zlow", "zhigh"):
                return "front" if side == "zlow" else "back"
            if c.get("slip") and side in ("ylow", "yhigh"):
                return "sides"
            on_fan = not sliced or c["fan"][0] < centre[1] < c["fan"][1]
            if side == "xlow" and on_fan:
                return "inlet"
            if side == "xhigh" and on_fan:
                return "outlet"
            return "walls"
        patches = dict(PATCHES, sides="symmetry") if c.get("slip") else PATCHES
        mesh = fc.write_mesh(case_dir, faces, patch_of, patches, keep=lambda i, j, k: not in_plate(i, j, k),
                             interface="walls")
        fc.incompressible_common(case_dir, 5000, False, c["mu"] / c["rho"])
        sym = {"front": fc.SYMMETRY, "back": fc.SYMMETRY}
        if c.get("slip"):
            sym["sides"] = {"type": "symmetry"}
        fc.field(case_dir, "U", "volVectorField", "[0 1 -1 0 0 0 0]", "(0 0 0)", dict({
            "inlet": {"type": "fixedValue", "value": "uniform (%.10g 0 0)" % c["U"]},
            "outlet": {"type": "inletOutlet", "inletValue": "uniform (0 0 0)", "value": "uniform (0 0 0)"},
            "walls": {"type": "noSlip"}}, **sym))
        fc.field(case_dir, "p", "volScalarField", "[0 2 -2 0 0 0 0]", "0", dict({
            "inlet": {"type": "zeroGradient"}, "outlet": {"type": "fixedValue", "value": "uniform 0"},
            "walls": {"type": "zeroGradient"}}, **sym))
        fc.schemes(case_dir, {"div(phi,U)": momentum_scheme(),
                              "div((nuEff*dev2(T(grad(U)))))": "Gauss linear"})
        fc.solution(case_dir, "p", "U", {"consistent": "yes", "nNonOrthogonalCorrectors": 0,
                                         "residualControl": {"p": "1e-5", "U": "1e-6"}}, fc.SIMPLE_RELAX)
        number = mesh["number"]

        def flow(U, x, y0, y1):
            i = min(range(1, len(faces["x"]) - 1), key=lambda n: abs(faces["x"][n] - x))
            q = 0.0
            for j, y in enumerate(cy):
                if y0 < y < y1 and (i - 1, j, 0) in number and (i, j, 0) in number:
                    u = 0.5 * (U[number[(i - 1, j, 0)]][0] + U[number[(i, j, 0)]][0])
                    q += u * (faces["y"][j + 1] - faces["y"][j])
            return q

        def figure(result):
            U = fc.read_internal(os.path.join(result, "U"))
            if sliced:
                fan = c["U"] * (c["fan"][1] - c["fan"][0])
                stations = ";".join(
                    "x=%.2f:gap=%.4f,near=%.4f,above=%.4f" % (
                        x, flow(U, x, 0.0, c["gap"]) / fan, flow(U, x, top, top + 0.005) / fan,
                        flow(U, x, top + 0.005, 1.0) / fan) for x in (0.03, 0.06, 0.1, 0.14, 0.17))
                print(f"   OpenFOAM {stations}", flush=True)
                return flow(U, c["station"], 0.0, c["gap"]) / fan
            if c.get("slip"):
                P = fc.read_internal(os.path.join(result, "p"))
                front = max(i for i, x in enumerate(cx) if x < c["plate"][0])
                ahead = max(i for i, x in enumerate(cx) if x < c["plate"][0] - 0.02)
                rows = [j for j, y in enumerate(cy) if c["gap"] < y < top]
                rise = sum((P[number[(front, j, 0)]] - P[number[(ahead, j, 0)]]) * (faces["y"][j + 1] - faces["y"][j])
                           for j in rows) / sum(faces["y"][j + 1] - faces["y"][j] for j in rows)
                print("   OpenFOAM Cp_front=%.4f;" % (rise / (0.5 * c["U"] ** 2)) + ";".join(
                    "x=%.4f:ratio=%.4f" % (c["plate"][0] + dx, flow(U, c["plate"][0] + dx, 0.0, c["gap"]) /
                                           flow(U, c["plate"][0] + dx, top, 1.0))
                    for dx in (0.0025, 0.005, 0.01, 0.02, 0.05, 0.095)), flush=True)
            return flow(U, c["station"], 0.0, c["gap"]) / flow(U, c["station"], top, 1.0)
        return mesh, "simpleFoam", figure
    return twin


# A square plate edge met by an even stream between slip sides (peer_cases plate_edge*).
EDGE = dict(U=0.625, rho=1.2, mu=1.8e-5, gap=0.005, board=0.0016, plate=(0.05, 0.15), station=0.06, slip=True)

BOX = dict(U=0.001 / 0.0016, rho=1.2, mu=1.8e-5, fan=((0.055, 0.095), (0.005, 0.045)),
           outlet=((0.025, 0.125), (0.005, 0.045)), station=0.075, board=((0.02, 0.025, 0.005), (0.18, 0.125, 0.0066)),
           packages=[((x, 0.065, 0.0066), (x + 0.02, 0.085, 0.0116)) for x in (0.04, 0.09, 0.13)])


def box_twin(bodies):
    """The fan box's air alone (peer_cases jet_box*): the board and packages (as `bodies` says)
    left out of the mesh, no-slip on their faces."""
    c = BOX

    def twin(case_dir, faces):
        cen = {a: fc.centres(faces[a]) for a in "xyz"}
        boxes = ([c["board"]] if bodies != "none" else []) + (c["packages"] if bodies == "all" else [])

        def solid(i, j, k):
            p = (cen["x"][i], cen["y"][j], cen["z"][k])
            return any(all(lo[a] < p[a] < hi[a] for a in range(3)) for lo, hi in boxes)

        def inside(centre, rect):
            return rect[0][0] < centre[1] < rect[0][1] and rect[1][0] < centre[2] < rect[1][1]

        def patch_of(side, centre):
            if side == "xlow" and inside(centre, c["fan"]):
                return "inlet"
            if side == "xhigh" and inside(centre, c["outlet"]):
                return "outlet"
            return "walls"
        patches = {"inlet": "patch", "outlet": "patch", "walls": "wall"}
        mesh = fc.write_mesh(case_dir, faces, patch_of, patches, keep=lambda i, j, k: not solid(i, j, k),
                             interface="walls")
        fc.incompressible_common(case_dir, 5000, False, c["mu"] / c["rho"])
        fc.field(case_dir, "U", "volVectorField", "[0 1 -1 0 0 0 0]", "(0 0 0)", {
            "inlet": {"type": "fixedValue", "value": "uniform (%.10g 0 0)" % c["U"]},
            "outlet": {"type": "inletOutlet", "inletValue": "uniform (0 0 0)", "value": "uniform (0 0 0)"},
            "walls": {"type": "noSlip"}})
        fc.field(case_dir, "p", "volScalarField", "[0 2 -2 0 0 0 0]", "0", {
            "inlet": {"type": "zeroGradient"}, "outlet": {"type": "fixedValue", "value": "uniform 0"},
            "walls": {"type": "zeroGradient"}})
        fc.schemes(case_dir, {"div(phi,U)": momentum_scheme(),
                              "div((nuEff*dev2(T(grad(U)))))": "Gauss linear"})
        # Plain SIMPLE: the consistent form (SIMPLEC) with the channels' relaxation swings about
        # a residual of 1e-2 on this box and never converges.
        fc.solution(case_dir, "p", "U", {"nNonOrthogonalCorrectors": 0,
                                         "residualControl": {"p": "1e-5", "U": "1e-6"}},
                    {"fields": {"p": 0.3}, "equations": {"U": 0.7}})
        number = mesh["number"]
        fan = c["U"] * 0.04 * 0.04

        def flow(U, x, z0, z1):
            i = min(range(1, len(faces["x"]) - 1), key=lambda n: abs(faces["x"][n] - x))
            q = 0.0
            for k, z in enumerate(cen["z"]):
                if not z0 < z < z1:
                    continue
                for j in range(len(cen["y"])):
                    if (i - 1, j, k) in number and (i, j, k) in number:
                        u = 0.5 * (U[number[(i - 1, j, k)]][0] + U[number[(i, j, k)]][0])
                        q += u * (faces["y"][j + 1] - faces["y"][j]) * (faces["z"][k + 1] - faces["z"][k])
            return q / fan

        def figure(result):
            U = fc.read_internal(os.path.join(result, "U"))
            print("   OpenFOAM " + ";".join(
                "x=%.3f:gap=%.4f,near=%.4f,above=%.4f" % (x, flow(U, x, 0.0, 0.005), flow(U, x, 0.0066, 0.0116),
                                                          flow(U, x, 0.0116, 1.0))
                for x in (0.02, 0.04, 0.06, 0.075, 0.09, 0.11, 0.13, 0.15)), flush=True)
            return flow(U, c["station"], 0.0066, 0.0116)
        return mesh, "simpleFoam", figure
    return twin


TWINS = {"jet_box": box_twin("all"), "jet_box_fine": box_twin("all"), "jet_box_board": box_twin("board"),
         "jet_box_empty": box_twin("none"), "jet_box_board_fine": box_twin("board"),
         "jet_box_board_finer": box_twin("board"),
         "jet_box_empty_fine": box_twin("none"),"split_channel_coarse": build(SPLIT, False), "split_channel": build(SPLIT, False),
         "board_slice": build(SLICE, True), "board_slice_fine": build(SLICE, True),
         "board_slice_finer": build(SLICE, True),
         "plate_edge": build(EDGE, False), "plate_edge_fine": build(EDGE, False), "plate_edge_finer": build(EDGE, False)}
# Judged against the twin's own figure (no known answer).
AGAINST_TWIN = {name for name in TWINS if not name.startswith("split_channel")}
# Three-dimensional: every layer for OpenFOAM too.
SOLID = {name for name in TWINS if name.startswith("jet_box")}
