#include "modeller/document/settings/monitor_data.hpp"

#include <algorithm>
#include <cstring>

#include "common/archive/archive_helpers.hpp"
#include "common/archive/class_of.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {

namespace {

void WriteFloats(common::Archive& ar, const std::vector<float>& values) {
  ar.writeI32(static_cast<std::int32_t>(values.size()));
  for (float v : values) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    ar.writeU32(bits);
  }
}

std::vector<float> ReadFloats(common::Archive& ar) {
  const std::uint32_t n = ar.readU32();
  ar.checkCount(n, 4);
  std::vector<float> values(n);
  for (float& v : values) {
    const std::uint32_t bits = ar.readU32();
    std::memcpy(&v, &bits, 4);
  }
  return values;
}

// A pseudo-probe of the monitor-probe kind (none while that kind is not available).
Ref<CNodeObj> MakePseudoProbe(const char* name) {
  Ref<CCompObj> probe(CreateCompObj(kPropsMPO, kGeomBox));
  if (!probe) return {};
  probe->Release();  // the creation's own reference
  if (probe->GetProps() == nullptr) return {};
  probe->SetName(name);
  return Ref<CNodeObj>(probe.get());
}
}  // namespace

const common::ClassInfo CIterationLogBase::kClass{"CIterationLogBase", nullptr, 0, true, nullptr};
const common::ClassInfo CIterationLogSteady::kClass = common::ClassOf<CIterationLogSteady>(
    "CIterationLogSteady", &CIterationLogBase::kClass, CIterationLogSteady::kSchema);
const common::ClassInfo CIterationLogTransient::kClass = common::ClassOf<CIterationLogTransient>(
    "CIterationLogTransient", &CIterationLogBase::kClass, CIterationLogTransient::kSchema);
const common::ClassInfo CMonitorData::kClass =
    common::ClassOf<CMonitorData>("CMonitorData", nullptr, CMonitorData::kSchema);

namespace {
// After the class records: registration reads their names.
const common::ClassRegistration kRegLogBase(CIterationLogBase::kClass);
const common::ClassRegistration kRegSteady(CIterationLogSteady::kClass);
const common::ClassRegistration kRegTransient(CIterationLogTransient::kClass);
const common::ClassRegistration kRegMonitor(CMonitorData::kClass);
}  // namespace

void CIterationLogBase::serialize(common::Archive& ar) {
  if (ar.isStoring()) {
    ar.writeU8(heatTransfer ? 1 : 0);
    ar.writeU8(flow ? 1 : 0);
  } else {
    heatTransfer = ar.readU8() != 0;
    flow = ar.readU8() != 0;
  }
}

void CIterationLogBase::SerializeBase(common::Archive& ar) {
  if (ar.isStoring())
    common::WriteClassTag(ar, CIterationLogBase::kClass);
  else
    common::ReadClassTag(ar, CIterationLogBase::kClass);
  CIterationLogBase::serialize(ar);
}

void CIterationLogSteady::serialize(common::Archive& ar) {
  if (ar.isStoring()) {
    SerializeBase(ar);
    ar.writeI32(maxIterations);
    ar.writeF64(precision);
    ar.writeI32(static_cast<std::int32_t>(records.size()));
    for (const auto& r : records) {
      ar.writeI32(r.iteration);
      ar.writeF64(r.seconds);
      WriteFloats(ar, r.probeValues);
      for (double v : r.residuals) ar.writeF64(v);
    }
    ar.writeF64(progress);
    return;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, kSchema);
  records.clear();
  progress = 0;
  if (s == 0) {
    ReadOldForm(ar);
    return;
  }
  SerializeBase(ar);
  maxIterations = ar.readI32();
  precision = ar.readF64();
  const std::uint32_t n = ar.readU32();
  ar.checkCount(n, s >= 2 ? 56 : 52);
  records.resize(n);
  for (auto& r : records) {
    r.iteration = ar.readI32();
    r.seconds = ar.readF64();
    if (s >= 2) r.probeValues = ReadFloats(ar);
    for (double& v : r.residuals) v = ar.readF64();
  }
  if (s >= 3) progress = ar.readF64();
}

