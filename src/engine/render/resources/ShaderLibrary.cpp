// The engine's shaders, in GLSL ES 3.00. Lighting is done in linear space: sRGB textures are
// decoded by the GPU, colours are converted when they are bound, and the sRGB screen target
// encodes on write.

#include "engine/render/resources/Material.h"
#include "engine/render/resources/Shader.h"

#include <string>

namespace korvel {
namespace detail {

// Goes in front of each vertex body. The text starts with #version straight after the opening
// parenthesis, since GLSL ES accepts nothing before that line, not even a line break. The
// attribute locations 0 to 5 are a contract with the code that feeds vertices, so changing one
// here means changing it there. Normals go through the transposed inverse matrix, which keeps them
// perpendicular under uneven scale: with x stretched by 2, the normal (1, 1, 0) becomes (0.5, 1,
// 0) before it is normalised.
std::string VertexPrelude() {
    return R"(#version 300 es
precision highp float;
precision highp int;
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Tangent;
layout(location = 3) in vec2 a_UV;
layout(location = 4) in vec4 a_Color;
layout(location = 5) in vec2 a_UV2;
uniform mat4 k_ObjectToWorld;
uniform mat4 k_WorldToObject;
uniform mat4 k_MatrixVP;
uniform mat4 k_MatrixV;
uniform mat4 k_MatrixP;
uniform vec3 k_CameraPosition;
uniform mat4 k_ShadowMatrix;
uniform vec4 k_Time;
uniform vec4 k_ScreenParams;
vec3 SrgbToLinear(vec3 c) {
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c));
}
vec3 ObjectToWorldNormal(vec3 n) {
    return normalize(transpose(mat3(k_WorldToObject)) * n);
}
)";
}

std::string FragmentPrelude() {
    return R"(#version 300 es
precision highp float;
precision highp int;
precision highp sampler2DShadow;
uniform vec3 k_CameraPosition;
uniform vec3 k_LightDirection;
uniform vec3 k_LightColor;
uniform vec3 k_AmbientColor;
uniform float k_ReflectionIntensity;
uniform sampler2DShadow k_ShadowMap;
uniform float k_ShadowStrength;
uniform float k_ShadowsOn;
uniform vec4 k_Time;
uniform vec4 k_ScreenParams;
out vec4 o_Color;
const float PI = 3.14159265;
vec3 LinearToSrgb(vec3 c) {
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
}
// 1 where lit, 0 in full shadow, before the light's shadow strength. One linear-filtered compare:
// the GPU blends the four nearest texels' results. The light's projection is orthographic, so the
// coordinate needs no divide.
float ShadowTerm(vec3 p) {
    if (k_ShadowsOn < 0.5) {
        return 1.0;
    }
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) {
        return 1.0;
    }
    return texture(k_ShadowMap, p);
}
float Pow5(float x) {
    float x2 = x * x;
    return x2 * x2 * x;
}
float Shadow(vec3 coord) {
    return mix(1.0, ShadowTerm(coord), k_ShadowStrength);
}
struct Surface {
    vec3 albedo;
    float alpha;
    float metallic;
    float smoothness;
    vec3 normal;
    float occlusion;
    vec3 emission;
};
// Metallic-smoothness shading: Lambert diffuse and GGX specular from the directional light, a
// uniform ambient light and its reflection.
vec3 LightSurface(Surface s, vec3 worldPosition, float shadow, bool premultiply, bool highlights,
                  bool reflections) {
    vec3 V = normalize(k_CameraPosition - worldPosition);
    vec3 N = s.normal;
    vec3 L = k_LightDirection;
    float oneMinusReflectivity = 0.96 * (1.0 - s.metallic);
    vec3 diffuse = s.albedo * oneMinusReflectivity;
    vec3 specularColor = mix(vec3(0.04), s.albedo, s.metallic);
    if (premultiply) {
        diffuse *= s.alpha;
    }
    float perceptual = 1.0 - s.smoothness;
    float roughness = max(perceptual * perceptual, 0.002);
    vec3 H = normalize(L + V);
    float nl = max(dot(N, L), 0.0);
    float nv = abs(dot(N, V)) + 1e-5;
    float nh = max(dot(N, H), 0.0);
    float lh = max(dot(L, H), 0.0);
    float a2 = roughness * roughness;
    float d = nh * nh * (a2 - 1.0) + 1.0;
    float D = a2 / (PI * d * d + 1e-7);
    float lambdaV = nl * (nv * (1.0 - roughness) + roughness);
    float lambdaL = nv * (nl * (1.0 - roughness) + roughness);
    float visibility = 0.5 / (lambdaV + lambdaL + 1e-5);
    float specular = highlights ? max(0.0, visibility * D * PI * nl) : 0.0;
    vec3 fresnel = specularColor + (1.0 - specularColor) * Pow5(1.0 - lh);
    vec3 direct = (diffuse * nl + specular * fresnel) * k_LightColor * shadow;
    vec3 ambient = diffuse * k_AmbientColor * s.occlusion;
    float surfaceReduction = 1.0 / (roughness * roughness + 1.0);
    float grazing = clamp(s.smoothness + (1.0 - oneMinusReflectivity), 0.0, 1.0);
    vec3 reflected = mix(specularColor, vec3(grazing), Pow5(1.0 - nv));
    vec3 reflection = reflections
        ? surfaceReduction * k_AmbientColor * k_ReflectionIntensity * s.occlusion * reflected
        : vec3(0.0);
    return direct + ambient + reflection + s.emission;
}
)";
}

} // namespace detail

