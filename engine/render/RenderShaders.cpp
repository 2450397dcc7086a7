/*
 * Holds the GLSL text for meshes, camera-facing geometry, 2D shapes and the background, and turns
 * variant numbers into the #define lines that pick branches in that text. Sources that share a
 * piece (the Frame block, the toon light, the star distance) are joined from parts during static
 * initialisation, so both users compile the same text. A mesh variant goes straight to
 * MeshDefines, while a 2D one is packed by UiVariant and unpacked by UiDefines. The defines have
 * to follow the #version line and precede the first #ifdef, and both stages of a program need the
 * same ones, or their inputs and outputs stop matching.
 */
#include "engine/render/RenderShaders.h"

#include <string>

namespace engine::shaders {

// Signed distance to a five-pointed star, shared by the geometry and UI fragment shaders.
const char kSdStar[] = R"(float sdStar(vec2 p, float r, float rf) {
  const vec2 k1 = vec2(0.809016994375, -0.587785252292);
  const vec2 k2 = vec2(-k1.x, k1.y);
  p.x = abs(p.x);
  p -= 2.0 * max(dot(k1, p), 0.0) * k1;
  p -= 2.0 * max(dot(k2, p), 0.0) * k2;
  p.x = abs(p.x);
  p.y -= r;
  vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0, 1);
  float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
  return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
)";

// Per-camera values shared by every mesh draw (std140).
const char kFrameBlock[] = R"(layout(std140) uniform Frame {
  mat4 uViewProj;
  vec4 uLightDir;      // xyz: the way the light travels
  vec4 uLightColor;    // rgb
  vec4 uAmbient;       // rgb
  vec4 uEye;           // xyz: camera position; w: 1 for an orthographic camera
  vec4 uViewForward;   // xyz: camera forward; w: rim strength
  vec4 uViewport;      // xy: pixels; z: outline scale (frame height / 960)
};
)";

// The toon light, shared by the per-pixel and per-vertex variants: soft two-tone light (wrapped diffuse with a
// gentle step), a cool ambient and a bright rim. `n` and `toEye` are unit vectors.
const char kShade[] = R"(vec3 shade(vec3 base, vec3 n, vec3 toEye) {
  float wrap = dot(n, -uLightDir.xyz) * 0.5 + 0.5;
  float tone = mix(wrap, smoothstep(0.30, 0.70, wrap), 0.6);
  // Cubed by hand: a software rasteriser's pow is a log and an exponential per pixel.
  float edge = 1.0 - clamp(dot(n, toEye), 0.0, 1.0);
  float rim = edge * edge * edge * uViewForward.w;
  return base * mix(uAmbient.rgb, uLightColor.rgb * 1.05, tone) + vec3(rim) * mix(vec3(1.0), base, 0.3);
}
)";

