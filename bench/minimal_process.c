/* The floor for a whole run: a process that opens the input file, reads it,
 * creates the result file, writes a few bytes and exits, with nothing else
 * on its path. bench/whole_run.sh times matrix_report against it. */
#include <fcntl.h>
#include <unistd.h>

int main(void) {
  char buffer[4096];
  const int input = open("ishodnii.txt", O_RDONLY);
  if (input < 0) return 1;
  ssize_t got;
  while ((got = read(input, buffer, sizeof buffer)) > 0) {
  }
  if (got < 0) return 1;
  const int result = open("rezultat.txt", O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (result < 0) return 1;
  if (write(result, "done\r\n", 6) != 6) return 1;
  return 0;
}
