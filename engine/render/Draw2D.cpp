/*
 * Records 2D drawing calls as a flat list of items that the renderer reads later. Each drawing
 * call builds items and hands them to Add, which stamps them with the top of the transform, clip
 * and alpha stacks. Every stack entry already includes the ones below it, so the top alone is
 * enough. Text goes through DoLayout, shared by measuring and drawing, so both break lines the
 * same way. State must be pushed before the calls it should affect, as recorded items are not
 * touched again.
 */
#include "engine/render/Draw2D.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/CurrentService.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Utf8.h"

namespace engine {

// The translation keeps the pivot in place: scaling x by 2 about 10 gives tx = -10, so 10 stays at
// 10 and 12 moves to 14.
Transform2D Transform2D::Scale(Vector2 s, Vector2 p) { return {s.x, 0, 0, s.y, p.x - s.x * p.x, p.y - s.y * p.y}; }

Transform2D Transform2D::Rotate(float degrees, Vector2 p) {
  float r = degrees * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
  // The translation is the pivot minus its rotated self, so the pivot stays put: 90 degrees about
  // (1, 0) takes (2, 0) to (1, 1).
  return {cs, sn, -sn, cs, p.x - (cs * p.x - sn * p.y), p.y - (sn * p.x + cs * p.y)};
}

Transform2D Transform2D::operator*(const Transform2D& o) const {
  // The right operand acts first: Translate(10, 0) * Scale(2, 2) takes (1, 1) to (2, 2) and then
  // to (12, 2).
  return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.tx + c * o.ty + tx,
          b * o.tx + d * o.ty + ty};
}

Draw2D& Draw2D::Get() { return CurrentService<Draw2D>(); }

// The stacks are emptied too, so a push without its pop cannot leak into the next frame.
void Draw2D::Clear() {
  items_.clear();
  transforms_.clear();
  clips_.clear();
  alphas_.clear();
}

// A negative width means no clip. PushClip stores sizes of zero or more, so a real clip is never
// mistaken for it.
Rect Draw2D::CurrentClip() const { return clips_.empty() ? Rect(0, 0, -1, -1) : clips_.back(); }

void Draw2D::Add(Item item) {
  if (!transforms_.empty()) item.transform = transforms_.back();
  item.clip = CurrentClip();
  if (!alphas_.empty()) {
    item.paint.color.a *= alphas_.back();
    item.paint.outlineColor.a *= alphas_.back();
  }
  // An item with a clear fill is still kept when it has a visible outline.
  if (item.paint.color.a <= 0.f && (item.paint.outlineWidth <= 0.f || item.paint.outlineColor.a <= 0.f)) return;
  if (item.clip.width == 0.f || item.clip.height == 0.f) return;  // fully clipped away
  items_.push_back(std::move(item));
}

void Draw2D::Shape(SpriteShape shape, const Rect& r, const Paint& paint) {
  if (r.width <= 0.f || r.height <= 0.f) return;
  // A partial fill of zero shows nothing, so no item is recorded.
  if (paint.fill.method != FillMethod::None && paint.fill.amount <= 0.f) return;
  Item it;
  it.kind = Item::Kind::Shape;
  it.shape = shape;
  it.rect = r;
  it.paint = paint;
  it.fillFrame = r;
  Add(std::move(it));
}

void Draw2D::RoundedRect(const Rect& r, float radius, Color c) {
  Paint p{c};
  p.cornerRadius = radius;
  Shape(SpriteShape::RoundedRect, r, p);
}

void Draw2D::Circle(Vector2 center, float radius, Color c) {
  Shape(SpriteShape::Circle, Rect(center.x - radius, center.y - radius, radius * 2, radius * 2), Paint{c});
}

void Draw2D::Ring(Vector2 center, float radius, float thickness, Color c) {
  Paint p{c};
  p.ringThickness = thickness;
  Shape(SpriteShape::Ring, Rect(center.x - radius, center.y - radius, radius * 2, radius * 2), p);
}

void Draw2D::Line(Vector2 a, Vector2 b, float width, Color c) {
  Vector2 d = b - a;
  float len = d.magnitude();
  if (width <= 0.f) return;
  // Equal end points give length 0 and angle 0, which leaves a round dot of the line's width.
  float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
  PushTransform(Transform2D::Rotate(angle, a));
  // The bar is laid flat from a and turned by the pushed transform. It reaches half a width past
  // both ends for the caps: length 10 and width 4 give a bar 14 long.
  RoundedRect(Rect(a.x - width * 0.5f, a.y - width * 0.5f, len + width, width), width * 0.5f, c);
  PopTransform();
}

void Draw2D::Texture(const std::string& path, const Rect& r, const Paint& paint, const Rect& uv) {
  if (r.width <= 0.f || r.height <= 0.f) return;
  if (paint.fill.method != FillMethod::None && paint.fill.amount <= 0.f) return;
  Item it;
  it.kind = Item::Kind::Texture;
  it.rect = r;
  it.paint = paint;
  it.uv = uv;
  it.texture = path;
  it.fillFrame = r;
  Add(std::move(it));
}

