# The stages of a full check, in order, shared by scripts/test (which runs them) and
# scripts/build-times (which times them). Source it with `root` set to the repository.
# shellcheck shell=bash

SUITE_STAGES=(setup check-layers configure-sanitize configure-release build-release
              build-sanitize test-release test-sanitize)
# Stages that run beside the stage after them, at the lowest priority, and end before the stage
# after that starts. A configure runs on one processor (10-13 s on two), so the two run side by
# side. The release tests leave about a tenth of the processors idle (window tests waiting for
# the X server, programs started and read back), which the sanitizer build takes, while the
# tests run as fast as alone.
SUITE_BESIDE_NEXT=(configure-sanitize build-sanitize)

# suite_beside_next <stage>: whether the stage runs beside the next one.
suite_beside_next() {
  local s
  for s in "${SUITE_BESIDE_NEXT[@]}"; do
    [ "$s" = "$1" ] && return 0
  done
  return 1
}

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
# short test's processor time), and no test needs threaded BLAS. A solver test's thread team
# waits for its slowest thread at every loop's end; spinning there takes the processor from the
# test beside it (the eight-thread identity test spent 45 processor-s spinning on two busy
# processors, 0.8 when its waiting threads sleep): the Release pass took 522 instead of 556
# processor-s, and no test depends on how a thread waits.
suite_ctest() {
  local build=$1
  shift
  local junit
  junit="$(cd "$build" && pwd)/${SUITE_JUNIT:-ctest-junit.xml}"
  (cd "$build" && OPENBLAS_NUM_THREADS=1 OMP_WAIT_POLICY=passive ctest --output-on-failure \
       --no-tests=error --parallel "${SUITE_CTEST_JOBS:-$(nproc)}" --output-junit "$junit" "$@")
  suite_check_test_count "$build" "$junit" "$@"
}

