// Test helpers for the fatigue libraries: exchange files found without
// regard to case, report lines and fields, fixtures.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/filecase.h"
#include "scratch.h"

namespace fatigue::testing {

// Contents of the file `name` of the current folder, matched without regard
// to case; empty when there is none.
inline std::string exchange_file(std::string_view name) {
  return solver::testing::slurp(platform::resolve_nocase(".", name));
}

// Entries of the current folder whose names equal `name` ignoring case.
inline int files_named(std::string_view name) {
  int count = 0;
  for (const auto& e : std::filesystem::directory_iterator(".")) {
    if (platform::equal_nocase(e.path().filename().string(), name)) ++count;
  }
  return count;
}

// The lines of a text written with CR LF line ends; a bare LF fails the test.
inline std::vector<std::string> crlf_lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "unterminated last line: " << text.substr(start);
      lines.push_back(text.substr(start));
      break;
    }
    EXPECT_TRUE(end > start && text[end - 1] == '\r') << "line without CR: " << text.substr(start, end - start);
    lines.push_back(text.substr(start, end > start && text[end - 1] == '\r' ? end - 1 - start : end - start));
    start = end + 1;
  }
  return lines;
}

// The lines of a fixture file (LF line ends).
inline std::vector<std::string> fixture_lines(const std::filesystem::path& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in) << "missing fixture " << path;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Compares a written file line by line with a fixture.
inline void expect_lines(const std::string& written, const std::filesystem::path& fixture) {
  std::vector<std::string> got = crlf_lines(written), want = fixture_lines(fixture);
  for (size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
    EXPECT_EQ(i < got.size() ? got[i] : "<none>", i < want.size() ? want[i] : "<none>")
        << "line " << i + 1;
  }
}

// The text after the '=' of the first report line starting with `label`
// (its numeric field); "<missing>" when there is no such line.
inline std::string field(const std::string& report, std::string_view label) {
  for (const std::string& line : crlf_lines(report)) {
    if (line.rfind(label, 0) == 0) {
      size_t eq = line.find('=', label.size() - 1);
      return eq == std::string::npos ? line : line.substr(eq + 1);
    }
  }
  return "<missing>";
}

// Whether some report line equals `text`.
inline bool has_line(const std::string& report, std::string_view text) {
  for (const std::string& line : crlf_lines(report)) {
    if (line == text) return true;
  }
  return false;
}

// The body rows of a table written as "| a | b | ... |" lines, its cells
// trimmed; the header row and the "|---|" row are left out.
inline std::vector<std::vector<std::string>> table_rows(std::string_view text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in{std::string(text)};
  int line_no = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] != '|') continue;
    if (line_no++ < 2) continue;
    std::vector<std::string> cells;
    size_t start = 1;
    for (size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1) {
      std::string cell = line.substr(start, bar - start);
      cell.erase(0, cell.find_first_not_of(' '));
      cell.erase(cell.find_last_not_of(' ') + 1);
      cells.push_back(cell);
    }
    rows.push_back(cells);
  }
  return rows;
}

}  // namespace fatigue::testing