namespace {

// The braces fill ShaderProperty in the order its fields are declared, so reordering that struct
// breaks this. `texture` matters only for texture properties.
ShaderProperty Prop(std::string name, ShaderPropertyType type, Vector4 value = Vector4(0),
                    std::string texture = "white") {
    return {std::move(name), type, value, std::move(texture)};
}
// White is the neutral default: the shader bodies multiply their tints together, so one that no
// material sets changes nothing.
ShaderProperty ColorProp(std::string name, Vector4 value = Vector4(1)) {
    return Prop(std::move(name), ShaderPropertyType::Color, value);
}
// The number travels in x, which is where ShaderProperty keeps the default of a scalar.
ShaderProperty FloatProp(std::string name, float value, ShaderPropertyType type = ShaderPropertyType::Range) {
    return Prop(std::move(name), type, Vector4(value, 0, 0, 0));
}
// The fallback should be neutral for the way the texture is used: "white" where it is multiplied,
// "bump" where it is read as a normal.
ShaderProperty TextureProp(std::string name, std::string fallback = "white") {
    return Prop(std::move(name), ShaderPropertyType::Texture, Vector4(0), std::move(fallback));
}

// State for a see-through surface. With the default factors, a source of 1.0 at alpha 0.25 over a
// background of 0.4 gives 0.25 + 0.75 * 0.4 = 0.55.
RenderState Blended(BlendFactor source = BlendFactor::SrcAlpha,
                    BlendFactor destination = BlendFactor::OneMinusSrcAlpha) {
    RenderState state;
    state.blend = true;
    state.source = source;
    state.destination = destination;
    // Depth is still tested, so opaque things in front hide the surface, but it is not written, so
    // that a see-through surface does not block another one drawn after it.
    state.zWrite = false;
    return state;
}

// ---- Lit surfaces ----

// Tangents are passed on only where a normal map needs them: every output costs the rasteriser
// per triangle and per pixel.
const char* const LitVertex = R"(
#if defined(_NORMALMAP) || defined(RIM)
#define TANGENT_SPACE 1
#endif
out vec3 v_WorldPosition;
out vec3 v_Normal;
#ifdef TANGENT_SPACE
out vec4 v_Tangent;
#endif
out vec2 v_UV;
out vec3 v_ShadowCoord;
uniform vec4 _MainTex_ST;
void main() {
    vec4 world = k_ObjectToWorld * vec4(a_Position, 1.0);
    v_WorldPosition = world.xyz;
    v_Normal = ObjectToWorldNormal(a_Normal);
#ifdef TANGENT_SPACE
    v_Tangent = vec4(normalize(mat3(k_ObjectToWorld) * a_Tangent.xyz), a_Tangent.w);
#endif
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_ShadowCoord = (k_ShadowMatrix * world).xyz;
    gl_Position = k_MatrixVP * world;
}
)";

// Shades one pixel of the Standard shader; its inputs must match the outputs of LitVertex under
// the same keywords. The cutout test comes first, on texture alpha times _Color alpha. With a
// metallic map, red is the metalness and alpha times _GlossMapScale the smoothness; without one
// the two plain numbers are used. The normal is turned round on back faces so that two-sided
// surfaces are lit on both. The tangent is made perpendicular to it again, because interpolation
// skews it, and the map's z is kept above zero so the bent normal never points into the surface.
const char* const StandardFragment = R"(
in vec3 v_WorldPosition;
in vec3 v_Normal;
#ifdef _NORMALMAP
in vec4 v_Tangent;
#endif
in vec2 v_UV;
in vec3 v_ShadowCoord;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _Cutoff;
uniform float _Metallic;
uniform float _Glossiness;
uniform float _GlossMapScale;
uniform float _SpecularHighlights;
uniform float _GlossyReflections;
#ifdef _METALLICGLOSSMAP
uniform sampler2D _MetallicGlossMap;
#endif
#ifdef _NORMALMAP
uniform sampler2D _BumpMap;
uniform float _BumpScale;
#endif
#ifdef _OCCLUSIONMAP
uniform sampler2D _OcclusionMap;
uniform float _OcclusionStrength;
#endif
#ifdef _EMISSION
uniform vec4 _EmissionColor;
uniform sampler2D _EmissionMap;
#endif
void main() {
    vec4 albedo = texture(_MainTex, v_UV) * _Color;
#ifdef _ALPHATEST_ON
    if (albedo.a < _Cutoff) {
        discard;
    }
#endif
    Surface s;
    s.albedo = albedo.rgb;
    s.alpha = albedo.a;
#ifdef _METALLICGLOSSMAP
    vec4 metalGloss = texture(_MetallicGlossMap, v_UV);
    s.metallic = metalGloss.r;
    s.smoothness = metalGloss.a * _GlossMapScale;
#else
    s.metallic = _Metallic;
    s.smoothness = _Glossiness;
#endif
    vec3 N = normalize(v_Normal);
    if (!gl_FrontFacing) {
        N = -N;
    }
#ifdef _NORMALMAP
    vec3 t = texture(_BumpMap, v_UV).xyz * 2.0 - 1.0;
    t.xy *= _BumpScale;
    vec3 T = normalize(v_Tangent.xyz - N * dot(N, v_Tangent.xyz));
    vec3 B = cross(N, T) * v_Tangent.w;
    N = normalize(T * t.x + B * t.y + N * max(t.z, 1e-3));
#endif
    s.normal = N;
#ifdef _OCCLUSIONMAP
    s.occlusion = mix(1.0, texture(_OcclusionMap, v_UV).g, _OcclusionStrength);
#else
    s.occlusion = 1.0;
#endif
#ifdef _EMISSION
    s.emission = _EmissionColor.rgb * texture(_EmissionMap, v_UV).rgb;
#else
    s.emission = vec3(0.0);
#endif
    bool premultiply = false;
#ifdef _ALPHAPREMULTIPLY_ON
    premultiply = true;
#endif
    vec3 color = LightSurface(s, v_WorldPosition, Shadow(v_ShadowCoord), premultiply, _SpecularHighlights > 0.5,
                               _GlossyReflections > 0.5);
#if defined(_ALPHABLEND_ON) || defined(_ALPHAPREMULTIPLY_ON)
    o_Color = vec4(color, s.alpha);
#else
    o_Color = vec4(color, 1.0);
#endif
}
)";