void CIterationLogSteady::ReadOldForm(common::Archive& ar) {
  records.clear();
  progress = 0;
  maxIterations = ar.readI32();
  precision = ar.readF64();
  heatTransfer = ar.readI32() != 0;
  flow = true;
  const std::uint32_t n = ar.readU32();
  ar.checkCount(n, 52);
  records.resize(n);
  for (auto& r : records) {
    r.seconds = ar.readF64();
    r.iteration = ar.readI32();
    // Pressure, X, Y, Z velocity, then temperature.
    const double p = ar.readF64(), x = ar.readF64(), y = ar.readF64(), z = ar.readF64(), t = ar.readF64();
    const double in_order[5] = {t, p, x, y, z};
    std::copy(in_order, in_order + 5, r.residuals);
  }
}

void CIterationLogTransient::ReadOldForm(common::Archive& ar) {
  records.clear();
  heatTransfer = flow = true;
  timeInterval = ar.readF64();
  ar.readF64();
  const std::uint32_t n = ar.readU32();
  ar.checkCount(n, 16);
  records.resize(n);
  for (std::uint32_t i = 0; i < n; ++i) {
    records[i].seconds = ar.readF64();
    records[i].modelTime = ar.readF64();
    records[i].step = static_cast<std::int32_t>(i + 1);
  }
}

void CIterationLogTransient::serialize(common::Archive& ar) {
  if (ar.isStoring()) {
    SerializeBase(ar);
    ar.writeF64(timeInterval);
    ar.writeI32(static_cast<std::int32_t>(records.size()));
    for (const auto& r : records) {
      ar.writeI32(r.step);
      ar.writeF64(r.seconds);
      WriteFloats(ar, r.probeValues);
      ar.writeF64(r.modelTime);
    }
    return;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, kSchema);
  records.clear();
  if (s == 0) {
    ReadOldForm(ar);
    return;
  }
  SerializeBase(ar);
  timeInterval = ar.readF64();
  const std::uint32_t n = ar.readU32();
  ar.checkCount(n, s >= 2 ? 24 : 20);
  records.resize(n);
  for (auto& r : records) {
    r.step = ar.readI32();
    r.seconds = ar.readF64();
    if (s >= 2) r.probeValues = ReadFloats(ar);
    r.modelTime = ar.readF64();
  }
}

CMonitorData::CMonitorData() : minProbe(MakePseudoProbe("Min")), maxProbe(MakePseudoProbe("Max")) {}

CMonitorData::~CMonitorData() { Clear(); }

void CMonitorData::Clear() {
  logs.clear();
  probes.clear();
  probeCounts.clear();
  probeNames.clear();
  probeShown.clear();
}

void CMonitorData::ResetAfterLoad() {
  std::lock_guard hold(mutex_);
  initialising = true;
  initFraction = 0;
  Clear();
}

void CMonitorData::RebuildProbeNames() {
  probeNames.clear();
  for (CNodeObj* p : probes) probeNames.push_back(p ? GetNodePath(p, p->GetRoot(), true) : std::string());
}

