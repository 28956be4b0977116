// Speed of the six-byte reals, with the host's own double conversions on the
// same inputs in the same run as baselines:
//
//   BM_format_real6_11   against  BM_baseline_to_chars_double_10
//   BM_format_real6_2    (the report's 8-byte total; same baseline)
//   BM_parse_real6       against  BM_baseline_from_chars_double
//   BM_real6_add, BM_real6_mul, BM_real6_div, BM_real6_scale10
//
// The baselines are the one place where a double appears: each value is
// converted exactly (a 40-bit significand fits a double's) and each token is
// read by std::from_chars. Run with --benchmark_format=json for a record.
//
// Goals, on the medians of repetitions: BM_parse_real6 at most 1.3 times
// BM_baseline_from_chars_double, BM_format_real6_11 at most 0.8 times
// BM_baseline_to_chars_double_10 (scientific with 10 decimals: 11 digits).
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "real6/real6.h"
#include "real6/real6_text.h"

// Every heap allocation of the process, counted.
std::atomic<std::uint64_t> allocation_count{0};

void* operator new(std::size_t size) {
  allocation_count.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

// The counting operator new takes its memory from malloc, so free is the
// matching release; the compiler cannot see that pairing.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

constexpr std::size_t input_count = 1024;  // a power of two, indexed by a mask

// ---------------------------------------------------------------------------
// Inputs
// ---------------------------------------------------------------------------

std::string integer_text(std::int64_t n) {
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), n);
  return std::string(buffer.data(), result.ptr);
}

// Tokens of the shapes an input file holds: integers, fixed-point numbers,
// exponent forms like the report's own, and a few fixed edge-of-range ones.
// None starts with "+" or uses a "$" exponent, which std::from_chars refuses.
std::vector<std::string> make_tokens() {
  std::vector<std::string> tokens = {"-123.456", "1.5E-7", "9.99999999995", "0.1E39", "0",
                                     "12.5",     "-7.25",  "65536",         "1e-5",   "3E-39"};
  std::mt19937_64 random(2024);
  const auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  while (tokens.size() < input_count) {
    const std::string sign = pick(0, 3) == 0 ? "-" : "";
    switch (pick(0, 3)) {
      case 0:  // an integer
        tokens.push_back(sign + integer_text(pick(0, 1000000)));
        break;
      case 1: {  // a fixed-point number with 1 to 4 decimals
        const int decimals = pick(1, 4);
        std::string fraction = integer_text(pick(0, 9999));
        fraction.resize(static_cast<std::size_t>(decimals), '0');
        tokens.push_back(sign + integer_text(pick(0, 999)) + "." + fraction);
        break;
      }
      case 2: {  // the 11-digit exponent form
        const std::string digits = integer_text(pick(1000000000, 1999999999)).substr(1);
        const int k = pick(-20, 20);
        tokens.push_back(sign + integer_text(pick(1, 9)) + "." + digits + "0E" +
                         (k < 0 ? "-" : "+") + (k > -10 && k < 10 ? "0" : "") +
                         integer_text(k < 0 ? -k : k));
        break;
      }
      default:  // a short exponent form
        tokens.push_back(sign + integer_text(pick(1, 99)) + "." + integer_text(pick(0, 9)) + "E" +
                         integer_text(pick(-30, 30)));
        break;
    }
  }
  return tokens;
}

double to_double(Real6 v) {
  if (v.bytes[0] == 0) return 0.0;
  std::uint64_t field = 0;
  for (int i = 5; i >= 1; --i) field = (field << 8) | v.bytes[i];
  const std::uint64_t significand =
      (std::uint64_t{1} << 39) | (field & ((std::uint64_t{1} << 39) - 1));
  const double magnitude = std::ldexp(static_cast<double>(significand), v.bytes[0] - 168);
  return (field >> 39) != 0 ? -magnitude : magnitude;
}

struct Inputs {
  std::vector<std::string> tokens;
  std::vector<Real6> values;    // the tokens read
  std::vector<Real6> others;    // a second operand per value, never zero
  std::vector<double> doubles;  // the values, exactly
};

