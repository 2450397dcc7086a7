/*
 * Turns font names into loaded faces and bakes their glyphs into one shared atlas. A font is known
 * by its index in faces_, which only grows, so an index once given out stays good. Resolve looks a
 * name up in its cache, searches the font directories and loads the file, falling back to other
 * fonts when that fails. GetGlyph uses such an index to bake a glyph on first request, with Place
 * finding it room in the atlas; atlasVersion_ then goes up so holders of the pixels can tell they
 * are stale.
 */
#include "engine/render/FontLibrary.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Debug.h"
#include "engine/platform/CurrentService.h"

namespace engine {

namespace {
// Rounded bold faces read best on a phone; DejaVu adds Cyrillic and Greek, Droid's fallback Chinese and kana.
const char* const kFallbacks[] = {"Quicksand-Bold", "ComicNeue-Bold", "DejaVuSans-Bold", "DroidSansFallbackFull"};
const char* const kFontRoots[] = {"/usr/share/fonts", "/usr/local/share/fonts"};

bool EndsWithFontExt(const std::filesystem::path& p) {
  std::string e = p.extension().string();
  return e == ".ttf" || e == ".otf" || e == ".TTF" || e == ".OTF";
}
}  // namespace

// One loaded font file. info keeps pointers into data rather than a copy, so data must stay
// unchanged for as long as the face is used.
struct FontLibrary::Face {
  std::string path;
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float scale = 1.f;  // font units to baked pixels
  FontMetrics metrics;
};

FontLibrary& FontLibrary::Get() { return CurrentService<FontLibrary>(); }

FontLibrary::FontLibrary() { atlas_.assign(static_cast<size_t>(kAtlasSize) * static_cast<size_t>(atlasHeight_), 0); }
FontLibrary::~FontLibrary() = default;

std::string FontLibrary::FindFontFile(std::string_view name) {
  std::error_code ec;
  for (const char* root : kFontRoots) {
    if (!std::filesystem::is_directory(root, ec)) continue;
    // An unreadable directory sets ec, which ends the walk of this root without throwing; the next
    // root is still searched.
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      const auto& p = it->path();
      if (EndsWithFontExt(p) && p.stem().string() == name) return p.string();
    }
  }
  return {};
}

int FontLibrary::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return -1;
  auto face = std::make_unique<Face>();
  face->path = path;
  face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
  if (face->data.size() < 12 || offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
    Debug::LogWarning("Font file cannot be read: " + path);
    return -1;
  }
  // Scale is the bake height over ascent minus descent: with 750 and -250 font units it is 48 /
  // 1000 = 0.048, giving an ascent of 36 and a descent of -12 baked pixels.
  face->scale = stbtt_ScaleForPixelHeight(&face->info, kBakeSize);
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&face->info, &asc, &desc, &gap);
  face->metrics = {asc * face->scale, desc * face->scale, gap * face->scale};
  faces_.push_back(std::move(face));
  return static_cast<int>(faces_.size()) - 1;
}

int FontLibrary::Resolve(std::string_view nameOrPath) {
  // An empty name becomes the default's own name before the lookup, so a later change of default
  // takes effect for empty names.
  std::string key(nameOrPath.empty() ? std::string_view(defaultName_) : nameOrPath);
  if (auto it = byName_.find(key); it != byName_.end()) return it->second;
  int id = -1;
  bool isPath = key.find('/') != std::string::npos;
  std::string file = isPath ? key : FindFontFile(key);
  if (!file.empty()) id = Load(file);
  if (id < 0) {
    // Unknown name or broken file: the default, then the fallbacks.
    std::vector<std::string> tries{defaultName_};
    for (const char* f : kFallbacks) tries.emplace_back(f);
    for (const auto& t : tries) {
      // The key itself has just failed above, so trying it again would only repeat the search.
      if (t == key) continue;
      if (auto it = byName_.find(t); it != byName_.end() && it->second >= 0) {
        id = it->second;
        break;
      }
      std::string f = t.find('/') != std::string::npos ? t : FindFontFile(t);
      if (!f.empty() && (id = Load(f)) >= 0) {
        byName_[t] = id;
        break;
      }
    }
  }
  if (id < 0 && !warnedNoFont_) {
    warnedNoFont_ = true;
    Debug::LogError("No font can be loaded (install fonts-quicksand or fonts-dejavu-core)");
  }
  // Cached under the requested name even when a fallback or -1 was the answer; otherwise every
  // lookup of an unknown name would walk the font directories again.
  byName_[key] = id;
  return id;
}

