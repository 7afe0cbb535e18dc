// The convergence history of a project: one iteration log per solver run (residuals of steady
// runs, model time of transient ones, the values of the monitored objects), kept in the project
// file. A solver watcher adds records while the GUI reads them: one lock guards every member. It is
// recursive: a holder may call what locks again (highlighting or saving under the lock, a probe
// lookup while the charts walk the logs).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/archive/archive.hpp"
#include "common/archive/record_of.hpp"
#include "modeller/model/tree/node_obj.hpp"

namespace modeller {

class CIterationLogBase : public common::Persistent {
 public:
  static const common::ClassInfo kClass;
  const common::ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(common::Archive& ar) override;  // the base part: two switches
  virtual std::int32_t GetRecordCount() const { return 0; }

  bool heatTransfer = true;
  bool flow = true;

 protected:
  // Derived classes: the base class tag and part before their own.
  void SerializeBase(common::Archive& ar);
};

struct SteadyIterationRecord {
  double seconds = 0;
  std::int32_t iteration = 0;
  std::vector<float> probeValues;
  double residuals[5] = {0, 0, 0, 0, 0};  // temperature, pressure, X, Y, Z velocity
  bool operator==(const SteadyIterationRecord&) const = default;
};

class CIterationLogSteady : public common::RecordOf<CIterationLogSteady, 3, CIterationLogBase> {
 public:
  static const common::ClassInfo kClass;
  void serialize(common::Archive& ar) override;
  std::int32_t GetRecordCount() const override { return static_cast<std::int32_t>(records.size()); }
  void ReadOldForm(common::Archive& ar);  // schema 0, without class tags

  std::int32_t maxIterations = 500;
  double precision = 0.001;
  std::vector<SteadyIterationRecord> records;
  double progress = 0;
};

struct TransientIterationRecord {
  double seconds = 0;
  std::int32_t step = 0;
  std::vector<float> probeValues;
  double modelTime = 0;
  bool operator==(const TransientIterationRecord&) const = default;
};

class CIterationLogTransient : public common::RecordOf<CIterationLogTransient, 3, CIterationLogBase> {
 public:
  static const common::ClassInfo kClass;
  void serialize(common::Archive& ar) override;
  std::int32_t GetRecordCount() const override { return static_cast<std::int32_t>(records.size()); }
  void ReadOldForm(common::Archive& ar);  // schema 0, without class tags

  double timeInterval = 1.0;
  std::vector<TransientIterationRecord> records;
};

class CMonitorData : public common::RecordOf<CMonitorData, 5> {
 public:
  static const common::ClassInfo kClass;

  CMonitorData();
  ~CMonitorData() override;
  // Stored under the lock, so that a running solver's records cannot change it meanwhile.
  void serialize(common::Archive& ar) override;

  void Clear();  // the caller holds the lock or owns the object
  void ResetAfterLoad();
  std::recursive_mutex& Lock() { return mutex_; }

  bool initialising = true;
  double initFraction = 0;
  std::vector<std::unique_ptr<CIterationLogBase>> logs;
  std::vector<CNodeObj*> probes;  // not owned; null for an object that left the model
  std::vector<std::int32_t> probeCounts;
  std::vector<std::string> probeNames;
  std::vector<std::uint8_t> probeShown;
  Ref<CNodeObj> minProbe, maxProbe;

 private:
  void RebuildProbeNames();
  std::recursive_mutex mutex_;
};

}  // namespace modeller