// Meshes are drawn instanced: a transform, a normal matrix and the material's colours per instance.
const char kMeshVertexHead[] = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iNormal0;
layout(location = 9) in vec4 iNormal1;
layout(location = 10) in vec4 iNormal2;
layout(location = 11) in vec4 iColor;
layout(location = 12) in vec4 iTopColor;
layout(location = 13) in vec4 iOutlineColor;
layout(location = 14) in vec4 iParams;     // x: outline width in pixels at a 960-pixel-high frame
)";
// The silhouette path reads aPos as a direction and a segment end, so it needs its own vertices.
// With axes scaled by 2 along x, radius 0.5 and n = (1,0,0), q is (2,0,0) and the rim lands 1 unit
// from the centre. Ink width is in pixels: iParams.x of 2 in a 1920-high frame gives 4.
// Multiplying by 2 / uViewport.xy converts pixels to clip range, and by clip.w cancels the later
// perspective divide, so the width does not shrink with distance. VERTEX_LIT replaces vColor with
// the finished colour, instance colour included.
const char kMeshVertexTail[] = R"(#ifdef GRADIENT
uniform vec2 uGradRange;    // object-space y of the bottom and top
out float vGrad;
#endif
#ifdef SILHOUETTE
uniform vec2 uShape;        // the round shape's radius and half length along y (Mesh::RoundShape)
#endif
out vec3 vNormal;
out vec3 vToEye;
out vec2 vUV;
out vec4 vColor;
flat out vec4 vBase;
flat out vec4 vTop;
flat out vec4 vOutline;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
#ifdef SILHOUETTE
  // The outline of a ball (an ellipsoid, scaled) swept along a segment, seen along the way to its centre: for
  // a direction d across the view, the point of the shape furthest along d. aPos: d as (cos, sin) from the
  // segment's own direction on screen, and the end of the segment that half of the turn lies on.
  mat3 axes = mat3(model);
  vec3 centre = model[3].xyz;
  vec3 view = uEye.w > 0.5 ? uViewForward.xyz : normalize(centre - uEye.xyz);
  vec3 segment = axes[1] * uShape.y;
  vec3 along = segment - dot(segment, view) * view;
  float alongLength = length(along);
  vec3 e1 = alongLength > 1e-6 ? along / alongLength
                               : normalize(cross(view, abs(view.y) < 0.9 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0)));
  vec3 n = aPos.x * e1 + aPos.y * cross(view, e1);
  vec3 q = n * axes;  // transpose(axes) * n: the ellipsoid's furthest point along n is axes * q / |q| * radius
  vec3 rim = centre + segment * aPos.z + axes * q * (uShape.x / max(length(q), 1e-12));
  // Back along its own ray from the eye, halfway to the shape's back: about where a back-face hull's ring lies,
  // so that the ink shows against what is behind the part and hides behind what is in front of it as before.
  float depth = length(view * axes) * uShape.x + abs(dot(segment, view));
  vec4 world = vec4(rim + (uEye.w > 0.5 ? view : normalize(rim - uEye.xyz)) * (depth * 0.5), 1.0);
#else
  mat3 normalMat = mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz);
  vec4 world = model * vec4(aPos, 1.0);
  vec3 n = normalize(normalMat * aNormal);
#endif
  vec4 clip = uViewProj * world;
#ifdef OUTLINE
  float outline = iParams.x * uViewport.z;
  if (outline > 0.0) {
#ifdef SILHOUETTE
    // Out across the outline on screen, in pixels: where the point goes as it moves along n. A faceted hull's
    // edge lies inside the true shape, on average a tenth of the ink width: the same ink for the same look.
    vec4 moved = uViewProj * vec4(n, 0.0);
    vec2 dir = (moved.xy * clip.w - clip.xy * moved.w) * uViewport.xy;
    float len = length(dir);
    if (len > 1e-12) clip.xy += dir / len * (outline * 0.9) * 2.0 / uViewport.xy * clip.w;
#else
    vec2 dir = (uViewProj * vec4(n, 0.0)).xy;
    float len = length(dir);
    if (len > 1e-6) clip.xy += dir / len * outline * 2.0 / uViewport.xy * clip.w;
#endif
  }
#endif
  gl_Position = clip;
  vNormal = n;
  // Affine in the position, so interpolated exactly; normalised per pixel.
  vToEye = uEye.w > 0.5 ? -uViewForward.xyz : uEye.xyz - world.xyz;
  vUV = aUV;
  vColor = aColor;
#ifdef GRADIENT
  vGrad = clamp((aPos.y - uGradRange.x) / max(uGradRange.y - uGradRange.x, 1e-5), 0.0, 1.0);
#endif
  vBase = iColor;
  vTop = iTopColor;
  vOutline = iOutlineColor;
#ifdef VERTEX_LIT
  // Small on screen: lit at the vertices, so that each pixel only interpolates one colour.
  vec4 base = iColor * aColor;
  vColor = vec4(shade(base.rgb, n, normalize(vToEye)), base.a);
#endif
}
)";

