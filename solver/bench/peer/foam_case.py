"""The OpenFOAM side of the twin cases: a case's files (mesh from the solver's faces, fields,
dictionaries), reading its results back, and the processor time of the programs it ran. Shared by
run_peer.py and the twins' modules, and importing none of them.
"""
import os
import re
import resource


def header(cls, obj, location=None):
    loc = f'    location "{location}";\n' if location else ""
    return (f"FoamFile\n{{\n    version 2.0;\n    format ascii;\n    class {cls};\n{loc}"
            f"    object {obj};\n}}\n\n")


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def dictionary(entries, indent=0):
    """A nested dict as OpenFOAM dictionary text; a str value is written as is."""
    pad = " " * indent
    out = []
    for key, value in entries.items():
        if isinstance(value, dict):
            out.append(f"{pad}{key}\n{pad}{{\n{dictionary(value, indent + 4)}{pad}}}\n")
        else:
            out.append(f"{pad}{key} {value};\n")
    return "".join(out)


SIDES = ["xlow", "xhigh", "ylow", "yhigh", "zlow", "zhigh"]


def write_mesh(case_dir, faces, patch_of, patch_types, keep=None, interface=None, region=""):
    """A structured hexahedral mesh on the face coordinates faces['x'|'y'|'z'], of the cells
    keep(i, j, k) accepts (all by default). patch_of(side, centre) names the patch of a face on
    the box's side; a face between a kept and a left-out cell goes to the patch `interface`, or to
    interface((i, j, k) of the cell across) when it is a function.
    patch_types maps names to OpenFOAM types (a dict value: the whole entry), in the order the
    patches are written. Kept cells are numbered in the order i + nx (j + ny k)."""
    xs, ys, zs = faces["x"], faces["y"], faces["z"]
    nx, ny, nz = len(xs) - 1, len(ys) - 1, len(zs) - 1
    px, py = nx + 1, ny + 1
    keep = keep or (lambda i, j, k: True)
    number = {}
    for k in range(nz):
        for j in range(ny):
            for i in range(nx):
                if keep(i, j, k):
                    number[(i, j, k)] = len(number)

    def pt(i, j, k):
        return i + px * (j + py * k)

    # Faces through (i, j, k) normal to each axis, with the normal along +axis (right-hand rule).
    corner = [
        lambda i, j, k: [pt(i, j, k), pt(i, j + 1, k), pt(i, j + 1, k + 1), pt(i, j, k + 1)],
        lambda i, j, k: [pt(i, j, k), pt(i, j, k + 1), pt(i + 1, j, k + 1), pt(i + 1, j, k)],
        lambda i, j, k: [pt(i, j, k), pt(i + 1, j, k), pt(i + 1, j + 1, k), pt(i, j + 1, k)],
    ]
    cx = [0.5 * (xs[i] + xs[i + 1]) for i in range(nx)]
    cy = [0.5 * (ys[j] + ys[j + 1]) for j in range(ny)]
    cz = [0.5 * (zs[k] + zs[k + 1]) for k in range(nz)]
    flist, owner, neighbour = [], [], []
    boundary = {name: [] for name in patch_types}
    for (i, j, k), c in number.items():
        for a in range(3):
            step = [(1, 0, 0), (0, 1, 0), (0, 0, 1)][a]
            n = (nx, ny, nz)[a]
            at = (i, j, k)[a]
            for high in (False, True):
                other = (i + step[0], j + step[1], k + step[2]) if high else (i - step[0], j - step[1], k - step[2])
                plane = (i + step[0], j + step[1], k + step[2]) if high else (i, j, k)
                f = corner[a](*plane)
                inside = 0 <= (at + 1 if high else at - 1) < n
                if inside and other in number:
                    if high:  # each internal face once, from its lower-numbered cell
                        flist.append(f), owner.append(c), neighbour.append(number[other])
                    continue
                centre = [cx[i], cy[j], cz[k]]
                centre[a] = (xs, ys, zs)[a][plane[a]]
                if inside:
                    # One interface patch, or one per neighbouring region (a function of the cell across).
                    name = interface(other) if callable(interface) else interface
                else:
                    name = patch_of(SIDES[2 * a + (1 if high else 0)], tuple(centre))
                boundary[name].append((f if high else list(reversed(f)), c))
    n_internal = len(flist)
    start = n_internal
    bdict = []
    for name, kind in patch_types.items():
        items = boundary[name]
        for f, c in items:
            flist.append(f)
            owner.append(c)
        if isinstance(kind, dict):
            entry = "".join(f"        {k} {v};\n" for k, v in kind.items())
        else:
            entry = f"        type {kind};\n" + ("        inGroups List<word> 1(wall);\n" if kind == "wall" else "")
        bdict.append(f"    {name}\n    {{\n{entry}        nFaces {len(items)};\n        startFace {start};\n    }}\n")
        start += len(items)
    # Only the points the kept cells use, renumbered in order.
    used = sorted({p for f in flist for p in f})
    renumber = {p: n for n, p in enumerate(used)}
    flist = [[renumber[p] for p in f] for f in flist]
    points = []
    for p in used:
        i, rest = p % px, p // px
        points.append((xs[i], ys[rest % py], zs[rest // py]))
    location = "constant/" + (region + "/" if region else "") + "polyMesh"
    mesh = os.path.join(case_dir, location)
    n_cells = len(number)
    write(os.path.join(mesh, "points"), header("vectorField", "points", location) +
          f"{len(points)}\n(\n" + "".join(f"({x:.17g} {y:.17g} {z:.17g})\n" for x, y, z in points) + ")\n")
    write(os.path.join(mesh, "faces"), header("faceList", "faces", location) +
          f"{len(flist)}\n(\n" + "".join("4(%d %d %d %d)\n" % tuple(f) for f in flist) + ")\n")
    note = f'    note "nPoints:{len(points)} nCells:{n_cells} nFaces:{len(flist)} nInternalFaces:{n_internal}";\n'
    owner_head = header("labelList", "owner", location).replace("    object", note + "    object")
    write(os.path.join(mesh, "owner"), owner_head + f"{len(owner)}\n(\n" + "\n".join(map(str, owner)) + "\n)\n")
    write(os.path.join(mesh, "neighbour"), header("labelList", "neighbour", location) +
          f"{len(neighbour)}\n(\n" + "\n".join(map(str, neighbour)) + "\n)\n")
    write(os.path.join(mesh, "boundary"), header("polyBoundaryMesh", "boundary", location) +
          f"{len(patch_types)}\n(\n" + "".join(bdict) + ")\n")
    return {"n": (nx, ny, nz), "boundary": boundary, "cells": n_cells, "number": number}


def field(case_dir, name, cls, dims, internal, patches):
    body = dictionary({p: bc for p, bc in patches.items()}, 4)
    write(os.path.join(case_dir, "0", name), header(cls, name, "0") +
          f"dimensions {dims};\n\ninternalField uniform {internal};\n\nboundaryField\n{{\n{body}}}\n")


def control_dict(case_dir, application, limit):
    write(os.path.join(case_dir, "system", "controlDict"), header("dictionary", "controlDict", "system") + dictionary({
        "application": application, "startFrom": "startTime", "startTime": 0, "stopAt": "endTime",
        "endTime": limit, "deltaT": 1, "writeControl": "timeStep", "writeInterval": limit,
        "purgeWrite": 1, "writeFormat": "ascii", "writePrecision": 12, "writeCompression": "off",
        "timeFormat": "general", "timePrecision": 8, "runTimeModifiable": "false"}))


def schemes(case_dir, divs, wall_dist=False):
    entries = {
        "ddtSchemes": {"default": "steadyState"},
        "gradSchemes": {"default": "Gauss linear"},
        "divSchemes": dict({"default": "none"}, **divs),
        "laplacianSchemes": {"default": "Gauss linear corrected"},
        "interpolationSchemes": {"default": "linear"},
        "snGradSchemes": {"default": "corrected"},
    }
    if wall_dist:
        entries["wallDist"] = {"method": "meshWave"}
    write(os.path.join(case_dir, "system", "fvSchemes"), header("dictionary", "fvSchemes", "system") +
          dictionary(entries))


def solution(case_dir, pressure, others, simple, relaxation):
    solvers = {pressure: {"solver": "GAMG", "smoother": "GaussSeidel", "tolerance": "1e-7", "relTol": "0.01"}}
    solvers[f"{pressure}Final"] = dict(solvers[pressure], relTol="0")
    # A regular-expression key is quoted.
    solvers[f'"{others}"' if "|" in others else others] = {"solver": "smoothSolver", "smoother": "symGaussSeidel", "tolerance": "1e-9", "relTol": "0.1"}
    write(os.path.join(case_dir, "system", "fvSolution"), header("dictionary", "fvSolution", "system") +
          dictionary({"solvers": solvers, "SIMPLE": simple, "relaxationFactors": relaxation}))


def properties(case_dir, name, entries):
    """constant/<name>; a name "region/file" goes into the region's folder."""
    folder = os.path.dirname(name)
    write(os.path.join(case_dir, "constant", name),
          header("dictionary", os.path.basename(name), "constant" + ("/" + folder if folder else "")) +
          dictionary(entries))


def gravity(case_dir, g):
    write(os.path.join(case_dir, "constant", "g"), header("uniformDimensionedVectorField", "g", "constant") +
          "dimensions [0 1 -2 0 0 0 0];\nvalue (%g %g %g);\n" % g)


def read_internal(path):
    """The internal field of an ASCII field file: a list of floats or of tuples."""
    text = open(path).read()
    m = re.search(r"internalField\s+(uniform|nonuniform)\s+", text)
    rest = text[m.end():]
    if m.group(1) == "uniform":
        value = rest[:rest.index(";")].strip()
        return ("uniform", parse_value(value))
    m2 = re.match(r"List<(\w+)>\s*(\d+)\s*\(", rest)
    n = int(m2.group(2))
    body = rest[m2.end():]
    if m2.group(1) == "scalar":
        # A short list is written on one line: "List<scalar> 8(293.1 ... 321.2)".
        values = [float(v) for v in body[:body.index(")")].split()[:n]]
    else:
        values = [tuple(float(x) for x in t.split()) for t in re.findall(r"\(([^()]*)\)", body[:body.index(";")])][:n]
    if len(values) != n:
        raise RuntimeError(f"{path}: {len(values)} values of {n}")
    return values


def parse_value(text):
    text = text.strip()
    if text.startswith("("):
        return tuple(float(x) for x in text.strip("()").split())
    return float(text)


def read_patch_values(path, patch, faces=None):
    """The value list of one patch of a boundary field. A uniform value (reconstructPar writes one
    where a patch's faces all carry the same) is repeated over the patch's `faces` when given."""
    text = open(path).read()
    m = re.search(r"\b%s\b\s*\{" % re.escape(patch), text[text.index("boundaryField"):])
    block = text[text.index("boundaryField") + m.end():]
    block = block[:block.index("}")]
    v = re.search(r"value\s+(uniform|nonuniform)\s+", block)
    rest = block[v.end():]
    if v.group(1) == "uniform":
        value = parse_value(rest[:rest.index(";")])
        return [value] * faces if faces is not None else ("uniform", value)
    m2 = re.match(r"List<scalar>\s*(\d+)\s*\(", rest)
    n = int(m2.group(1))
    body = rest[m2.end():]
    return [float(x) for x in body[:body.index(")")].split()[:n]]


def foam_iterations(log):
    """Iterations, whether the residual controls were met, and for a run that went on past that
    point the (CPU, wall) seconds it had taken when they were."""
    m = re.search(r"SIMPLE solution converged in (\d+) iterations", log)
    if m:
        return int(m.group(1)), True, None
    # chtMultiRegionSimpleFoam runs to its end time: the first iteration whose initial residuals
    # all meet the controls (pressure 1e-5, the other equations 1e-6) is where it converged.
    for block in re.split(r"^Time = ", log, flags=re.M)[1:]:
        residuals = re.findall(r"Solving for (\w+), Initial residual = ([0-9.eE+-]+)", block)
        if residuals and all(float(r) <= (1e-5 if f.startswith("p") else 1e-6) for f, r in residuals):
            t = re.search(r"ExecutionTime = ([0-9.eE+-]+) s\s+ClockTime = ([0-9.eE+-]+) s", block)
            # ClockTime is whole seconds (0 for a run under one): a serial run's wall clock is at
            # least its processor time.
            cpu_wall = (float(t.group(1)), max(float(t.group(1)), float(t.group(2)))) if t else None
            return int(block.split()[0]), True, cpu_wall
    times = re.findall(r"^Time = (\d+)", log, re.M)
    return (int(times[-1]) if times else 0), False, None


def last_time_dir(case_dir):
    times = [d for d in os.listdir(case_dir) if re.fullmatch(r"\d+(\.\d+)?", d) and d != "0"]
    if not times:
        raise RuntimeError(f"{case_dir}: no result written")
    return os.path.join(case_dir, max(times, key=float))


def nearest(centres, x):
    return min(range(len(centres)), key=lambda i: abs(centres[i] - x))


def centres(f):
    return [0.5 * (f[i] + f[i + 1]) for i in range(len(f) - 1)]


# The cases are two-dimensional: the solver's cell layer between symmetry planes (two layers in
# older builds) becomes OpenFOAM's one layer between empty sides, so it solves no third velocity
# component (whose residual, normalised by next to nothing, would keep the residual controls
# from ever holding).
SYMMETRY = {"type": "empty"}


def incompressible_common(case_dir, limit, turbulent, nu):
    control_dict(case_dir, "simpleFoam", limit)
    properties(case_dir, "transportProperties", {"transportModel": "Newtonian", "nu": "%.10g" % nu})
    if turbulent:
        properties(case_dir, "turbulenceProperties", {"simulationType": "RAS", "RAS": {
            "RASModel": "SpalartAllmaras", "turbulence": "on", "printCoeffs": "off"}})
    else:
        properties(case_dir, "turbulenceProperties", {"simulationType": "laminar"})


SIMPLE_RELAX = {"equations": {"U": 0.9, "nuTilda": 0.9}}


def children_cpu():
    r = resource.getrusage(resource.RUSAGE_CHILDREN)
    return r.ru_utime + r.ru_stime


def foam_env():
    """The environment OpenFOAM's programs look their installation up in (Debian keeps it in
    /usr/share/openfoam; a sourced etc/bashrc has set it already)."""
    env = dict(os.environ)
    if "WM_PROJECT_DIR" not in env:
        env["WM_PROJECT_DIR"] = "/usr/share/openfoam"
    return env
