// Immediate 2D drawing in screen pixels (origin bottom left, y up): shapes, sprite shapes, textures and text,
// recorded each frame and drawn by the renderer over the 3D scene, in call order.
// Record in OnLateUpdate (or a Service::OnRender that runs before the renderer's, priority < 1000): the list is
// cleared when the next frame starts and the renderer draws it in its own OnRender.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Service.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

// Procedural sprite shapes, drawn crisply at any size inside their rectangle (centred, aspect kept where the
// shape has one).
enum class SpriteShape {
  Rect,         // fills the rectangle
  RoundedRect,  // corner radius from Paint::cornerRadius (pixels)
  Circle,       // ellipse filling the rectangle
  Ring,         // thickness from Paint::ringThickness (pixels)
  Star,
  Heart,
  Arrow,        // pointing right; rotate with a transform
  Coin,
  Key,
  Chest,
  Lock,
  Play,
  Pause,
  Check,
  Cross,
  Plus,
  Lightning,    // speed power-up
  Shield,
  Bullets,      // triple shot
  Flame,        // fireballs
  Magnet,
  Skull,
  Triangle,     // pointing up
  Diamond,
  Count
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// Which part a partial fill keeps: the fill grows from `origin`.
//   Horizontal: 0 left, 1 right.  Vertical: 0 bottom, 1 top.  Radial360: 0 bottom, 1 right, 2 top, 3 left.
struct Fill {
  FillMethod method = FillMethod::None;
  float amount = 1.f;  // 0..1
  int origin = 0;
  bool clockwise = true;  // radial only
};

// How a shape or texture is painted.
struct Paint {
  Color color = Color::white();
  float cornerRadius = 0.f;    // RoundedRect
  float ringThickness = 4.f;   // Ring
  float outlineWidth = 0.f;    // pixels, drawn outside the shape; 0: none
  Color outlineColor = Color::black();
  Fill fill;
};

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

struct TextStyle {
  float size = 32.f;           // pixel height of a line (ascent - descent)
  Color color = Color::white();
  TextAlignH alignH = TextAlignH::Center;
  TextAlignV alignV = TextAlignV::Middle;
  bool wrap = true;            // break lines at spaces to fit the box width
  float lineSpacing = 1.f;     // multiple of the font's line height
  float outlineWidth = 0.f;    // pixels
  Color outlineColor = Color::black();
  std::string font;            // font name ("Quicksand-Bold", "ComicNeue-Bold", "DejaVuSans-Bold") or a file path;
                               // empty: the default font
};

// Affine 2D transform applied to positions: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Transform2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static Transform2D Identity() { return {}; }
  static Transform2D Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Transform2D Scale(Vector2 s, Vector2 pivot = {});
  static Transform2D Rotate(float degrees, Vector2 pivot = {});  // counter-clockwise
  Transform2D operator*(const Transform2D& o) const;  // this after o
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
};

// Result of laying out a text in a box.
struct TextMetrics {
  Vector2 size;        // pixels of the laid-out block
  int lineCount = 0;
  bool fits = true;    // the block fits the box (width when wrapping, height always) with no word cut inside
};

class Draw2D : public Service {
 public:
  int priority() const override { return 400; }  // OnFrameStart: a fresh list before the canvases record
  // The current runtime's list (one per runtime; works headless, where nothing is drawn but everything is kept
  // until the next frame starts, so tests can look at what was drawn).
  static Draw2D& Get();

  // --- drawing (all coordinates in screen pixels) ---
  void Shape(SpriteShape shape, const Rect& r, const Paint& paint);
  void FillRect(const Rect& r, Color c) { Shape(SpriteShape::Rect, r, Paint{c}); }
  void RoundedRect(const Rect& r, float radius, Color c);
  void Circle(Vector2 center, float radius, Color c);
  void Ring(Vector2 center, float radius, float thickness, Color c);
  void Line(Vector2 a, Vector2 b, float width, Color c);  // round caps
  // A PNG under the content folder ("textures/x.png"), an absolute path, or a render texture's textureKey();
  // uv in 0..1 of the image, (0, 0) its bottom left.
  void Texture(const std::string& path, const Rect& r, const Paint& paint, const Rect& uv = Rect(0, 0, 1, 1));
  // Text laid out inside `box` by the style's alignment and wrapping.
  void Text(std::string_view utf8, const Rect& box, const TextStyle& style);

  // Layout without drawing (works headless): what Text would produce in a box of this size.
  TextMetrics MeasureText(std::string_view utf8, Vector2 boxSize, const TextStyle& style) const;
  // The largest size in [minSize, maxSize] (whole pixels) at which the text fits the box.
  float BestFitSize(std::string_view utf8, Vector2 boxSize, const TextStyle& style, float minSize,
                    float maxSize) const;

  // --- state, stacked; Pop restores the previous one ---
  void PushTransform(const Transform2D& t);  // combined with the current transform
  void PopTransform();
  void PushClip(const Rect& r);  // screen rectangle, intersected with the current clip (masks, scroll views)
  void PopClip();
  // Everything drawn is multiplied by this alpha (canvas groups), combined with the current one.
  void PushAlpha(float alpha);
  void PopAlpha();

  // --- what was recorded this frame (the renderer reads it; tests inspect it) ---
  struct Item {
    enum class Kind { Shape, Texture, Glyph } kind = Kind::Shape;
    SpriteShape shape = SpriteShape::Rect;
    Rect rect;            // untransformed rectangle
    Paint paint;
    Transform2D transform;
    Rect clip;            // screen clip; width < 0: none
    Rect uv;              // Texture and Glyph: source rectangle (Glyph: in the atlas, pixels)
    std::string texture;  // Texture: path; Glyph: font key
    Rect fillFrame;       // the rectangle the fill amount refers to (the whole shape or text box)
  };
  const std::vector<Item>& items() const { return items_; }
  void Clear();

  void OnFrameStart() override { Clear(); }

 private:
  void Add(Item item);
  Rect CurrentClip() const;
  std::vector<Item> items_;
  std::vector<Transform2D> transforms_;
  std::vector<Rect> clips_;
  std::vector<float> alphas_;
};

}  // namespace engine
