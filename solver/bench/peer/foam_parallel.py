"""OpenFOAM's side of a peer case on one process or on several (Debian's openmpi).

A run on N processes splits the case with decomposePar (method simple: Debian's OpenFOAM 1912
is built without scotch, whose stub stops decomposePar; simple splits the cells along the
grid's axis of most cells into N sets of equal count, and a multi-region case gets one
dictionary per region, as decomposePar -allRegions asks), runs the application under
`mpirun -np N --bind-to none` (Open MPI binds each rank to a core of its own choosing by
default, processors 0 and 1 for two ranks whatever `taskset` allowed: unbound, the ranks keep
the processors the script was started on; as root mpirun also needs --allow-run-as-root, and
--oversubscribe when N exceeds the machine's processors) and puts the last time's fields back
together with reconstructPar, so the figures are read from the case folder as after a serial
run. decomposePar's and reconstructPar's seconds are printed apart and not counted in the run.
"""
import os
import re
import subprocess
import time

import foam_case as fc

AXES = "xyz"


def split_axis(cells):
    """The axis (0, 1, 2) with the most cells of a grid of cells[0] x cells[1] x cells[2]."""
    return max(range(3), key=lambda a: (cells[a], -a))


def decompose_dict(processes, axis, location="system"):
    """decomposeParDict's text: `processes` sets of cells along `axis` (method simple)."""
    n = ["1", "1", "1"]
    n[axis] = str(processes)
    return (fc.header("dictionary", "decomposeParDict", location) + fc.dictionary({
        "numberOfSubdomains": processes, "method": "simple",
        "simpleCoeffs": {"n": "(%s)" % " ".join(n), "delta": "0.001"}}))


def write_decomposition(case_dir, processes, axis, regions=None):
    """system/decomposeParDict, and system/<region>/decomposeParDict for every region."""
    fc.write(os.path.join(case_dir, "system", "decomposeParDict"), decompose_dict(processes, axis))
    for region in regions or []:
        fc.write(os.path.join(case_dir, "system", region, "decomposeParDict"),
                 decompose_dict(processes, axis, f"system/{region}"))


def decomposition(log, processes=0):
    """The cells decomposePar gave each processor: [(region, [cells of processor 0, 1, ...])],
    at least `processes` long (decomposePar leaves out a processor given none of a region's cells,
    as a body of one cell); the region is "" for a case of one region (decomposePar's "region0")."""
    out = []
    sections = re.split(r"^Decomposing mesh (\S+)\s*$", log, flags=re.M)
    named = [("", sections[0])] + [("" if r == "region0" else r, t) for r, t in zip(sections[1::2], sections[2::2])]
    for region, text in named:
        cells = {int(p): int(c) for p, c in re.findall(r"^Processor (\d+)\s*\n\s*Number of cells = (\d+)", text, re.M)}
        if cells:
            out.append((region, [cells.get(p, 0) for p in range(max(max(cells) + 1, processes))]))
    return out


def check_decomposition(split, processes, regions=None):
    """None when every region is split into `processes` sets, or the reason it is not."""
    want = regions or [""]
    got = dict(split)
    for region in want:
        if region not in got:
            return f"decomposePar: no decomposition of {region or 'the mesh'}"
        if len(got[region]) != processes:
            return f"decomposePar: {region or 'the mesh'} in {len(got[region])} sets of {processes}"
    return None


def describe(split):
    """'air 1937 + 1937, heater 63 + 63' or '420 + 420'."""
    return ", ".join((f"{r} " if r else "") + " + ".join(map(str, c)) for r, c in split)


def mpirun_command(processes, root=None, processors=None):
    root = os.geteuid() == 0 if root is None else root
    processors = os.cpu_count() if processors is None else processors
    return (["mpirun", "-np", str(processes), "--bind-to", "none"] + (["--allow-run-as-root"] if root else []) +
            (["--oversubscribe"] if processes > processors else []))


def execution_times(log):
    """Every ExecutionTime of a log (the first process's processor seconds since its start)."""
    return [float(t) for t in re.findall(r"^ExecutionTime = ([0-9.eE+-]+) s", log, re.M)]


def at_converged(at, cpu, log, processes):
    """(CPU, wall) seconds of a run that met its residual controls before it ended: a serial
    run's own ExecutionTime there; on several processes the log gives the first process's
    seconds only, so the run's measured processor seconds are taken in the share the first
    process had used by then."""
    if at is None or processes == 1:
        return at
    times = execution_times(log)
    share = at[0] / times[-1] if times and times[-1] > 0 else 1.0
    return cpu * share, at[1]


def run(case_dir, application, processes, cells, regions=None, env=None):
    """Runs `application` on the written case on `processes` processes. Returns a dict: log,
    seconds and cpu of the run itself (decomposition and reconstruction apart, in "split_s"),
    the decomposition, or "error"."""
    env = env or fc.foam_env()
    log_path = os.path.join(case_dir, "log." + application)
    command = [application, "-case", case_dir]
    out = {"processes": processes, "split_s": 0.0}
    region_flag = ["-allRegions"] if regions else []
    if processes > 1:
        write_decomposition(case_dir, processes, split_axis(cells), regions)
        t0 = time.monotonic()
        p = subprocess.run(["decomposePar", "-case", case_dir, "-force"] + region_flag, capture_output=True,
                           text=True, env=env)
        out["split_s"] += time.monotonic() - t0
        split = decomposition(p.stdout, processes)
        problem = (f"decomposePar: status {p.returncode}" if p.returncode else None) or check_decomposition(
            split, processes, regions)
        if problem:
            return {"error": f"{problem}\n{p.stdout[-3000:]}{p.stderr[-1000:]}"}
        out["decomposition"] = split
        command = mpirun_command(processes) + command + ["-parallel"]
    t0, cpu0 = time.monotonic(), fc.children_cpu()
    # The log is written as the run goes, so a long run can be followed (and one cut short read).
    with open(log_path, "w") as f:
        p = subprocess.run(command, stdout=f, stderr=subprocess.STDOUT, text=True, env=env)
    out["seconds"], out["cpu"] = time.monotonic() - t0, fc.children_cpu() - cpu0
    with open(log_path) as f:
        out["log"] = f.read()
    if p.returncode != 0:
        return {"error": f"{application} {case_dir} on {processes} process(es): status {p.returncode}\n"
                         f"{out['log'][-3000:]}"}
    if processes > 1:
        t0 = time.monotonic()
        p = subprocess.run(["reconstructPar", "-case", case_dir, "-latestTime"] + region_flag, capture_output=True,
                           text=True, env=env)
        out["split_s"] += time.monotonic() - t0
        if p.returncode != 0:
            return {"error": f"reconstructPar {case_dir}: status {p.returncode}\n{p.stdout[-3000:]}{p.stderr[-1000:]}"}
    return out
