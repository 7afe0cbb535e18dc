// The per-user class registry: one text file holding the keys and values that in-process
// modules register (ProgID -> CLSID -> module path), in place of the platform's registry.
// Key names are compared without regard to ASCII case; each key holds named text values, the
// default value under the empty name.
//
// File form, one entry a line:  [Key\Sub\Key]  then  @="default"  or  "Name"="value", with
// backslash and double quote escaped by a backslash. Lines starting with ';' are comments.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/hresult.hpp"

namespace com {

// Environment variable naming the registry file; tests point it at a temporary file.
inline constexpr const char* kClassRegistryVariable = "THERMAL_SUITE_CLASS_REGISTRY";

// The variable's value, else "<config folder>/thermal-suite/class-registry.txt" where the
// config folder is $XDG_CONFIG_HOME or ~/.config.
std::string ClassRegistryPath();

class ClassRegistry {
 public:
  // Reads a registry file; a missing file is an empty registry. False, with a message naming
  // the file and line, for a file that cannot be read or is not in the registry form.
  bool Load(const std::string& path, std::string* error);
  // Writes to a temporary file beside `path` and renames it over, creating missing folders.
  bool Save(const std::string& path, std::string* error) const;

  bool KeyExists(std::string_view key) const;
  void CreateKey(std::string_view key);  // with every missing parent
  void SetValue(std::string_view key, std::string_view name, std::string_view value);
  std::optional<std::string> GetValue(std::string_view key, std::string_view name = {}) const;
  void DeleteTree(std::string_view key);  // the key and all keys below it
  std::vector<std::string> Keys() const;  // as spelled when created, in sorted order

 private:
  struct Key {
    std::string spelling;
    std::map<std::string, std::string> values;  // by lower-case name; default under ""
    std::map<std::string, std::string> valueSpelling;
  };
  std::map<std::string, Key> keys_;  // by lower-case path
};

// Loads the registry at `path`, applies `edit` and saves it, holding an exclusive lock on a
// lock file beside it so that two registrations cannot lose each other's entries.
// S_OK, or STG_E_CANTSAVE with the reason in *error.
HRESULT UpdateClassRegistry(const std::string& path,
                            const std::function<void(ClassRegistry&)>& edit, std::string* error);

}  // namespace com
