// A table of small models of the kind the suite exists for, built with the case builder: each
// steady run must end " >>>>>  Case converged" within its iteration limit at the
// default Courant number (2.113) and at 20, with the heat balance's eQ below the convergence
// precision, and give the same fields on 1 and 8 threads. Every run prints one table line
// (iterations, seconds, eQ) for the record. The heated channels run at 20 no more: their
// steady step is capped below the default's, and the run at 20 gave the same fields, iterations
// and console text bit for bit.
#include <gtest/gtest.h>

#include <omp.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "testing/model_table.hpp"

namespace solver::testing {
namespace {

using Model = TableModel;

struct Outcome {
  FlowResult r;
  int iterations = 0;
  double seconds = 0.0, eQ = -1.0, t_max = std::nan("");
};

// The last balance line's eQ (the heat residual of the run's end), or -1 without one.
double last_eq(const std::string& out) {
  const std::size_t at = out.rfind("eQ   :");
  return at == std::string::npos ? -1.0 : std::atof(out.c_str() + at + 6);
}

// The largest temperature of the last extremes table ("tMax:  3.05E+02 ..."); NaN when the
// run prints none.
double last_t_max(const std::string& out) {
  const std::size_t at = out.rfind("tMax:");
  return at == std::string::npos ? std::nan("") : std::atof(out.c_str() + at + 5);
}

// Iterations: the residual lines ("  123:  1 ...") of block 1.
int iterations_of(const std::string& out) {
  int n = 0;
  std::size_t at = 0;
  while ((at = out.find(":  1 ", at)) != std::string::npos) {
    ++n;
    at += 5;
  }
  return n;
}

Outcome run_model(const Model& m, double courant, int threads) {
  FlowCase c = m.build();
  TaskSpec& t = c.task();
  t.CheckMethod = 1;
  t.ConvergPrec = 1e-3;
  t.MIter = m.iterations;
  t.CurNum_0 = t.CurNum_1 = courant;
  const int before = omp_get_max_threads();
  omp_set_num_threads(threads);
  const auto start = std::chrono::steady_clock::now();
  Outcome o;
  o.r = c.run();
  o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  omp_set_num_threads(before);
  o.iterations = iterations_of(o.r.out);
  o.eQ = last_eq(o.r.out);
  o.t_max = last_t_max(o.r.out);
  std::printf("[ model    ] %-18s Courant %6.3f threads %d: %5d iterations %7.2f s eQ %.2e T max %.2f K\n", m.name,
              courant, threads, o.iterations, o.seconds, o.eQ, o.t_max);
  return o;
}

std::string model_tail(const std::string& out) { return out.substr(out.size() > 3000 ? out.size() - 3000 : 0); }

void expect_converged(const Outcome& o) {
  ASSERT_EQ(o.r.status, 0) << model_tail(o.r.out);
  EXPECT_NE(o.r.out.find(" >>>>>  Case converged"), std::string::npos) << model_tail(o.r.out);
  EXPECT_LT(std::fabs(o.eQ), 1e-3) << model_tail(o.r.out);
}

class ModelTable : public ::testing::TestWithParam<Model> {};

TEST_P(ModelTable, ConvergesAtBothCourantNumbersOnAnyThreadCount) {
  const Model& m = GetParam();
  const Outcome one = run_model(m, 2.113, 1);
  ASSERT_NO_FATAL_FAILURE(expect_converged(one));
  const Outcome eight = run_model(m, 2.113, 8);
  ASSERT_EQ(eight.r.status, 0);
  EXPECT_EQ(eight.iterations, one.iterations);
  EXPECT_EQ(eight.r.u, one.r.u);
  EXPECT_EQ(eight.r.v, one.r.v);
  EXPECT_EQ(eight.r.w, one.r.w);
  EXPECT_EQ(eight.r.p, one.r.p);
  if (std::string_view(m.name).starts_with("channel_")) return;
  ASSERT_NO_FATAL_FAILURE(expect_converged(run_model(m, 20.0, 1)));
}

INSTANTIATE_TEST_SUITE_P(Models, ModelTable, ::testing::ValuesIn(model_table()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace solver::testing
