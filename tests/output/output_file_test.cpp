// Files whole or not at all: the temporary, the rename, and the targets that
// are written directly.
#include "output/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace quorblet {
namespace {

namespace fs = std::filesystem;

// The failure's line of a result ("" when it worked), for a check to show.
template <class T>
std::string Why(const Result<T>& r) {
  return r ? std::string() : r.failure().line;
}

// The file opened, or null with the reason as the test's failure.
std::unique_ptr<OutputFile> Opened(Result<std::unique_ptr<OutputFile>> r) {
  if (!r) {
    // ADD_FAILURE records the failure without leaving the function, and gtest's fatal ASSERT_
    // macros need a void function, so this one returns null and each caller stops itself with
    // ASSERT_TRUE.
    ADD_FAILURE() << r.failure().line;
    return nullptr;
  }
  // A unique_ptr can't be copied, so it is moved out of the result, which is why the result is
  // taken by value.
  return std::move(*r);
}

// Gives each test a folder of its own, empty at the start, so that Entries() counts just what the
// test and the code under it put there.
class OutputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps runs going on at the same time apart, and the test's name keeps the
    // tests of one run apart.
    dir_ = fs::path(::testing::TempDir()) /
           ("out" + std::to_string(getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids come round again, so a folder left by a run that was cut short may have this
    // very name.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // Deleting a folder's entries takes write and search permission on the folder, so the owner's
    // are put back first.
    fs::permissions(dir_, fs::perms::owner_all);
    fs::remove_all(dir_);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // Gives "" for a file that can't be opened as well as for an empty one, so a check for "" does
  // not show that the file exists.
  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The names in the folder: a temporary left behind shows up here.
  int Entries() const { return static_cast<int>(std::distance(fs::directory_iterator(dir_), {})); }

  fs::path dir_;
};

TEST_F(OutputFileTest, AppearsOnlyWhenCommittedAndReplacesTheOldFileWhole) {
  const std::string path = Path("table.csv");
  { std::ofstream(path) << "old\n"; }
  auto out = Opened(OutputFile::Open(path));
  ASSERT_TRUE(out);
  EXPECT_FALSE(out->direct());
  std::fputs("new\n", out->file());
  // Pushes the line out of stdio's buffer; otherwise the target could look untouched merely
  // because nothing had been written yet.
  std::fflush(out->file());
  EXPECT_EQ(Read(path), "old\n") << "the target is untouched until the file is complete";
  EXPECT_EQ(Entries(), out->unnamed() ? 1 : 2) << "an unnamed temporary has no name in the folder";
  ASSERT_EQ(Why(out->Commit()), "");
  EXPECT_EQ(Read(path), "new\n");
  EXPECT_EQ(Entries(), 1);
}

// Both kinds of temporary: unnamed where the file system has them (as
// Linux's usual ones do), and named.
TEST_F(OutputFileTest, EitherTemporaryReplacesTheTargetWholeAndLeavesNothingElse) {
  for (const Temporary kind : {Temporary::unnamed_where_possible, Temporary::named}) {
    const std::string path = Path("both.csv");
    { std::ofstream(path) << "old\n"; }
    // Mode 0640, which differs from the 0644 a new file gets under a umask of 022, so the check
    // below can tell kept permissions from fresh ones.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    auto out = Opened(OutputFile::Open(path, kind));
    ASSERT_TRUE(out);
    // Only the named kind is certain: the other may still end up named where the file system has
    // no unnamed files, so the count below asks unnamed() rather than kind.
    if (kind == Temporary::named) {
      EXPECT_FALSE(out->unnamed());
    }
    EXPECT_EQ(Entries(), out->unnamed() ? 1 : 2);
    std::fputs("new\n", out->file());
    ASSERT_EQ(Why(out->Commit()), "");
    EXPECT_EQ(Read(path), "new\n");
    EXPECT_EQ(Entries(), 1);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
        << "the replaced file's permissions are kept";
    fs::remove(path);
  }
}

// Names up to the folder's limit of 255 bytes are legal, and their
// temporary names must be too.
TEST_F(OutputFileTest, NamesAsLongAsTheFolderTakesAreWritten) {
  for (const Temporary kind : {Temporary::unnamed_where_possible, Temporary::named}) {
    // A temporary's name adds eight bytes, a leading dot and ".XXXXXX": 240 becomes 248 and fits,
    // while 248 becomes 256, one too many, so from there on the name has to be cut.
    for (const std::size_t length : {240u, 248u, 250u, 255u}) {
      const std::string path = Path(std::string(length - 4, 'n') + ".csv");
      auto out = Opened(OutputFile::Open(path, kind));
      ASSERT_TRUE(out) << length;
      std::fputs("row\n", out->file());
      ASSERT_EQ(Why(out->Commit()), "") << length;
      EXPECT_EQ(Read(path), "row\n") << length;
      EXPECT_EQ(Entries(), 1) << length;
      // Each length makes a different name, so a file left here would make the next count 2.
      fs::remove(path);
    }
    EXPECT_EQ(Why(OutputFile::Open(Path(std::string(256, 'n')), kind)), "File name too long") << "past the limit";
  }
  // The limit is for the last part of the path alone, without "d/": 1 + 247 + 7 = 255, so eight of
  // the 255 n's are dropped.
  EXPECT_EQ(TemporaryPattern("d/" + std::string(255, 'n'), 255), "d/." + std::string(247, 'n') + ".XXXXXX");
  EXPECT_EQ(TemporaryPattern("short.csv", 255), "./.short.csv.XXXXXX");
}

// Streamed in place: the lines are in the file as they are written, under
// its own name; a file another run is writing is left whole, and it is
// emptied only once this run has it.
TEST_F(OutputFileTest, AFileInPlaceIsWrittenAsItGoesByOneRunAtATime) {
  const std::string path = Path("samples.csv");
  { std::ofstream(path) << "old\n"; }
  auto out = Opened(OutputFile::OpenInPlace(path));
  ASSERT_TRUE(out);
  EXPECT_TRUE(out->in_place());
  // Nothing has been written or committed yet, so it is the opening itself that empties the file.
  EXPECT_EQ(Read(path), "") << "emptied";
  std::fputs("new\n", out->file());
  std::fflush(out->file());
  EXPECT_EQ(Read(path), "new\n");
  EXPECT_EQ(Entries(), 1) << "no temporary";
  EXPECT_EQ(Why(OutputFile::OpenInPlace(path)), "another run is writing it") << "a second run on it";
  // The refused open must not have emptied the file on its way to finding it taken.
  EXPECT_EQ(Read(path), "new\n");
  ASSERT_EQ(Why(out->Commit()), "");
  EXPECT_EQ(Read(path), "new\n");
  // Once it is closed, the next run has it; devices are written as Open writes them.
  EXPECT_EQ(Why(OutputFile::OpenInPlace(path)), "");
  auto null = Opened(OutputFile::OpenInPlace("/dev/null"));
  ASSERT_TRUE(null);
  EXPECT_FALSE(null->in_place());
  EXPECT_FALSE(OutputFile::OpenInPlace(Path("no/such/folder/x.csv")));
}

TEST_F(OutputFileTest, AFileNeverCommittedLeavesNothing) {
  const std::string path = Path("dump.csv");
  {
    auto out = Opened(OutputFile::Open(path));
    ASSERT_TRUE(out);
    std::fputs("half a ro", out->file());
  }
  // The inner block has ended, so the OutputFile was destroyed without a Commit, with its text
  // perhaps still in stdio's buffer.
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(Entries(), 0);
}

TEST_F(OutputFileTest, ANewFileGetsTheUsualPermissions) {
  const std::string path = Path("shot.png");
  // The umask belongs to the whole process, so a known one is set for the test: 0666 less 022 is
  // the 0644 expected below. It is put back only after Commit, so it holds whether the mode is
  // settled at opening or at committing.
  const mode_t mask = umask(022);
  auto out = Opened(OutputFile::Open(path));
  ASSERT_TRUE(out);
  ASSERT_EQ(Why(out->Commit()), "");
  umask(mask);
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(OutputFileTest, ALinkIsFollowedAndKept) {
  const std::string target = Path("real.csv"), link = Path("link.csv");
  { std::ofstream(target) << "old\n"; }
  fs::create_symlink(target, link);
  auto out = Opened(OutputFile::Open(link));
  ASSERT_TRUE(out);
  std::fputs("new\n", out->file());
  ASSERT_EQ(Why(out->Commit()), "");
  // Renaming onto the link's own name would replace the link with a regular file and leave the old
  // text in real.csv; this check and the next rule out both.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Read(target), "new\n");
}

TEST_F(OutputFileTest, PlacesThatCannotBeWrittenFailBeforeAnythingIsWritten) {
  EXPECT_EQ(Why(OutputFile::Open(Path("no/such/folder/x.csv"))), "No such file or directory");
  EXPECT_FALSE(OutputFile::Open(dir_.string())) << "a folder is not a file";
  EXPECT_FALSE(OutputFile::Open(""));
  if (geteuid() != 0) {  // root writes anywhere
    const std::string locked = Path("locked");
    fs::create_directory(locked);
    // Read and search but no write: the path can be looked up, yet no file can be created in the
    // folder.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(Why(OutputFile::Open(locked + "/x.csv")), "Permission denied");
  }
}

TEST_F(OutputFileTest, DevicesAreWrittenDirectlyAndAFullDiskIsAFailure) {
  auto null = Opened(OutputFile::Open("/dev/null"));
  ASSERT_TRUE(null);
  EXPECT_TRUE(null->direct());
  std::fputs("gone", null->file());
  EXPECT_EQ(Why(null->Commit()), "");

  auto full = Opened(OutputFile::Open("/dev/full"));
  ASSERT_TRUE(full);
  EXPECT_TRUE(full->direct());
  std::fputs("lost", full->file());
  // Every write to /dev/full fails for want of space, but four bytes may wait in stdio's buffer
  // with fputs reporting success, so the failure has to be caught by Commit.
  EXPECT_EQ(Why(full->Commit()), "No space left on device");
}

TEST_F(OutputFileTest, AFailureIsTheReasonAloneAndAFailedWrite) {
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {
      {Path("no/such/folder/x.csv"), "No such file or directory"},
      {"", "no file name"},
      {Path(std::string(300, 'n')), "File name too long"},
  };
  for (const auto& c : cases) {
    const auto out = OutputFile::Open(c.path);
    ASSERT_FALSE(out) << c.path;
    EXPECT_EQ(out.failure().line, c.reason) << c.path;
    EXPECT_EQ(out.failure().status, Status::failed) << c.path;
  }
  // Kept in a variable because the file stays taken only while this object has it open; the second
  // open must meet it.
  auto taken = OutputFile::OpenInPlace(Path("rows.csv"));
  ASSERT_TRUE(taken) << taken.failure().line;
  const auto again = OutputFile::OpenInPlace(Path("rows.csv"));
  ASSERT_FALSE(again) << "a second run on it";
  EXPECT_EQ(again.failure().line, "another run is writing it");
  ASSERT_TRUE((*taken)->Commit());
  // The object outlives its Commit though its file is closed, so a second call must give a failure
  // and not a second success.
  const Result<> twice = (*taken)->Commit();
  ASSERT_FALSE(twice);
  EXPECT_EQ(twice.failure().line, "already closed");
}

}  // namespace
}  // namespace quorblet
