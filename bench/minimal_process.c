/* The floor for a whole run: the cheapest process that does the system
 * work of one, with nothing else on its path. It opens the input file and
 * reads it, creates the result file and writes RESULT_BYTES bytes to it in
 * one write, writes SCREEN_BYTES bytes to standard output in one write, and
 * exits. bench/whole_run.sh passes the sizes of matrix_report's own two
 * outputs and times matrix_report against it, linked the same way.
 *
 * Usage: minimal_process RESULT_BYTES SCREEN_BYTES (each at most 65536) */
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

static char bytes[65536];

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const long result_bytes = atol(argv[1]);
  const long screen_bytes = atol(argv[2]);
  if (result_bytes < 0 || result_bytes > (long)sizeof bytes || screen_bytes < 0 ||
      screen_bytes > (long)sizeof bytes) {
    return 2;
  }
  char buffer[4096];
  const int input = open("ishodnii.txt", O_RDONLY);
  if (input < 0) return 1;
  ssize_t got;
  while ((got = read(input, buffer, sizeof buffer)) > 0) {
  }
  if (got < 0) return 1;
  const int result = open("rezultat.txt", O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (result < 0) return 1;
  if (write(result, bytes, (size_t)result_bytes) != result_bytes) return 1;
  if (write(STDOUT_FILENO, bytes, (size_t)screen_bytes) != screen_bytes) return 1;
  return 0;
}
