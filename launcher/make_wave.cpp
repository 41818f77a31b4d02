// Writes the exit screen's sound: a chime of three falling notes, about one
// second, as a 16-bit mono PCM wave file.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Samples per second; the note timings, the buffer size and the header fields are all derived from
// it.
constexpr int kRate = 22050;

// Bytes are written low byte first, as the RIFF format requires.
void Put16(std::ofstream& out, std::uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  out.write(b, 2);
}

void Put32(std::ofstream& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::vector<std::int16_t> Chime() {
  struct Note {
    double start, length, frequency;
  };
  // Each note has a start and a length in seconds and a frequency in Hz. They overlap: the second
  // starts at 0.25 s, while the first lasts until 0.45 s.
  const Note notes[] = {{0.00, 0.45, 783.99}, {0.25, 0.45, 659.25}, {0.50, 0.55, 523.25}};
  const double pi = 3.14159265358979;
  // 1.05 s is 23152 samples. The last note ends at 0.50 + 0.55 s, with first 11025 plus count
  // 12127, which is exactly the buffer; the bound check in the loop guards any longer note.
  std::vector<double> mix(static_cast<size_t>(1.05 * kRate), 0.0);
  for (const Note& n : notes) {
    const size_t first = static_cast<size_t>(n.start * kRate);
    const size_t count = static_cast<size_t>(n.length * kRate);
    for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      // A 10 ms linear attack is followed by an exponential decay of rate 6 per second, and the
      // tone adds a second harmonic at 0.3 weight.
      const double attack = std::min(1.0, t / 0.01);
      const double decay = std::exp(-t * 6.0);
      const double tone = std::sin(2 * pi * n.frequency * t) + 0.3 * std::sin(4 * pi * n.frequency * t);
      // At most two notes overlap, so the peak is at most 2 × 0.35 × 1.3 = 0.91 and the clamp only
      // guards.
      mix[first + i] += 0.35 * attack * decay * tone;
    }
  }
  std::vector<std::int16_t> samples;
  samples.reserve(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) {
    // a short fade at the very end, so the sound stops without a click
    const double tail = std::min(1.0, static_cast<double>(mix.size() - i) / (0.02 * kRate));
    const double v = std::clamp(mix[i] * tail, -1.0, 1.0);
    // Scaling by 32000 rather than 32767 leaves a little headroom below the 16-bit limit.
    samples.push_back(static_cast<std::int16_t>(std::lround(v * 32000)));
  }
  return samples;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_wave FILE\n");
    return 2;
  }
  const std::vector<std::int16_t> samples = Chime();
  // Data bytes are two per sample, and the RIFF size of 36 + data counts the header that follows.
  const std::uint32_t data = static_cast<std::uint32_t>(samples.size() * 2);
  std::ofstream out(argv[1], std::ios::binary);
  out.write("RIFF", 4);
  Put32(out, 36 + data);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, kRate);
  // Byte rate is rate × 2 and block align is 2, both from one 16-bit mono channel.
  Put32(out, kRate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, data);
  for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
  out.close();
  // Returns 1 if any write or the close failed, and 2 on wrong usage.
  return out ? 0 : 1;
}
