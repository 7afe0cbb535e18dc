// Where the application's profile lives: sections of named values, each a text, an int32 or
// bytes. The window layer stores them in the user's profile file; tests and builds without
// windows keep them in memory.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace modeller {

class IProfileStore {
 public:
  virtual ~IProfileStore() = default;
  virtual std::optional<std::string> ReadText(const std::string& section, const std::string& name) const = 0;
  virtual std::optional<std::int32_t> ReadInt(const std::string& section, const std::string& name) const = 0;
  virtual std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& section,
                                                             const std::string& name) const = 0;
  virtual void WriteText(const std::string& section, const std::string& name, const std::string& value) = 0;
  virtual void WriteInt(const std::string& section, const std::string& name, std::int32_t value) = 0;
  virtual void WriteBytes(const std::string& section, const std::string& name, const std::vector<std::uint8_t>& value) = 0;
  // The folder the profile's file lives in, where the program keeps files of its own between
  // runs; empty for a profile kept in memory.
  virtual std::string Folder() const { return {}; }
};

class MemoryProfileStore : public IProfileStore {
 public:
  using Value = std::variant<std::string, std::int32_t, std::vector<std::uint8_t>>;
  std::optional<std::string> ReadText(const std::string& section, const std::string& name) const override {
    return Get<std::string>(section, name);
  }
  std::optional<std::int32_t> ReadInt(const std::string& section, const std::string& name) const override {
    return Get<std::int32_t>(section, name);
  }
  std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& section, const std::string& name) const override {
    return Get<std::vector<std::uint8_t>>(section, name);
  }
  void WriteText(const std::string& section, const std::string& name, const std::string& value) override {
    values[{section, name}] = value;
  }
  void WriteInt(const std::string& section, const std::string& name, std::int32_t value) override {
    values[{section, name}] = value;
  }
  void WriteBytes(const std::string& section, const std::string& name, const std::vector<std::uint8_t>& value) override {
    values[{section, name}] = value;
  }
  std::map<std::pair<std::string, std::string>, Value> values;

 private:
  // A value of another kind counts as absent.
  template <class T>
  std::optional<T> Get(const std::string& section, const std::string& name) const {
    const auto it = values.find({section, name});
    if (it == values.end() || !std::holds_alternative<T>(it->second)) return std::nullopt;
    return std::get<T>(it->second);
  }
};

}  // namespace modeller
