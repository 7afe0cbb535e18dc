// Runtime classes of persistent objects: one registry maps a stored class name to its class
// record (base class, schema, whether older schemas are readable, factory for loading).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace common {

class Archive;
class Persistent;

struct ClassInfo {
  std::string name;
  const ClassInfo* base = nullptr;  // null for a root class
  std::uint32_t schema = 0;         // only the low 16 bits are ever stored
  bool versionable = false;         // true: any stored schema is handed to the loader
  Persistent* (*factory)() = nullptr;

  bool isDerivedFrom(const ClassInfo& other) const;
};

// The base of every object an archive reads or writes.
class Persistent {
 public:
  Persistent() = default;
  // A copy is another object to an archive: it takes no number of the original's.
  Persistent(const Persistent&) noexcept {}
  Persistent& operator=(const Persistent&) noexcept { return *this; }
  virtual ~Persistent();  // tells a loading archive that mapped it (see Archive::ForgetDestroyed)
  virtual const ClassInfo& runtimeClass() const = 0;
  virtual void serialize(Archive& ar);
  bool isKindOf(const ClassInfo& info) const { return runtimeClass().isDerivedFrom(info); }

 private:
  friend class Archive;
  // The number a marking archive (Archive::numberByMarks) gave this object, with that archive's
  // serial: an undo snapshot numbers every object of the model on every edit, and a mark read
  // beside the object's own fields costs no probe of a table that outgrows the caches.
  std::uint32_t store_serial_ = 0;
  std::uint32_t store_number_ = 0;
};

// The program-wide list of classes that archives may name; filled once at start-up.
class ClassRegistry {
 public:
  static void add(const ClassInfo& info);
  // Drops the entry of `info` (no other class of the same name); a module that is unloaded
  // takes its classes out, so that no name is left pointing into unmapped memory.
  static void remove(const ClassInfo& info);
  static const ClassInfo* find(std::string_view name);
};

// The factory of a class that loading makes with its default constructor:
// `const ClassInfo X::kClass{"X", &Base::kClass, X::kSchema, true, &MakeNew<X>};`.
template <class T>
Persistent* MakeNew() {
  return new T;
}

// Registers a class at load time: `const ClassRegistration reg_x(X::kClass);`.
struct ClassRegistration {
  explicit ClassRegistration(const ClassInfo& info) : info_(info) { ClassRegistry::add(info); }
  ~ClassRegistration() { ClassRegistry::remove(info_); }
  ClassRegistration(const ClassRegistration&) = delete;
  ClassRegistration& operator=(const ClassRegistration&) = delete;

 private:
  const ClassInfo& info_;
};

}  // namespace common