// The simpler lit shaders share one body: albedo from _MainTex times the two colour names content
// uses, optional cutout or blending, optional rim light.
const char* const SimpleLitFragment = R"(
in vec3 v_WorldPosition;
in vec3 v_Normal;
#ifdef RIM
in vec4 v_Tangent;
#endif
in vec2 v_UV;
in vec3 v_ShadowCoord;
uniform vec4 _Color;
uniform vec4 MainColor;
uniform sampler2D _MainTex;
uniform float _Cutoff;
uniform float Metallic;
uniform float Smoothness;
#ifdef RIM
uniform vec4 ColorTint;
uniform vec4 RimColor;
uniform float RimPower;
uniform sampler2D BumpMap;
#endif
void main() {
    vec4 albedo = texture(_MainTex, v_UV) * _Color * MainColor;
#ifdef RIM
    albedo *= ColorTint;
#endif
#ifdef CUTOUT
    if (albedo.a < _Cutoff) {
        discard;
    }
#endif
    Surface s;
    s.albedo = albedo.rgb;
    s.alpha = albedo.a;
    s.metallic = Metallic;
    s.smoothness = Smoothness;
    vec3 N = normalize(v_Normal);
    if (!gl_FrontFacing) {
        N = -N;
    }
#ifdef RIM
    vec3 t = texture(BumpMap, v_UV).xyz * 2.0 - 1.0;
    vec3 T = normalize(v_Tangent.xyz - N * dot(N, v_Tangent.xyz));
    N = normalize(T * t.x + cross(N, T) * v_Tangent.w * t.y + N * max(t.z, 1e-3));
#endif
    s.normal = N;
    s.occlusion = 1.0;
    s.emission = vec3(0.0);
#ifdef RIM
    float rim = 1.0 - clamp(dot(normalize(k_CameraPosition - v_WorldPosition), N), 0.0, 1.0);
    s.emission = RimColor.rgb * pow(rim, max(RimPower, 0.01));
#endif
    vec3 color = LightSurface(s, v_WorldPosition, Shadow(v_ShadowCoord), false, true, true);
#ifdef BLEND
    o_Color = vec4(color, s.alpha);
#else
    o_Color = vec4(color, 1.0);
#endif
}
)";

// ---- Unlit surfaces ----

const char* const UnlitVertex = R"(
out vec2 v_UV;
out vec4 v_Color;
uniform vec4 _MainTex_ST;
void main() {
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = vec4(SrgbToLinear(a_Color.rgb), a_Color.a);
    gl_Position = k_MatrixVP * (k_ObjectToWorld * vec4(a_Position, 1.0));
}
)";

// One body for the unlit shaders, cut to shape by the defines in front of it. The green screen
// compares only the colour part: the three weights add up to 1, so a grey of any brightness has
// chroma (0, 0) and is equally far from the key. Both colours are turned back to sRGB first, as
// they arrive linear. The lower bound on Smoothing keeps the two edges of smoothstep apart, since
// equal edges are undefined. The wipe hides everything at a cutoff of 1, because no texel is above
// it, and reveals the brightest parts first.
const char* const UnlitFragment = R"(
in vec2 v_UV;
in vec4 v_Color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 MainColor;
uniform float _Cutoff;
#ifdef WIPE
uniform sampler2D _CutoutTexture;
#endif
#ifdef GREENSCREEN
uniform vec4 ReplaceColor;
uniform float Sensitivity;
uniform float Smoothing;
vec2 Chroma(vec3 c) {
    float y = 0.2989 * c.r + 0.5866 * c.g + 0.1145 * c.b;
    return vec2(0.7132 * (c.r - y), 0.5647 * (c.b - y));
}
#endif
void main() {
    vec4 color = texture(_MainTex, v_UV) * _Color * MainColor;
#ifdef VERTEXCOLOR
    color *= v_Color;
#endif
#ifdef GREENSCREEN
    // Keyed on the colours as authored (sRGB), where the thresholds are meant.
    vec3 picture = LinearToSrgb(clamp(texture(_MainTex, v_UV).rgb, 0.0, 1.0));
    vec3 key = LinearToSrgb(clamp(ReplaceColor.rgb, 0.0, 1.0));
    float distanceToKey = distance(Chroma(picture), Chroma(key));
    color.a *= smoothstep(Sensitivity, Sensitivity + max(Smoothing, 1e-4), distanceToKey);
#endif
#ifdef CUTOUT
    if (color.a < _Cutoff) {
        discard;
    }
#endif
#ifdef WIPE
    // Shown where the wipe's texture is above the cutoff, which falls from 1 to 0.
    if (texture(_CutoutTexture, v_UV).r <= _Cutoff) {
        discard;
    }
#endif
#ifdef BLEND
    o_Color = color;
#else
    o_Color = vec4(color.rgb, 1.0);
#endif
}
)";

// ---- Outline: a hull pushed out along the normals, then the lit surface ----

const char* const OutlineHullVertex = R"(
uniform float Weight;
void main() {
    vec3 pushed = a_Position + normalize(a_Normal) * Weight;
    gl_Position = k_MatrixVP * (k_ObjectToWorld * vec4(pushed, 1.0));
}
)";
// A flat colour without lighting. The matching vertex body pushes the hull out before the object
// matrix is applied, so Weight is in object units and grows with the object's scale.
const char* const OutlineHullFragment = R"(
uniform vec4 OutlineColor;
void main() {
    o_Color = vec4(OutlineColor.rgb, 1.0);
}
)";

// ---- Shadow catcher: invisible, darkened where the light's shadow falls ----

const char* const ShadowCatcherVertex = R"(
out vec3 v_ShadowCoord;
void main() {
    vec4 world = k_ObjectToWorld * vec4(a_Position, 1.0);
    v_ShadowCoord = (k_ShadowMatrix * world).xyz;
    gl_Position = k_MatrixVP * world;
}
)";
// The colour is constant and only alpha varies: 0 where lit, so the surface vanishes there. In
// full shadow, with a strength of 0.8 and a _ShadowColor alpha of 1, it is 0.8, which leaves a
// fifth of the background. Points outside the shadow map count as lit and so stay clear.
const char* const ShadowCatcherFragment = R"(
in vec3 v_ShadowCoord;
uniform vec4 _ShadowColor;
void main() {
    float shade = (1.0 - ShadowTerm(v_ShadowCoord)) * k_ShadowStrength;
    o_Color = vec4(_ShadowColor.rgb, shade * _ShadowColor.a);
}
)";

// ---- Placement grid: lines every 10 cm over a faint fill, on the plane's own metres (its UV) ----