// One program per variant (see MeshVariant): the rasteriser runs every branch of a shader for every pixel, so
// the kinds are chosen before compiling, not by uniforms.
const char kMeshFragmentHead[] = R"(#version 330 core
in vec3 vNormal;
in vec3 vToEye;
in vec2 vUV;
in vec4 vColor;
#ifdef GRADIENT
in float vGrad;
#endif
flat in vec4 vBase;
flat in vec4 vTop;
flat in vec4 vOutline;
)";
// The order of the branches matters: the silhouette variant defines OUTLINE too and has to end in
// the flat ink colour. VERTEX_LIT passes vColor through untouched, because the vertex stage has
// already multiplied in the instance colour and the light; using vBase again would tint twice. In
// the last branch the texture is applied before shade, so the rim is tinted by the textured
// colour. Interpolation shortens the normal, hence the normalize, and back faces flip it so that
// both sides of a surface are lit towards the viewer.
const char kMeshFragmentTail[] = R"(uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
#if defined(OUTLINE)
  fragColor = vOutline;
#elif defined(VERTEX_LIT)
  fragColor = vColor;
#elif defined(GRADIENT)
  fragColor = mix(vBase, vTop, vGrad) * vColor;
#else
  vec4 base = vBase * vColor;
#ifdef TEXTURED
  base *= texture(uTexture, vUV);
#endif
#ifdef LIT
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  fragColor = vec4(shade(base.rgb, n, normalize(vToEye)), base.a);
#else
  fragColor = base;
#endif
#endif
}
)";

// There is no model matrix here, so positions have to arrive in world space. Locations 0 to 3
// carry the same attributes as in the mesh vertex shader.
const char* const kGeometryVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
void main() {
  gl_Position = uViewProj * vec4(aPos, 1.0);
  vUV = aUV;
  vColor = aColor;
}
)";

// Masks: 0 none, 1 soft circle, 2 circle, 3 square, 4 star, 5 spark.
const char kGeometryFragmentHead[] = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform vec4 uColor;
uniform int uMask;
out vec4 fragColor;
)";
// Texture coordinates 0 to 1 become p from -1 to 1, so the masks are centred on the quad. Masks 0
// and 3 have no branch and keep a at 1, which fills the whole quad. Circle and star take their
// edge width from fwidth, so the edge stays about a pixel or two wide at any size. The spark fades
// linearly across and by a parabola along: p = (0.5, 0.5) gives 0.5 * 0.75 = 0.375. Discarding
// near-zero alpha also keeps those pixels from writing depth.
const char kGeometryFragmentTail[] = R"(void main() {
  vec2 p = vUV * 2.0 - 1.0;
  float a = 1.0;
  if (uMask == 1) { float r = length(p); a = 1.0 - smoothstep(0.35, 1.0, r); }
  else if (uMask == 2) { float r = length(p); float w = fwidth(r); a = 1.0 - smoothstep(1.0 - w, 1.0, r); }
  else if (uMask == 4) { float d = sdStar(p, 0.95, 0.45); float w = fwidth(d); a = 1.0 - smoothstep(-w, w, d); }
  else if (uMask == 5) { a = (1.0 - abs(p.x)) * (1.0 - p.y * p.y); }
  vec4 c = uColor * vColor;
  c.a *= a;
  if (c.a <= 0.002) discard;
  fragColor = c;
}
)";

// Positions are in the units of uScreen with the origin at the bottom left: x = 960 on a 1920-wide
// screen becomes 0 in clip space, and (0, 0) becomes (-1, -1). The flat outputs are taken from one
// vertex of each triangle, so all the vertices of a shape have to carry equal colours, half size,
// params, fill and clip. The local position and the two sets of coordinates are interpolated, as
// they differ per pixel.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aHalf;
layout(location = 3) in vec2 aUV;
layout(location = 4) in vec2 aFillUV;
layout(location = 5) in vec4 aColor;
layout(location = 6) in vec4 aOutlineColor;
layout(location = 7) in vec4 aParams;   // shape, radius / thickness / glyph scale, outline px, pixel scale
layout(location = 8) in vec4 aFill;     // method, amount, origin, clockwise
layout(location = 9) in vec4 aClip;     // x, y, w, h (w < 0: none)
uniform vec2 uScreen;
out vec2 vLocal;
flat out vec2 vHalf;
out vec2 vUV;
out vec2 vFillUV;
flat out vec4 vColor;
flat out vec4 vOutlineColor;
flat out vec4 vParams;
flat out vec4 vFill;
flat out vec4 vClip;
void main() {
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
  vLocal = aLocal; vHalf = aHalf; vUV = aUV; vFillUV = aFillUV;
  vColor = aColor; vOutlineColor = aOutlineColor; vParams = aParams; vFill = aFill; vClip = aClip;
}
)";