void CMonitorData::serialize(common::Archive& ar) {
  std::lock_guard hold(mutex_);
  if (ar.isStoring()) {
    ar.writeU8(initialising ? 1 : 0);
    ar.writeF64(initFraction);
    ar.writeI32(static_cast<std::int32_t>(logs.size()));
    for (const auto& log : logs) ar.writeObject(log.get());
    ar.writeI32(static_cast<std::int32_t>(probes.size()));
    for (CNodeObj* p : probes) ar.writeObject(p);
    ar.writeI32(static_cast<std::int32_t>(probeShown.size()));
    for (std::uint8_t f : probeShown) ar.writeU8(f ? 1 : 0);
    ar.writeI32(static_cast<std::int32_t>(probeNames.size()));
    for (const std::string& n : probeNames) ar.writeString(n);
    ar.writeObject(minProbe.get());
    ar.writeObject(maxProbe.get());
    ar.writeI32(static_cast<std::int32_t>(probeCounts.size()));
    for (std::int32_t c : probeCounts) ar.writeI32(c);
    return;
  }
  const std::uint32_t s = common::CheckObjectSchema(ar, kSchema);
  Clear();
  // Probe objects that the file itself creates (not references into the model read before) are
  // held here until the end, then dropped with their entries when nothing else took them.
  std::vector<Ref<CNodeObj>> created;
  auto read_log = [&](const common::ClassInfo* expected) {
    bool is_new = false;
    common::Persistent* object = ar.readObject(expected, &is_new);
    if (object == nullptr || !is_new) ar.fail(common::ArchiveCause::BadClass, "iteration log missing");
    logs.emplace_back(static_cast<CIterationLogBase*>(object));
  };
  if (s == 0) {
    const std::int32_t kind = ar.readI32();
    if (kind != 0 && kind != 1) ar.fail(common::ArchiveCause::Generic, "unknown iteration log kind");
    if (kind == 0) {
      auto* log = new CIterationLogSteady;
      logs.emplace_back(log);
      log->ReadOldForm(ar);
    } else {
      auto* log = new CIterationLogTransient;
      logs.emplace_back(log);
      log->ReadOldForm(ar);
    }
    initialising = false;
    initFraction = 0;
    return;
  }
  initialising = ar.readU8() != 0;
  initFraction = ar.readF64();
  const std::uint32_t log_count = ar.readU32();
  ar.checkCount(log_count, 2);
  for (std::uint32_t i = 0; i < log_count; ++i) read_log(&CIterationLogBase::kClass);
  if (s >= 2) {
    const std::uint32_t n = ar.readU32();
    ar.checkCount(n, 2);
    for (std::uint32_t i = 0; i < n; ++i) {
      bool is_new = false;
      CNodeObj* p = ar.readObjectOf<CNodeObj>(&is_new);
      if (p != nullptr && is_new) created.emplace_back(p);
      probes.push_back(p);
    }
    const std::uint32_t flags = ar.readU32();
    ar.checkCount(flags, 1);
    for (std::uint32_t i = 0; i < flags; ++i) probeShown.push_back(ar.readU8() != 0);
  }
  if (s >= 3) {
    const std::uint32_t n = ar.readU32();
    ar.checkCount(n, 1);
    for (std::uint32_t i = 0; i < n; ++i) probeNames.push_back(ar.readString());
  } else {
    RebuildProbeNames();
  }
  if (s >= 4) {
    Ref<CNodeObj> min, max;
    ReadCounted(ar, min);
    ReadCounted(ar, max);
    minProbe = min;
    maxProbe = max;
  }
  if (s >= 5) {
    const std::uint32_t n = ar.readU32();
    ar.checkCount(n, 4);
    for (std::uint32_t i = 0; i < n; ++i) probeCounts.push_back(ar.readI32());
  } else {
    // One probe list for every log.
    const std::vector<CNodeObj*> list = probes;
    const std::vector<std::uint8_t> shown = probeShown;
    for (std::size_t i = 1; i < logs.size(); ++i) {
      probes.insert(probes.end(), list.begin(), list.end());
      probeShown.insert(probeShown.end(), shown.begin(), shown.end());
    }
    probeCounts.assign(logs.size(), static_cast<std::int32_t>(list.size()));
    RebuildProbeNames();
  }
  // Entries whose object nothing but this load holds leave with their object.
  for (std::size_t i = probes.size(); i-- > 0;) {
    CNodeObj* p = probes[i];
    if (p == nullptr || p->refCount() != 1) continue;
    const bool ours = std::any_of(created.begin(), created.end(), [p](const Ref<CNodeObj>& c) { return c.get() == p; });
    if (!ours) continue;
    probes.erase(probes.begin() + static_cast<std::ptrdiff_t>(i));
    if (i < probeShown.size()) probeShown.erase(probeShown.begin() + static_cast<std::ptrdiff_t>(i));
    if (i < probeNames.size()) probeNames.erase(probeNames.begin() + static_cast<std::ptrdiff_t>(i));
    // Keep the counts in step: the entry belonged to the log whose block holds index i.
    std::size_t start = 0;
    for (auto& c : probeCounts) {
      if (i < start + static_cast<std::size_t>(std::max(c, 0))) {
        --c;
        break;
      }
      start += static_cast<std::size_t>(std::max(c, 0));
    }
  }
}

}  // namespace modeller