const char* const PlaneGridVertex = R"(
out vec2 v_Metres;
void main() {
    v_Metres = a_UV;
    gl_Position = k_MatrixVP * (k_ObjectToWorld * vec4(a_Position, 1.0));
}
)";
// `cell` counts tenths of a metre, and `line` is the distance to the nearest whole number, in
// pixels. At 0.30 m the cell is 3, fract(2.5) - 0.5 is 0 and the pixel is on a line; at 0.35 m the
// distance is half a cell, the farthest possible. Dividing by fwidth keeps lines about a pixel
// wide at any distance, and the 1e-4 avoids a division by zero. Alpha runs from 0.06 between lines
// to 0.45 on them, times the grid colour's own.
const char* const PlaneGridFragment = R"(
in vec2 v_Metres;
uniform vec4 _GridColor;
void main() {
    vec2 cell = v_Metres / 0.1;
    vec2 width = fwidth(cell);
    vec2 line = abs(fract(cell - 0.5) - 0.5) / max(width, vec2(1e-4));
    float onLine = 1.0 - min(min(line.x, line.y), 1.0);
    o_Color = vec4(_GridColor.rgb, _GridColor.a * max(onLine * 0.45, 0.06));
}
)";

// ---- Depth only, into the shadow map ----

// Depth alone: the picture's coordinates only for a cutout's alpha.
const char* const ShadowCasterVertex = R"(
#ifdef _ALPHATEST_ON
out vec2 v_UV;
uniform vec4 _MainTex_ST;
#endif
void main() {
#ifdef _ALPHATEST_ON
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
#endif
    gl_Position = k_MatrixVP * (k_ObjectToWorld * vec4(a_Position, 1.0));
}
)";
// The cutout test matches the one in StandardFragment, so the shadow has the same holes as the
// surface. v_UV exists only under the keyword, in both stages; the two stay in step because a
// variant puts the same defines before each. The colour written is irrelevant, as the caster's
// state masks colour off.
const char* const ShadowCasterFragment = R"(
#ifdef _ALPHATEST_ON
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Cutoff;
#endif
void main() {
#ifdef _ALPHATEST_ON
    if ((texture(_MainTex, v_UV) * _Color).a < _Cutoff) {
        discard;
    }
#endif
    o_Color = vec4(1.0);
}
)";

// ---- Sprites, UI and particles: texture times vertex colour ----

const char* const SpriteVertex = R"(
out vec2 v_UV;
out vec4 v_Color;
uniform vec4 _MainTex_ST;
void main() {
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = vec4(SrgbToLinear(a_Color.rgb), a_Color.a);
    gl_Position = k_MatrixVP * (k_ObjectToWorld * vec4(a_Position, 1.0));
}
)";
// The additive form multiplies by alpha here because its blend factors are One and One and would
// ignore alpha: a colour of 0.8 at alpha 0.5 adds 0.4, and at alpha 0 it adds nothing.
const char* const SpriteFragment = R"(
in vec2 v_UV;
in vec4 v_Color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
void main() {
    vec4 color = texture(_MainTex, v_UV) * v_Color * _Color;
#ifdef ADDITIVE
    o_Color = vec4(color.rgb * color.a, color.a);
#else
    o_Color = color;
#endif
}
)";

// Text from a signed-distance atlas: 0.5 is the outline; the edge is one screen pixel wide at any
// scale.
const char* const TextFragment = R"(
in vec2 v_UV;
in vec4 v_Color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
void main() {
    float distanceField = texture(_MainTex, v_UV).r;
    float width = max(fwidth(distanceField) * 0.75, 1e-4);
    float coverage = smoothstep(0.5 - width, 0.5 + width, distanceField);
    vec4 color = v_Color * _Color;
    o_Color = vec4(color.rgb, color.a * coverage);
}
)";

// ---- UI counterparts of the content shaders: picture times vertex colour, always blended ----

const char* const UiContentFragment = R"(
in vec2 v_UV;
in vec4 v_Color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 MainColor;
uniform float _Cutoff;
#ifdef WIPE
uniform sampler2D _CutoutTexture;
#endif
#ifdef GREENSCREEN
uniform vec4 ReplaceColor;
uniform float Sensitivity;
uniform float Smoothing;
vec2 Chroma(vec3 c) {
    float y = 0.2989 * c.r + 0.5866 * c.g + 0.1145 * c.b;
    return vec2(0.7132 * (c.r - y), 0.5647 * (c.b - y));
}
#endif
#ifdef OUTLINE
// Weight is the line's width as a fraction of the picture.
uniform float Weight;
uniform vec4 OutlineColor;
float Coverage(vec2 uv) {
    if (any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0)))) {
        return 0.0;
    }
    return texture(_MainTex, uv).a;
}
#endif
#ifdef GLOW
// A flat picture has no silhouette to light: its rim is the border, brightening outwards.
uniform vec4 ColorTint;
uniform vec4 RimColor;
uniform float RimPower;
#endif
void main() {
    vec4 picture = texture(_MainTex, v_UV);
    vec4 color = picture * v_Color * _Color * MainColor;
#ifdef GREENSCREEN
    vec3 authored = LinearToSrgb(clamp(picture.rgb, 0.0, 1.0));
    vec3 key = LinearToSrgb(clamp(ReplaceColor.rgb, 0.0, 1.0));
    float distanceToKey = distance(Chroma(authored), Chroma(key));
    color.a *= smoothstep(Sensitivity, Sensitivity + max(Smoothing, 1e-4), distanceToKey);
#endif
#ifdef GLOW
    color *= ColorTint;
    vec2 fromCentre = abs(v_UV - 0.5) * 2.0;
    float rim = clamp(max(fromCentre.x, fromCentre.y), 0.0, 1.0);
    color.rgb += RimColor.rgb * pow(rim, max(RimPower, 0.01));
#endif
#ifdef OUTLINE
    if (Weight > 0.0 && color.a >= 0.5) {
        float inside = 1.0;
        for (int i = 0; i < 8; ++i) {
            float angle = float(i) * 0.785398;
            inside = min(inside, Coverage(v_UV + vec2(cos(angle), sin(angle)) * Weight));
        }
        if (inside < 0.5) {
            color = vec4(OutlineColor.rgb, 1.0);
        }
    }
#endif
#ifdef CUTOUT
    if (color.a < _Cutoff) {
        discard;
    }
#endif
    o_Color = color;
}
)";

// ---- Screen passes ----

