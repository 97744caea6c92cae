#include "storage/read_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "tests/support/faulty_system_calls.h"
#include "tests/support/test_files.h"

namespace nuvrel::test {
namespace {

constexpr std::size_t kLimit = 100000;

TEST(ReadFileBytes, FileUpToTheLimitIsReadWhole) {
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, kLimit - 1, kLimit}) {
    TempFolder folder;
    const std::string bytes(size, 'x');
    WriteBytes(folder / "f", bytes);
    const FileBytes read = ReadFileBytes(folder / "f", kLimit);
    EXPECT_EQ(read.error, 0) << size;
    EXPECT_EQ(read.bytes, bytes) << size;
  }
}

TEST(ReadFileBytes, LargerRegularFileIsRefusedWithoutReadingIt) {
  for (const long long size : {static_cast<long long>(kLimit) + 1, 20LL << 20, 2LL << 30, 64LL << 30}) {
    TempFolder folder;
    MakeSparseFile(folder / "f", size);
    nuvrel::testing::ClearFaults();
    const FileBytes read = ReadFileBytes(folder / "f", kLimit);
    EXPECT_EQ(read.error, EFBIG) << size;
    EXPECT_TRUE(read.bytes.empty()) << size;
    EXPECT_EQ(nuvrel::testing::Counts().bytesRead, 0) << size;
  }
}

TEST(ReadFileBytes, EndlessDeviceIsReadOnlyToOneBytePastTheLimit) {
  TempFolder folder;
  fs::create_symlink("/dev/zero", folder / "f");
  nuvrel::testing::ClearFaults();
  const FileBytes read = ReadFileBytes(folder / "f", kLimit);
  EXPECT_EQ(read.error, EFBIG);
  EXPECT_TRUE(read.bytes.empty());
  EXPECT_EQ(nuvrel::testing::Counts().bytesRead, static_cast<long>(kLimit + 1));
}

TEST(ReadFileBytes, MissingFileOrFolderGivesItsError) {
  TempFolder folder;
  fs::create_directory(folder / "d");
  EXPECT_EQ(ReadFileBytes(folder / "absent", kLimit).error, ENOENT);
  EXPECT_EQ(ReadFileBytes(folder / "d", kLimit).error, EISDIR);
}

TEST(ReadFileBytes, FifoWithoutWriterDoesNotHang) {
  TempFolder folder;
  ASSERT_EQ(::mkfifo((folder / "f").c_str(), 0600), 0);
  const FileBytes read = ReadFileBytes(folder / "f", kLimit);
  EXPECT_EQ(read.error, 0);
  EXPECT_TRUE(read.bytes.empty());
}

}  // namespace
}  // namespace nuvrel::test