// Shapes are signed distances in a unit box ([-1, 1], aspect kept), turned into pixels for antialiasing.
// A shape may mark "detail" regions (drawn a shade darker) so icons read at a glance in one colour.
const char kUiFragmentHead[] = R"(#version 330 core
in vec2 vLocal;
flat in vec2 vHalf;
in vec2 vUV;
in vec2 vFillUV;
flat in vec4 vColor;
flat in vec4 vOutlineColor;
flat in vec4 vParams;
flat in vec4 vFill;
flat in vec4 vClip;
uniform sampler2D uTexture;
out vec4 fragColor;

float sdBox(vec2 p, vec2 b) { vec2 d = abs(p) - b; return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0); }
float sdRoundBox(vec2 p, vec2 b, float r) { return sdBox(p, b - vec2(r)) - r; }
float sdCircle(vec2 p, float r) { return length(p) - r; }
float sdSegment(vec2 p, vec2 a, vec2 b, float r) {
  vec2 pa = p - a, ba = b - a;
  float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
  return length(pa - ba * h) - r;
}
float sdTriangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
  vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
  vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
  vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
  vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
  vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
  float s = sign(e0.x * e2.y - e0.y * e2.x);
  vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                   vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                   vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
  return -sqrt(d.x) * sign(d.y);
}
)";
// Each path ends in dpx, a distance in pixels, which coverage turns into an edge 0.75 pixels wide:
// 0 gives 0.5, -0.375 gives 1. Icons are measured in a box scaled by the shorter half side m, so
// the result is multiplied back by m; unknown ids draw a box. In the radial fill with origin 0,
// clockwise, a pixel at 180 degrees gives -90 - 180 + 720 = 450, wrapped to 90, and is kept from
// amount 0.25 up. Fill and outline are mixed premultiplied, then divided by alpha for a
// straight-alpha result, with zero alpha guarded.
const char kUiFragmentTail[] = R"(float dot2(vec2 v) { return dot(v, v); }
float sdHeart(vec2 p) {
  p.x = abs(p.x);
  if (p.y + p.x > 1.0) return sqrt(dot2(p - vec2(0.25, 0.75))) - sqrt(2.0) / 4.0;
  return sqrt(min(dot2(p - vec2(0.00, 1.00)), dot2(p - 0.5 * max(p.x + p.y, 0.0)))) * sign(p.x - p.y);
}
float ndot(vec2 a, vec2 b) { return a.x * b.x - a.y * b.y; }
float sdRhombus(vec2 p, vec2 b) {
  p = abs(p);
  float h = clamp(ndot(b - 2.0 * p, b) / dot(b, b), -1.0, 1.0);
  float d = length(p - 0.5 * b * vec2(1.0 - h, 1.0 + h));
  return d * sign(p.x * b.y + p.y * b.x - b.x * b.y);
}
float sdShield(vec2 p) {
  float top = sdBox(p - vec2(0.0, 0.42), vec2(0.78, 0.5));
  float tip = sdTriangle(p, vec2(-0.78, -0.08), vec2(0.78, -0.08), vec2(0.0, -0.98));
  return min(top, tip) - 0.02;
}
float smin(float a, float b, float k) { float h = clamp(0.5 + 0.5 * (b - a) / k, 0.0, 1.0); return mix(b, a, h) - k * h * (1.0 - h); }

