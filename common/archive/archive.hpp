// The object archive: little-endian fields, strings, and objects with class tags and back
// references, read from a ByteSource or written to a ByteSink. Owns nothing it reads: an object
// returned by readObject belongs to the caller, who adopts it at once (see readObject).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "common/archive/archive_error.hpp"
#include "common/archive/byte_stream.hpp"
#include "common/archive/class_registry.hpp"
#include "common/archive/pointer_numbers.hpp"

namespace common {

class Archive {
 public:
  static constexpr std::uint32_t kNoSchema = 0xFFFFFFFFu;
  static constexpr int kMaxObjectDepth = 1000;
  static constexpr std::size_t kMaxClassNameLength = 63;

  Archive(ByteSource& source, std::string file_name = {});
  Archive(ByteSink& sink, std::string file_name = {});
  ~Archive();
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;

  // Called as a Persistent is destroyed: a loading archive that mapped it forgets it, so that a
  // later back reference to it fails instead of handing out the freed object (a reader may drop
  // what it read, such as old settings nothing keeps, before the archive ends).
  static void ForgetDestroyed(const Persistent* object) noexcept;

  bool isLoading() const { return source_ != nullptr; }
  bool isStoring() const { return sink_ != nullptr; }
  const std::string& fileName() const { return file_name_; }
  // Bytes read or written through this archive so far.
  std::uint64_t position() const { return position_; }
  // Bytes left in the source (loading only).
  std::uint64_t remaining() const;

  [[noreturn]] void fail(ArchiveCause cause, const std::string& detail = {}) const;

  // Raw and typed fields.
  void readBytes(void* data, std::size_t n);
  void writeBytes(const void* data, std::size_t n);
  std::uint8_t readU8();
  std::uint16_t readU16();
  std::uint32_t readU32();
  std::int32_t readI32() { return static_cast<std::int32_t>(readU32()); }
  // A real of the file: one that is not finite (NaN, an infinity) fails, as no size, position,
  // property or setting may take it. readF64OrNone is for the few fields whose format lets such
  // a value stand for "none" (a missing sample of a log, say).
  double readF64();
  double readF64OrNone();
  void writeU8(std::uint8_t v);
  void writeU16(std::uint16_t v);
  void writeU32(std::uint32_t v);
  void writeI32(std::int32_t v) { writeU32(static_cast<std::uint32_t>(v)); }
  void writeF64(double v);

  // Archive strings: UTF-8 in memory; see archive_string.hpp for the stored forms.
  std::string readString();
  void writeString(std::string_view utf8);

  // Fails with end of file unless count items of at least bytes_each bytes can still follow.
  void checkCount(std::uint64_t count, std::uint64_t bytes_each) const;

  // Objects. readObject returns null for the null tag. *is_new tells whether the object was
  // created by this call (the caller owns it) or is a reference to one read before (the
  // caller owns nothing). An object whose body fails is destroyed before the error goes on.
  void writeObject(Persistent* object);
  Persistent* readObject(const ClassInfo* expected, bool* is_new = nullptr);
  template <class T>
  T* readObjectOf(bool* is_new = nullptr) {
    return static_cast<T*>(readObject(&T::kClass, is_new));
  }

  // A class tag on its own (the base part of a derived class).
  struct ClassTag {
    const ClassInfo* info = nullptr;
    std::uint32_t schema = 0;
  };
  void writeClass(const ClassInfo& info);
  ClassTag readClass(const ClassInfo* expected);

  // Storing only: consulted before an object is first written. One that answers true has
  // written the object its own way (as a foreign tag, say) and the archive writes nothing more;
  // false lets the archive write it as usual. Records compared rather than read (an undo's
  // restore) use it to stand for objects kept elsewhere.
  class StoreFilter {
   public:
    virtual bool WriteInstead(Archive& ar, Persistent& object) = 0;

   protected:
    ~StoreFilter() = default;
  };
  void setStoreFilter(StoreFilter* filter) { store_filter_ = filter; }
  // A tag no object or class of this archive takes, carrying a number of the caller's: for a
  // StoreFilter; a reader fails on it.
  void writeForeignTag(std::uint32_t id);

  // Storing only, before the first object: numbers the objects by a mark each carries instead
  // of this archive's table, for the archive that writes a whole model on every edit (the undo
  // snapshot). The marks belong to one marking archive at a time on a thread: one made while
  // another marks keeps to its table, as does every archive that does not ask. Marking archives
  // of the same objects must not run on two threads at once.
  void numberByMarks();
  // Objects this storing archive keeps in its numbering table (none when it marks them).
  std::size_t numberedInTable() const { return store_objects_.size(); }

  // Pre-registers an object (both directions): it takes the next number without any bytes.
  void mapObject(Persistent* object);
  // Takes the next number without an object (pairs with a class tag written on its own).
  void reserveIndex();

  // The schema stored with the class of the object whose body is being read; answers once,
  // then kNoSchema.
  std::uint32_t objectSchema();
  // Sets the schema the next objectSchema() answers: a body stored without its class tag is
  // then read in place by calling the class's serialize.
  void setObjectSchema(std::uint32_t schema) { object_schema_ = schema; }

  // Context slots: objects that loaders and writers need (document, textures container).
  template <class T>
  void setContext(T* value) {
    contexts_[std::type_index(typeid(T))] = value;
  }
  template <class T>
  T* context() const {
    auto it = contexts_.find(std::type_index(typeid(T)));
    return it == contexts_.end() ? nullptr : static_cast<T*>(it->second);
  }

 private:
  struct LoadEntry {
    const ClassInfo* cls = nullptr;  // set for a class entry
    std::uint32_t schema = 0;
    Persistent* object = nullptr;    // set (or null for a reserved number) for an object entry
    bool is_class = false;
    bool dropped = false;            // the object was destroyed while this archive was loading
  };

  void requireLoading() const;
  void requireStoring() const;
  void writeIndexTag(std::uint32_t index, bool is_class);
  ClassTag readClassBody(std::uint16_t tag, std::uint32_t big);
  void nextNumber();

  ByteSource* source_ = nullptr;
  ByteSink* sink_ = nullptr;
  std::string file_name_;
  std::uint64_t position_ = 0;

  std::vector<LoadEntry> load_map_;  // index 0 stands for the null object
  PointerNumbers store_objects_;
  std::uint32_t mark_serial_ = 0;  // this archive's serial while it numbers by marks; 0: the table
  std::unordered_map<const ClassInfo*, std::uint32_t> store_classes_;
  std::uint32_t next_number_ = 1;
  StoreFilter* store_filter_ = nullptr;

  std::uint32_t object_schema_ = kNoSchema;
  int depth_ = 0;
  std::unordered_map<std::type_index, void*> contexts_;
  // Loading only: where each mapped object stands in load_map_, and the chain of the thread's
  // loading archives (innermost first) that a destroyed object is looked up in.
  PointerNumbers load_numbers_;
  Archive* outer_loading_ = nullptr;
};

}  // namespace common