const char* const FullScreenVertex = R"(
out vec2 v_UV;
out vec3 v_Direction;
uniform mat4 k_InverseViewProjection;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_UV = corner;
    vec2 clip = corner * 2.0 - 1.0;
    vec4 far = k_InverseViewProjection * vec4(clip, 1.0, 1.0);
    vec4 near = k_InverseViewProjection * vec4(clip, -1.0, 1.0);
    v_Direction = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(clip, 1.0, 1.0);
}
)";
// Encodes to sRGB in the shader, so the target it draws into must not encode on write as well, or
// the picture would come out too bright. The texture has to deliver linear values.
const char* const PresentFragment = R"(
in vec2 v_UV;
in vec3 v_Direction;
uniform sampler2D _MainTex;
void main() {
    o_Color = vec4(LinearToSrgb(texture(_MainTex, v_UV).rgb), 1.0);
}
)";
// Picks a colour from the height of the view direction, which is normalised per pixel because its
// length varies across the screen. At a height of 0.3 the smoothstep gives 0.5, halfway between
// horizon and tint, and from 0.6 upwards the tint is pure. Below the horizon the ground colour
// takes over much faster, fully from 0.2 down. The horizon is darkened to 0.8 on the lower side,
// which draws a visible edge.
const char* const SkyFragment = R"(
in vec2 v_UV;
in vec3 v_Direction;
uniform vec4 _SkyTint;
uniform vec4 _GroundColor;
void main() {
    float up = normalize(v_Direction).y;
    vec3 horizon = vec3(0.75, 0.8, 0.85);
    vec3 sky = mix(horizon, _SkyTint.rgb, smoothstep(0.0, 0.6, up));
    vec3 color = up >= 0.0 ? sky : mix(horizon * 0.8, _GroundColor.rgb, smoothstep(0.0, 0.2, -up));
    o_Color = vec4(color, 1.0);
}
)";

// ---- Definitions ----

std::vector<ShaderProperty> StandardProperties() {
    // The defaults describe a plain opaque surface: _Mode 0 adds no alpha keyword and _Cull 2
    // hides back faces. _EmissionColor starts black, so switching on _EMISSION alone adds no
    // light.
    return {ColorProp("_Color"),
            TextureProp("_MainTex"),
            FloatProp("_Cutoff", 0.5f),
            FloatProp("_Glossiness", 0.5f),
            FloatProp("_GlossMapScale", 1.0f),
            FloatProp("_SmoothnessTextureChannel", 0, ShaderPropertyType::Float),
            FloatProp("_Metallic", 0),
            TextureProp("_MetallicGlossMap"),
            FloatProp("_SpecularHighlights", 1, ShaderPropertyType::Float),
            FloatProp("_GlossyReflections", 1, ShaderPropertyType::Float),
            FloatProp("_BumpScale", 1, ShaderPropertyType::Float),
            TextureProp("_BumpMap", "bump"),
            FloatProp("_Parallax", 0.02f),
            TextureProp("_ParallaxMap", "black"),
            FloatProp("_OcclusionStrength", 1),
            TextureProp("_OcclusionMap"),
            ColorProp("_EmissionColor", Vector4(0, 0, 0, 1)),
            TextureProp("_EmissionMap"),
            TextureProp("_DetailMask"),
            TextureProp("_DetailAlbedoMap", "grey"),
            FloatProp("_DetailNormalMapScale", 1, ShaderPropertyType::Float),
            TextureProp("_DetailNormalMap", "bump"),
            FloatProp("_UVSec", 0, ShaderPropertyType::Float),
            FloatProp("_Mode", 0, ShaderPropertyType::Float),
            FloatProp("_SrcBlend", 1, ShaderPropertyType::Float),
            FloatProp("_DstBlend", 0, ShaderPropertyType::Float),
            FloatProp("_ZWrite", 1, ShaderPropertyType::Float),
            FloatProp("_Cull", 2, ShaderPropertyType::Float)};
}

// The alpha modes of the Standard shader: 0 opaque, 1 cutout, 2 fade, 3 transparent
// (premultiplied, so highlights stay on glass). Keywords set on the material count as well.
void ConfigureStandard(const Material& material, std::vector<std::string>& keywords, RenderState& state) {
    // Looks at the live list, so it also finds keywords pushed further down. That is what lets the
    // blend state below follow either _Mode or a keyword the material carried itself.
    auto has = [&](const char* keyword) {
        return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
    };
    // Mode 0, or a number outside 1 to 3, adds nothing, and the pass keeps its opaque state unless
    // the material's own keywords say otherwise.
    const int mode = material.GetInt("_Mode");
    if (mode == 1 && !has("_ALPHATEST_ON")) {
        keywords.push_back("_ALPHATEST_ON");
    }
    if (mode == 2 && !has("_ALPHABLEND_ON")) {
        keywords.push_back("_ALPHABLEND_ON");
    }
    if (mode == 3 && !has("_ALPHAPREMULTIPLY_ON")) {
        keywords.push_back("_ALPHAPREMULTIPLY_ON");
    }
    // Tested by keyword and not by mode. If both blending keywords are present, fade wins for the
    // blend state.
    if (has("_ALPHABLEND_ON")) {
        state.blend = true;
        state.source = BlendFactor::SrcAlpha;
        state.destination = BlendFactor::OneMinusSrcAlpha;
        state.zWrite = false;
    } else if (has("_ALPHAPREMULTIPLY_ON")) {
        state.blend = true;
        // The source factor is One because the shader has already scaled the diffuse part by
        // alpha. On glass with alpha 0.2, a highlight of 1.0 is added whole; with SrcAlpha only
        // 0.2 of it would remain.
        state.source = BlendFactor::One;
        state.destination = BlendFactor::OneMinusSrcAlpha;
        state.zWrite = false;
    }
    // The map variants are chosen only when there is a texture to sample. Without this keyword the
    // shader reads _Metallic and _Glossiness instead, so setting a map changes which numbers
    // count.
    if (material.GetTexture("_MetallicGlossMap") && !has("_METALLICGLOSSMAP")) {
        keywords.push_back("_METALLICGLOSSMAP");
    }
    if (material.GetTexture("_BumpMap") && !has("_NORMALMAP")) {
        keywords.push_back("_NORMALMAP");
    }
    // A keyword that is already in the list may be pushed twice here without harm, since Program
    // only asks whether it is present.
    if (material.GetTexture("_OcclusionMap")) {
        keywords.push_back("_OCCLUSIONMAP");
    }
    // Culling as materials number it: 0 off (two-sided), 1 front, 2 back.
    const int cull = material.GetInt("_Cull");
    // Numbers other than 0 and 1 fall back to hiding back faces.
    state.cull = cull == 0 ? CullMode::Off : (cull == 1 ? CullMode::Front : CullMode::Back);
}

