#include <gtest/gtest.h>

#include "modeller/document/settings/solver_settings.hpp"
#include "modeller/document/testing/hex_fixture.hpp"

namespace modeller {
namespace {

using namespace doc_testing;

std::string AmgHex(std::int32_t use, double tol) {
  return I32(use) + I32(1) + F64(tol) + I32(11) + I32(20) + I32(8) + F64(0.3) + F64(0.8) + I32(5) + I32(1) + I32(2) +
         I32(4) + I32(9) + I32(2) + I32(6) + I32(3);
}

// The parts of a stored object around the time step and from the restart file name on.
struct Parts {
  std::string head, tail;
};

// A body of the given schema: `time` holds the time fields of that schema.
std::string Body(std::uint32_t s, const std::string& time, std::int32_t temporal, std::int32_t save_frequency,
                 const std::string& after_restart) {
  std::string b = I32(temporal) + I32(300) + F64(0.002) + time + I32(1) + I32(1) + I32(0) + F64(0) + F64(1) + F64(0) +
                  F64(0.2) + F64(0.0002) + I32(1) + (s == 0 ? I32(2) : F64(2)) + I32(0) + I32(1) + F64(2) + F64(0.004);
  if (s >= 4) b += F64(300);
  if (s >= 5) b += I32(4);
  if (s >= 4) b += I32(2) + F64(0.5) + F64(1.5);
  b += I32(1) + Str(".lst") + I32(1) + I32(1) + I32(1) + I32(1) + I32(1) + I32(1) + I32(1) + I32(0) + I32(0) + I32(1) +
       I32(0) + I32(1) + I32(2) + I32(3) + I32(7) + I32(0) + I32(1) + I32(9) + I32(1) + Str(".plt") + I32(1) + I32(1) +
       I32(0) + I32(0) + I32(1) + I32(0);
  if (s >= 2) b += I32(1) + I32(0);
  if (s <= 2) b += I32(0);
  b += I32(1) + Str(".fld") + I32(save_frequency) + I32(0) + Str("run.fld");
  return b + after_restart;
}

TEST(SolverSettings, Schema25FixtureRoundTripsExceptTheExpertValues) {
  const std::string time = F64(2.0) + "01" + F64(0.05) + "00 00";  // dependent switch without a table loads off
  const std::string after = "01" + F64(0.8) + I32(0) + F64(6) + AmgHex(1, 2e-4) + AmgHex(0, 3e-3) + AmgHex(1, 4e-3) +
                            I32(0) + I32(2) + F64(0.03) + I32(0) + I32(11) + I32(12) + I32(13) + I32(0) + I32(5) +
                            I32(0) + I32(1) + I32(1) + F64(0.002) + F64(350) + I32(1);
  // Expert values as a load leaves them: heat precision = convergence, inner = 10 x convergence.
  std::string stored = Body(25, time, 1, 7, after);
  const auto bytes = Hex(ClassTag("CSolverSettings", 25) + stored);
  auto s = LoadObject<CSolverSettings>(bytes);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->timeInterval, 2.0);
  EXPECT_FALSE(s->timeStep.IsDependent());
  EXPECT_EQ(s->timeStep.GetIndependentValue(), 0.05);
  EXPECT_EQ(s->outputTimes, (std::vector<double>{0.5, 1.5}));
  EXPECT_EQ(s->planes[0], (std::vector<std::int32_t>{3, 7}));
  EXPECT_TRUE(s->planes[1].empty());
  EXPECT_EQ(s->planes[2], (std::vector<std::int32_t>{9}));
  EXPECT_EQ(s->restartFile, "run.fld");
  EXPECT_EQ(s->amg[2].useAmg, 1);
  EXPECT_EQ(s->amg[2].tolerance, 4e-3);
  EXPECT_EQ(s->amg[1].coarseRelaxType, 12);
  EXPECT_EQ(s->saveFrequency, 7);
  EXPECT_EQ(s->filesToKeep, 5);
  EXPECT_EQ(s->stopTemperature, 350);
  EXPECT_EQ(s->advancedOutlet, 1);
  EXPECT_EQ(s->innerIterationPrecision, 0.02);
  EXPECT_EQ(s->heatPrecision, 0.002);
  // Written back, the reset expert values differ from the fixture and nothing else does.
  std::string expected = stored;
  const std::string experts = F64(0.0002) + I32(1) + F64(2) + I32(0) + I32(1) + F64(2) + F64(0.004);
  expected.replace(expected.find(experts), experts.size(), F64(0.02) + I32(1) + F64(2) + I32(1) + I32(1) + F64(1) + F64(0.002));
  const std::string check = I32(1) + I32(1) + I32(0) + F64(0) + F64(1);
  expected.replace(expected.find(check), check.size(), I32(0) + I32(0) + I32(0) + F64(0) + F64(1));
  // The stored time step was dependent without a table: it is written as a constant.
  expected.replace(expected.find(time), time.size(), F64(2.0) + "00" + F64(0.05) + "00 00");
  EXPECT_EQ(StoreObject(s.get()), Hex(ClassTag("CSolverSettings", 25) + expected));
}

TEST(SolverSettings, OlderSchemas) {
  // Schema 1: 50 steps of 0.02 s.
  auto s1 = LoadObject<CSolverSettings>(Hex(ClassTag("CSolverSettings", 1) + Body(1, I32(50) + F64(0.02), 0, 100, "")));
  EXPECT_EQ(s1->timeStep.GetIndependentValue(), 0.02);
  EXPECT_DOUBLE_EQ(s1->timeInterval, 1.0);
  EXPECT_EQ(s1->courantNumber, 2.0);
  EXPECT_EQ(s1->amg[1], CSolverSettings().amg[1]);
  EXPECT_EQ(s1->amg[0].coarseRelaxType, 10);
  EXPECT_EQ(s1->heatSourceUnderrelaxation, 0.1);
  EXPECT_EQ(s1->projectionMethod, 1);
  EXPECT_TRUE(s1->outputTimes.empty());
  // Schema 20, transient: a stored save frequency of 10 is automatic, 25 is not; files to keep 3.
  const std::string after20 = "00" + F64(0.8) + I32(0) + F64(6) + AmgHex(1, 2e-4) + AmgHex(0, 3e-3) + AmgHex(1, 4e-3) +
                              F64(0) + I32(1) + I32(2) + F64(0.03) + I32(1) + I32(11) + I32(12) + I32(13);
  for (std::int32_t freq : {10, 25}) {
    auto s = LoadObject<CSolverSettings>(
        Hex(ClassTag("CSolverSettings", 20) + Body(20, F64(2.0) + "00" + F64(0.05) + "00 00", 1, freq, after20)));
    EXPECT_EQ(s->autoSaveFrequency, freq == 10 ? 1 : 0);
    EXPECT_EQ(s->saveFrequency, freq);
    EXPECT_EQ(s->filesToKeep, 3);
    EXPECT_EQ(s->amg[2].coarseRelaxType, 13);
  }
  // Schema 13: AMG records by default.
  const std::string after13 = "00" + F64(0.8) + I32(0) + F64(6);
  auto s13 = LoadObject<CSolverSettings>(
      Hex(ClassTag("CSolverSettings", 13) + Body(13, F64(2.0) + "00" + F64(0.05) + "00 00", 0, 100, after13)));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s13->amg[i], CSolverSettings().amg[i]) << i;
  EXPECT_DOUBLE_EQ(s13->momentumPrecision, 0.0002);
  // A newer schema is refused.
  EXPECT_THROW(LoadObject<CSolverSettings>(Hex(ClassTag("CSolverSettings", 26) + I32(0))), common::ArchiveError);
}