const FontLibrary::FontMetrics& FontLibrary::Metrics(int font) const {
  static const FontMetrics none{kBakeSize * 0.8f, -kBakeSize * 0.2f, 0.f};
  if (font < 0 || font >= static_cast<int>(faces_.size())) return none;
  return faces_[static_cast<size_t>(font)]->metrics;
}

float FontLibrary::Kerning(int font, uint32_t a, uint32_t b) const {
  if (font < 0 || font >= static_cast<int>(faces_.size())) return 0.f;
  const Face& f = *faces_[static_cast<size_t>(font)];
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&f.info, static_cast<int>(a), static_cast<int>(b))) *
         f.scale;
}

// Shelf packing: glyphs go left to right with a one-pixel gap, and a new shelf starts below the
// tallest glyph of the current one. With shelfX_ at 1000 and w of 40, 1041 exceeds 1024, so the
// glyph starts a new shelf at x = 1.
bool FontLibrary::Place(int w, int h, int& x, int& y) {
  if (w + 2 > kAtlasSize) return false;
  if (shelfX_ + w + 1 > kAtlasSize) {
    shelfY_ += shelfH_ + 1;
    shelfX_ = 1;
    shelfH_ = 0;
  }
  while (shelfY_ + h + 1 > atlasHeight_) {
    if (atlasHeight_ >= 4096) return false;
    atlasHeight_ *= 2;
    // Only the height grows, from 512 by doubling up to 4096. Rows keep their width, so glyphs
    // already placed keep their coordinates.
    atlas_.resize(static_cast<size_t>(kAtlasSize) * static_cast<size_t>(atlasHeight_), 0);
  }
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + 1;
  shelfH_ = std::max(shelfH_, h);
  return true;
}

const FontLibrary::Glyph& FontLibrary::GetGlyph(int font, uint32_t cp) {
  static const Glyph blank{0, 0, 0, 0, 0, 0, kBakeSize * 0.3f};
  // Font in the high half, code point in the low: font 2 with 0x41 gives 0x200000041. The
  // requested font is used even if a fallback supplies the shape.
  uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(font)) << 32) | cp;
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  if (font < 0 || font >= static_cast<int>(faces_.size())) return blank;

  // The face that has the code point: this one, else the first fallback that does.
  Face* face = faces_[static_cast<size_t>(font)].get();
  int index = stbtt_FindGlyphIndex(&face->info, static_cast<int>(cp));
  // Index 0 is the font's missing-glyph shape. It is what gets baked if no fallback has the code
  // point either; spaces and control characters skip the search.
  if (index == 0 && cp > 32) {
    for (const char* name : kFallbacks) {
      // Resolve may load a font and grow faces_, but face stays valid because the vector holds
      // pointers to the faces, not the faces themselves.
      int other = Resolve(name);
      if (other < 0 || other == font) continue;
      Face* f = faces_[static_cast<size_t>(other)].get();
      if (int i = stbtt_FindGlyphIndex(&f->info, static_cast<int>(cp)); i != 0) {
        face = f;
        index = i;
        break;
      }
    }
  }
  Glyph g;
  int adv = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(&face->info, index, &adv, &lsb);
  g.advance = static_cast<float>(adv) * face->scale;
  int w = 0, h = 0, xo = 0, yo = 0;
  // The edge is 128 and the value drops by 128 / 6 per pixel outwards: 3 pixels outside it is 64,
  // and at the 6-pixel margin it reaches 0.
  unsigned char* sdf = stbtt_GetGlyphSDF(&face->info, face->scale, index, kPadding, 128,
                                         128.f / static_cast<float>(kPadding), &w, &h, &xo, &yo);
  if (sdf) {
    int x = 0, y = 0;
    if (Place(w, h, x, y)) {
      for (int row = 0; row < h; ++row)
        std::memcpy(&atlas_[static_cast<size_t>(y + row) * kAtlasSize + static_cast<size_t>(x)],
                    sdf + static_cast<size_t>(row) * static_cast<size_t>(w), static_cast<size_t>(w));
      g.x = x;
      g.y = y;
      g.w = w;
      g.h = h;
      g.xoff = static_cast<float>(xo);
      g.yoff = static_cast<float>(yo);
      ++atlasVersion_;
    }
    stbtt_FreeSDF(sdf, nullptr);
  }
  // A glyph with no bitmap or no room is cached too, with an empty box and its real advance, so
  // text keeps its spacing. The returned reference survives later insertions, as unordered_map
  // does not move its elements.
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
