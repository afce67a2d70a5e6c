// The one place tests get a directory of their own: fresh and empty under the system's
// temporary directory, and gone with everything in it when the test ends.
#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace qg::test {

class ScratchDirectory {
 public:
  enum Where {
    Aside,        // the current directory stays where it was
    MadeCurrent,  // the current directory until the end, then the old one again
  };

  explicit ScratchDirectory(Where where = Aside) {
    std::random_device random;
    // A name already taken (a run beside ours) is passed over rather than shared.
    do {
      path_ = std::filesystem::temp_directory_path() /
              ("quillograph-test-" + std::to_string(random()) + std::to_string(random()));
    } while (!std::filesystem::create_directory(path_));
    if (where == MadeCurrent) {
      previous_ = std::filesystem::current_path();
      std::filesystem::current_path(path_);
    }
  }
  ~ScratchDirectory() {
    std::error_code ec;
    if (!previous_.empty()) std::filesystem::current_path(previous_, ec);
    writable_again(ec);
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The path of `name` inside the directory.
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  // Directories a test made read-only must be writable again before they can be emptied.
  void writable_again(std::error_code& ec) const {
    namespace fs = std::filesystem;
    for (auto it = fs::recursive_directory_iterator(path_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_directory(ec) && !it->is_symlink(ec)) {
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
      }
    }
    ec.clear();
  }

  std::filesystem::path path_;
  std::filesystem::path previous_;  // empty: the current directory was left alone
};

}  // namespace qg::test
