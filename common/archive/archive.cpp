#include "common/archive/archive.hpp"

#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "common/archive/archive_string.hpp"

namespace common {

namespace {
constexpr std::uint16_t kNullTag = 0x0000;
constexpr std::uint16_t kBigTag = 0x7FFF;
constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassFlag = 0x8000;
constexpr std::uint32_t kBigClassFlag = 0x80000000u;
constexpr std::uint32_t kMaxNumber = 0x7FFFFFFEu;

// Keeps the nesting depth and the object schema of the enclosing object around a nested read.
class NestedRead {
 public:
  NestedRead(int& depth, std::uint32_t& schema) : depth_(depth), schema_(schema), saved_(schema) {
    ++depth_;
  }
  ~NestedRead() {
    --depth_;
    schema_ = saved_;
  }

 private:
  int& depth_;
  std::uint32_t& schema_;
  std::uint32_t saved_;
};

// The loading archives of this thread, innermost first (see Archive::ForgetDestroyed).
thread_local Archive* t_innermost_loading = nullptr;
// The archive of this thread that numbers its objects by marks, if any.
thread_local const Archive* t_marking = nullptr;
// Serials of the marking archives; an object's mark of an older one counts as none.
std::atomic<std::uint32_t> g_mark_serials{0};
}  // namespace

Archive::Archive(ByteSource& source, std::string file_name)
    : source_(&source), file_name_(std::move(file_name)), load_map_(1) {
  outer_loading_ = t_innermost_loading;
  t_innermost_loading = this;
}

Archive::~Archive() {
  if (t_marking == this) t_marking = nullptr;
  if (!isLoading()) return;
  for (Archive** link = &t_innermost_loading; *link != nullptr; link = &(*link)->outer_loading_) {
    if (*link == this) {
      *link = outer_loading_;
      break;
    }
  }
}

void Archive::ForgetDestroyed(const Persistent* object) noexcept {
  for (Archive* ar = t_innermost_loading; ar != nullptr; ar = ar->outer_loading_) {
    const std::uint32_t number = ar->load_numbers_.find(object);
    if (number == 0) continue;
    LoadEntry& entry = ar->load_map_[number];
    entry.object = nullptr;
    entry.dropped = true;
    ar->load_numbers_.assign(object, 0);  // forgotten: the address may come again
  }
}

Archive::Archive(ByteSink& sink, std::string file_name) : sink_(&sink), file_name_(std::move(file_name)) {}

std::uint64_t Archive::remaining() const { return source_ ? source_->remaining() : 0; }

void Archive::fail(ArchiveCause cause, const std::string& detail) const {
  ThrowArchiveError(cause, file_name_, detail);
}

void Archive::requireLoading() const {
  if (!isLoading()) fail(ArchiveCause::WriteOnly);
}

void Archive::requireStoring() const {
  if (!isStoring()) fail(ArchiveCause::ReadOnly);
}

void Archive::readBytes(void* data, std::size_t n) {
  requireLoading();
  if (n == 0) return;
  if (source_->read(data, n) != n) fail(ArchiveCause::EndOfFile);
  position_ += n;
}

void Archive::writeBytes(const void* data, std::size_t n) {
  requireStoring();
  if (n == 0) return;
  try {
    sink_->write(data, n);
  } catch (const std::runtime_error& e) {
    fail(ArchiveCause::Generic, e.what());
  }
  position_ += n;
}

std::uint8_t Archive::readU8() {
  std::uint8_t b;
  readBytes(&b, 1);
  return b;
}

std::uint16_t Archive::readU16() {
  std::uint8_t b[2];
  readBytes(b, 2);
  return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t Archive::readU32() {
  std::uint8_t b[4];
  readBytes(b, 4);
  return std::uint32_t{b[0]} | (std::uint32_t{b[1]} << 8) | (std::uint32_t{b[2]} << 16) |
         (std::uint32_t{b[3]} << 24);
}

double Archive::readF64() {
  const std::uint64_t at = position_;
  const double v = readF64OrNone();
  if (!std::isfinite(v)) fail(ArchiveCause::Generic, "a real that is not finite at byte " + std::to_string(at));
  return v;
}

double Archive::readF64OrNone() {
  std::uint8_t b[8];
  readBytes(b, 8);
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | b[i];
  double v;
  std::memcpy(&v, &bits, 8);
  return v;
}

void Archive::writeU8(std::uint8_t v) { writeBytes(&v, 1); }

void Archive::writeU16(std::uint16_t v) {
  const std::uint8_t b[2] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
  writeBytes(b, 2);
}

void Archive::writeU32(std::uint32_t v) {
  const std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                             static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
  writeBytes(b, 4);
}

void Archive::writeF64(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, 8);
  std::uint8_t b[8];
  for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  writeBytes(b, 8);
}

std::string Archive::readString() { return ReadArchiveString(*this); }

void Archive::writeString(std::string_view utf8) { WriteArchiveString(*this, utf8); }

void Archive::checkCount(std::uint64_t count, std::uint64_t bytes_each) const {
  requireLoading();
  const std::uint64_t left = source_->remaining();
  if (bytes_each == 0) return;
  if (count > left / bytes_each) fail(ArchiveCause::EndOfFile, "count larger than the data left");
}

void Archive::nextNumber() {
  if (next_number_ > kMaxNumber) fail(ArchiveCause::BadIndex, "too many objects");
  ++next_number_;
}

void Archive::numberByMarks() {
  requireStoring();
  if (t_marking != nullptr || next_number_ != 1) return;
  do {
    mark_serial_ = g_mark_serials.fetch_add(1, std::memory_order_relaxed) + 1;
  } while (mark_serial_ == 0);
  t_marking = this;
}

void Archive::mapObject(Persistent* object) {
  if (isLoading()) {
    if (load_map_.size() > kMaxNumber) fail(ArchiveCause::BadIndex, "too many objects");
    LoadEntry e;
    e.object = object;
    if (object != nullptr) load_numbers_.assign(object, static_cast<std::uint32_t>(load_map_.size()));
    load_map_.push_back(e);
  } else {
    if (mark_serial_ == 0) {
      store_objects_.assign(object, next_number_);
    } else if (object != nullptr) {
      object->store_serial_ = mark_serial_;
      object->store_number_ = next_number_;
    }
    nextNumber();
  }
}

void Archive::reserveIndex() {
  if (isLoading())
    mapObject(nullptr);
  else
    nextNumber();
}

std::uint32_t Archive::objectSchema() {
  const std::uint32_t s = object_schema_;
  object_schema_ = kNoSchema;
  return s;
}

void Archive::writeIndexTag(std::uint32_t index, bool is_class) {
  if (index < kBigTag) {
    writeU16(static_cast<std::uint16_t>(is_class ? (kClassFlag | index) : index));
  } else {
    writeU16(kBigTag);
    writeU32(is_class ? (kBigClassFlag | index) : index);
  }
}

void Archive::writeClass(const ClassInfo& info) {
  auto it = store_classes_.find(&info);
  if (it != store_classes_.end()) {
    writeIndexTag(it->second, true);
    return;
  }
  if (info.name.size() > kMaxClassNameLength) fail(ArchiveCause::BadClass, info.name);
  writeU16(kNewClassTag);
  writeU16(static_cast<std::uint16_t>(info.schema & 0xFFFF));
  writeU16(static_cast<std::uint16_t>(info.name.size()));
  writeBytes(info.name.data(), info.name.size());
  store_classes_[&info] = next_number_;
  nextNumber();
}

void Archive::writeObject(Persistent* object) {
  requireStoring();
  if (object == nullptr) {
    writeU16(kNullTag);
    return;
  }
  const std::uint32_t number = mark_serial_ == 0                       ? store_objects_.find(object)
                               : object->store_serial_ == mark_serial_ ? object->store_number_
                                                                       : 0;
  if (number != 0) {
    writeIndexTag(number, false);
    return;
  }
  if (store_filter_ != nullptr && store_filter_->WriteInstead(*this, *object)) return;
  writeClass(object->runtimeClass());
  mapObject(object);
  object->serialize(*this);
}

void Archive::writeForeignTag(std::uint32_t id) {
  requireStoring();
  // A big tag beyond the largest number: no object's index.
  writeU16(kBigTag);
  writeU32(kMaxNumber + 1);
  writeU32(id);
}

// Reads the rest of a class tag whose first word is `tag` (and, for a big tag, its 32 bits).
Archive::ClassTag Archive::readClassBody(std::uint16_t tag, std::uint32_t big) {
  ClassTag result;
  if (tag == kNewClassTag) {
    const std::uint16_t schema = readU16();
    const std::uint16_t length = readU16();
    if (length > kMaxClassNameLength) fail(ArchiveCause::BadClass, "class name too long");
    std::string name(length, '\0');
    readBytes(name.data(), length);
    const ClassInfo* info = ClassRegistry::find(name);
    if (info == nullptr) fail(ArchiveCause::BadClass, "unknown class \"" + name + "\"");
    if (!info->versionable && schema != (info->schema & 0xFFFF))
      fail(ArchiveCause::BadSchema, "class \"" + name + "\"");
    if (load_map_.size() > kMaxNumber) fail(ArchiveCause::BadIndex, "too many objects");
    LoadEntry e;
    e.is_class = true;
    e.cls = info;
    e.schema = schema;
    load_map_.push_back(e);
    result.info = info;
    result.schema = schema;
    return result;
  }
  const std::uint32_t index = tag == kBigTag ? (big & ~kBigClassFlag) : (tag & ~kClassFlag);
  if (index == 0 || index >= load_map_.size() || !load_map_[index].is_class)
    fail(ArchiveCause::BadIndex, "class reference " + std::to_string(index));
  result.info = load_map_[index].cls;
  result.schema = load_map_[index].schema;
  return result;
}

Archive::ClassTag Archive::readClass(const ClassInfo* expected) {
  requireLoading();
  const std::uint16_t tag = readU16();
  std::uint32_t big = 0;
  bool is_class = tag == kNewClassTag || (tag != kBigTag && (tag & kClassFlag) != 0);
  if (tag == kBigTag) {
    big = readU32();
    is_class = (big & kBigClassFlag) != 0;
  }
  if (!is_class) fail(ArchiveCause::BadIndex, "object where a class tag belongs");
  ClassTag t = readClassBody(tag, big);
  if (expected != nullptr && !t.info->isDerivedFrom(*expected))
    fail(ArchiveCause::BadClass, "\"" + t.info->name + "\" is not a \"" + expected->name + "\"");
  return t;
}

Persistent* Archive::readObject(const ClassInfo* expected, bool* is_new) {
  requireLoading();
  if (is_new) *is_new = false;
  const std::uint16_t tag = readU16();
  std::uint32_t big = 0;
  bool is_class = tag == kNewClassTag || (tag != kBigTag && (tag & kClassFlag) != 0);
  if (tag == kBigTag) {
    big = readU32();
    is_class = (big & kBigClassFlag) != 0;
  }
  if (!is_class) {
    const std::uint32_t index = tag == kBigTag ? big : tag;
    if (index == 0) return nullptr;
    if (index >= load_map_.size() || load_map_[index].is_class)
      fail(ArchiveCause::BadIndex, "object reference " + std::to_string(index));
    if (load_map_[index].dropped)
      fail(ArchiveCause::BadIndex, "object reference " + std::to_string(index) + " to an object already released");
    Persistent* object = load_map_[index].object;
    if (object != nullptr && expected != nullptr && !object->isKindOf(*expected))
      fail(ArchiveCause::BadClass, "reference to a \"" + object->runtimeClass().name + "\"");
    return object;
  }

  if (depth_ >= kMaxObjectDepth) fail(ArchiveCause::Generic, "objects nested too deeply");
  const ClassTag t = readClassBody(tag, big);
  if (expected != nullptr && !t.info->isDerivedFrom(*expected))
    fail(ArchiveCause::BadClass, "\"" + t.info->name + "\" is not a \"" + expected->name + "\"");
  if (t.info->factory == nullptr) fail(ArchiveCause::BadClass, "\"" + t.info->name + "\" cannot be created");

  std::unique_ptr<Persistent> object(t.info->factory());
  mapObject(object.get());
  {
    NestedRead nested(depth_, object_schema_);
    object_schema_ = t.schema;
    object->serialize(*this);
  }
  if (is_new) *is_new = true;
  return object.release();
}

}  // namespace common
