/*
 * Times two callables, a value and its reference, in alternating batches so that both meet the
 * same machine. TimeInterleaved first makes one untimed call of each. It then runs TimeBatch on
 * both sides for each repetition, the value first on even repetitions and the reference first on
 * odd ones. TimeBatch runs a side's preparation outside the timed span and divides the batch's
 * time by its size. Each per-call result is collected into Samples, whose median, minimum and
 * maximum feed the figures, and Spread formats the two ranges for the notes.
 */
#include "interleaved_timing.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace ombrel::bench {

namespace {

double ProcessCpuSeconds() {
  timespec now {};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  // Seconds and nanoseconds joined into one double: 2 s and 500,000,000 ns give 2.5.
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double TimeBatch(int batch, const Side& side, Clock clock) {
  // The preparation runs before the start is read, so its cost never enters the sample; an empty
  // std::function is skipped.
  if (side.prepare) side.prepare();
  if (clock == Clock::kProcessCpu) {
    const double start = ProcessCpuSeconds();
    for (int i = 0; i < batch; ++i) side.call();
    // Divided by batch so that each sample is per call: 10 calls taking 0.03 s give 0.003. batch
    // is taken to be at least 1.
    return (ProcessCpuSeconds() - start) / batch;
  }
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < batch; ++i) side.call();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return took.count() / batch;
}

std::string Range(const Samples& samples, double scale, const std::string& unit) {
  char text[96];
  std::snprintf(text, sizeof text, "%.3g-%.3g %s", samples.Min() * scale, samples.Max() * scale, unit.c_str());
  return text;
}

}  // namespace

double Samples::Median() const {
  if (seconds.empty()) return 0;
  std::vector<double> sorted = seconds;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t middle = sorted.size() / 2;
  // An odd count takes the middle value; an even count averages the two middle ones: {4, 1, 3, 2}
  // sorts to {1, 2, 3, 4} and gives (2 + 3) / 2 = 2.5.
  return sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

double Samples::Min() const { return seconds.empty() ? 0 : *std::min_element(seconds.begin(), seconds.end()); }

double Samples::Max() const { return seconds.empty() ? 0 : *std::max_element(seconds.begin(), seconds.end()); }

std::string InterleavedTimes::Spread(double scale, const std::string& unit) const {
  return "value " + Range(value, scale, unit) + ", reference " + Range(reference, scale, unit) + " over " +
         std::to_string(value.seconds.size()) + " interleaved repetitions";
}

InterleavedTimes TimeInterleaved(int repetitions, int batch, const Side& value, const Side& reference,
                                 Clock clock) {
  InterleavedTimes times;
  // The warm-up calls, each with its preparation, are run and their results dropped, so
  // first-touch costs fall outside every sample.
  TimeBatch(1, value, clock);
  TimeBatch(1, reference, clock);
  for (int r = 0; r < repetitions; ++r) {
    // Swapping which side goes first on each repetition keeps a steady drift in the machine from
    // always favouring one side.
    if (r % 2 == 0) {
      times.value.seconds.push_back(TimeBatch(batch, value, clock));
      times.reference.seconds.push_back(TimeBatch(batch, reference, clock));
    } else {
      times.reference.seconds.push_back(TimeBatch(batch, reference, clock));
      times.value.seconds.push_back(TimeBatch(batch, value, clock));
    }
  }
  return times;
}

}  // namespace ombrel::bench
