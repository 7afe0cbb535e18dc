// Module data of one run. Every area keeps its module data (task items, grid tables, element
// stores, ...) in a RunModule<T>, which registers itself once at program start-up; a new run
// (Renew_RunModules, called by the run's start and by tests) gives every one of them a fresh
// value. No list of modules is kept by hand, so no module can be forgotten.
#pragma once

#include <cstddef>
#include <utility>

namespace solver {

class RunModuleBase {
 public:
  RunModuleBase();
  RunModuleBase(const RunModuleBase&) = delete;
  RunModuleBase& operator=(const RunModuleBase&) = delete;
  virtual void renew() = 0;

 protected:
  ~RunModuleBase();
};

// A T that is renewed (assigned a value-initialised T) at the start of every run, after its
// end_of_run() when T has one (to release what assignment alone would not: a temporary file, a
// descriptor). Derives from T, so the module's own code reads and returns it as the T it was.
template <class T>
class RunModule final : public T, public RunModuleBase {
 public:
  RunModule() : T() {}
  using T::operator=;
  T& get() { return *this; }
  const T& get() const { return *this; }
  void renew() override {
    if constexpr (requires(T& t) { t.end_of_run(); }) T::end_of_run();
    static_cast<T&>(*this) = T();
  }
};

// Module data that is a plain value (a flag, a count).
template <class T>
class RunValue final : public RunModuleBase {
 public:
  RunValue() = default;
  explicit RunValue(T initial) : initial_(initial), value_(initial) {}
  operator T&() { return value_; }
  RunValue& operator=(T v) {
    value_ = std::move(v);
    return *this;
  }
  void renew() override { value_ = initial_; }

 private:
  T initial_{};
  T value_{};
};

// Gives every registered module a fresh value.
void Renew_RunModules();
// How many modules are registered now.
std::size_t Registered_RunModules();

}  // namespace solver