namespace {
struct Line {
  size_t begin, end;  // code point range
  float width;
};

struct Layout {
  int font = -1;
  float scale = 1.f, lineHeight = 0.f, ascent = 0.f, descent = 0.f;
  std::vector<uint32_t> cps;
  std::vector<Line> lines;
  Vector2 size;
  bool cutWord = false;  // a word wider than the box was split inside
};

// Chinese and Japanese lines may break between any two characters; other scripts only at spaces.
bool BreaksAnywhere(uint32_t cp) { return cp >= 0x2E80; }

// Kerning is added only while the next character is before `end`, so a pair is not kerned across
// the end of the range. Units are baked pixels, before scaling.
float Advance(FontLibrary& lib, int font, const std::vector<uint32_t>& cps, size_t i, size_t end) {
  float a = lib.GetGlyph(font, cps[i]).advance;
  if (i + 1 < end) a += lib.Kerning(font, cps[i], cps[i + 1]);
  return a;
}

// Splits at newlines first, then wraps each piece greedily. Widths are summed in baked pixels and
// scaled once the lines are known.
Layout DoLayout(std::string_view text, float boxWidth, const TextStyle& s) {
  FontLibrary& lib = FontLibrary::Get();
  Layout L;
  L.font = lib.Resolve(s.font);
  const auto& m = lib.Metrics(L.font);
  L.scale = std::max(s.size, 0.f) / FontLibrary::kBakeSize;
  L.ascent = m.ascent * L.scale;
  L.descent = m.descent * L.scale;
  L.lineHeight = (m.ascent - m.descent + m.lineGap) * L.scale * s.lineSpacing;
  L.cps = DecodeUtf8(text);
  const auto& cps = L.cps;
  // Dividing the box by the scale saves scaling every advance: a 100 pixel box at scale 0.5 holds
  // 200 baked pixels. The lower limit avoids dividing by zero at size 0.
  float maxWidth = s.wrap ? boxWidth / std::max(L.scale, 1e-6f) : 1e30f;  // baked pixels

  size_t start = 0;
  // The test is <= so that empty text gives one empty line, and a trailing newline adds one.
  while (start <= cps.size()) {
    size_t hardEnd = start;
    while (hardEnd < cps.size() && cps[hardEnd] != '\n') ++hardEnd;
    // Greedy word wrap within [start, hardEnd).
    size_t lineStart = start;
    while (true) {
      float w = 0.f, wAtBreak = 0.f;
      size_t breakAt = std::string::npos;
      size_t i = lineStart;
      for (; i < hardEnd; ++i) {
        if (cps[i] == ' ') {
          breakAt = i;
          wAtBreak = w;
        }
        float a = Advance(lib, L.font, cps, i, hardEnd);
        // Spaces never overflow a line; they hang past the edge and are trimmed below. Requiring i
        // > lineStart puts at least one character on each line cut here, so the loop advances even
        // in a box of zero width.
        if (w + a > maxWidth && i > lineStart && cps[i] != ' ') {
          if (breakAt != std::string::npos && breakAt > lineStart) {
            L.lines.push_back({lineStart, breakAt, wAtBreak});
            // The space at the break is dropped; the next line starts after it.
            lineStart = breakAt + 1;
          } else {
            L.lines.push_back({lineStart, i, w});  // one word wider than the box: cut it
            // A cut beside a character that may break anywhere is normal wrapping, so only a cut
            // between two others marks the text as not fitting.
            if (!BreaksAnywhere(cps[i - 1]) && !BreaksAnywhere(cps[i])) L.cutWord = true;
            lineStart = i;
          }
          break;
        }
        w += a;
      }
      if (i >= hardEnd) {
        L.lines.push_back({lineStart, hardEnd, w});
        break;
      }
    }
    start = hardEnd + 1;
  }
  float widest = 0.f;
  for (auto& ln : L.lines) {
    // Trailing spaces do not count towards the line's width.
    size_t e = ln.end;
    float w = ln.width;
    while (e > ln.begin && cps[e - 1] == ' ') {
      --e;
      w -= lib.GetGlyph(L.font, ' ').advance;
    }
    ln.width = std::max(w, 0.f) * L.scale;
    widest = std::max(widest, ln.width);
  }
  float n = static_cast<float>(L.lines.size());
  // Line spacing counts only between lines: three lines take two line heights plus one ascent to
  // descent span.
  L.size = {widest, n > 0 ? (n - 1) * L.lineHeight + (L.ascent - L.descent) : 0.f};
  return L;
}
}  // namespace

