/* The peer of a whole run: the report as a quick port would write it, with
 * doubles, scanf and printf, on the same input file, to the same two
 * outputs. bench/whole_run.sh times it beside matrix_report, linked the same
 * way. It is no reference: its sums round as doubles do, and it has none of
 * matrix_report's checks, run-time errors or terminal handling.
 *
 * Usage: quick_port (in the folder of ishodnii.txt) */
#include <stdio.h>

#define LIMIT 10

static const char rule[] = "--------------------------------------------------------";

static double grid[LIMIT + 1][LIMIT + 1];
static double vector[LIMIT + 1];

/* One line on the screen (standard output) or in the result file. */
static void line(FILE* to, const char* text) { fprintf(to, "%s\r\n", text); }

int main(void) {
  FILE* in = fopen("ishodnii.txt", "r");
  if (in == NULL) return 2;
  FILE* out = fopen("rezultat.txt", "w");
  if (out == NULL) return 5;
  FILE* screen = stdout;
  int rows_read = 0;
  int cols_read = 0;
  if (fscanf(in, "%d %d", &rows_read, &cols_read) != 2) return 106;
  const int rows = (signed char)rows_read;
  const int cols = (signed char)cols_read;
  if (rows > LIMIT || cols > LIMIT) {
    line(screen, "Sliwkom bolwaja matritsa!!!!!");
    line(out, "Sliwkom bolwaja matritsa!!!!!");
    return 0;
  }

  /* The sum of the even rows that hold no negative element. */
  for (int i = 1; i <= rows; ++i) {
    for (int j = 1; j <= cols; ++j) {
      if (fscanf(in, "%lf", &grid[i][j]) != 1) grid[i][j] = 0;
    }
  }
  double sum = 0;
  for (int i = 2; i <= rows; i += 2) {
    double row = 0;
    for (int j = 1; j <= cols; ++j) {
      if (grid[i][j] < 0) {
        row = 0;
        break;
      }
      row += grid[i][j];
    }
    sum += row;
  }
  line(out, rule);
  line(screen, rule);
  fprintf(out, "Summa 4etnix strok s polo*it elementami=% .1E\r\n", sum);
  fprintf(screen, "Summa 4etnix strok s polo*it elementami=% .1E\r\n", sum);
  line(out, rule);
  line(screen, rule);

  /* The columns with no positive element, replaced by the vector. */
  for (int k = 1; k <= cols; ++k) {
    if (fscanf(in, "%lf", &vector[k]) != 1) vector[k] = 0;
  }
  line(screen, "                   ");
  line(screen, "                   ");
  line(out, "                   ");
  line(out, "                   ");
  line(screen, rule);
  line(out, rule);
  line(screen, "Nomera zamenennix stolbtsov:");
  line(out, "Nomera zamenennix stolbtsov:");
  int replaced = 0;
  for (int j = 1; j <= cols; ++j) {
    int positive = rows < 1;
    for (int i = 1; i <= rows && !positive; ++i) positive = grid[i][j] > 0;
    if (positive) continue;
    ++replaced;
    fprintf(screen, "%d,", j);
    fprintf(out, "%d,", j);
    for (int k = 1; k <= rows; ++k) grid[k][j] = vector[k];
  }
  if (replaced == 0) {
    line(screen, "       ");
    line(out, "      ");
    line(screen, "              Stolbtsi ne zamenautsa!");
    line(out, "              Stolbtsi ne zamenautsa!");
  }
  FILE* const order[2] = {screen, out};
  for (int o = 0; o < 2; ++o) {
    line(order[o], "        ");
    line(order[o], rule);
    line(order[o], "        ");
    line(order[o], "        ");
    line(order[o], rule);
  }

  /* The matrix transposed when square, else as replaced. */
  const int square = rows == cols;
  if (square) {
    line(screen, "          Transponirovannaya matritsa:");
    line(out, "          Transponirovannaya matritsa:");
  } else {
    const char* const heading[5] = {
        "         ", "             Matritsa ne transponiryetsa!", "         ",
        "   Matritsa, polu4ennaya posle zameni stolbtsov:", "         "};
    for (int h = 0; h < 5; ++h) {
      line(screen, heading[h]);
      line(out, heading[h]);
    }
  }
  for (int i = 1; i <= rows; ++i) {
    fputs("\r\n", screen);
    for (int j = 1; j <= cols; ++j) {
      const double value = square ? grid[j][i] : grid[i][j];
      if (square) {
        fprintf(screen, "% .10E  ", value);
        fprintf(out, "% .10E  \r\n", value);
      } else {
        fprintf(screen, "  % .10E", value);
        fprintf(out, "  % .10E\r\n", value);
      }
    }
  }
  line(out, "        ");
  line(out, rule);
  line(screen, "        ");
  line(screen, "        ");
  line(screen, rule);
  return fclose(out) == 0 ? 0 : 101;
}
