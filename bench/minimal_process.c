/* The floor for a whole run: the cheapest process that does the system
 * work of one, with nothing else on its path. It opens the input file and
 * reads it, creates the result file and writes RESULT_BYTES bytes to it in
 * one write, writes SCREEN_BYTES bytes to standard output in one write, and
 * exits. bench/whole_run.sh passes the sizes of matrix_report's own two
 * outputs and times matrix_report against it, linked the same way.
 *
 * With a third argument, "blocks", it reads and writes the two files the
 * way matrix_report must: the input in reads of at most 128 bytes, the
 * result in writes of 128 bytes and one of the rest. That is the floor of
 * the block rules alone, for the script to show beside the other.
 *
 * Usage: minimal_process RESULT_BYTES SCREEN_BYTES [blocks] (each size at
 * most 65536) */
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static char bytes[65536];

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 4 && strcmp(argv[3], "blocks") == 0)) return 2;
  const long result_bytes = atol(argv[1]);
  const long screen_bytes = atol(argv[2]);
  if (result_bytes < 0 || result_bytes > (long)sizeof bytes || screen_bytes < 0 ||
      screen_bytes > (long)sizeof bytes) {
    return 2;
  }
  const size_t block = argc == 4 ? 128 : sizeof bytes;
  char buffer[4096];
  const int input = open("ishodnii.txt", O_RDONLY);
  if (input < 0) return 1;
  ssize_t got;
  while ((got = read(input, buffer, block < sizeof buffer ? block : sizeof buffer)) > 0) {
  }
  if (got < 0) return 1;
  const int result = open("rezultat.txt", O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (result < 0) return 1;
  for (long done = 0; done < result_bytes;) {
    const long left = result_bytes - done;
    const long size = left < (long)block ? left : (long)block;
    if (write(result, bytes + done, (size_t)size) != size) return 1;
    done += size;
  }
  if (write(STDOUT_FILENO, bytes, (size_t)screen_bytes) != screen_bytes) return 1;
  return 0;
}
