#include "common/model-base/obj_base.hpp"

#include <limits>

namespace common {

const ClassInfo CObjBase::kClass{"CObjBase", nullptr, 0, false, nullptr};

std::int32_t SerialCounter::next() {
  ++last_;
  if (last_ == 0 || last_ > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) last_ = 2;
  return static_cast<std::int32_t>(last_);
}

std::int32_t CObjBase::NewId() {
  static SerialCounter counter;  // run-wide serial numbers, used on the GUI thread only
  return counter.next();
}

}  // namespace common
