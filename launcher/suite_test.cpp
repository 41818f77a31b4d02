// The suite as it stands in the build's suite folder: every program's folder
// holds the program and what it loads or reads, and each program starts from
// its own folder and keeps running.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/filecase.h"

namespace {

namespace fs = std::filesystem;

// One folder of the suite: the program started from it (none for a folder of
// data), the files it holds and which of them are tables that must hold rows.
struct SuiteRow {
  const char* name;
  const char* program;
  std::vector<const char*> files;
  std::vector<const char*> tables;
};

const SuiteRow kSuite[] = {
    {"dvq0", "dvq0/dvq0", {}, {}},
    {"dvq1", "dvq1/dvq1", {}, {"dvq1/IAN.mdb", "dvq1/cao_steel.mdb", "dvq1/ANGLE_STEEL.MDB"}},
    {"dvq2", "dvq2/dvq2", {"dvq2/KR261.so"}, {}},
    {"dvq10", "dvq10/dvq10", {"dvq10/KR403.so"}, {}},
    {"dvq11", "dvq11/dvq11", {"dvq11/KR40.so", "dvq11/KR81.so"}, {"dvq11/ian.mdb"}},
    {"dvq12", "dvq12/dvq12", {"dvq12/KR91.so", "dvq12/KR911.so", "dvq12/KR912.so"}, {}},
    {"wav", nullptr, {"wav/turky.WAV"}, {}},
    {"help", nullptr, {"dvq.hlp"}, {}},
};

// The programs that are part of the build (a row whose program is not is
// left out until it is).
bool Built(const SuiteRow& row) {
  if (!row.program) return true;
  std::stringstream list(SUITE_PROGRAMS);
  for (std::string p; std::getline(list, p, ',');)
    if (p == row.name) return true;
  return false;
}

std::vector<SuiteRow> BuiltRows() {
  std::vector<SuiteRow> rows;
  for (const SuiteRow& row : kSuite)
    if (Built(row)) rows.push_back(row);
  return rows;
}

// A suite path ("dvq1/IAN.mdb") found as the programs find it, without case.
fs::path InSuite(const std::string& relative) {
  fs::path path = SUITE_DIR;
  std::stringstream parts(relative);
  for (std::string part; std::getline(parts, part, '/');) path = platform::resolve_nocase(path, part);
  return path;
}

// The tables of a database and their row counts; empty when it cannot be read.
std::vector<std::pair<std::string, std::int64_t>> TableRows(const fs::path& db_path) {
  std::vector<std::pair<std::string, std::int64_t>> out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(db_path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return out;
  }
  sqlite3_stmt* names = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &names, nullptr) == SQLITE_OK) {
    while (sqlite3_step(names) == SQLITE_ROW)
      out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(names, 0)), -1);
  }
  sqlite3_finalize(names);
  for (auto& [name, count] : out) {
    sqlite3_stmt* st = nullptr;
    const std::string sql = "SELECT count(*) FROM \"" + name + "\"";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      count = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return out;
}

std::uint32_t Le(const std::string& bytes, size_t at, int size) {
  std::uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// The length of a PCM wave file in seconds, or a negative number when it is
// not one.
double WaveSeconds(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 8, "WAVEfmt ") != 0) return -1;
  if (Le(b, 20, 2) != 1 || b.compare(36, 4, "data") != 0) return -1;
  const std::uint32_t bytes_per_second = Le(b, 28, 4);
  const std::uint32_t data = Le(b, 40, 4);
  if (bytes_per_second == 0 || 44 + data != b.size()) return -1;
  return static_cast<double>(data) / bytes_per_second;
}