ShaderDefinition Standard() {
    ShaderDefinition shader;
    shader.name = "Standard";
    shader.properties = StandardProperties();
    // The empty braces give the default state: opaque, depth written and back faces culled.
    // ConfigureStandard then changes it per material.
    shader.passes.push_back({LitVertex, StandardFragment, {}});
    // The position in this list is the keyword's bit in the variant mask, so a keyword left out
    // here can never reach the GLSL. A cutout material with a normal map uses bits 0 and 4, giving
    // mask 17. _EMISSION is not added by ConfigureStandard; the material has to enable it itself.
    shader.keywords = {"_ALPHATEST_ON",     "_ALPHABLEND_ON", "_ALPHAPREMULTIPLY_ON",
                       "_METALLICGLOSSMAP", "_NORMALMAP",     "_OCCLUSIONMAP",
                       "_EMISSION"};
    shader.configure = ConfigureStandard;
    return shader;
}

// Both tints are declared because the shared body multiplies by the two of them. A material may
// set either one, and the other stays white.
std::vector<ShaderProperty> SimpleLitProperties() {
    return {ColorProp("_Color"),        ColorProp("MainColor"),        TextureProp("_MainTex"),
            FloatProp("_Cutoff", 0.5f), FloatProp("Smoothness", 0.5f), FloatProp("Metallic", 0)};
}

// Makes a lit shader whose options are fixed by `defines` instead of by keywords. With no keywords
// listed, its mask is 0 for every material and it has a single variant.
ShaderDefinition SimpleLit(std::string name, std::string defines, int queue, RenderState state) {
    ShaderDefinition shader;
    shader.name = std::move(name);
    shader.renderQueue = queue;
    shader.properties = SimpleLitProperties();
    // Both stages get the same defines: RIM decides whether the tangent is passed on, and a
    // fragment input without a matching vertex output would fail to link.
    shader.passes.push_back({defines + LitVertex, defines + SimpleLitFragment, state});
    return shader;
}

// The unlit counterpart of SimpleLit. `extra` carries the properties that only some defines need,
// such as the key colour of the green screen.
ShaderDefinition Unlit(std::string name, std::string defines, int queue, RenderState state,
                       std::vector<ShaderProperty> extra = {}) {
    ShaderDefinition shader;
    shader.name = std::move(name);
    shader.renderQueue = queue;
    shader.properties = {ColorProp("_Color"), ColorProp("MainColor"), TextureProp("_MainTex"),
                         FloatProp("_Cutoff", 0.5f)};
    shader.properties.insert(shader.properties.end(), extra.begin(), extra.end());
    // The defines go to the fragment stage alone, as UnlitVertex has no conditional parts and
    // always passes on the vertex colour.
    shader.passes.push_back({UnlitVertex, defines + UnlitFragment, state});
    return shader;
}

// For quads coloured per vertex. The white fallback lets a quad without a picture show as a plain
// rectangle in its vertex colour.
ShaderDefinition Sprite(std::string name, std::string defines, RenderState state,
                        std::string texture = "white") {
    ShaderDefinition shader;
    shader.name = std::move(name);
    shader.renderQueue = RenderQueue::Transparent;
    shader.properties = {ColorProp("_Color"), TextureProp("_MainTex", std::move(texture))};
    shader.passes.push_back({SpriteVertex, defines + SpriteFragment, state});
    // These are flat, see-through quads; the shadow map stores only depth and would give them
    // solid shadows.
    shader.castsShadows = false;
    return shader;
}

ShaderDefinition Text(std::string name, RenderState state) {
    ShaderDefinition shader;
    shader.name = std::move(name);
    shader.renderQueue = RenderQueue::Transparent;
    // Black means a distance of 0, well below the outline at 0.5, so text without an atlas draws
    // nothing. White would fill each glyph's whole quad.
    shader.properties = {ColorProp("_Color"), TextureProp("_MainTex", "black")};
    shader.passes.push_back({SpriteVertex, TextFragment, state});
    shader.castsShadows = false;
    return shader;
}

/// The UI counterpart of a content shader: "UI" + its name, for pictures on a canvas.
ShaderDefinition UiContent(std::string name, std::string defines, std::vector<ShaderProperty> extra = {}) {
    // Blended and two-sided for each of these, whatever the shader it mirrors does, so that a
    // picture with soft edges or a flipped rectangle still shows.
    RenderState state = Blended();
    state.cull = CullMode::Off;
    ShaderDefinition shader;
    // Only a prefix is added, without a separator: "Glow" becomes "UIGlow". Code that looks for
    // the counterpart has to build the name the same way.
    shader.name = "UI" + std::move(name);
    shader.renderQueue = RenderQueue::Transparent;
    shader.properties = {ColorProp("_Color"), ColorProp("MainColor"), TextureProp("_MainTex"),
                         FloatProp("_Cutoff", 0.5f)};
    shader.properties.insert(shader.properties.end(), extra.begin(), extra.end());
    // SpriteVertex supplies the vertex colour that the body multiplies in. As in Unlit, only the
    // fragment stage depends on the defines.
    shader.passes.push_back({SpriteVertex, defines + UiContentFragment, state});
    shader.castsShadows = false;
    return shader;
}

} // namespace