# suite_check_test_count <build-dir> <junit> [ctest options...]: a pass that ran no test, fewer
# tests than the build registers (those its options leave out aside), or in a build that
# registers fewer than the suite is known to hold (scripts/known-test-count), is a failure: a
# build folder configured once without tests keeps that in its cache, and a green run of nothing
# says nothing.
suite_check_test_count() {
  local build=$1 junit=$2
  shift 2
  local kind=release registered total known counts listed disabled
  grep -q '^SUITE_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2> /dev/null && kind=sanitize
  # The thread-sanitizer tree builds the network tests alone: no known count.
  grep -q '^SUITE_SANITIZE_THREAD:BOOL=ON' "$build/CMakeCache.txt" 2> /dev/null && kind=thread
  registered=$(cd "$build" && ctest -N "$@" | awk '/^Total Tests:/ {print $3}')
  total=$(cd "$build" && ctest -N | awk '/^Total Tests:/ {print $3}')
  counts=$(python3 -c 'import sys, xml.etree.ElementTree as ET
r = ET.parse(sys.argv[1]).getroot()
print(r.get("tests", "0"), r.get("disabled", "0"))' "$junit")
  read -r listed disabled <<< "$counts"
  known=$(awk -v kind="$kind" '$1 == kind {print $2}' "$root/scripts/known-test-count")
  echo "Tests run: $(( listed - disabled )) ($disabled disabled) of the ${registered:-0} this pass takes; the build registers ${total:-0}, the suite at least ${known:-0}"
  if [ $(( listed - disabled )) -le 0 ] || [ "$listed" -lt "${registered:-0}" ] || [ "${total:-0}" -lt "${known:-0}" ]; then
    echo "The test pass ran $(( listed - disabled )) tests, of ${registered:-0} it takes, in a build registering ${total:-0} where the suite holds at least ${known:-0}: $build was configured without some of them" >&2
    return 1
  fi
}

# The sanitizer pass runs one test more than there are processors: its window programs wait for
# the X server for about a fifth of their time, and nothing runs beside this pass to take that up
# (the Release pass has the sanitizer build beside it). On two processors the pass took 242 and
# 256 instead of 275 and 288 s, the same processor time; a fourth test gained nothing more. Each
# test process under the sanitizers may take up to about 2 GiB.
suite_sanitizer_test_jobs() {
  local procs mem_kib
  procs=$(nproc)
  mem_kib=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
  if [ $(( mem_kib / (2048 * 1024) )) -gt "$procs" ]; then
    echo $(( procs + 1 ))
  else
    echo "$procs"
  fi
}

stage_setup() { "$root/scripts/setup"; }
# The include check, and its own check that it fails on planted cycles.
stage_check_layers() { "$root/scripts/check-layers" && "$root/scripts/check-layers-test"; }
# The benchmark programs are run by hand; CI builds none of them.
# Tests on explicitly: the folder may hold the cache of the main job's build, which has none.
stage_configure_release() { suite_configure "$root/build" -DSUITE_BUILD_TESTS=ON -DSUITE_BUILD_BENCH=OFF; }
stage_build_release() { suite_build "$root/build"; }
stage_test_release() { suite_ctest "$root/build" --timeout 600; }
# The sanitizer build compiles with Clang: its unoptimised, instrumented code takes about half
# the processor time GCC's does, and its sanitizers also catch calls through function pointers of
# the wrong type and code linked into two modules of one process. The Release build (the
# programs as shipped) stays with GCC and its OpenMP runtime.
stage_configure_sanitize() {
  suite_configure "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DSUITE_SANITIZE=ON -DSUITE_BUILD_TESTS=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
}
stage_build_sanitize() { suite_build "$root/build-sanitize"; }
# Leaks are errors; the suppression file lists the MPI runtime's own allocations only. All tests in
# one run: the window test programs (each program's tests in one process, scripts/gtest-batch,
# which still names the test of a fault, and gives a failed window program a second try) start
# first and the shorter programs fill the processors beside them.
stage_test_sanitize() {
  export ASAN_OPTIONS=detect_leaks=1
  export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
  SUITE_CTEST_JOBS=$(suite_sanitizer_test_jobs) suite_ctest "$root/build-sanitize" --timeout 900 -LE slow
}

# The network tests under the thread sanitizer (the server, the client, the modeller's server
# object and search: threads per connection, followers of a task, probes at once), asked for
# with THREAD_CHECK=1 (scripts/test) and not in CI's default stages. A tree of its own with
# Clang, without the windows, each test program apart so that only the network ones are built.
SUITE_THREAD_STAGES=(configure-thread build-thread test-thread)
SUITE_THREAD_TESTS=(solver_server_gate_tests solver_server_program_tests platform_remote_tests
                    platform_process_tests modeller_solver_run_remote_tests)
stage_configure_thread() {
  suite_configure "$root/build-thread" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUITE_SANITIZE_THREAD=ON -DSUITE_BUILD_TESTS=ON \
    -DSUITE_BUILD_GUI=OFF -DSUITE_BUILD_BENCH=OFF -DSUITE_BUILD_FUZZ=OFF -DSUITE_TEST_GROUPS=OFF \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
}
stage_build_thread() { suite_build "$root/build-thread" rungate "${SUITE_THREAD_TESTS[@]}"; }
# A race or a lock-order fault fails its test program at once, with both stacks.
stage_test_thread() {
  export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
  local regex
  regex=$(IFS='|'; echo "^(${SUITE_THREAD_TESTS[*]})")
  suite_ctest "$root/build-thread" --timeout 300 -R "$regex"
}

# run_stage <name>: runs one stage by its name in SUITE_STAGES.
run_stage() {
  "stage_${1//-/_}"
}

# suite_run_stages <stage>...: runs the stages in order, each in a shell of its own that stops at
# its first failing command, a stage of SUITE_BESIDE_NEXT in the background beside the next one
# (its output shown when it ends); stops at the first stage that fails.
suite_run_stages() {
  local stage rc failed beside_pid='' beside_name='' beside_log=''
  for stage in "$@"; do
    if suite_beside_next "$stage"; then
      beside_name=$stage
      beside_log=$(mktemp)
      echo "=== $stage (beside the next stage, at low priority; its output follows when it ends)"
      # A process group of its own, to stop it if the stage beside it fails (the same session, so
      # its low priority holds against the stage beside it).
      set -m
      (renice -n 19 -p "$BASHPID" > /dev/null; set -e; run_stage "$stage") > "$beside_log" 2>&1 &
      beside_pid=$!
      set +m
      continue
    fi
    echo "=== $stage"
    set +e
    (set -e; run_stage "$stage")
    rc=$?
    set -e
    failed=$stage
    if [ -n "$beside_pid" ]; then
      if [ "$rc" -ne 0 ]; then
        kill -- "-$beside_pid" 2> /dev/null || true
      fi
      set +e
      wait "$beside_pid"
      local beside_rc=$?
      set -e
      echo "=== $beside_name (ran beside $stage)"
      cat "$beside_log"
      rm -f "$beside_log"
      beside_pid=''
      if [ "$rc" -eq 0 ] && [ "$beside_rc" -ne 0 ]; then
        rc=$beside_rc
        failed=$beside_name
      fi
    fi
    if [ "$rc" -ne 0 ]; then
      echo "=== $failed failed (status $rc)"
      return "$rc"
    fi
  done
}