// Starts `program` with its folder as the current folder on the offscreen
// platform, under a file-size limit of `limit` bytes (RLIMIT_FSIZE); its
// process id. Under a limit, Qt tells of its plugins on standard error, the
// log, so that the program writes past the limit as it starts.
pid_t StartIn(const fs::path& program, const fs::path& log, rlim_t limit = RLIM_INFINITY) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(program.parent_path().c_str()) != 0) _exit(126);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const rlimit size{limit, limit};
    if (limit != RLIM_INFINITY && (setenv("QT_DEBUG_PLUGINS", "1", 1) != 0 || setrlimit(RLIMIT_FSIZE, &size) != 0))
      _exit(125);
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      dup2(fd, 1);
      dup2(fd, 2);
      close(fd);
    }
    const std::string name = "./" + program.filename().string();
    execl(name.c_str(), name.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// Ends a process by its id; whether it ended.
bool EndProcess(pid_t pid) {
  kill(pid, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  return waitpid(pid, nullptr, 0) == pid;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void PrintTo(const SuiteRow& row, std::ostream* out) { *out << row.name; }

std::vector<SuiteRow> ProgramRows() {
  std::vector<SuiteRow> rows;
  for (const SuiteRow& row : BuiltRows())
    if (row.program) rows.push_back(row);
  return rows;
}

std::string RowName(const ::testing::TestParamInfo<SuiteRow>& info) { return info.param.name; }

class SuiteFolderTest : public ::testing::TestWithParam<SuiteRow> {};
class SuiteProgramTest : public ::testing::TestWithParam<SuiteRow> {};

TEST_P(SuiteFolderTest, HoldsWhatItNeeds) {
  const SuiteRow& row = GetParam();
  if (row.program) {
    const fs::path program = InSuite(row.program);
    ASSERT_TRUE(fs::is_regular_file(program)) << program;
    EXPECT_EQ(access(program.c_str(), X_OK), 0) << program << " can be run";
  }
  for (const char* file : row.files) {
    const fs::path path = InSuite(file);
    EXPECT_TRUE(fs::is_regular_file(path)) << path;
    if (path.extension() == ".WAV") {
      const double seconds = WaveSeconds(path);
      EXPECT_GT(seconds, 0.5) << path << " is a sound of about a second";
      EXPECT_LT(seconds, 2) << path;
    }
  }
  for (const char* file : row.tables) {
    const fs::path path = InSuite(file);
    ASSERT_TRUE(fs::is_regular_file(path)) << path;
    const auto tables = TableRows(path);
    EXPECT_FALSE(tables.empty()) << path << " holds tables";
    for (const auto& [name, count] : tables) EXPECT_GT(count, 0) << path << ": table " << name << " holds rows";
  }
}

// Starts the row's program as StartIn does; whether it still ran after 3 s,
// ended then by its process id. `ended` says how it ended otherwise.
bool KeepsRunning(const SuiteRow& row, rlim_t limit, std::string& ended) {
  const fs::path program = InSuite(row.program);
  const fs::path log =
      fs::temp_directory_path() / ("suite_test_" + std::string(row.name) + "_" + std::to_string(getpid()) + ".log");
  const pid_t pid = StartIn(program, log, limit);
  if (pid <= 0) return false;
  int status = 0;
  bool done = false;
  for (int i = 0; i < 300 && !done; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    done = waitpid(pid, &status, WNOHANG) == pid;
  }
  if (done) {
    ended = WIFSIGNALED(status) ? std::string("ended by ") + strsignal(WTERMSIG(status))
                                : "ended with status " + std::to_string(WEXITSTATUS(status));
    ended += ":\n" + ReadAll(log);
  } else {
    EXPECT_TRUE(EndProcess(pid)) << "ended by its process id";
  }
  fs::remove(log);
  return !done;
}

TEST_P(SuiteProgramTest, StartsFromItsFolderAndKeepsRunning) {
  const SuiteRow& row = GetParam();
  ASSERT_TRUE(fs::is_regular_file(InSuite(row.program))) << row.program;
  std::string ended;
  EXPECT_TRUE(KeepsRunning(row, RLIM_INFINITY, ended)) << row.program << " within 3 s " << ended;
}

// A file-size limit set for the user (ulimit -f) that its own writes pass as
// it starts (its log, here) ends no program of the suite: the writes fail.
TEST_P(SuiteProgramTest, StartsUnderAFileSizeLimitOfNoByteAndKeepsRunning) {
  const SuiteRow& row = GetParam();
  ASSERT_TRUE(fs::is_regular_file(InSuite(row.program))) << row.program;
  std::string ended;
  EXPECT_TRUE(KeepsRunning(row, 0, ended)) << row.program << " within 3 s " << ended;
}

// The files the help's launcher section names lie where it says, relative to
// the suite folder.
TEST(SuiteHelp, NamesTheFilesAsTheyLie) {
  const std::string help = ReadAll(InSuite("dvq.hlp"));
  const size_t at = help.find("<h2 id=\"dvq0\">");
  ASSERT_NE(at, std::string::npos);
  const std::string launcher = help.substr(at, help.find("<h2", at + 1) - at);
  std::vector<std::string> named = {"dvq0/dvq0", "wav/turky.WAV", "dvq.hlp"};
  for (const SuiteRow& row : ProgramRows())
    if (std::string(row.name) == "dvq12") named.push_back("dvq12/KR91.so");
  for (const std::string& file : named) {
    EXPECT_NE(launcher.find(file), std::string::npos) << "the help names " << file;
    EXPECT_TRUE(fs::is_regular_file(InSuite(file))) << file;
  }
}

INSTANTIATE_TEST_SUITE_P(Suite, SuiteFolderTest, ::testing::ValuesIn(BuiltRows()), RowName);
INSTANTIATE_TEST_SUITE_P(Suite, SuiteProgramTest, ::testing::ValuesIn(ProgramRows()), RowName);

}  // namespace
