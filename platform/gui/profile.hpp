#pragma once
// The per-user profile of a program: one text file per profile name ("Vornholt/Vistrane") in
// the user's configuration folder, read and written through wxFileConfig. Every value keeps its
// kind (text, int32 or bytes); a value read as another kind counts as absent. Changes stay in
// memory until Save(), which re-reads the file under a lock, applies only this object's own
// changes (so values another program wrote meanwhile survive) and replaces the file by rename.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gui {

enum class ValueKind { text, int32, bytes };

// The user's configuration folder: $XDG_CONFIG_HOME, else ~/.config.
std::filesystem::path UserConfigFolder();

class Profile {
 public:
  // Longest profile file read; a longer one is treated as unreadable.
  static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

  // `name` is "Company/Program"; the file is <folder>/Company/Program.conf.
  explicit Profile(const std::string& name, std::filesystem::path folder = UserConfigFolder());

  const std::filesystem::path& File() const { return file_; }
  // False when the file existed but could not be read (too large, not text); such a file is
  // never replaced by Save().
  bool Readable() const { return readable_; }

  std::optional<std::string> ReadText(const std::string& section, const std::string& name) const;
  std::optional<std::int32_t> ReadInt(const std::string& section, const std::string& name) const;
  std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& section,
                                                     const std::string& name) const;

  // Sections and names are one level each: a write or removal under an empty name or one with
  // a '/' is ignored.
  void WriteText(const std::string& section, const std::string& name, const std::string& value);
  void WriteInt(const std::string& section, const std::string& name, std::int32_t value);
  void WriteBytes(const std::string& section, const std::string& name,
                  const std::vector<std::uint8_t>& value);
  void Remove(const std::string& section, const std::string& name);

  // Writes this object's changes; false (and the file untouched) when the folder cannot be
  // made, the current file cannot be read or the new one cannot be written.
  bool Save();
  // Drops unsaved changes and reads the file again.
  void Reload();

 private:
  using Key = std::pair<std::string, std::string>;
  std::optional<std::string> Stored(const Key& key) const;

  std::filesystem::path file_;
  bool readable_ = true;
  std::map<Key, std::string> values_;                  // as read from the file, encoded
  std::map<Key, std::optional<std::string>> changes_;  // encoded, or nullopt for a removal
};

// The encoded forms of the file, exposed for the readers' tests and harness.
namespace profile_form {
std::string EncodeText(const std::string& value);
std::string EncodeInt(std::int32_t value);
std::string EncodeBytes(const std::vector<std::uint8_t>& value);
std::optional<std::string> DecodeText(const std::string& stored);
std::optional<std::int32_t> DecodeInt(const std::string& stored);
std::optional<std::vector<std::uint8_t>> DecodeBytes(const std::string& stored);
// Parses a profile file's text into section/name -> encoded value; nullopt when it is not a
// profile (malformed lines are skipped by wxFileConfig, which is lenient).
std::optional<std::map<std::pair<std::string, std::string>, std::string>> ParseFile(
    const std::string& text);
}  // namespace profile_form

}  // namespace gui
