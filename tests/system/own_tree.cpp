/*
 * Puts together CMake command lines as shell text and runs them through /bin/sh; the functions
 * that run one return "" on success, so a build step can hand its failure straight to the caller.
 */
#include "tests/system/own_tree.h"

#include "tests/support/run_program.h"
#include "tests/support/tmux_pane.h"
#include "tests/system/system_support.h"

std::string configure_program_alone(const std::string& c_compiler, const std::string& cxx_compiler,
                                    const std::string& options) {
  // `options` goes in unquoted so that the shell splits it into several arguments, as quick_build
  // needs; the relative `-B build` ties the command to the folder it runs in.
  return shell_quoted(MATRIX_REPORT_CMAKE) + " -S " + shell_quoted(source_root()) +
         " -B build -G " + shell_quoted(MATRIX_REPORT_GENERATOR) +
         " -DCMAKE_C_COMPILER=" + shell_quoted(c_compiler) +
         " -DCMAKE_CXX_COMPILER=" + shell_quoted(cxx_compiler) +
         " -DBUILD_TESTING=OFF -DMATRIX_REPORT_BENCH=OFF " + options;
}

std::string configure_program_alone(const std::string& options) {
  return configure_program_alone(MATRIX_REPORT_C_COMPILER, MATRIX_REPORT_CXX_COMPILER, options);
}

std::string failure_of(const std::filesystem::path& folder, const std::string& command) {
  const CommandOutcome run = run_command(folder, {"/bin/sh", "-c", command + " 2>&1"});
  // The command leads the text, so a failure that printed nothing still differs from "".
  return run.run.exit_status == 0 ? std::string() : command + "\n" + run.run.output;
}

std::string build_and_install(const std::filesystem::path& tree,
                              const std::filesystem::path& prefix) {
  // `tree` must already be configured, since `build` is only read here.
  const std::string build = failure_of(tree, shell_quoted(MATRIX_REPORT_CMAKE) +
                                                 " --build build --parallel 4 --target"
                                                 " matrix_report matrix_report_manual_page");
  if (!build.empty()) return build;
  return failure_of(tree, shell_quoted(MATRIX_REPORT_CMAKE) + " --install build --prefix " +
                              shell_quoted(prefix.string()));
}
