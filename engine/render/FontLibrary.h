// Fonts for text (stb_truetype): found by name under /usr/share/fonts with a fallback list, glyphs baked on
// demand as signed distances into one shared atlas, so text stays crisp at any size and can be outlined.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Service.h"

namespace engine {

class FontLibrary : public Service {
 public:
  int priority() const override { return 0; }  // no frame hooks
  static constexpr float kBakeSize = 48.f;   // pixel height the distance fields are baked at
  static constexpr int kPadding = 6;         // distance-field margin around a glyph, baked pixels
  static constexpr int kAtlasSize = 1024;    // width; the height grows when full

  struct Glyph {
    int x = 0, y = 0, w = 0, h = 0;  // atlas pixels (empty for blanks)
    float xoff = 0, yoff = 0;        // baked pixels from the pen to the bitmap's top left (y down)
    float advance = 0;               // baked pixels
  };
  struct FontMetrics {
    float ascent = 0, descent = 0, lineGap = 0;  // baked pixels; descent is negative
  };

  static FontLibrary& Get();

  // Font key for a name ("Quicksand-Bold") or path; empty or unknown names use the default, then the fallback
  // list. Returns -1 only when no font at all can be loaded (logged once).
  int Resolve(std::string_view nameOrPath);
  void SetDefaultFont(std::string nameOrPath) { defaultName_ = std::move(nameOrPath); }

  const FontMetrics& Metrics(int font) const;
  // The glyph of a code point, baked on first use; a code point the font lacks comes from a fallback font.
  const Glyph& GetGlyph(int font, uint32_t codepoint);
  float Kerning(int font, uint32_t a, uint32_t b) const;  // baked pixels

  // The atlas: one byte per pixel, 128 on the glyph edge. `version` changes whenever pixels change.
  const std::vector<uint8_t>& atlasPixels() const { return atlas_; }
  int atlasWidth() const { return kAtlasSize; }
  int atlasHeight() const { return atlasHeight_; }
  uint64_t atlasVersion() const { return atlasVersion_; }

  // Searches the system fonts for "<name>.ttf" / ".otf"; empty when not found.
  static std::string FindFontFile(std::string_view name);

  FontLibrary();
  ~FontLibrary() override;

 private:
  struct Face;
  int Load(const std::string& path);
  bool Place(int w, int h, int& x, int& y);
  std::vector<std::unique_ptr<Face>> faces_;
  std::unordered_map<std::string, int> byName_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::string defaultName_ = "Quicksand-Bold";
  std::vector<uint8_t> atlas_;
  int atlasHeight_ = 512;
  int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
  uint64_t atlasVersion_ = 1;
  bool warnedNoFont_ = false;
};

}  // namespace engine
