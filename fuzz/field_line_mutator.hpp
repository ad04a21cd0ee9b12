// The custom mutator of the fuzz targets that take an input data file: byte mutations alone
// seldom make a new number out of a field, so it mostly replaces one to three field lines by
// a value at most a field wide: a limit (0, -0, the float range, the smallest floats), a
// random number of random magnitude, or an answer letter; otherwise it mutates bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

#include "data/data_file.hpp"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace mulvorak::fuzz {

// Lines of the mask fields (W-1: 11-17, W-2: 31-35 and 38-43, W-3: 51-63).
inline constexpr int kFieldLines[] = {11, 12, 13, 14, 15, 16, 17, 31, 32, 33, 34,
                                      35, 38, 39, 40, 41, 42, 43, 51, 52, 53, 54,
                                      55, 56, 57, 58, 59, 60, 61, 62, 63};

inline std::string RandomValue(std::minstd_rand& rng, int line) {
  static const char* const kLimits[] = {"0",     "-0",       "3.4e38",  "-3.4e38", "1e38",
                                        "-1e38", "1e39",     "1.2e-38", "1e-45",   "-1e-45",
                                        "1",     "-1",       ".5",      "1000",    "999.999",
                                        "1e7",   "99999999", "0.00001", "",        "1,5"};
  static const char* const kAnswers[] = {"J", "N", "j", "n", " ", "F", "U", "S", "x", ""};
  if (line == 40 || line == 57 || line == 59 || line == 61) {
    if (rng() % 4 != 0) return kAnswers[rng() % (sizeof kAnswers / sizeof *kAnswers)];
  }
  if (rng() % 3 == 0) return kLimits[rng() % (sizeof kLimits / sizeof *kLimits)];
  // A number of up to 8 characters: sign, 1-4 digits, an exponent from -45 to 38.
  std::string text = rng() % 4 == 0 ? "-" : "";
  const int digits = 1 + static_cast<int>(rng() % 4);
  for (int i = 0; i < digits; ++i) text += static_cast<char>('0' + rng() % 10);
  const int exponent = static_cast<int>(rng() % 84) - 45;
  if (rng() % 2 == 0) text += "e" + std::to_string(exponent);
  return text.substr(0, 8);
}

inline size_t MutateFieldLines(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  std::minstd_rand rng(seed);
  LineArray lines;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (rng() % 5 == 0 || ReadDataFile(bytes, lines) == 0)
    return LLVMFuzzerMutate(data, size, maxSize);
  const int changes = 1 + static_cast<int>(rng() % 3);
  for (int i = 0; i < changes; ++i) {
    const int line = kFieldLines[rng() % (sizeof kFieldLines / sizeof *kFieldLines)];
    lines[line] = RandomValue(rng, line);
  }
  const std::string out = WriteDataFile(lines);
  if (out.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::memcpy(data, out.data(), out.size());
  return out.size();
}

}  // namespace mulvorak::fuzz
