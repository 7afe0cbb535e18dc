#include <gtest/gtest.h>

#include <cstring>

#include "modeller/document/settings/monitor_data.hpp"
#include "modeller/document/testing/hex_fixture.hpp"
#include "modeller/model/tree/group_obj.hpp"

namespace modeller {
namespace {

using namespace doc_testing;

std::string F32(float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, 4);
  return I32(static_cast<std::int32_t>(bits));
}

std::string SteadyLog() {
  return ClassTag("CIterationLogSteady", 3) + ClassTag("CIterationLogBase", 0) + "01 01" + I32(500) + F64(0.001) +
         I32(1) + I32(12) + F64(0.5) + I32(3) + F32(300.5f) + F32(0.25f) + F32(1.5f) + F64(0.1) + F64(0.2) + F64(0.3) +
         F64(0.4) + F64(0.5) + F64(0.125);
}

std::string TransientLog() {
  // The base class was named before (class number 5): a class reference.
  return ClassTag("CIterationLogTransient", 3) + "05 80" + "01 00" + F64(10) + I32(1) + I32(4) + F64(0.75) + I32(0) + F64(2.5);
}

TEST(MonitorData, HandMadeFixtureReadsAndWritesBackByteForByte) {
  // Two logs, each with one (lost) probe entry, names kept, no pseudo-probes.
  const auto bytes = Hex(ClassTag("CMonitorData", 5) + "00" + F64(0.5) + I32(2) + SteadyLog() + TransientLog() + I32(2) +
                         "00 00 00 00" + I32(2) + "01 00" + I32(2) + Str("Board/T1") + Str("Board/T1") + "00 00 00 00" +
                         I32(2) + I32(1) + I32(1));
  auto m = LoadObject<CMonitorData>(bytes);
  ASSERT_TRUE(m);
  ASSERT_EQ(m->logs.size(), 2u);
  auto* steady = dynamic_cast<CIterationLogSteady*>(m->logs[0].get());
  ASSERT_NE(steady, nullptr);
  ASSERT_EQ(steady->records.size(), 1u);
  EXPECT_EQ(steady->records[0].iteration, 12);
  EXPECT_EQ(steady->records[0].probeValues, (std::vector<float>{300.5f, 0.25f, 1.5f}));
  EXPECT_EQ(steady->records[0].residuals[4], 0.5);
  EXPECT_EQ(steady->progress, 0.125);
  auto* transient = dynamic_cast<CIterationLogTransient*>(m->logs[1].get());
  ASSERT_NE(transient, nullptr);
  EXPECT_FALSE(transient->flow);
  EXPECT_EQ(transient->records[0].modelTime, 2.5);
  EXPECT_EQ(m->probeNames[1], "Board/T1");
  EXPECT_EQ(m->probeShown, (std::vector<std::uint8_t>{1, 0}));
  EXPECT_EQ(m->probeCounts, (std::vector<std::int32_t>{1, 1}));
  EXPECT_EQ(StoreObject(m.get()), bytes);
}

TEST(MonitorData, OlderSchemas) {
  // Schema 3: one probe list shared by every log.
  Ref<CGroupObj> root(new CGroupObj);
  const auto s3 = Hex(ClassTag("CMonitorData", 3) + "01" + F64(0) + I32(2) + SteadyLog() + TransientLog() + I32(1) +
                      "00 00" + I32(1) + "01" + I32(1) + Str("T1"));
  auto m3 = LoadObject<CMonitorData>(s3);
  EXPECT_EQ(m3->probeCounts, (std::vector<std::int32_t>{1, 1}));
  EXPECT_EQ(m3->probes.size(), 2u);
  EXPECT_EQ(m3->probeShown, (std::vector<std::uint8_t>{1, 1}));
  // Schema 0: a steady log of the oldest form, residuals stored pressure first.
  const auto s0 = Hex(ClassTag("CMonitorData", 0) + I32(0) + I32(200) + F64(0.01) + I32(0) + I32(1) + F64(1.5) +
                      I32(7) + F64(1) + F64(2) + F64(3) + F64(4) + F64(5));
  auto m0 = LoadObject<CMonitorData>(s0);
  auto* steady = dynamic_cast<CIterationLogSteady*>(m0->logs.at(0).get());
  ASSERT_NE(steady, nullptr);
  EXPECT_FALSE(steady->heatTransfer);
  EXPECT_TRUE(steady->flow);
  EXPECT_EQ(steady->records[0].iteration, 7);
  EXPECT_EQ(steady->records[0].residuals[0], 5);  // temperature
  EXPECT_EQ(steady->records[0].residuals[1], 1);  // pressure
  EXPECT_FALSE(m0->initialising);
  // Transient schema 0 numbers its records from 1.
  const auto t0 = Hex(ClassTag("CMonitorData", 0) + I32(1) + F64(5) + F64(0) + I32(2) + F64(1) + F64(0.1) + F64(1) +
                      F64(0.2));
  auto mt = LoadObject<CMonitorData>(t0);
  auto* transient = dynamic_cast<CIterationLogTransient*>(mt->logs.at(0).get());
  ASSERT_NE(transient, nullptr);
  EXPECT_EQ(transient->records[1].step, 2);
  EXPECT_EQ(transient->records[1].modelTime, 0.2);
  // Refusals: an unknown log kind, a newer schema, a huge record count.
  EXPECT_THROW(LoadObject<CMonitorData>(Hex(ClassTag("CMonitorData", 0) + I32(2))), common::ArchiveError);
  EXPECT_THROW(LoadObject<CMonitorData>(Hex(ClassTag("CMonitorData", 6) + "00")), common::ArchiveError);
  EXPECT_THROW(LoadObject<CMonitorData>(Hex(ClassTag("CMonitorData", 0) + I32(0) + I32(200) + F64(0.01) + I32(0) +
                                            I32(0x7FFFFFFF))),
               common::ArchiveError);
}

TEST(MonitorData, ProbesCreatedOnlyByTheFileAreDropped) {
  Ref<CGroupObj> stray(new CGroupObj);
  stray->SetName("Stray");
  CMonitorData m;
  m.logs.emplace_back(new CIterationLogSteady);
  m.probes = {stray.get(), nullptr};
  m.probeCounts = {2};
  m.probeShown = {1, 1};
  m.probeNames = {"Stray", "Gone"};
  auto back = LoadObject<CMonitorData>(StoreObject(&m));
  // The group came only from the file: its entry leaves; the null entry stays.
  EXPECT_EQ(back->probes, (std::vector<CNodeObj*>{nullptr}));
  EXPECT_EQ(back->probeNames, (std::vector<std::string>{"Gone"}));
  EXPECT_EQ(back->probeCounts, (std::vector<std::int32_t>{1}));
}

}  // namespace
}  // namespace modeller