// Returns the distance (unit box); sets `detail` inside the darker details.
float shape(int id, vec2 p, out float detail) {
  detail = 0.0;
  if (id == 4) return sdStar(p * vec2(1.0, 1.0) + vec2(0.0, 0.08), 1.0, 0.45);
  if (id == 5) { vec2 h = p * 0.62 + vec2(0.0, 0.53); return sdHeart(h) / 0.62; }
  if (id == 6) return min(sdBox(p - vec2(-0.35, 0.0), vec2(0.55, 0.2)), sdTriangle(p, vec2(0.1, 0.65), vec2(0.1, -0.65), vec2(0.95, 0.0)));
  if (id == 7) {
    float d = sdCircle(p, 0.95);
    detail = (abs(length(p) - 0.72) < 0.07 || sdRoundBox(p, vec2(0.13, 0.42), 0.1) < 0.0) ? 1.0 : 0.0;
    return d;
  }
  if (id == 8) {
    float ring = abs(sdCircle(p - vec2(-0.45, 0.0), 0.33)) - 0.13;
    float shaft = sdBox(p - vec2(0.35, 0.0), vec2(0.55, 0.11));
    float t1 = sdBox(p - vec2(0.62, -0.2), vec2(0.09, 0.18));
    float t2 = sdBox(p - vec2(0.84, -0.17), vec2(0.09, 0.15));
    return min(min(ring, shaft), min(t1, t2));
  }
  if (id == 9) {
    float body = sdRoundBox(p - vec2(0.0, -0.28), vec2(0.95, 0.55), 0.1);
    float lid = sdRoundBox(p - vec2(0.0, 0.42), vec2(0.95, 0.3), 0.22);
    float d = min(body, lid);
    detail = (abs(p.y - 0.14) < 0.05 || sdRoundBox(p - vec2(0.0, 0.08), vec2(0.14, 0.2), 0.05) < 0.0 ||
              abs(p.x - 0.62) < 0.06 || abs(p.x + 0.62) < 0.06) ? 1.0 : 0.0;
    return d;
  }
  if (id == 10) {
    float body = sdRoundBox(p - vec2(0.0, -0.32), vec2(0.72, 0.58), 0.14);
    vec2 q = p - vec2(0.0, 0.26);
    float arc = abs(length(q) - 0.42) - 0.12;
    arc = max(arc, -q.y);
    float legs = min(sdBox(p - vec2(0.42, 0.13), vec2(0.12, 0.14)), sdBox(p - vec2(-0.42, 0.13), vec2(0.12, 0.14)));
    float d = min(body, min(arc, legs));
    detail = (sdCircle(p - vec2(0.0, -0.22), 0.13) < 0.0 || sdBox(p - vec2(0.0, -0.42), vec2(0.05, 0.15)) < 0.0) ? 1.0 : 0.0;
    return d;
  }
  if (id == 11) return sdTriangle(p, vec2(-0.6, 0.8), vec2(-0.6, -0.8), vec2(0.85, 0.0)) - 0.06;
  if (id == 12) return min(sdRoundBox(p - vec2(-0.38, 0.0), vec2(0.22, 0.8), 0.08), sdRoundBox(p - vec2(0.38, 0.0), vec2(0.22, 0.8), 0.08));
  if (id == 13) return min(sdSegment(p, vec2(-0.7, 0.05), vec2(-0.22, -0.5), 0.17), sdSegment(p, vec2(-0.22, -0.5), vec2(0.75, 0.62), 0.17));
  if (id == 14) return min(sdSegment(p, vec2(-0.7, -0.7), vec2(0.7, 0.7), 0.19), sdSegment(p, vec2(-0.7, 0.7), vec2(0.7, -0.7), 0.19));
  if (id == 15) return min(sdRoundBox(p, vec2(0.85, 0.22), 0.08), sdRoundBox(p, vec2(0.22, 0.85), 0.08));
  if (id == 16) return min(sdTriangle(p, vec2(0.3, 1.0), vec2(-0.6, -0.12), vec2(0.12, -0.12)),
                           sdTriangle(p, vec2(-0.12, 0.12), vec2(0.6, 0.12), vec2(-0.3, -1.0))) - 0.03;
  if (id == 17) {
    float d = sdShield(p);
    detail = p.x > 0.0 && sdShield(p / 0.72) * 0.72 < 0.0 ? 1.0 : 0.0;
    return d;
  }
  if (id == 18) {
    float d = 1e9;
    for (int i = -1; i <= 1; ++i) {
      vec2 q = p - vec2(float(i) * 0.6, 0.0);
      d = min(d, min(sdRoundBox(q - vec2(0.0, -0.35), vec2(0.2, 0.45), 0.04), sdSegment(q, vec2(0.0, 0.05), vec2(0.0, 0.45), 0.2)));
      if (abs(q.y + 0.55) < 0.05 && abs(q.x) < 0.2) detail = 1.0;
    }
    return d;
  }
  if (id == 19) {
    float d = smin(sdCircle(p - vec2(0.0, -0.32), 0.6), sdTriangle(p, vec2(-0.55, -0.25), vec2(0.55, -0.25), vec2(0.12, 1.0)), 0.2);
    detail = smin(sdCircle(p - vec2(0.0, -0.45), 0.3), sdTriangle(p, vec2(-0.28, -0.4), vec2(0.28, -0.4), vec2(0.05, 0.35)), 0.12) < 0.0 ? 1.0 : 0.0;
    return d;
  }
  if (id == 20) {
    vec2 q = p - vec2(0.0, 0.05);
    float u = abs(length(q) - 0.55) - 0.2;
    u = max(u, q.y);
    float bars = min(sdBox(p - vec2(0.55, 0.45), vec2(0.2, 0.4)), sdBox(p - vec2(-0.55, 0.45), vec2(0.2, 0.4)));
    detail = p.y > 0.55 ? 1.0 : 0.0;
    return min(u, bars);
  }
  if (id == 21) {
    float head = min(sdCircle(p - vec2(0.0, 0.15), 0.78), sdRoundBox(p - vec2(0.0, -0.55), vec2(0.45, 0.35), 0.1));
    float eyes = min(sdCircle(p - vec2(0.32, 0.1), 0.2), sdCircle(p - vec2(-0.32, 0.1), 0.2));
    float nose = sdTriangle(p, vec2(-0.1, -0.3), vec2(0.1, -0.3), vec2(0.0, -0.1));
    return max(head, -min(eyes, nose));
  }
  if (id == 22) return sdTriangle(p, vec2(-0.95, -0.8), vec2(0.95, -0.8), vec2(0.0, 0.85)) - 0.05;
  if (id == 23) return sdRhombus(p, vec2(0.8, 0.98));
  return sdBox(p, vec2(1.0));
}

