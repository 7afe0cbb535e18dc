// The modeller's profile in the user's configuration folder ("Vornholt/Boardwise"), through
// the platform's profile file, which keeps values other programs wrote meanwhile.
#pragma once

#include "modeller/profile/profile_store.hpp"
#include "platform/gui/profile.hpp"

namespace modeller::ui {

class ProfileFile : public IProfileStore {
 public:
  ProfileFile() : profile_("Vornholt/Boardwise") {}
  // Another file of the same form: `name` ".conf" in `folder` (the installation's settings).
  ProfileFile(const std::string& name, const std::filesystem::path& folder) : profile_(name, folder) {}
  std::optional<std::string> ReadText(const std::string& s, const std::string& n) const override { return profile_.ReadText(s, n); }
  std::optional<std::int32_t> ReadInt(const std::string& s, const std::string& n) const override { return profile_.ReadInt(s, n); }
  std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& s, const std::string& n) const override {
    return profile_.ReadBytes(s, n);
  }
  void WriteText(const std::string& s, const std::string& n, const std::string& v) override { profile_.WriteText(s, n, v); }
  void WriteInt(const std::string& s, const std::string& n, std::int32_t v) override { profile_.WriteInt(s, n, v); }
  void WriteBytes(const std::string& s, const std::string& n, const std::vector<std::uint8_t>& v) override {
    profile_.WriteBytes(s, n, v);
  }
  std::string Folder() const override { return profile_.File().parent_path().string(); }
  bool Save() { return profile_.Save(); }
  // The recent files and the window layout of the toolkit's side are kept in the same file.
  gui::Profile& Profile() { return profile_; }
  const gui::Profile& Profile() const { return profile_; }

 private:
  gui::Profile profile_;
};

}  // namespace modeller::ui
