// Reads a GIF back with giflib for tests: its size, frame count, each frame's delay and whether it loops.
#pragma once
#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct GifFileSummary {
  bool ok = false;
  std::string error;
  int width = 0, height = 0;
  int frames = 0;
  std::vector<int> delays;  // hundredths of a second, one per frame
  bool loops = false;       // a NETSCAPE2.0 block
  std::vector<uint8_t> firstFrameRgb;  // the first frame's colours, row by row
};

inline GifFileSummary ReadGifFile(const std::vector<uint8_t>& bytes) {
  GifFileSummary s;
  struct Reader {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
  } reader{&bytes};
  auto read = [](GifFileType* gif, GifByteType* out, int n) -> int {
    auto* r = static_cast<Reader*>(gif->UserData);
    const size_t left = r->bytes->size() - r->at;
    const size_t take = std::min(left, static_cast<size_t>(n));
    std::memcpy(out, r->bytes->data() + r->at, take);
    r->at += take;
    return static_cast<int>(take);
  };
  int code = 0;
  GifFileType* gif = DGifOpen(&reader, read, &code);
  if (!gif) {
    s.error = GifErrorString(code);
    return s;
  }
  if (DGifSlurp(gif) != GIF_OK) {
    s.error = GifErrorString(gif->Error);
    DGifCloseFile(gif, &code);
    return s;
  }
  s.width = gif->SWidth;
  s.height = gif->SHeight;
  s.frames = gif->ImageCount;
  for (int i = 0; i < gif->ImageCount; ++i) {
    GraphicsControlBlock gcb{};
    s.delays.push_back(DGifSavedExtensionToGCB(gif, i, &gcb) == GIF_OK ? gcb.DelayTime : -1);
  }
  // The loop block stands before the first frame (or, in some writers, after the last).
  auto findLoop = [&s](const ExtensionBlock* blocks, int count) {
    for (int i = 0; i < count; ++i)
      if (blocks[i].Function == APPLICATION_EXT_FUNC_CODE && blocks[i].ByteCount == 11 &&
          std::memcmp(blocks[i].Bytes, "NETSCAPE2.0", 11) == 0)
        s.loops = true;
  };
  findLoop(gif->ExtensionBlocks, gif->ExtensionBlockCount);
  if (gif->ImageCount > 0) findLoop(gif->SavedImages[0].ExtensionBlocks, gif->SavedImages[0].ExtensionBlockCount);
  if (gif->ImageCount > 0) {
    const SavedImage& img = gif->SavedImages[0];
    const ColorMapObject* map = img.ImageDesc.ColorMap ? img.ImageDesc.ColorMap : gif->SColorMap;
    const size_t n = static_cast<size_t>(img.ImageDesc.Width) * img.ImageDesc.Height;
    for (size_t p = 0; map && p < n; ++p) {
      const GifColorType& c = map->Colors[img.RasterBits[p]];
      s.firstFrameRgb.insert(s.firstFrameRgb.end(), {c.Red, c.Green, c.Blue});
    }
  }
  DGifCloseFile(gif, &code);
  s.ok = true;
  return s;
}
