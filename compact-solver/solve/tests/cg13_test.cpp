#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/tessar_console.hpp"
#include "core/tessar_error.hpp"
#include "numkit/fortran_format.hpp"
#include "solve/iccg_module.hpp"

using namespace tessar;

namespace {

// A 1-D rod of n unit cells along z held at 0 below its first cell (half-cell conductance 2)
// with a unit source in every cell: T_k = (sum of the flows below k) / conductance.
void set_rod(IccgModule& m, int n, float source) {
  m.Ni = 1;
  m.Nj = 1;
  m.Nk = n;
  m.N1 = 2;
  m.N2 = 2;
  m.N3 = n + 1;
  m.Eps = 0.001f;
  m.VolMean = 1.0f;
  Setup_ICCG(m);
  m.DX[1] = m.DY[1] = 1.0f;
  for (int k = 1; k <= n; ++k) {
    m.DZ[static_cast<std::size_t>(k)] = 1.0f;
    m.AB(1, 1, k) = k > 1 ? -1.0f : 0.0f;
    m.B(1, 1, k) = source;
  }
  for (int k = 1; k <= n; ++k) m.AP(1, 1, k) = -(m.AB(1, 1, k) + m.AB(1, 1, k + 1)) + (k == 1 ? 2.0f : 0.0f);
  Factor_IC(m);
}

}  // namespace

TEST(Cg13, RodWithSourcesMatchesTheAnalyticProfile) {
  IccgModule m;
  set_rod(m, 6, 1.0f);
  const Cg13Result r = CG13(m);
  EXPECT_GE(r.passes, 1);
  // T1 = 6/2 = 3; T(k) = T(k-1) + flow through face k-1 = T(k-1) + (n - k + 1).
  double expected = 3.0;
  for (int k = 1; k <= 6; ++k) {
    if (k > 1) expected += 6 - k + 1;
    EXPECT_NEAR(m.X(1, 1, k), expected, 1e-4 * expected) << k;
  }
}

TEST(Cg13, ZeroRightHandSideReturnsBeforeTheFirstPass) {
  IccgModule m;
  set_rod(m, 4, 0.0f);
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  m.PrintLevel = 2;
  const Cg13Result r = CG13(m);
  EXPECT_EQ(r.passes, 0);
  EXPECT_EQ(out.str(), "");
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(m.X(1, 1, k), 0.0f);
}

TEST(Cg13, IterationLinesWithPrintLevelTwo) {
  IccgModule m;
  m.Ni = 3;
  m.Nj = 3;
  m.Nk = 3;
  m.N1 = m.N2 = m.N3 = 4;
  Setup_ICCG(m);
  m.VolMean = 1.0f;
  for (int i = 1; i <= 3; ++i) m.DX[static_cast<std::size_t>(i)] = m.DY[static_cast<std::size_t>(i)] = m.DZ[static_cast<std::size_t>(i)] = 1.0f;
  for (int k = 1; k <= 3; ++k)
    for (int j = 1; j <= 3; ++j)
      for (int i = 1; i <= 3; ++i) {
        m.AW(i, j, k) = i > 1 ? -1.0f : 0.0f;
        m.AS(i, j, k) = j > 1 ? -1.0f : 0.0f;
        m.AB(i, j, k) = k > 1 ? -1.0f : 0.0f;
        m.B(i, j, k) = static_cast<float>(i * j + k);
      }
  for (int k = 1; k <= 3; ++k)
    for (int j = 1; j <= 3; ++j)
      for (int i = 1; i <= 3; ++i)
        m.AP(i, j, k) = 1.0f - (m.AW(i, j, k) + m.AW(i + 1, j, k) + m.AS(i, j, k) + m.AS(i, j + 1, k) + m.AB(i, j, k) +
                                m.AB(i, j, k + 1));
  Factor_IC(m);
  m.PrintLevel = 2;
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  const Cg13Result r = CG13(m);
  ASSERT_GE(r.passes, 5);  // below the tolerance only counts from pass 5 unless below its square
  std::istringstream lines(out.str());
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    ++count;
    EXPECT_EQ(line.substr(0, 23), "  iter=" + textio::I(count, 8) + " r2norm=") << line;
    EXPECT_EQ(line.size(), 32u) << line;
  }
  EXPECT_EQ(count, r.passes);
  EXPECT_LT(r.residual, 0.001);
}

TEST(Cg13, SingularSystemStopsInsteadOfReturningGarbage) {
  // No fixed face: every row sums to zero and a net source has no steady solution.
  IccgModule m;
  set_rod(m, 5, 1.0f);
  m.AP(1, 1, 1) -= 2.0f;
  Factor_IC(m);
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  try {
    CG13(m);
    FAIL() << "singular system accepted";
  } catch (const TessarExit& stop) {
    EXPECT_TRUE(stop.code == kErrNotConverged || stop.code == kErrBadSolution) << stop.code;
  }
}

// An inconsistent system (a net source and no held face) has no solution: its residual cannot
// fall below the part of the source the matrix cannot reach. The solve ends with the failure
// lines and error 6 once StallPasses passes bring no progress, long before the limit.
TEST(Cg13, StalledResidualStopsWithTheFailureCode) {
  IccgModule m;
  const int n = 12;
  m.Ni = m.Nj = m.Nk = n;
  m.N1 = m.N2 = m.N3 = n + 1;
  Setup_ICCG(m);
  m.VolMean = 1.0f;
  for (int i = 1; i <= n; ++i)
    m.DX[static_cast<std::size_t>(i)] = m.DY[static_cast<std::size_t>(i)] = m.DZ[static_cast<std::size_t>(i)] = 1.0f;
  for (int k = 1; k <= n; ++k)
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= n; ++i) {
        m.AW(i, j, k) = i > 1 ? -1.0f : 0.0f;
        m.AS(i, j, k) = j > 1 ? -1.0f : 0.0f;
        m.AB(i, j, k) = k > 1 ? -1.0f : 0.0f;
        m.B(i, j, k) = 1.0f;
      }
  for (int k = 1; k <= n; ++k)
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= n; ++i)
        m.AP(i, j, k) = 1e-7f - (m.AW(i, j, k) + m.AW(i + 1, j, k) + m.AS(i, j, k) + m.AS(i, j + 1, k) +
                                 m.AB(i, j, k) + m.AB(i, j, k + 1));
  Factor_IC(m);
  m.StallPasses = 50;
  m.PrintLevel = 2;
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  try {
    CG13(m);
    FAIL() << "stalled solve accepted";
  } catch (const TessarExit& stop) {
    EXPECT_EQ(stop.code, kErrNotConverged);
  }
  const std::string text = out.str();
  EXPECT_NE(text.find("\n ICCG residual stalls: no progress in    50 iterations,\n the residual L2 norm ="),
            std::string::npos) << text.substr(text.size() > 400 ? text.size() - 400 : 0);
  const std::size_t passes = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) - 3;
  EXPECT_LT(passes, 2000u);  // the limit is 14^3 = 2744 passes
}