TextMetrics Draw2D::MeasureText(std::string_view utf8, Vector2 boxSize, const TextStyle& style) const {
  Layout L = DoLayout(utf8, boxSize.x, style);
  TextMetrics m;
  m.size = L.size;
  m.lineCount = static_cast<int>(L.lines.size());
  // Half a pixel of slack absorbs rounding from the conversion to baked pixels and back.
  m.fits = L.size.x <= boxSize.x + 0.5f && L.size.y <= boxSize.y + 0.5f && !L.cutWord;
  return m;
}

// Binary search over whole sizes, assuming that a text which fits at one size also fits at smaller
// ones. If even the smallest size is too big, that size is returned anyway, so the caller may
// still get an overflow.
float Draw2D::BestFitSize(std::string_view utf8, Vector2 boxSize, const TextStyle& style, float minSize,
                          float maxSize) const {
  int lo = static_cast<int>(std::ceil(minSize)), hi = static_cast<int>(std::floor(maxSize));
  if (hi < lo) return minSize;
  TextStyle s = style;
  auto fits = [&](int size) {
    s.size = static_cast<float>(size);
    return MeasureText(utf8, boxSize, s).fits;
  };
  if (!fits(lo)) return static_cast<float>(lo);
  while (lo < hi) {
    // Rounding up is needed to finish: with lo 16 and hi 17, rounding down would test 16 again and
    // again.
    int mid = (lo + hi + 1) / 2;
    if (fits(mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  return static_cast<float>(lo);
}

void Draw2D::Text(std::string_view utf8, const Rect& box, const TextStyle& style) {
  if (utf8.empty() || style.size <= 0.f) return;
  Layout L = DoLayout(utf8, box.width, style);
  if (L.font < 0) return;
  FontLibrary& lib = FontLibrary::Get();
  float top;
  switch (style.alignV) {
    case TextAlignV::Top: top = box.yMax(); break;
    case TextAlignV::Bottom: top = box.y + L.size.y; break;
    // y points up, so the block's top is half its height above the box's middle: box y 100, height
    // 50 and text height 20 give 135.
    default: top = box.y + box.height * 0.5f + L.size.y * 0.5f; break;
  }
  float baseline = top - L.ascent;
  for (const auto& ln : L.lines) {
    float x;
    switch (style.alignH) {
      case TextAlignH::Left: x = box.x; break;
      case TextAlignH::Right: x = box.xMax() - ln.width; break;
      default: x = box.x + (box.width - ln.width) * 0.5f; break;
    }
    for (size_t i = ln.begin; i < ln.end; ++i) {
      const auto& g = lib.GetGlyph(L.font, L.cps[i]);
      // Characters without a bitmap, such as a space, record no item but still move x on.
      if (g.w > 0 && g.h > 0) {
        Item it;
        it.kind = Item::Kind::Glyph;
        // yoff counts downward from the baseline while y points up, hence the subtraction.
        float gx = x + g.xoff * L.scale, gTop = baseline - g.yoff * L.scale;
        it.rect = Rect(gx, gTop - static_cast<float>(g.h) * L.scale, static_cast<float>(g.w) * L.scale,
                       static_cast<float>(g.h) * L.scale);
        it.uv = Rect(static_cast<float>(g.x), static_cast<float>(g.y), static_cast<float>(g.w),
                     static_cast<float>(g.h));
        it.paint.color = style.color;
        it.paint.outlineWidth = style.outlineWidth;
        it.paint.outlineColor = style.outlineColor;
        it.fillFrame = box;
        Add(std::move(it));
      }
      x += Advance(lib, L.font, L.cps, i, ln.end) * L.scale;
    }
    baseline -= L.lineHeight;
  }
}

void Draw2D::PushTransform(const Transform2D& t) {
  // The new transform acts first and the enclosing one after it, so nested drawing uses the
  // coordinates of its parent.
  transforms_.push_back(transforms_.empty() ? t : transforms_.back() * t);
}
void Draw2D::PopTransform() {
  if (!transforms_.empty()) transforms_.pop_back();
}

void Draw2D::PushClip(const Rect& r) {
  Rect c = r;
  if (!clips_.empty()) {
    const Rect& p = clips_.back();
    float x0 = std::max(p.x, r.x), y0 = std::max(p.y, r.y);
    float x1 = std::min(p.xMax(), r.xMax()), y1 = std::min(p.yMax(), r.yMax());
    // Rectangles that do not overlap give a size of zero, which makes Add drop everything until
    // the pop.
    c = Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
  }
  c.width = std::max(0.f, c.width);
  c.height = std::max(0.f, c.height);
  clips_.push_back(c);
}
void Draw2D::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

void Draw2D::PushAlpha(float alpha) {
  // Nested groups multiply: 0.5 inside 0.5 draws at 0.25.
  alphas_.push_back(Mathf::Clamp01(alpha) * (alphas_.empty() ? 1.f : alphas_.back()));
}
void Draw2D::PopAlpha() {
  if (!alphas_.empty()) alphas_.pop_back();
}

}  // namespace engine