bool keptByFill() {
  int method = int(vFill.x + 0.5);
  float amount = vFill.y;
  int origin = int(vFill.z + 0.5);
  if (method == 0 || amount >= 1.0) return true;
  if (method == 1) return origin == 0 ? vFillUV.x <= amount : vFillUV.x >= 1.0 - amount;
  if (method == 2) return origin == 0 ? vFillUV.y <= amount : vFillUV.y >= 1.0 - amount;
  // Radial: from the origin's direction, turning clockwise or not.
  vec2 d = vFillUV - vec2(0.5);
  float ang = degrees(atan(d.y, d.x));
  float start = origin == 0 ? -90.0 : origin == 1 ? 0.0 : origin == 2 ? 90.0 : 180.0;
  float a = vFill.w > 0.5 ? start - ang : ang - start;
  a = mod(a + 720.0, 360.0);
  return a <= amount * 360.0;
}

void main() {
  if (vClip.z >= 0.0) {
    vec2 f = gl_FragCoord.xy;
    if (f.x < vClip.x || f.y < vClip.y || f.x > vClip.x + vClip.z || f.y > vClip.y + vClip.w) discard;
  }
#ifdef UI_FILL
  if (!keptByFill()) discard;
#endif
  float pxScale = vParams.w;
  float outline = vParams.z;
  vec4 fill = vColor;
  float dpx;  // signed distance in screen pixels, negative inside
  float detail = 0.0;
#if defined(UI_TEXTURE)
  fill *= texture(uTexture, vUV);
  dpx = sdBox(vLocal, vHalf) * pxScale;
#elif defined(UI_GLYPH)
  float s = texture(uTexture, vUV).r;
  dpx = (0.5 - s) * 255.0 / (128.0 / 6.0) * vParams.y;
#elif defined(UI_ICON)
  const int id = UI_ICON;
  float m = min(vHalf.x, vHalf.y);
  dpx = shape(id, vLocal / m, detail) * m * pxScale;
#else
  int id = int(vParams.x + 0.5);
  if (id == 0) {
    dpx = sdBox(vLocal, vHalf) * pxScale;
  } else if (id == 1) {
    float r = min(vParams.y, min(vHalf.x, vHalf.y));
    dpx = sdRoundBox(vLocal, vHalf, r) * pxScale;
  } else {
    float m = min(vHalf.x, vHalf.y);
    float e = (length(vLocal / vHalf) - 1.0) * m;
    if (id == 3) e = abs(e + vParams.y * 0.5) - vParams.y * 0.5;
    dpx = e * pxScale;
  }
#endif
#ifdef UI_ICON
  // Details are a shade darker; the magnet's tips are steel.
  if (detail > 0.5) fill.rgb = id == 20 ? mix(vColor.rgb, vec3(0.92), 0.85) : fill.rgb * 0.72;
#endif
  float aa = 0.75;
  float inside = clamp(0.5 - dpx / aa, 0.0, 1.0);
  vec4 c = fill * vec4(1.0, 1.0, 1.0, inside);
  if (outline > 0.0) {
    float outer = clamp(0.5 - (dpx - outline) / aa, 0.0, 1.0);
    vec4 o = vOutlineColor;
    // Fill over outline, premultiplied so the edge between them stays clean.
    vec3 rgb = fill.rgb * fill.a * inside + o.rgb * o.a * outer * (1.0 - fill.a * inside);
    float a = fill.a * inside + o.a * outer * (1.0 - fill.a * inside);
    c = a > 0.0 ? vec4(rgb / a, a) : vec4(0.0);
  }
  if (c.a <= 0.002) discard;
  fragColor = c;
}
)";

