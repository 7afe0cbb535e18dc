#include "session/export_session.hpp"

#include <utility>

#include "core/export_guard.hpp"
#include "session/fuse.hpp"

namespace meshford {

namespace {
constexpr int kDone = 0;
constexpr int kFailed = 1;
}  // namespace

void ExportSession::clear_shapes() noexcept {
  result_shapes_.clear();
  part_shapes_.clear();
  group_shapes_.clear();
}

int ExportSession::Begin(std::string model_name) {
  clear_shapes();
  model_name_ = std::move(model_name);
  return kDone;
}

int ExportSession::ProcessObject(std::uint32_t part_flag, std::int32_t group_flag,
                                 const ObjectDescription& description, std::string name, std::uint32_t colour) {
  return guarded("Object export", kFailed, [&] {
    if (part_flag > 1 || (part_flag == 0 && group_flag != 0 && group_flag != 1)) return kDone;
    const auto shape = BuildObjectShape(description);
    if (!shape) return kDone;
    return AddShape(part_flag, group_flag, *shape, std::move(name), colour);
  });
}

int ExportSession::AddShape(std::uint32_t part_flag, std::int32_t group_flag, const TopoDS_Shape& shape,
                            std::string name, std::uint32_t colour) {
  return guarded("Object export", kFailed, [&] {
    // Appended only once built: a failure before leaves every list as it was.
    if (shape.IsNull()) return kDone;
    if (part_flag == 1) {
      part_shapes_.push_back(shape);
    } else if (group_flag == 1) {
      group_shapes_.push_back(shape);
    } else if (part_flag == 0 && group_flag == 0) {
      result_shapes_.push_back(NamedBody{shape, std::move(name), colour});
    }
    return kDone;
  });
}

int ExportSession::PartEnd(std::uint32_t group_flag, std::string name, std::uint32_t colour) {
  const std::vector<TopoDS_Shape> part = std::exchange(part_shapes_, {});
  if (part.empty()) return kDone;
  return guarded("Part export", kFailed, [&] {
    TopoDS_Shape body = FuseSequence(part);
    if (group_flag == 1) {
      group_shapes_.push_back(std::move(body));
    } else {
      result_shapes_.push_back(NamedBody{std::move(body), std::move(name), colour});
    }
    return kDone;
  });
}

int ExportSession::ParamEnd(std::string name, std::uint32_t colour) {
  const std::vector<TopoDS_Shape> group = std::exchange(group_shapes_, {});
  if (group.empty()) return kDone;
  return guarded("Group export", kFailed, [&] {
    result_shapes_.push_back(NamedBody{FuseSequence(group), std::move(name), colour});
    return kDone;
  });
}

int ExportSession::End(const std::string& path, const StepHeader& header) {
  if (result_shapes_.empty()) return kFailed;
  const int result = guarded("STEP export", kFailed, [&] {
    return WriteStepAssembly(result_shapes_, model_name_, header, path) ? kDone : kFailed;
  });
  clear_shapes();
  return result;
}

}  // namespace meshford