// Fills the registry. Nothing is compiled here, so it is cheap; programs are built when a material
// first draws or Warm is called. Shaders are listed by Names in the order below. Calling it again
// replaces each entry by name, and the new objects start without compiled variants.
void RegisterBuiltInShaders() {
    // Left at the opaque defaults on purpose: a cutout pixel is either discarded or solid, so it
    // can write depth and needs no back-to-front sorting.
    RenderState cutoutState;
    // Shared by the flat things that may be seen from behind, such as sprites, text and
    // see-through video.
    RenderState twoSidedBlend = Blended();
    twoSidedBlend.cull = CullMode::Off;

    Shader::Register(Standard());
    Shader::Register(SimpleLit("Diffuse", "", RenderQueue::Geometry, {}));
    // BLEND and the blended state belong together: the define lets the shader write its alpha, and
    // the state makes use of it. With the define missing, alpha would be 1 and the surface would
    // look solid.
    Shader::Register(SimpleLit("Transparent", "#define BLEND 1\n", RenderQueue::Transparent, Blended()));
    Shader::Register(SimpleLit("Cutout", "#define CUTOUT 1\n", RenderQueue::AlphaTest, cutoutState));
    Shader::Register(SimpleLit("AlphaCutout", "#define CUTOUT 1\n", RenderQueue::AlphaTest, cutoutState));
    {
        ShaderDefinition glow = SimpleLit("Glow", "#define RIM 1\n", RenderQueue::Geometry, {});
        // Replaces the list from SimpleLitProperties instead of extending it. _Cutoff is dropped,
        // since this variant has no cutout, and the flat "bump" fallback makes the rim follow the
        // mesh's own normals when no map is set.
        glow.properties = {
            ColorProp("ColorTint"), TextureProp("_MainTex"),       TextureProp("BumpMap", "bump"),
            ColorProp("RimColor"),  FloatProp("RimPower", 1),      ColorProp("_Color"),
            ColorProp("MainColor"), FloatProp("Smoothness", 0.5f), FloatProp("Metallic", 0)};
        Shader::Register(std::move(glow));
    }
    {
        ShaderDefinition outline = SimpleLit("Outline", "", RenderQueue::Geometry, {});
        RenderState hull;
        // Only the far side of the enlarged hull is drawn. From the front it lies behind the
        // object and shows just where it sticks out past the silhouette, which forms the line.
        hull.cull = CullMode::Front;
        // The hull becomes pass 0 and the lit surface pass 1. Both write depth and are tested
        // against it, so the nearer surface covers the hull inside the silhouette.
        outline.passes.insert(outline.passes.begin(),
                              ShaderPass{OutlineHullVertex, OutlineHullFragment, hull});
        // Weight starts at 0, where the hull coincides with the mesh and no line shows until a
        // material sets a width.
        outline.properties = {TextureProp("_MainTex"), FloatProp("Weight", 0), ColorProp("OutlineColor"),
                              ColorProp("_Color"),     ColorProp("MainColor"), FloatProp("Smoothness", 0.5f),
                              FloatProp("Metallic", 0)};
        Shader::Register(std::move(outline));
    }

    Shader::Register(Unlit("Unlit", "", RenderQueue::Geometry, {}));
    Shader::Register(Unlit("UnlitTransparent", "#define BLEND 1\n", RenderQueue::Transparent, Blended()));
    Shader::Register(Unlit("UnlitCutout", "#define CUTOUT 1\n", RenderQueue::AlphaTest, cutoutState));
    Shader::Register(Unlit("UnlitAlphaCutout", "#define CUTOUT 1\n", RenderQueue::AlphaTest, cutoutState));
    Shader::Register(Unlit("Video", "", RenderQueue::Geometry, {}));
    {
        // A colouring page's captured texture, revealed by a wipe as "_Cutoff" falls from 1 to 0.
        ShaderDefinition wipe = Unlit("Custom/ColourCutoutMobileUnlitShader", "#define WIPE 1\n",
                                      RenderQueue::AlphaTest, cutoutState, {TextureProp("_CutoutTexture")});
        // The default cutoff is raised from 0.5 to 1, so a material that has not started its wipe
        // shows nothing. The entry is changed in place because FindProperty returns the first
        // match, and a second _Cutoff appended through `extra` would never be found.
        for (ShaderProperty& property : wipe.properties) {
            if (property.name == "_Cutoff") {
                property = FloatProp("_Cutoff", 1);
            }
        }
        Shader::Register(std::move(wipe));
    }
    // The name the panorama video's reset asks for.
    Shader::Register(Unlit("Unlit/Texture", "", RenderQueue::Geometry, {}));
    Shader::Register(Unlit("VideoTransparent", "#define BLEND 1\n", RenderQueue::Transparent, twoSidedBlend));
    // With these defaults a pixel whose chroma lies within 0.25 of the key is fully clear, and one
    // at 0.28 or beyond keeps its alpha. In between it fades: at 0.265 the smoothstep gives 0.5.
    const std::vector<ShaderProperty> keyed = {ColorProp("ReplaceColor", Vector4(0, 0.9f, 0, 1)),
                                               FloatProp("Sensitivity", 0.25f),
                                               FloatProp("Smoothing", 0.03f)};
    // GREENSCREEN only lowers the alpha; without BLEND the shader would write 1 instead and the
    // keyed background would stay visible.
    Shader::Register(Unlit("GreenScreen", "#define GREENSCREEN 1\n#define BLEND 1\n",
                           RenderQueue::Transparent, Blended(), keyed));
    Shader::Register(Unlit("UnlitGreenScreen", "#define GREENSCREEN 1\n#define BLEND 1\n",
                           RenderQueue::Transparent, Blended(), keyed));

    // What content shaders become on a canvas (a picture shown full screen keeps its look).
    const std::vector<ShaderProperty> glowProps = {ColorProp("ColorTint"), TextureProp("BumpMap", "bump"),
                                                   ColorProp("RimColor"), FloatProp("RimPower", 1)};
    // The canvas outline is worked out in the picture and not with a hull. A solid pixel takes the
    // line's colour if one of eight probes around it, 45 degrees apart and Weight away, lands on
    // alpha below 0.5 or outside the picture. A Weight of 0.01 therefore reaches 1% of the
    // picture's size inwards, and 0 turns the outline off.
    const std::vector<ShaderProperty> outlineProps = {FloatProp("Weight", 0), ColorProp("OutlineColor")};
    // These four get identical code under different names, because a canvas has no lighting and
    // each counterpart blends anyway.
    for (const char* name : {"Unlit", "Diffuse", "Transparent", "UnlitTransparent"}) {
        Shader::Register(UiContent(name, ""));
    }
    // Pixels below the cutoff are discarded, and those above it are still blended by their alpha.
    for (const char* name : {"AlphaCutout", "UnlitAlphaCutout"}) {
        Shader::Register(UiContent(name, "#define CUTOUT 1\n"));
    }
    // No BLEND define is needed here, unlike in the scene versions, because UiContentFragment
    // always writes its alpha.
    for (const char* name : {"GreenScreen", "UnlitGreenScreen"}) {
        Shader::Register(UiContent(name, "#define GREENSCREEN 1\n", keyed));
    }
    Shader::Register(UiContent("Glow", "#define GLOW 1\n", glowProps));
    Shader::Register(UiContent("Outline", "#define OUTLINE 1\n", outlineProps));

    {
        ShaderDefinition catcher;
        catcher.name = "ShadowCatcher";
        // The last queue that still counts as opaque, 2500, comes after ordinary geometry (2000)
        // and cutouts (2450). The catcher can thus darken what is already there and is drawn
        // before the see-through things from 3000 on.
        catcher.renderQueue = RenderQueue::GeometryLast;
        catcher.properties = {ColorProp("_ShadowColor", Vector4(0, 0, 0, 1))};
        RenderState state = Blended();
        // Nothing shows through the floor, and whatever lies on it (a picture placed on the
        // ground) is drawn in front of it rather than fighting it in stripes.
        state.zWrite = true;
        // Positive values push the depth away from the camera, so a surface lying at the same
        // height wins the depth test.
        state.depthOffset = 1;
        catcher.passes.push_back({ShadowCatcherVertex, ShadowCatcherFragment, state});
        catcher.castsShadows = false;
        // The copy has to be made before `catcher` is moved into the registry. Two independent
        // shaders result, each compiling its own program.
        ShaderDefinition named = catcher;
        named.name = "Custom/ShadowCatcher";
        Shader::Register(std::move(catcher));
        Shader::Register(std::move(named));
    }
    {
        ShaderDefinition grid;
        grid.name = "Custom/PlaneGrid";
        grid.renderQueue = RenderQueue::Transparent;
        grid.properties = {ColorProp("_GridColor")};
        RenderState state = Blended();
        // The grid can be seen from below as well. Unlike the shadow catcher it leaves depth
        // unwritten, so it does not hide other see-through things.
        state.cull = CullMode::Off;
        grid.passes.push_back({PlaneGridVertex, PlaneGridFragment, state});
        grid.castsShadows = false;
        Shader::Register(std::move(grid));
    }

    Shader::Register(Sprite("Sprites/Default", "", twoSidedBlend));
    Shader::Register(Sprite("UI/Default", "", twoSidedBlend));
    // Uses the "particle" default texture in place of white, so that particles without a picture
    // do not show as plain squares.
    Shader::Register(Sprite("Particles/Alpha Blended", "", twoSidedBlend, "particle"));
    // Adds to the background and never darkens it. Since sums do not depend on order, overlapping
    // particles need no sorting. The ADDITIVE define must go with this state, as it is what
    // applies the alpha.
    RenderState additive = Blended(BlendFactor::One, BlendFactor::One);
    additive.cull = CullMode::Off;
    Shader::Register(Sprite("Particles/Additive", "#define ADDITIVE 1\n", additive, "particle"));
    Shader::Register(Text("UI/Text", twoSidedBlend));
    Shader::Register(Text("Text", twoSidedBlend));

    {
        ShaderDefinition caster;
        caster.name = "Hidden/ShadowCaster";
        caster.properties = {TextureProp("_MainTex"), ColorProp("_Color"), FloatProp("_Cutoff", 0.5f)};
        RenderState state;
        // Only depth reaches the shadow map, so colour writes are masked off. Depth writing and
        // testing keep their defaults, which leaves the surface nearest to the light.
        state.colorWrite = false;
        caster.passes.push_back({ShadowCasterVertex, ShadowCasterFragment, state});
        // The single keyword gives two variants: a plain one that samples no texture and one that
        // cuts holes.
        caster.keywords = {"_ALPHATEST_ON"};
        // The material drawn is the caster's own: cutout materials cut their shadows too.
        caster.configure = [](const Material& material, std::vector<std::string>& keywords, RenderState&) {
            // Three signs of a cutout are accepted: a queue from 2450 to 2500 inclusive, the
            // keyword set on the material, or a Standard material with _Mode 1. The last one
            // catches a material whose mode was set while its queue stayed at 2000.
            const int queue = material.RenderQueue();
            if ((queue >= RenderQueue::AlphaTest && queue <= RenderQueue::GeometryLast) ||
                material.IsKeywordEnabled("_ALPHATEST_ON") ||
                (material.GetShader()->Name() == "Standard" && material.GetInt("_Mode") == 1)) {
                keywords.push_back("_ALPHATEST_ON");
            }
        };
        Shader::Register(std::move(caster));
    }
    {
        ShaderDefinition present;
        present.name = "Hidden/Present";
        RenderState state;
        state.cull = CullMode::Off;
        state.zWrite = false;
        // A screen pass covers the whole target whatever its depth buffer holds, and leaves that
        // buffer untouched.
        state.zTest = CompareFunction::Always;
        present.properties = {TextureProp("_MainTex", "black")};
        // FullScreenVertex needs no vertex data. Drawn as three vertices, the ids 0, 1 and 2 give
        // the clip positions (-1, -1), (3, -1) and (-1, 3), one triangle that covers the screen
        // without a diagonal seam.
        present.passes.push_back({FullScreenVertex, PresentFragment, state});
        Shader::Register(std::move(present));

        ShaderDefinition sky;
        sky.name = "Hidden/Sky";
        sky.properties = {ColorProp("_SkyTint", Vector4(0.35f, 0.55f, 0.85f, 1)),
                          ColorProp("_GroundColor", Vector4(0.37f, 0.35f, 0.34f, 1))};
        // Shares the state of the present pass. As it ignores depth, the sky paints over whatever
        // is there and must be drawn before the scene; as it writes none, everything drawn later
        // can cover it.
        sky.passes.push_back({FullScreenVertex, SkyFragment, state});
        Shader::Register(std::move(sky));
    }
}

} // namespace korvel