// Draws one oversized triangle from gl_VertexID alone, so three vertices are enough and no
// attribute is read. The corners (-1,-1), (3,-1) and (-1,3) cover the whole view, and vUV runs
// from 0 to 1 over the visible part. A z and w of 1 put it at the far end of the depth range,
// where a strict less-than test against a depth buffer cleared to 1 would reject it.
const char* const kBackgroundVertex = R"(#version 330 core
out vec2 vUV;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vUV = p * 0.5 + 0.5;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The smoothstep flattens the blend near the bottom and top: a quarter of the way up the mix is
// 0.156 instead of 0.25, while the middle stays at one half.
const char* const kBackgroundFragment = R"(#version 330 core
in vec2 vUV;
uniform vec4 uBottom;
uniform vec4 uTop;
out vec4 fragColor;
void main() {
  fragColor = mix(uBottom, uTop, smoothstep(0.0, 1.0, vUV.y));
}
)";

// The order is fixed by GLSL: #version comes first, and names are declared before use. The head
// holds #version, shade reads the Frame block's uniforms, and the tail's main calls shade. The
// vertex stage calls it under VERTEX_LIT.
const std::string kMeshVertexSource = std::string(kMeshVertexHead) + kFrameBlock + kShade + kMeshVertexTail;
// Uses the same kFrameBlock text as the vertex source, since a uniform block declared in both
// stages has to match for the program to link.
const std::string kMeshFragmentSource = std::string(kMeshFragmentHead) + kFrameBlock + kShade + kMeshFragmentTail;
// These pointers look into the strings above, so the strings have to be defined first in this file
// and stay unmodified. They are filled in during dynamic initialisation: a static initialiser in
// another source file that reads them may run earlier and see null.
const char* const kMeshVertex = kMeshVertexSource.c_str();
const char* const kMeshFragment = kMeshFragmentSource.c_str();

