// Every test program works in a temporary folder of its own: made when the
// tests start, named to the tests (gtest's TempDir), to the programs they
// start and to mktemp through TEST_TMPDIR and TMPDIR, and removed with all
// it holds when they end, so a run of the suite leaves nothing in /tmp.
// A test program started by another (a death test's child) finds the
// variables set and shares its parent's folder.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

class TestFolder : public ::testing::Environment {
 public:
  void SetUp() override {
    const char* given = std::getenv("TEST_TMPDIR");
    if (given != nullptr && *given != '\0') return;  // a parent's, or the caller's
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/quorblet-test.XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) return;  // the tests then use the usual place
    folder_ = name.data();
    setenv("TEST_TMPDIR", folder_.c_str(), 1);
    setenv("TMPDIR", folder_.c_str(), 1);
  }

  void TearDown() override {
    if (folder_.empty()) return;
    namespace fs = std::filesystem;
    std::error_code ec;
    // A folder a test left read-only must still be emptied.
    for (auto it = fs::recursive_directory_iterator(folder_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (it->is_directory(ec) && !it->is_symlink(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(folder_, ec);
  }

 private:
  std::string folder_;
};

[[maybe_unused]] ::testing::Environment* const kFolder = ::testing::AddGlobalTestEnvironment(new TestFolder);

}  // namespace
