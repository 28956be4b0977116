// What the install and package tests share: a tree of their own, configured
// from the sources for the program alone, built and installed or packed
// there, so that nothing a user did to the build folder (a root-owned
// install_manifest.txt left by `sudo cmake --install`) can fail them.
#ifndef MATRIX_REPORT_TESTS_SYSTEM_OWN_TREE_H
#define MATRIX_REPORT_TESTS_SYSTEM_OWN_TREE_H

#include <filesystem>
#include <string>

// The options of a build that is quick to make: unoptimised.
inline constexpr const char* quick_build = "-DCMAKE_BUILD_TYPE=Debug -DMATRIX_REPORT_LTO=OFF";

// The command that configures the folder `build` of the current folder
// for the program alone, with the C and C++ compilers named and `options`
// added.
std::string configure_program_alone(const std::string& c_compiler, const std::string& cxx_compiler,
                                    const std::string& options);

// The same with this build's compilers.
std::string configure_program_alone(const std::string& options);

// `command` run by the shell in `folder`, its standard error with its
// output; the output when it fails, else "".
std::string failure_of(const std::filesystem::path& folder, const std::string& command);

// Builds the program and its manual page in the folder `build` of `tree`
// and installs them under `prefix`; what failed, or "".
std::string build_and_install(const std::filesystem::path& tree,
                              const std::filesystem::path& prefix);

#endif
