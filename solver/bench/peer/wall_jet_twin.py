"""OpenFOAM twin of the plane laminar wall jet (peer_cases wall_jet): simpleFoam, laminar, on the
solver's own faces; the slot a fixed velocity, the openings above and behind a total pressure of
zero for inflow and a static one for outflow. Judged as the solver's side is: at each station the
distance from the virtual origin from the peak velocity and from the half-width through Glauert's
similarity solution, whose ratio is 1."""
import math
import os

import foam_case as fc

JET = dict(slot=1.5e-3, U=1.0, rho=1.2, mu=1.8e-5, at=0.09)
PATCHES = {"slot": "patch", "openings": "patch", "walls": "wall", "front": "empty", "back": "empty"}


def glauert():
    """f''' + f f'' + 2 f'^2 = 0 from the wall with f''(0) = 1: the peak of f', the outer eta of
    its half and J = int f' int_eta^inf f'^2 (as the solver's bench integrates them)."""
    h, y, fp = 1e-3, [0.0, 0.0, 1.0], [0.0]

    def rate(y):
        return [y[1], y[2], -y[0] * y[2] - 2.0 * y[1] * y[1]]
    eta = 0.0
    while eta < 30.0:
        k1 = rate(y)
        k2 = rate([a + h / 2 * b for a, b in zip(y, k1)])
        k3 = rate([a + h / 2 * b for a, b in zip(y, k2)])
        k4 = rate([a + h * b for a, b in zip(y, k3)])
        y = [a + h / 6 * (b + 2 * c + 2 * d + e) for a, b, c, d, e in zip(y, k1, k2, k3, k4)]
        eta += h
        fp.append(y[1])
    top = max(range(len(fp)), key=lambda n: fp[n])
    peak = fp[top]
    n = next(n for n in range(top, len(fp) - 1) if fp[n + 1] < 0.5 * peak)
    half = h * (n + (fp[n] - 0.5 * peak) / (fp[n] - fp[n + 1]))
    outer = J = 0.0
    for n in range(len(fp) - 1, 0, -1):
        nxt = outer + 0.5 * h * (fp[n] ** 2 + fp[n - 1] ** 2)
        J += 0.5 * h * (fp[n] * outer + fp[n - 1] * nxt)
        outer = nxt
    return peak, half, J


def station(c, ys, widths, u, g):
    peak_g, half_g, J = g
    top = max(range(len(u)), key=lambda k: u[k])
    peak = u[top]
    k = next(k for k in range(top, len(u) - 1) if u[k + 1] < 0.5 * peak)
    half = ys[k] + (u[k] - 0.5 * peak) / (u[k] - u[k + 1]) * (ys[k + 1] - ys[k])
    F = outer = 0.0
    for k in range(len(u) - 1, -1, -1):
        cell = u[k] * u[k] * widths[k]
        F += u[k] * (outer + 0.5 * cell) * widths[k]
        outer += cell
    nu = c["mu"] / c["rho"]
    s_peak = peak_g ** 2 * F / (4 * nu * J * peak ** 2)
    s_width = (half / half_g) ** (4.0 / 3.0) * (F / J) ** (1.0 / 3.0) / (4 * nu)
    return peak, half, F, s_peak, s_width


def twin_wall_jet(case_dir, faces):
    c = JET
    cy = fc.centres(faces["y"])

    def patch_of(side, centre):
        if side in ("zlow", "zhigh"):
            return "front" if side == "zlow" else "back"
        if side == "xlow":
            return "slot" if centre[1] < c["slot"] else "walls"
        return "walls" if side == "ylow" else "openings"
    mesh = fc.write_mesh(case_dir, faces, patch_of, PATCHES)
    fc.incompressible_common(case_dir, 5000, False, c["mu"] / c["rho"])
    sym = {"front": fc.SYMMETRY, "back": fc.SYMMETRY}
    fc.field(case_dir, "U", "volVectorField", "[0 1 -1 0 0 0 0]", "(0 0 0)", dict({
        "slot": {"type": "fixedValue", "value": "uniform (%.10g 0 0)" % c["U"]},
        "openings": {"type": "pressureInletOutletVelocity", "value": "uniform (0 0 0)"},
        "walls": {"type": "noSlip"}}, **sym))
    fc.field(case_dir, "p", "volScalarField", "[0 2 -2 0 0 0 0]", "0", dict({
        "slot": {"type": "zeroGradient"}, "openings": {"type": "totalPressure", "p0": "uniform 0", "value": "uniform 0"},
        "walls": {"type": "zeroGradient"}}, **sym))
    fc.schemes(case_dir, {"div(phi,U)": "bounded Gauss linearUpwind grad(U)",
                          "div((nuEff*dev2(T(grad(U)))))": "Gauss linear"})
    fc.solution(case_dir, "p", "U", {"nNonOrthogonalCorrectors": 0, "residualControl": {"p": "1e-5", "U": "1e-6"}},
                {"fields": {"p": 0.3}, "equations": {"U": 0.7}})
    nx = mesh["n"][0]
    g = glauert()
    widths = [faces["y"][j + 1] - faces["y"][j] for j in range(len(cy))]

    def at(U, x):
        i = min(range(1, len(faces["x"]) - 1), key=lambda n: abs(faces["x"][n] - x))
        u = [0.5 * (U[i - 1 + nx * j][0] + U[i + nx * j][0]) for j in range(len(cy))]
        return station(c, cy, widths, u, g)

    def figure(result):
        U = fc.read_internal(os.path.join(result, "U"))
        print("   OpenFOAM " + ";".join(
            "x=%.2f:u_max=%.4f,half=%.3fmm,F=%.4g,s_peak=%.4f,s_width=%.4f" % ((x,) + tuple(
                v * (1e3 if n == 1 else 1) for n, v in enumerate(at(U, x)))) for x in (0.03, 0.06, 0.09, 0.12)),
            flush=True)
        s = at(U, c["at"])
        return s[3] / s[4]
    return mesh, "simpleFoam", figure


TWINS = {"wall_jet": twin_wall_jet, "wall_jet_fine": twin_wall_jet}
