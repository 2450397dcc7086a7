/*
 * Converts between float samples and 16-bit PCM WAV bytes. ReadWav loads the whole file and walks
 * its chunks until it reaches the sound data, mixing stereo down to mono, while WavHeader and
 * ToPcm16 supply the pieces for writing. The integer helpers spell out little-endian order with
 * shifts, so they do not depend on the machine.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void Put32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
void Put16(std::vector<uint8_t>& v, uint16_t x) {
  v.push_back(static_cast<uint8_t>(x));
  v.push_back(static_cast<uint8_t>(x >> 8));
}

}  // namespace

int16_t ToPcm16(float x) {
  // Scaling by 32767 keeps both ends symmetric: 1 gives 32767 and -1 gives -32767.
  return static_cast<int16_t>(std::lround(std::clamp(x, -1.f, 1.f) * 32767.f));
}

std::vector<uint8_t> WavHeader(int sampleRate, uint32_t sampleCount) {
  std::vector<uint8_t> h;
  const uint32_t dataBytes = sampleCount * 2;
  h.insert(h.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own id and size field, 8 of the 44 header bytes: 1000 samples
  // give 2000 data bytes and 2036 here.
  Put32(h, 36 + dataBytes);
  h.insert(h.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(h, 16);
  Put16(h, 1);  // PCM
  Put16(h, 1);  // mono
  Put32(h, static_cast<uint32_t>(sampleRate));
  Put32(h, static_cast<uint32_t>(sampleRate) * 2);
  Put16(h, 2);
  Put16(h, 16);
  h.insert(h.end(), {'d', 'a', 't', 'a'});
  Put32(h, dataBytes);
  return h;
}

bool ReadWav(const std::string& path, WavData& out, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = "cannot open " + path;
    return false;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = path + ": not a WAV file";
    return false;
  }
  int channels = 0, bits = 0, rate = 0;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint32_t size = U32(&bytes[at + 4]);
    const uint8_t* body = &bytes[at + 8];
    // A chunk may claim more than the file holds. The cap keeps reads inside bytes, and a data
    // chunk cut short still yields its whole frames.
    const size_t available = std::min<size_t>(size, bytes.size() - at - 8);
    if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && available >= 16) {
      if (U16(body) != 1) {
        error = path + ": only PCM WAV files are read";
        return false;
      }
      channels = U16(body + 2);
      rate = static_cast<int>(U32(body + 4));
      bits = U16(body + 14);
    } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
      // These stay 0 until a fmt chunk is read, so data placed before it ends here too. Nothing is
      // written to out before this check, so a failure leaves it as it was.
      if (bits != 16 || channels < 1 || channels > 2 || rate <= 0) {
        error = path + ": only 16-bit mono or stereo files are read";
        return false;
      }
      const size_t frames = available / (2 * static_cast<size_t>(channels));
      out.sampleRate = rate;
      out.samples.resize(frames);
      for (size_t i = 0; i < frames; ++i) {
        float sum = 0.f;
        for (int c = 0; c < channels; ++c)
          sum += static_cast<float>(static_cast<int16_t>(U16(body + 2 * (i * channels + c)))) / 32767.f;
        out.samples[i] = sum / static_cast<float>(channels);
      }
      return true;
    }
    // Chunks are padded to an even length: one of 5 bytes moves at by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  error = path + ": no sound data";
  return false;
}

}  // namespace engine
