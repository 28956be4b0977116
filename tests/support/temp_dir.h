// A fresh temporary folder for one test, removed with everything in it.
#ifndef MATRIX_REPORT_TESTS_SUPPORT_TEMP_DIR_H
#define MATRIX_REPORT_TESTS_SUPPORT_TEMP_DIR_H

#include <filesystem>
#include <string>
#include <string_view>

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Only joins the names, the file need not exist; an absolute `name` would replace the folder
  // altogether.
  std::string file(std::string_view name) const { return (path_ / name).string(); }
  void write(std::string_view name, std::string_view bytes) const;
  // A file that cannot be opened reads as an empty string, just like an empty one; exists() tells
  // the two apart.
  std::string read(std::string_view name) const;
  bool exists(std::string_view name) const { return std::filesystem::exists(path_ / name); }

 private:
  std::filesystem::path path_;
};

#endif