const Inputs& inputs() {
  static const Inputs in = [] {
    Inputs built;
    built.tokens = make_tokens();
    for (const std::string& token : built.tokens) {
      const auto parsed = parse_real6(token);
      built.values.push_back(parsed ? parsed->value : Real6{});
    }
    for (std::size_t i = 0; i < input_count; ++i) {
      const Real6 other = built.values[(i * 7 + 3) % input_count];
      built.others.push_back(real6_is_zero(other) ? real6_from_int(3) : other);
      built.doubles.push_back(to_double(built.values[i]));
    }
    return built;
  }();
  return in;
}

// ---------------------------------------------------------------------------
// The measuring loop
// ---------------------------------------------------------------------------

// Runs op(i) over the inputs in turn. Beside the time it reports the heap
// allocations that one untimed pass over all inputs makes (the counter
// "allocations", which must stay 0).
template <typename Op>
void over_inputs(benchmark::State& state, Op op) {
  const std::uint64_t allocations_before = allocation_count.load(std::memory_order_relaxed);
  for (std::size_t i = 0; i < input_count; ++i) op(i);
  const std::uint64_t allocations =
      allocation_count.load(std::memory_order_relaxed) - allocations_before;
  std::size_t i = 0;
  for (auto _ : state) {
    op(i);
    i = (i + 1) & (input_count - 1);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["allocations"] = static_cast<double>(allocations);
}

// ---------------------------------------------------------------------------
// Arithmetic
// ---------------------------------------------------------------------------

void BM_real6_add(benchmark::State& state) {
  const Inputs& in = inputs();
  over_inputs(state, [&](std::size_t i) {
    benchmark::DoNotOptimize(real6_add(in.values[i], in.others[i]));
  });
}

void BM_real6_mul(benchmark::State& state) {
  const Inputs& in = inputs();
  over_inputs(state, [&](std::size_t i) {
    benchmark::DoNotOptimize(real6_mul(in.values[i], in.others[i]));
  });
}

void BM_real6_div(benchmark::State& state) {
  const Inputs& in = inputs();
  over_inputs(state, [&](std::size_t i) {
    benchmark::DoNotOptimize(real6_div(in.values[i], in.others[i]));
  });
}

void BM_real6_scale10(benchmark::State& state) {
  const Inputs& in = inputs();
  over_inputs(state, [&](std::size_t i) {
    const auto n = static_cast<std::int8_t>(static_cast<int>(i % 77) - 38);
    benchmark::DoNotOptimize(real6_scale10(in.values[i], n));
  });
}

// ---------------------------------------------------------------------------
// Text
// ---------------------------------------------------------------------------

void BM_format_real6_11(benchmark::State& state) {
  const Inputs& in = inputs();
  over_inputs(state,
              [&](std::size_t i) { benchmark::DoNotOptimize(format_real6(in.values[i], 11)); });
}

void BM_format_real6_2(benchmark::State& state) {
  const Inputs& in = inputs();
  over_inputs(state,
              [&](std::size_t i) { benchmark::DoNotOptimize(format_real6(in.values[i], 2)); });
}

void BM_baseline_to_chars_double_10(benchmark::State& state) {
  const Inputs& in = inputs();
  std::array<char, 32> buffer{};
  over_inputs(state, [&](std::size_t i) {
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), in.doubles[i],
                                      std::chars_format::scientific, 10);
    benchmark::DoNotOptimize(result.ptr);
    benchmark::ClobberMemory();
  });
}

void BM_parse_real6(benchmark::State& state) {
  const Inputs& in = inputs();
  over_inputs(state, [&](std::size_t i) { benchmark::DoNotOptimize(parse_real6(in.tokens[i])); });
}

void BM_baseline_from_chars_double(benchmark::State& state) {
  const Inputs& in = inputs();
  over_inputs(state, [&](std::size_t i) {
    const std::string& token = in.tokens[i];
    double value = 0;
    const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(result.ptr);
  });
}

}  // namespace

BENCHMARK(BM_real6_add);
BENCHMARK(BM_real6_mul);
BENCHMARK(BM_real6_div);
BENCHMARK(BM_real6_scale10);
BENCHMARK(BM_format_real6_11);
BENCHMARK(BM_format_real6_2);
BENCHMARK(BM_baseline_to_chars_double_10);
BENCHMARK(BM_parse_real6);
BENCHMARK(BM_baseline_from_chars_double);

BENCHMARK_MAIN();