TEST(SolverSettings, DefaultsFollowTheTemporalPreference) {
  CAppPreferences prefs;
  prefs.temporalBehaviour = 1;
  CSolverSettings s(&prefs);
  EXPECT_EQ(s.saveFrequency, 10);
  EXPECT_EQ(s.filesToKeep, 3);
  EXPECT_DOUBLE_EQ(s.innerIterationPrecision, 0.0001);
  EXPECT_DOUBLE_EQ(s.momentumPrecision, 0.01);
  EXPECT_EQ(s.amg[1].maxRowSum, 0.45);
  prefs.temporalBehaviour = 7;  // not a choice: unchanged
  s.SetDefaults(&prefs);
  EXPECT_EQ(s.temporalBehaviour, 1);
  // A changed object comes back whole; after the first load (which resets the expert values)
  // the stored form is stable.
  s.outputTimes = {1, 2, 3};
  s.planes[0] = {4, 5};
  s.amg[2].cycleType = 1;
  auto back = LoadObject<CSolverSettings>(StoreObject(&s));
  EXPECT_EQ(back->outputTimes, s.outputTimes);
  EXPECT_EQ(back->planes, s.planes);
  EXPECT_EQ(back->amg, s.amg);
  const auto once = StoreObject(back.get());
  EXPECT_EQ(StoreObject(LoadObject<CSolverSettings>(once).get()), once);
}

}  // namespace
}  // namespace modeller