// The two fragment shaders that draw star sprites share one distance function.
const std::string kGeometryFragmentSource = std::string(kGeometryFragmentHead) + kSdStar + kGeometryFragmentTail;
// The star distance sits between the two parts because shape, in the tail, calls sdStar for id 4.
// The box, circle, segment and triangle helpers come from the head.
const std::string kUiFragmentSource = std::string(kUiFragmentHead) + kSdStar + kUiFragmentTail;
const char* const kGeometryFragment = kGeometryFragmentSource.c_str();
const char* const kUiFragment = kUiFragmentSource.c_str();

// The text goes into both stages. GRADIENT, for one, adds vGrad as a vertex output and a fragment
// input, and the fragment head already tests it, so the defines cannot be added after the head.
std::string MeshDefines(int variant) {
  switch (variant) {
    case kMeshOutline: return "#define OUTLINE 1\n";
    // LIT changes the fragment stage alone; the vertex stage passes on the normal and the way to
    // the eye in either case.
    case kMeshLit: return "#define LIT 1\n";
    case kMeshLitTextured: return "#define LIT 1\n#define TEXTURED 1\n";
    case kMeshUnlitTextured: return "#define TEXTURED 1\n";
    // Unlit: the colour runs between the instance's two colours by object-space height, so
    // uGradRange has to be set for the mesh.
    case kMeshGradient: return "#define GRADIENT 1\n";
    // LIT is left out because the fragment stage tests VERTEX_LIT first and would skip the
    // per-pixel light anyway.
    case kMeshVertexLit: return "#define VERTEX_LIT 1\n";
    // Both are needed: SILHOUETTE places the points on the shape's rim, and OUTLINE pushes them
    // outwards by the ink width and selects the ink colour.
    case kMeshSilhouette: return "#define OUTLINE 1\n#define SILHOUETTE 1\n";
    // kMeshUnlit lands here, as does an unknown number: with no defines the shader outputs
    // instance colour times vertex colour.
    default: return "";
  }
}

// Packs the shape group and the fill flag into one number that UiDefines can take apart. Icon 7
// with a partial fill gives 7 * 2 + 1 = 15, a full texture gives 200 and a partly filled glyph
// 203. Icon ids have to stay clear of kUiTexture and kUiGlyph.
int UiVariant(int shapeId, bool partialFill) {
  // Ids 0 to 3 collapse to group 0, so the shader tells them apart at run time from vParams.x, and
  // shapes of these kinds can share a program.
  const int group = shapeId <= 3 ? 0 : shapeId;  // rect, rounded rect, circle and ring are cheap together
  return group * 2 + (partialFill ? 1 : 0);
}

// The reverse of UiVariant: 15 splits into group 7 and a set low bit, which gives UI_FILL and
// UI_ICON 7.
std::string UiDefines(int variant) {
  const int group = variant / 2;
  // Without UI_FILL the shader never calls keptByFill, so a partial amount has no effect in an
  // even variant.
  std::string d = variant % 2 ? "#define UI_FILL 1\n" : "";
  // The two special groups are tested before the general case, since 100 and 101 are also above 0
  // and would otherwise become icon numbers, which shape draws as plain boxes.
  if (group == kUiTexture) d += "#define UI_TEXTURE 1\n";
  else if (group == kUiGlyph) d += "#define UI_GLYPH 1\n";
  else if (group > 0) d += "#define UI_ICON " + std::to_string(group) + "\n";
  // Empty for variant 0, which leaves the shader on its run-time choice of simple shapes.
  return d;
}

}  // namespace engine::shaders
