/*
 * Draws the 2D list over the main target. RenderUi turns each item into a quad of six vertices on
 * the CPU, joins neighbours that share a texture and shader variant into batches, uploads all
 * vertices at once and issues one draw per batch, in list order. UploadAtlas runs first because
 * glyph coordinates depend on the atlas height it records. Cameras that draw to render textures
 * must have run earlier, since items can show those textures.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Runtime.h"
#include "engine/render/Draw2D.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderShaders.h"
#include "engine/render/RendererGl.h"

namespace engine {

namespace {
void Put(float* dst, float a, float b) { dst[0] = a, dst[1] = b; }
void Put(float* dst, const Color& c) { dst[0] = c.r, dst[1] = c.g, dst[2] = c.b, dst[3] = c.a; }
void Put(float* dst, float a, float b, float c, float d) { dst[0] = a, dst[1] = b, dst[2] = c, dst[3] = d; }
}  // namespace

void RendererGl::UploadAtlas() {
  FontLibrary* lib = nullptr;
  if (Runtime* rt = Runtime::Current()) lib = rt->FindService<FontLibrary>();
  // Without a font library, or with the version already on the GPU, the texture stays as it is, so
  // frames that add no glyphs upload nothing.
  if (!lib || lib->atlasVersion() == atlasVersion) return;
  glBindTexture(GL_TEXTURE_2D, atlasTexture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, lib->atlasWidth(), lib->atlasHeight(), 0, GL_RED, GL_UNSIGNED_BYTE,
               lib->atlasPixels().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  atlasVersion = lib->atlasVersion();
  // Kept with the texture because the atlas height can change between versions, and RenderUi must
  // divide by the height that was actually uploaded.
  atlasHeight = lib->atlasHeight();
}

void RendererGl::RenderUi(const Draw2D& d, int width, int height) {
  const auto& items = d.items();
  if (items.empty()) return;
  UploadAtlas();
  uiVertices.clear();
  uiVertices.reserve(items.size() * 6);
  // Batches: runs of items that use the same texture and program.
  struct Batch {
    GLuint texture;
    int variant;
    size_t first, count;
  };
  std::vector<Batch> batches;
  const float atlasW = static_cast<float>(FontLibrary::kAtlasSize);
  // The height is 0 until an atlas has been uploaded; the minimum of 1 avoids a division by zero.
  const float atlasH = static_cast<float>(std::max(1, atlasHeight));

  for (const auto& it : items) {
    GLuint tex = whiteTexture;
    float shapeId = static_cast<float>(static_cast<int>(it.shape));
    if (it.kind == Draw2D::Item::Kind::Glyph) {
      tex = atlasTexture;
      shapeId = static_cast<float>(shaders::kUiGlyph);
    } else if (it.kind == Draw2D::Item::Kind::Texture) {
      shapeId = static_cast<float>(shaders::kUiTexture);
      const std::string prefix = "rendertexture:";
      if (it.texture.rfind(prefix, 0) == 0) {
        // The rest of the name is the render texture's id in decimal. An unknown id gives texture
        // 0, and the item is skipped below.
        auto rt = renderTargets.find(std::strtoull(it.texture.c_str() + prefix.size(), nullptr, 10));
        tex = rt != renderTargets.end() ? rt->second.color : 0;
      } else {
        tex = Texture(it.texture);
      }
      if (!tex) continue;
    }
    const Transform2D& t = it.transform;
    // Pixels per local unit, from the area the transform scales by: 2 across and 8 down give
    // sqrt(16) = 4. Rotation does not change it, and fabs covers mirrored transforms.
    float pxScale = std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
    // An item squashed to nothing is dropped here, before the margin divides by its scale.
    if (pxScale <= 1e-6f) continue;
    float outline = std::max(0.f, it.paint.outlineWidth);
    // Shapes get a margin for the outline and the antialiased edge; textures and glyphs draw their own quad.
    float margin = it.kind == Draw2D::Item::Kind::Shape ? (outline + 1.5f) / pxScale : 0.f;
    Vector2 half(it.rect.width * 0.5f, it.rect.height * 0.5f);
    Vector2 centre = it.rect.center();
    float param = it.paint.cornerRadius;
    if (it.shape == SpriteShape::Ring) param = it.paint.ringThickness;
    if (it.kind == Draw2D::Item::Kind::Glyph) {
      // Screen pixels per atlas texel: a glyph 32 units high taken from 64 atlas rows, at scale 2,
      // gives 0.5 * 2 = 1. The cap on the outline below keeps it inside the glyph's padding, less
      // one texel.
      param = (it.uv.height > 0 ? it.rect.height / it.uv.height : 1.f) * pxScale;
      outline = std::min(outline, param * (FontLibrary::kPadding - 1));
    }
    const Rect& ff = it.fillFrame;
    const Vector2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    UiVertex q[4];
    for (int k = 0; k < 4; ++k) {
      Vector2 local(corners[k].x * (half.x + margin), corners[k].y * (half.y + margin));
      Vector2 p = centre + local;
      Vector2 s = t.Apply(p);
      UiVertex& v = q[k];
      Put(v.pos, s.x, s.y);
      Put(v.local, local.x, local.y);
      // The half size leaves out the margin, while `local` includes it, so the shader can tell the
      // shape's real edge from the extra border.
      Put(v.half, half.x, half.y);
      float u01 = (corners[k].x + 1) * 0.5f, v01 = (corners[k].y + 1) * 0.5f;
      if (it.kind == Draw2D::Item::Kind::Glyph) {
        // Atlas rows run top down; the quad's top takes the glyph's first row.
        Put(v.uv, (it.uv.x + u01 * it.uv.width) / atlasW, (it.uv.y + (1.f - v01) * it.uv.height) / atlasH);
      } else {
        Put(v.uv, it.uv.x + u01 * it.uv.width, it.uv.y + v01 * it.uv.height);
      }
      // Measured against the fill frame, not the item, so items with the same frame share one
      // fill: with the frame at x 100 and 200 wide, a corner at 150 gets 0.25.
      Put(v.fillUV, ff.width > 0 ? (p.x - ff.x) / ff.width : 0.f, ff.height > 0 ? (p.y - ff.y) / ff.height : 0.f);
      Put(v.color, it.paint.color);
      Put(v.outlineColor, it.paint.outlineColor);
      Put(v.params, shapeId, param, outline, pxScale);
      Put(v.fill, static_cast<float>(static_cast<int>(it.paint.fill.method)), Mathf::Clamp01(it.paint.fill.amount),
          static_cast<float>(it.paint.fill.origin), it.paint.fill.clockwise ? 1.f : 0.f);
      // The clip rectangle travels with the vertices rather than as GL scissor state, so a change
      // of clip does not split a batch.
      Put(v.clip, it.clip.x, it.clip.y, it.clip.width, it.clip.height);
    }
    const bool partialFill = it.paint.fill.method != FillMethod::None && it.paint.fill.amount < 1.f;
    const int variant = shaders::UiVariant(static_cast<int>(shapeId), partialFill);
    // Only the last batch is compared, because joining an earlier one would change what covers
    // what: textures A, A, B, A make three batches.
    if (batches.empty() || batches.back().texture != tex || batches.back().variant != variant)
      batches.push_back({tex, variant, uiVertices.size(), 0});
    uiVertices.insert(uiVertices.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
    batches.back().count += 6;
  }
  if (uiVertices.empty()) return;

  glBindFramebuffer(GL_FRAMEBUFFER, main.fbo);
  glViewport(0, 0, width, height);
  // With no depth test, later items cover earlier ones. Culling is off because a mirrored
  // transform reverses a quad's winding.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices.size() * sizeof(UiVertex)), uiVertices.data(),
               GL_STREAM_DRAW);
  for (const auto& b : batches) {
    GlProgram* p = uiPrograms->Use(b.variant);
    if (!p) continue;
    // Set for each batch because the uniform belongs to the program, and batches may use different
    // ones.
    glUniform2f(p->Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glBindTexture(GL_TEXTURE_2D, b.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    ++drawCalls;
  }
  glDisable(GL_BLEND);
}

}  // namespace engine
