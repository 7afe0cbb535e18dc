# The stages of a full check, in order, shared by scripts/test (which runs them) and
# scripts/build-times (which times them). Source it with `root` set to the repository.
# shellcheck shell=bash

SUITE_STAGES=(setup check-layers configure-release build-release test-release
              configure-sanitize build-sanitize test-sanitize)

# Parallel jobs: one per processor this process may run on, fewer when memory is short (a
# compile of the heaviest unity unit takes up to about 1.7 GiB, GCC collecting its garbage late).
suite_jobs() {
  local procs mem_kib by_memory
  procs=$(nproc)
  mem_kib=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
  by_memory=$(( mem_kib / (2048 * 1024) ))
  if [ "$by_memory" -ge 1 ] && [ "$by_memory" -lt "$procs" ]; then
    echo "$by_memory"
  else
    echo "$procs"
  fi
}

# suite_configure <build-dir> [cmake options...]: a Release build unless the options say
# otherwise; the compiler goes through ccache when the machine has it. Paths below the
# repository are hashed relative to it and the working folder not at all, so a clone in another
# folder (CI's fresh one) finds what the last build of the same sources stored; compiles over a
# precompiled header are cached too (its contents are hashed, not its time or its macros).
suite_configure() {
  local build=$1
  shift
  local launcher=()
  if command -v ccache > /dev/null 2>&1; then
    local cc="env;CCACHE_BASEDIR=$root;CCACHE_NOHASHDIR=true"
    cc+=";CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime;ccache"
    launcher=("-DCMAKE_CXX_COMPILER_LAUNCHER=$cc" "-DCMAKE_C_COMPILER_LAUNCHER=$cc")
  fi
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" "$@"
}

# suite_build <build-dir> [targets...]: everything, or only the named targets.
suite_build() {
  local build=$1
  shift
  local targets=()
  if [ $# -gt 0 ]; then
    targets=(--target "$@")
  fi
  cmake --build "$build" --parallel "$(suite_jobs)" "${targets[@]}"
}

# suite_ctest <build-dir> [ctest options...]: runs the tests and keeps a JUnit report (the
# per-test times scripts/build-times reads). CTest starts one process per test, several side by
# side; OpenBLAS would start a spinning thread per processor in each at load (two thirds of a
# short test's processor time), and no test needs threaded BLAS.
suite_ctest() {
  local build=$1
  shift
  (cd "$build" && OPENBLAS_NUM_THREADS=1 ctest --output-on-failure --parallel "$(nproc)" \
       --output-junit "$build/${SUITE_JUNIT:-ctest-junit.xml}" "$@")
}

stage_setup() { "$root/scripts/setup"; }
# The include check, and its own check that it fails on planted cycles.
stage_check_layers() { "$root/scripts/check-layers" && "$root/scripts/check-layers-test"; }
# The benchmark programs are run by hand; CI builds none of them.
stage_configure_release() { suite_configure "$root/build" -DSUITE_BUILD_BENCH=OFF; }
stage_build_release() { suite_build "$root/build"; }
stage_test_release() { suite_ctest "$root/build" --timeout 600; }
# The sanitizer build compiles with Clang: its unoptimised, instrumented code takes about half
# the processor time GCC's does, and its sanitizers also catch calls through function pointers of
# the wrong type and code linked into two modules of one process. The Release build (the
# programs as shipped) stays with GCC and its OpenMP runtime.
stage_configure_sanitize() {
  suite_configure "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DSUITE_SANITIZE=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
}
stage_build_sanitize() { suite_build "$root/build-sanitize"; }
# Leaks are errors; the suppression file lists the MPI runtime's own allocations only.
# The window tests run apart, each program's tests in one process (scripts/gtest-batch, which
# still names the test of a fault), and get a second try: on a loaded machine the leak checker's
# own thread-stopping tracer now and then crashes at a window program's exit, after its tests
# passed. A fault that is there every time still fails both tries.
stage_test_sanitize() {
  export ASAN_OPTIONS=detect_leaks=1
  export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
  SUITE_JUNIT=ctest-junit.xml suite_ctest "$root/build-sanitize" --timeout 900 -LE 'slow|gui'
  SUITE_JUNIT=ctest-junit-gui.xml suite_ctest "$root/build-sanitize" --timeout 900 -L gui -LE slow \
    --repeat until-pass:2
}

# run_stage <name>: runs one stage by its name in SUITE_STAGES.
run_stage() {
  "stage_${1//-/_}"
}
