/*
 * Draws image tiles, lines, points, fans and stencil masks with OpenGL 3.3 core, into an offscreen
 * framebuffer or a QOpenGLWidget. One shader program serves all of it: a kind uniform picks the
 * branch, and vertices carry viewport pixels with y down. A frame runs beginFrame, applyViewport,
 * the draw calls, then endFrame. An image runs beginImage, drawTile per tile, then endImage; with
 * batching on, the tiles are drawn only in endImage. Textures are layers of pooled arrays or
 * objects of their own, and both are filled through one pixel-unpack buffer.
 */
#include "dataview/gpu/GLDevice.h"

#include "dataview/gpu/GpuLog.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLWidget>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace Zorpa::GPU {

namespace {

// Positions arrive in viewport pixels with y down and leave in clip space with y up. In a 200 x
// 100 viewport the point (50, 25) gives x = 50 * 2 / 200 - 1 = -0.5 and y = 1 - 25 * 2 / 100 =
// 0.5. The untransformed position goes on as vPos, because patterns and ants are looked up by
// screen pixel.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV0;
layout(location = 2) in vec2 aUV1;
uniform vec2 uSize;
out vec2 vUV0;
out vec2 vUV1;
out vec2 vPos;
void main()
{
    vUV0 = aUV0;
    vUV1 = aUV1;
    vPos = aPos;
    gl_Position = vec4(aPos.x * 2.0 / uSize.x - 1.0, 1.0 - aPos.y * 2.0 / uSize.y, 0.0, 1.0);
}
)";

// uKind: 0 solid colour, 1 stipple (u in texels along the line), 2 ants
// (screen space), 3 image tile in uMode.
const char* kFragmentShader = R"(#version 330 core
in vec2 vUV0;
in vec2 vUV1;
in vec2 vPos;
uniform int uKind;
uniform vec4 uColor;
uniform int uColorOp;
uniform sampler2D uTile;
uniform sampler2DArray uTileArray;
uniform bool uUseArray;
uniform sampler2D uPattern;
uniform int uMode;
uniform float uOpacity;
uniform bool uAlphaFormat;
uniform vec2 uOrigin;
uniform float uShift;
out vec4 fragColor;

vec4 patternAt(vec2 p)
{
    ivec2 size = textureSize(uPattern, 0);
    ivec2 t = ivec2(floor(p - uOrigin));
    t = ((t % size) + size) % size;
    return texelFetch(uPattern, t, 0);
}

void main()
{
    if (uKind == 0) {
        fragColor = uColor;
        return;
    }
    if (uKind == 1) {
        int i = int(floor(vUV0.x));
        i = ((i % 256) + 256) % 256;
        vec4 t = texelFetch(uPattern, ivec2(i, 0), 0);
        if (t.a == 0.0)
            discard;
        fragColor = uColor;
        return;
    }
    if (uKind == 2) {
        ivec2 size = textureSize(uPattern, 0);
        ivec2 t = ivec2(int(floor(vPos.x - uShift * float(size.x))), int(floor(vPos.y)));
        t = ((t % size) + size) % size;
        vec4 c = texelFetch(uPattern, t, 0);
        if (uColorOp == 2)
            c.rgb *= uColor.rgb;
        fragColor = c;
        return;
    }
    vec4 t = uUseArray ? texture(uTileArray, vec3(vUV0, vUV1.x)) : texture(uTile, vUV0);
    int ai = int(floor(t.a * 255.0 + 0.5));
    if (uMode == 0) {
        vec4 c = patternAt(vPos);
        fragColor = vec4(mix(c.rgb, t.rgb, t.a), 1.0);
    } else if (uMode == 1) {
        if (ai == 0)
            discard;
        float a = t.a * uOpacity;
        fragColor = vec4(patternAt(vPos).rgb, a);
    } else if (uMode == 2 || uMode == 7) {
        float a = uOpacity > 0.99999 ? t.a : (uAlphaFormat ? t.a * uOpacity : uOpacity);
        if (floor(a * 255.0 + 0.5) == 0.0)
            discard;
        fragColor = vec4(t.rgb, a);
    } else if (uMode == 3) {
        fragColor = vec4(vec3(t.a), 1.0);
    } else if (uMode == 4) {
        fragColor = ai == 0 ? vec4(0.0, 0.0, 0.0, 1.0) : ai == 255 ? vec4(1.0) : vec4(128.0 / 255.0, 128.0 / 255.0, 128.0 / 255.0, 1.0);
    } else if (uMode == 5 || uMode == 6 || uMode == 8) {
        float ta = uMode == 5 ? 1.0 - t.a : t.a;
        vec4 c;
        if (uColor.a == 0.0)
            c = vec4(patternAt(vPos).rgb, ta);
        else
            c = vec4(uColor.rgb, ta * uColor.a);
        if (floor(c.a * 255.0 + 0.5) == 0.0)
            discard;
        fragColor = c;
    } else if (uMode == 9) {
        if (ai == 0)
            discard;
        fragColor = vec4(vec3(t.a), 1.0);
    } else {
        discard;
    }
}
)";

// How one texture format is stored and read: the internal format, the layout of the uploaded
// texels, and the swizzle that puts the channels where the shader expects them.
struct FormatInfo
{
    GLint internal;
    GLenum format;
    GLenum type;
    GLint swizzle[4];
};

// Core OpenGL has no alpha or luminance formats, so A8, L8 and A8L8 live in red or red-green
// textures and the swizzle restores their meaning. An A8 texel of 255 reads as (1, 1, 1, 1) and
// one of 0 as (1, 1, 1, 0); an L8 texel v reads as (v, v, v, 1). X8R8G8B8 reads alpha as one
// whatever its fourth byte holds. A value without a case of its own is treated as four 8-bit
// channels with alpha.
FormatInfo formatInfo(int f)
{
    switch (f) {
    case A8: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE, {GL_ONE, GL_ONE, GL_ONE, GL_RED}};
    case L8: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE, {GL_RED, GL_RED, GL_RED, GL_ONE}};
    case A8L8: return {GL_RG8, GL_RG, GL_UNSIGNED_BYTE, {GL_RED, GL_RED, GL_RED, GL_GREEN}};
    case R5G6B5: return {GL_RGB8, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, {GL_RED, GL_GREEN, GL_BLUE, GL_ONE}};
    case A1R5G5B5: return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA}};
    case A4R4G4B4: return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA}};
    case X8R8G8B8: return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, {GL_RED, GL_GREEN, GL_BLUE, GL_ONE}};
    default: return {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA}};
    }
}

// The stencil bits are needed by the mask calls, which mark pixels in the stencil buffer.
QSurfaceFormat coreFormat()
{
    QSurfaceFormat f;
    f.setVersion(3, 3);
    f.setProfile(QSurfaceFormat::CoreProfile);
    f.setDepthBufferSize(24);
    f.setStencilBufferSize(8);
    return f;
}

// Looks at the version the context really got, since a context may be created with another version
// than the one asked for. 4.1 passes by its major version, 3.3 by the second test, and 3.2 fails
// both.
bool isCore33(const QOpenGLContext* ctx)
{
    const QSurfaceFormat f = ctx->format();
    return f.majorVersion() > 3 || (f.majorVersion() == 3 && f.minorVersion() >= 3);
}

} // namespace

// Tiles of 128 x 128 texels without mip levels live as layers of shared
// texture arrays, one pool per format, so that the tiles of an image are
// drawn with a few calls instead of one bind and draw per tile.
struct GLArrayPool
{
    // 256 is the layer count every 3.3 implementation must allow. With four bytes per texel one
    // array takes 128 * 128 * 4 * 256 bytes, which is 16 MiB, and it is allocated whole when the
    // first tile needs it.
    static constexpr int kLayers = 256;
    struct Array
    {
        GLuint id = 0;
        // Layers not in use, taken from and returned to the back.
        std::vector<int> freeLayers;
    };
    int format = A8R8G8B8;
    // Arrays are added but not removed while the device lives. Textures remember their array by
    // index, which stays valid when this vector grows and moves its elements.
    std::vector<Array> arrays;
};

// A device texture in one of two shapes: a layer of a pooled array (arrayId, layer and pool_ set,
// id zero) or a 2D texture of its own (id set, arrayId zero). Upload, the destructor and endImage
// choose their path by this, so the two ids must not both be set.
class GLTexture : public DeviceTexture
{
public:
    // A layer of a texture array.
    GLTexture(GPUDevice* device, QOpenGLFunctions_3_3_Core* gl, GLArrayPool* pool, size_t array, int layer)
        : DeviceTexture(device, 128, 128, 1, pool->format), gl_(gl), pool_(pool), array_(array), layer(layer)
    {
        arrayId = pool->arrays[array].id;
    }
    GLTexture(GPUDevice* device, QOpenGLFunctions_3_3_Core* gl, int w, int h, int levels, int format)
        : DeviceTexture(device, w, h, levels, format), gl_(gl)
    {
        const FormatInfo fi = formatInfo(format);
        gl_->glGenTextures(1, &id);
        gl_->glBindTexture(GL_TEXTURE_2D, id);
        // Null data only reserves storage, so the texels are undefined until Upload. That holds
        // only while no pixel-unpack buffer is bound, as null would then mean offset 0 in the
        // buffer. Each side halves per level but stays at least 1: for 100 x 3, level 2 is 25 x 1.
        for (int i = 0; i < levels; ++i)
            gl_->glTexImage2D(GL_TEXTURE_2D, i, fi.internal, std::max(1, w >> i), std::max(1, h >> i), 0, fi.format,
                              fi.type, nullptr);
        // Without this limit OpenGL expects a full mip chain, and a mipmapping filter would find
        // the texture incomplete.
        gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
        gl_->glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, fi.swizzle);
        // Both filters are set to what min_ and mag_ start with. Bind skips a parameter that
        // equals its cached value, so the cache must match the texture object from the beginning.
        gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    ~GLTexture() override
    {
        // A pooled layer makes no OpenGL call here: its number goes back to the free list and the
        // array keeps its storage. After Orphan arrayId is zero and the pool, which belongs to the
        // device, is not touched.
        if (pool_) {
            if (device_ && arrayId)
                pool_->arrays[array_].freeLayers.push_back(layer);
            return;
        }
        if (device_ && id) {
            // Deleting needs the device's context; the device is current
            // whenever its textures are released (CheckThread brackets).
            if (QOpenGLContext::currentContext())
                gl_->glDeleteTextures(1, &id);
        }
    }
    // Called when the device goes away first. Clearing both ids makes a later Upload return false
    // and keeps the destructor from deleting names or reaching into a pool that no longer exists.
    void Orphan() override
    {
        DeviceTexture::Orphan();
        id = 0;
        arrayId = 0;
    }
    bool Upload(int level, const IRect& area, const void* data, int pitch) override;
    // Binds the texture's own 2D object and leaves the given unit active. Address mode 1 clamps
    // and other values repeat. Filter 0 is nearest and 1 linear; 2 also blends between levels, but
    // only when there is more than one, so a one-level texture treats 2 as linear. Pooled tiles
    // are drawn without this method, since their layers share one set of texture parameters.
    void Bind(int unit, int addressMode, int minFilter, int magFilter)
    {
        gl_->glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        gl_->glBindTexture(GL_TEXTURE_2D, id);
        const GLint wrap = addressMode == 1 ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        GLint minF;
        if (levels_ > 1)
            minF = minFilter == 2   ? GL_LINEAR_MIPMAP_LINEAR
                   : minFilter == 1 ? GL_LINEAR_MIPMAP_NEAREST
                                    : GL_NEAREST_MIPMAP_NEAREST;
        else
            minF = minFilter >= 1 ? GL_LINEAR : GL_NEAREST;
        const GLint magF = magFilter >= 1 ? GL_LINEAR : GL_NEAREST;
        // Wrap and filters are state of the texture object and survive unbinding, so they are sent
        // only when they change. wrap_ starts at 0, which is no wrap mode, so the first Bind sets
        // it.
        if (wrap != wrap_) {
            gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
            wrap_ = wrap;
        }
        if (minF != min_) {
            gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minF);
            min_ = minF;
        }
        if (magF != mag_) {
            gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magF);
            mag_ = magF;
        }
    }

    GLuint id = 0;
    GLuint arrayId = 0;
    // The device's pixel-unpack buffer: uploads are staged through it.
    const GLuint* pbo = nullptr;

private:
    QOpenGLFunctions_3_3_Core* gl_;
    GLArrayPool* pool_ = nullptr;
    size_t array_ = 0;

public:
    // Stays -1 for a texture outside the pools; drawTile raises that to 0 before it goes into the
    // vertices.
    int layer = -1;

private:
    GLint wrap_ = 0;
    GLint min_ = GL_NEAREST;
    GLint mag_ = GL_NEAREST;
};

// The OpenGL state behind the device. Offscreen mode owns the context, surface and framebuffer;
// widget mode has only the widget and borrows its context. Code that must tell them apart tests
// ownContext or fbo.
struct GLDevice::Impl
{
    // Offscreen mode.
    std::unique_ptr<QOpenGLContext> ownContext;
    std::unique_ptr<QOffscreenSurface> surface;
    std::unique_ptr<QOpenGLFramebufferObject> fbo;
    // Widget mode.
    QOpenGLWidget* widget = nullptr;

    // The context that is drawn with, not owned through this pointer: it equals ownContext
    // offscreen and the widget's context otherwise.
    QOpenGLContext* context = nullptr;
    QOpenGLFunctions_3_3_Core* gl = nullptr;
    GLuint program = 0;
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint pbo = 0;
    GLsizeiptr pboSize = 0;
    struct Uniforms
    {
        GLint size, kind, color, colorOp, tile, tileArray, useArray, pattern, mode, opacity, alphaFormat, origin, shift;
    } u{};
    // Scratch vertices shared by the line, point, fan and mask calls. Each clears it and draws
    // before returning, so nothing in it outlives a call.
    std::vector<float> verts;
    bool batching = true;
    // Tiles gathered for one draw: texture, filters, first vertex.
    struct PendingTile
    {
        // A plain pointer, so a texture passed to drawTile must stay alive until endImage has
        // drawn it.
        GLTexture* tex;
        int address, minF, magF;
    };
    GLArrayPool pools[kTextureFormatCount];
    std::map<int, GLuint> samplers; // key: address * 100 + min * 10 + mag
    // Returns the sampler object for one combination of settings, made on first use and kept until
    // the device goes. Address 1, min 1, mag 0 gives key 110. Sampler objects are needed because
    // all layers of an array share its texture parameters, while tiles may ask for different
    // filtering. Pooled arrays have a single level, so min filter 2 means linear here.
    GLuint sampler(int address, int minF, int magF)
    {
        const int key = address * 100 + minF * 10 + magF;
        auto it = samplers.find(key);
        if (it != samplers.end())
            return it->second;
        GLuint sm = 0;
        gl->glGenSamplers(1, &sm);
        const GLint wrap = address == 1 ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        gl->glSamplerParameteri(sm, GL_TEXTURE_WRAP_S, wrap);
        gl->glSamplerParameteri(sm, GL_TEXTURE_WRAP_T, wrap);
        gl->glSamplerParameteri(sm, GL_TEXTURE_MIN_FILTER, minF >= 1 ? GL_LINEAR : GL_NEAREST);
        gl->glSamplerParameteri(sm, GL_TEXTURE_MAG_FILTER, magF >= 1 ? GL_LINEAR : GL_NEAREST);
        samplers.emplace(key, sm);
        return sm;
    }
    std::vector<PendingTile> tiles;
    // 36 floats per entry of tiles, in the same order: six vertices of six floats. endImage relies
    // on this to turn a tile index into a first vertex.
    std::vector<float> tileVerts;
    QSize frameSize;
    // Set last, once every OpenGL object exists. Most calls test it first and do nothing without
    // it.
    bool ok = false;

    bool init();
    // Takes a colour that is not premultiplied. Alpha has factors of its own so that coverage adds
    // up: half-opaque paint over alpha 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where the colour factors
    // would give 0.5.
    void setBlendNormal() const
    {
        gl->glEnable(GL_BLEND);
        gl->glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    // The result is the source colour times (1 - destination), so the source must be white for a
    // true inversion: 0.25 becomes 0.75. Destination alpha is kept as it is.
    void setBlendInvert() const
    {
        gl->glEnable(GL_BLEND);
        gl->glBlendFuncSeparate(GL_ONE_MINUS_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
    }
    void setBlendOff() const { gl->glDisable(GL_BLEND); }
    void setColor(const QColor& c) const
    {
        gl->glUniform4f(u.color, float(c.redF()), float(c.greenF()), float(c.blueF()), float(c.alphaF()));
    }
    // Streams vertices of 6 floats (x, y, u0, v0, u1, v1) and draws them.
    void draw(GLenum prim, const float* v, int n) const
    {
        // The vertex array remembers the attribute layout but not the array buffer binding, so
        // both are bound. Specifying the buffer anew each time lets the driver hand out fresh
        // memory instead of waiting for an earlier draw. Six vertices take 6 * 6 * 4 = 144 bytes.
        gl->glBindVertexArray(vao);
        gl->glBindBuffer(GL_ARRAY_BUFFER, vbo);
        gl->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(n) * 6 * GLsizeiptr(sizeof(float)), v, GL_STREAM_DRAW);
        gl->glDrawArrays(prim, 0, n);
    }
};

// Makes the program, its uniform locations, the vertex layout and the upload buffer. The context
// must already be current. It returns false when the 3.3 functions are not available or a shader
// does not compile or link, with the driver's log written out for the latter.
bool GLDevice::Impl::init()
{
    gl = context->versionFunctions<QOpenGLFunctions_3_3_Core>();
    if (!gl || !gl->initializeOpenGLFunctions())
        return false;
    auto compile = [this](GLenum type, const char* src) -> GLuint {
        GLuint s = gl->glCreateShader(type);
        gl->glShaderSource(s, 1, &src, nullptr);
        gl->glCompileShader(s);
        GLint okc = 0;
        gl->glGetShaderiv(s, GL_COMPILE_STATUS, &okc);
        if (!okc) {
            char log[2048];
            gl->glGetShaderInfoLog(s, sizeof log, nullptr, log);
            qCCritical(lcDv) << "Shader compile failed:" << log;
            gl->glDeleteShader(s);
            return 0;
        }
        return s;
    };
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs)
        return false;
    program = gl->glCreateProgram();
    gl->glAttachShader(program, vs);
    gl->glAttachShader(program, fs);
    gl->glLinkProgram(program);
    // The program keeps attached shaders alive, so this only marks them, and they go together with
    // the program.
    gl->glDeleteShader(vs);
    gl->glDeleteShader(fs);
    GLint linked = 0;
    gl->glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[2048];
        gl->glGetProgramInfoLog(program, sizeof log, nullptr, log);
        qCCritical(lcDv) << "Program link failed:" << log;
        return false;
    }
    u.size = gl->glGetUniformLocation(program, "uSize");
    u.kind = gl->glGetUniformLocation(program, "uKind");
    u.color = gl->glGetUniformLocation(program, "uColor");
    u.colorOp = gl->glGetUniformLocation(program, "uColorOp");
    u.tile = gl->glGetUniformLocation(program, "uTile");
    u.tileArray = gl->glGetUniformLocation(program, "uTileArray");
    u.useArray = gl->glGetUniformLocation(program, "uUseArray");
    u.pattern = gl->glGetUniformLocation(program, "uPattern");
    u.mode = gl->glGetUniformLocation(program, "uMode");
    u.opacity = gl->glGetUniformLocation(program, "uOpacity");
    u.alphaFormat = gl->glGetUniformLocation(program, "uAlphaFormat");
    u.origin = gl->glGetUniformLocation(program, "uOrigin");
    u.shift = gl->glGetUniformLocation(program, "uShift");
    // A core profile accepts attribute pointers only with a vertex array bound. The layout is six
    // floats, 24 bytes per vertex: position at byte 0, the first texture pair at 8, the second at
    // 16.
    gl->glGenVertexArrays(1, &vao);
    gl->glBindVertexArray(vao);
    gl->glGenBuffers(1, &vbo);
    gl->glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const GLsizei stride = 6 * sizeof(float);
    gl->glEnableVertexAttribArray(0);
    gl->glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl->glEnableVertexAttribArray(1);
    gl->glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    gl->glEnableVertexAttribArray(2);
    gl->glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    gl->glGenBuffers(1, &pbo);
    // Uniform values go to the program in use, so this must come before the assignments below. The
    // pattern gets unit 0, a 2D tile unit 1 and a tile array unit 2. The 2D and array samplers
    // must not share a unit even when a draw reads only one of them, because OpenGL refuses such a
    // draw.
    gl->glUseProgram(program);
    gl->glUniform1i(u.tile, 1);
    gl->glUniform1i(u.tileArray, 2);
    gl->glUniform1i(u.useArray, 0);
    for (int f = 0; f < kTextureFormatCount; ++f)
        pools[f].format = f;
    gl->glUniform1i(u.pattern, 0);
    return true;
}

// Copies a rectangle of texels into the texture. The area is in texels of the given level and
// pitch is the source's bytes per row. A pooled layer has one level, so level is not used for it.
// Returns false for an orphaned texture or when OpenGL reports an error.
bool GLTexture::Upload(int level, const IRect& area, const void* data, int pitch)
{
    if (!device_ || (!id && !arrayId))
        return false;
    const FormatInfo fi = formatInfo(format_);
    const int ts = TexelSize(format_);
    // Rows may start at any byte, and the row length is counted in texels: a pitch of 512 bytes
    // with 4-byte texels gives 128. This lets a narrow area be taken out of a wider picture.
    gl_->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_->glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch / std::max(1, ts));
    // The byte count stops at the last texel needed rather than after a full last row, where the
    // source memory may end. An area of 100 x 4 with 4-byte texels and pitch 512 needs 512 * 3 +
    // 400 = 1936 bytes, not 2048.
    if (pbo && *pbo) {
        // Stage the rows in the pixel-unpack buffer (orphaned each time, so
        // an upload never waits for the previous one); the texture reads it.
        const GLsizeiptr bytes = GLsizeiptr(pitch) * (area.Height() - 1) + GLsizeiptr(area.Width()) * ts;
        gl_->glBindBuffer(GL_PIXEL_UNPACK_BUFFER, *pbo);
        gl_->glBufferData(GL_PIXEL_UNPACK_BUFFER, bytes, data, GL_STREAM_DRAW);
        // With an unpack buffer bound, the data argument is an offset into it, so null means its
        // start.
        data = nullptr;
    }
    if (arrayId) {
        gl_->glBindTexture(GL_TEXTURE_2D_ARRAY, arrayId);
        gl_->glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, area.x1, area.y1, layer, area.Width(), area.Height(), 1, fi.format,
                             fi.type, data);
    } else {
        gl_->glBindTexture(GL_TEXTURE_2D, id);
        gl_->glTexSubImage2D(GL_TEXTURE_2D, level, area.x1, area.y1, area.Width(), area.Height(), fi.format, fi.type,
                             data);
    }
    // Row length and buffer binding are global state. Left set, they would skew later uploads and
    // make the null data of a new texture read from the buffer.
    gl_->glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (pbo && *pbo)
        gl_->glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    return gl_->glGetError() == GL_NO_ERROR;
}

GLDevice::GLDevice(GPUCaps* caps) : GPUDevice(Backend::OpenGL, caps), d(new Impl) {}

// Order matters: cached textures go first, while the context is current and the pools still exist.
// Then the device's own objects go, and last the textures others still hold are orphaned so that
// they no longer refer to this device. Offscreen the context is made current here; in widget mode
// the caller must have done so for the objects to be deleted.
GLDevice::~GLDevice()
{
    if (d->context && d->ok) {
        if (d->ownContext)
            d->ownContext->makeCurrent(d->surface.get());
        // Textures go while the context is current.
        stipples_.clear();
        monotone_.Clear();
        if (QOpenGLContext::currentContext() == d->context) {
            for (auto& pool : d->pools)
                for (auto& arr : pool.arrays)
                    d->gl->glDeleteTextures(1, &arr.id);
            for (auto& sm : d->samplers)
                d->gl->glDeleteSamplers(1, &sm.second);
            d->gl->glDeleteBuffers(1, &d->vbo);
            d->gl->glDeleteBuffers(1, &d->pbo);
            d->gl->glDeleteVertexArrays(1, &d->vao);
            d->gl->glDeleteProgram(d->program);
        }
    }
    OrphanTextures();
    // The framebuffer object frees OpenGL names, so it goes before the context is let go.
    d->fbo.reset();
    if (d->ownContext)
        d->ownContext->doneCurrent();
}

// Makes a device with its own context that draws into a framebuffer of the given size. On failure
// it returns null and puts the reason into *error when error is given. The context is not current
// on return; later calls make it current themselves.
std::unique_ptr<GLDevice> GLDevice::CreateOffscreen(GPUCaps* caps, const QSize& size, QString* error)
{
    auto fail = [error](const char* why) {
        if (error)
            *error = QString::fromLatin1(why);
        return std::unique_ptr<GLDevice>();
    };
    if (!qGuiApp)
        return fail("no application object");
    std::unique_ptr<GLDevice> dev(new GLDevice(caps));
    Impl& d = *dev->d;
    d.ownContext = std::make_unique<QOpenGLContext>();
    d.ownContext->setFormat(coreFormat());
    if (!d.ownContext->create())
        return fail("no OpenGL context can be made");
    d.surface = std::make_unique<QOffscreenSurface>();
    d.surface->setFormat(d.ownContext->format());
    d.surface->create();
    if (!d.ownContext->makeCurrent(d.surface.get()) || !isCore33(d.ownContext.get()))
        return fail("no OpenGL 3.3 core context");
    d.context = d.ownContext.get();
    if (!d.init())
        return fail("OpenGL programs could not be made");
    // The attached stencil is required, as masks would have no effect without it.
    d.fbo = std::make_unique<QOpenGLFramebufferObject>(size, QOpenGLFramebufferObject::CombinedDepthStencil,
                                                       GL_TEXTURE_2D, GL_RGBA8);
    if (!d.fbo->isValid())
        return fail("no framebuffer object");
    d.ok = true;
    dev->targetSize_ = size;
    d.ownContext->doneCurrent();
    return dev;
}

// Makes a device on the widget's existing context. A QOpenGLWidget has no context before it is
// initialized, and null is returned then. The context is not made current here, yet init needs it,
// so the call belongs where the widget's context is current. The widget is not owned.
std::unique_ptr<GLDevice> GLDevice::CreateForWidget(GPUCaps* caps, QOpenGLWidget* widget)
{
    if (!widget || !widget->context())
        return nullptr;
    std::unique_ptr<GLDevice> dev(new GLDevice(caps));
    Impl& d = *dev->d;
    d.widget = widget;
    d.context = widget->context();
    if (!isCore33(d.context) || !d.init()) {
        qCCritical(lcDv, "No OpenGL 3.3 core context for the view");
        return nullptr;
    }
    d.ok = true;
    return dev;
}

void GLDevice::SetBatching(bool on) { d->batching = on; }

bool GLDevice::Batching() const { return d->batching; }

// Offscreen, the framebuffer is bound again each time, because making the context current does not
// select it. The widget is asked only when its context is not already the current one.
void GLDevice::makeCurrent()
{
    if (d->ownContext) {
        d->ownContext->makeCurrent(d->surface.get());
        if (d->fbo)
            d->fbo->bind();
    } else if (d->widget && QOpenGLContext::currentContext() != d->context) {
        d->widget->makeCurrent();
    }
}

// Does nothing: the context stays current between calls, and makeCurrent switches back if another
// one took over.
void GLDevice::doneCurrent() {}

// Returns the picture with its top row first; the flip to that order is the true passed to
// toImage. For a widget grabFramebuffer renders it anew, so this must not be called from within
// its painting. The image is null when there is neither a framebuffer nor a widget.
QImage GLDevice::ReadFrame()
{
    if (d->fbo) {
        makeCurrent();
        return d->fbo->toImage(true).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    if (d->widget)
        return d->widget->grabFramebuffer().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return QImage();
}

void GLDevice::Finish()
{
    if (d->ok) {
        makeCurrent();
        d->gl->glFinish();
    }
}

// Makes a texture with undefined texels, or returns null for an unusable size or format. With
// batching on, a 128 x 128 texture with one level becomes a layer of a pooled array; any other,
// such as 128 x 64, gets an object of its own.
DeviceTexturePtr GLDevice::CreateTexture(int width, int height, int levels, int format)
{
    if (!d->ok || width <= 0 || height <= 0 || format < 0 || format >= kTextureFormatCount)
        return nullptr;
    makeCurrent();
    if (d->batching && width == 128 && height == 128 && levels == 1) {
        GLArrayPool& pool = d->pools[format];
        size_t a = 0;
        // Takes the first array with a free layer, which fills gaps in older arrays before a new
        // one is made.
        while (a < pool.arrays.size() && pool.arrays[a].freeLayers.empty())
            ++a;
        if (a == pool.arrays.size()) {
            GLArrayPool::Array arr;
            const FormatInfo fi = formatInfo(format);
            auto* gl = d->gl;
            gl->glGenTextures(1, &arr.id);
            gl->glBindTexture(GL_TEXTURE_2D_ARRAY, arr.id);
            gl->glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, fi.internal, 128, 128, GLArrayPool::kLayers, 0, fi.format, fi.type,
                             nullptr);
            gl->glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, 0);
            gl->glTexParameteriv(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_SWIZZLE_RGBA, fi.swizzle);
            if (gl->glGetError() != GL_NO_ERROR) {
                gl->glDeleteTextures(1, &arr.id);
                return nullptr;
            }
            // Pushed in falling order, so layer 0 is at the back and is handed out first.
            for (int l = GLArrayPool::kLayers - 1; l >= 0; --l)
                arr.freeLayers.push_back(l);
            pool.arrays.push_back(std::move(arr));
        }
        // A layer used before still holds the former tile's texels, so the caller must upload
        // whatever part it will show.
        const int layer = pool.arrays[a].freeLayers.back();
        pool.arrays[a].freeLayers.pop_back();
        auto t = std::make_shared<GLTexture>(this, d->gl, &pool, a, layer);
        t->pbo = &d->pbo;
        return t;
    }
    auto t = std::make_shared<GLTexture>(this, d->gl, width, height, levels, format);
    t->pbo = &d->pbo;
    return t;
}

// Sets up the state the draw calls assume, as other code may have used the same context since the
// last frame. Offscreen the size argument is ignored in favour of the framebuffer's own. The
// scissor test stays on for the whole frame, and applyViewport must follow to give it a rectangle.
bool GLDevice::beginFrame(const QSize& size)
{
    if (!d->ok)
        return false;
    makeCurrent();
    if (d->fbo) {
        targetSize_ = d->fbo->size();
        d->fbo->bind();
    } else {
        targetSize_ = size;
        d->gl->glBindFramebuffer(GL_FRAMEBUFFER, d->widget->defaultFramebufferObject());
    }
    auto* gl = d->gl;
    gl->glDisable(GL_DEPTH_TEST);
    gl->glDisable(GL_CULL_FACE);
    gl->glDisable(GL_BLEND);
    gl->glDisable(GL_STENCIL_TEST);
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl->glEnable(GL_SCISSOR_TEST);
    gl->glUseProgram(d->program);
    gl->glBindVertexArray(d->vao);
    return true;
}

void GLDevice::endFrame(bool)
{
    d->gl->glDisable(GL_SCISSOR_TEST);
    d->gl->glDisable(GL_STENCIL_TEST);
    d->gl->glDisable(GL_BLEND);
    d->gl->glFlush();
}

// Viewports count y from the top of the target and OpenGL from the bottom. With a target 600 high,
// a viewport from y 100 to 300 starts at 600 - 300 = 300. The size uniform is kept at 1 or more
// because the vertex shader divides by it.
void GLDevice::applyViewport()
{
    if (!d->ok)
        return;
    const int H = targetSize_.height();
    d->gl->glViewport(viewport_.x1, H - viewport_.y2, viewport_.Width(), viewport_.Height());
    d->gl->glUniform2f(d->u.size, float(std::max(1, viewport_.Width())), float(std::max(1, viewport_.Height())));
    applyScissor();
}

// The scissor rectangle is relative to the viewport, so it is shifted before the two are
// intersected. For a viewport at (100, 50), a scissor from (10, 10) to (60, 60) covers (110, 60)
// to (160, 110) of the target. An empty result becomes a zero-sized scissor, which lets nothing
// through; a negative size would be an OpenGL error.
void GLDevice::applyScissor()
{
    if (!d->ok)
        return;
    IRect r = viewport_;
    if (scissorOn_)
        r.Intersect(scissor_.Translated(viewport_.x1, viewport_.y1));
    if (r.IsEmpty())
        r = IRect(0, 0, 0, 0);
    const int H = targetSize_.height();
    d->gl->glScissor(r.x1, H - r.y2, std::max(0, r.Width()), std::max(0, r.Height()));
}

// Fills the viewport, or only the given viewport-relative rectangles, within the current scissor.
// Tiles still waiting are drawn first, as they would otherwise appear on top of the cleared area.
void GLDevice::Clear(const QColor& colour, const RectList* rects, bool clearMask)
{
    if (!d->ok || !inFrame_)
        return;
    endImage();
    auto* gl = d->gl;
    // The colour is written premultiplied: red at half opacity is stored as (0.5, 0, 0, 0.5).
    gl->glClearColor(float(colour.redF() * colour.alphaF()), float(colour.greenF() * colour.alphaF()),
                     float(colour.blueF() * colour.alphaF()), float(colour.alphaF()));
    gl->glClearStencil(0);
    const GLbitfield bits = GL_COLOR_BUFFER_BIT | (clearMask ? GL_STENCIL_BUFFER_BIT : 0);
    // Clearing obeys the stencil write mask, which endMask leaves at 0.
    gl->glStencilMask(0xFF);
    IRect base = viewport_;
    if (scissorOn_)
        base.Intersect(scissor_.Translated(viewport_.x1, viewport_.y1));
    const int H = targetSize_.height();
    // glClear is limited by the scissor and not by the viewport, so every rectangle is set as the
    // scissor in turn. applyScissor puts the proper one back afterwards.
    auto clearRect = [&](IRect r) {
        r.Intersect(base);
        if (r.IsEmpty())
            return;
        gl->glScissor(r.x1, H - r.y2, r.Width(), r.Height());
        gl->glClear(bits);
    };
    if (!rects) {
        clearRect(base);
    } else {
        for (const auto& r : rects->Rects())
            clearRect(r.Translated(viewport_.x1, viewport_.y1));
    }
    applyScissor();
}

// From here until endMask, shapes write 1 into the stencil and leave the colours alone. With clear
// false they add to the mask already there. The clear reaches only the current scissor area.
void GLDevice::beginMask(bool clear, bool)
{
    if (!d->ok)
        return;
    auto* gl = d->gl;
    gl->glEnable(GL_STENCIL_TEST);
    gl->glStencilMask(0xFF);
    if (clear) {
        gl->glClearStencil(0);
        gl->glClear(GL_STENCIL_BUFFER_BIT);
    }
    gl->glStencilFunc(GL_ALWAYS, 1, 0xFF);
    gl->glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    gl->glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
}

// Switches from writing the mask to obeying it: drawing passes where the stencil is 1, or where it
// is not when maskInside_ is false. Stencil writes are closed so that later drawing cannot change
// the mask.
void GLDevice::endMask()
{
    if (!d->ok)
        return;
    auto* gl = d->gl;
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl->glStencilMask(0);
    gl->glStencilFunc(maskInside_ ? GL_EQUAL : GL_NOTEQUAL, 1, 0xFF);
    gl->glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void GLDevice::disableMask()
{
    if (!d->ok)
        return;
    d->gl->glDisable(GL_STENCIL_TEST);
    d->gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    d->gl->glStencilMask(0xFF);
}

// Draws each rectangle as two triangles, six vertices, so two rectangles give 12. Colour writes
// are off between beginMask and endMask, so no colour needs setting. An empty list marks nothing.
void GLDevice::maskRects(const RectList& rects, float offset)
{
    if (!d->ok || rects.Rects().empty())
        return;
    auto& v = d->verts;
    v.clear();
    for (const auto& r : rects.Rects()) {
        const float x1 = float(r.x1) + offset, y1 = float(r.y1) + offset;
        const float x2 = float(r.x2) + offset, y2 = float(r.y2) + offset;
        const float tri[12] = {x1, y1, x2, y1, x1, y2, x2, y1, x2, y2, x1, y2};
        for (int i = 0; i < 6; ++i)
            v.insert(v.end(), {tri[2 * i], tri[2 * i + 1], 0, 0, 0, 0});
    }
    d->gl->glUniform1i(d->u.kind, 0);
    d->setBlendOff();
    d->draw(GL_TRIANGLES, v.data(), int(v.size() / 6));
}

// The fan spreads from the first point and covers exactly the polygon only if that is convex; a
// dent in the outline could be marked as well. Fewer than three points mark nothing.
void GLDevice::maskPolygon(const float* points, int n)
{
    if (!d->ok || n < 3)
        return;
    auto& v = d->verts;
    v.clear();
    for (int i = 0; i < n; ++i)
        v.insert(v.end(), {points[2 * i], points[2 * i + 1], 0, 0, 0, 0});
    d->gl->glUniform1i(d->u.kind, 0);
    d->setBlendOff();
    d->draw(GL_TRIANGLE_FAN, v.data(), n);
}

void GLDevice::releaseResources(bool) {}

// Draws n points as a strip or as separate pairs. u holds the position along the line in texels,
// which the stipple branch wraps at 256. Stippled and ants lines need a texture from this device,
// and nothing is drawn without one.
void GLDevice::drawSegments(const float* xy, const float* u, int n, bool strip, const LineStyle& style)
{
    if (!d->ok)
        return;
    auto* gl = d->gl;
    auto& v = d->verts;
    v.clear();
    // Line coordinates name pixel centres.
    for (int i = 0; i < n; ++i)
        v.insert(v.end(), {xy[2 * i] + 0.5f, xy[2 * i + 1] + 0.5f, u[i], 0, 0, 0});
    const bool inverted = style.kind == LineInverted || style.kind == LineInvertedStipple;
    GLTexture* tex = style.texture ? dynamic_cast<GLTexture*>(style.texture->Handle().get()) : nullptr;
    switch (style.kind) {
    case LineSolid:
    case LineInverted: gl->glUniform1i(d->u.kind, 0); break;
    case LineStipple:
    case LineInvertedStipple:
        if (!tex)
            return;
        tex->Bind(0, 0, 0, 0);
        gl->glUniform1i(d->u.kind, 1);
        break;
    case LineAnts: {
        if (!tex)
            return;
        tex->Bind(0, 0, 0, 0);
        gl->glUniform1i(d->u.kind, 2);
        const QRgb c = style.colour.rgba();
        // Opaque white or black shows the ants pattern with its own colours; other colours
        // multiply it.
        gl->glUniform1i(d->u.colorOp, (c == 0xFFFFFFFFu || c == 0xFF000000u) ? 0 : 2);
        // The shift runs from 0 to just under 1 and is multiplied by the pattern's width. At clock
        // 2500 it is 0.25, which moves an 8-pixel pattern by 2 pixels. A full turn equals one
        // whole pattern, so the wrap at 10000 shows no jump.
        gl->glUniform1f(d->u.shift, float(double(clock_ % 10000) / 10000.0));
        break;
    }
    }
    // Inversion needs a white source, so the style's colour is not used for it.
    if (inverted) {
        d->setColor(Qt::white);
        d->setBlendInvert();
    } else if (style.kind == LineAnts) {
        d->setColor(style.colour);
        d->setBlendOff();
    } else {
        d->setColor(style.colour);
        if (style.colour.alpha() < 255)
            d->setBlendNormal();
        else
            d->setBlendOff();
    }
    d->draw(strip ? GL_LINE_STRIP : GL_LINES, v.data(), n);
    d->setBlendOff();
}

void GLDevice::drawPointList(const float* xy, int n, const QColor& colour, bool inverted)
{
    if (!d->ok)
        return;
    auto& v = d->verts;
    v.clear();
    // Unlike line ends, points are first snapped to their pixel: 10.7 becomes 10.5, the centre of
    // pixel 10.
    for (int i = 0; i < n; ++i)
        v.insert(v.end(), {std::floor(xy[2 * i]) + 0.5f, std::floor(xy[2 * i + 1]) + 0.5f, 0, 0, 0, 0});
    d->gl->glUniform1i(d->u.kind, 0);
    if (inverted) {
        d->setColor(Qt::white);
        d->setBlendInvert();
    } else {
        d->setColor(colour);
        if (colour.alpha() < 255)
            d->setBlendNormal();
        else
            d->setBlendOff();
    }
    d->draw(GL_POINTS, v.data(), n);
    d->setBlendOff();
}

// Fills a polygon as a fan from its first point, so it should be convex. The coordinates are pixel
// edges and get no half-pixel shift.
void GLDevice::drawFan(const float* xy, int n, const QColor& colour)
{
    if (!d->ok || n < 3)
        return;
    auto& v = d->verts;
    v.clear();
    for (int i = 0; i < n; ++i)
        v.insert(v.end(), {xy[2 * i], xy[2 * i + 1], 0, 0, 0, 0});
    d->gl->glUniform1i(d->u.kind, 0);
    d->setColor(colour);
    if (colour.alpha() < 255)
        d->setBlendNormal();
    else
        d->setBlendOff();
    d->draw(GL_TRIANGLE_FAN, v.data(), n);
    d->setBlendOff();
}

// Sets the mode, opacity, pattern and blending for the tiles that follow. With batching the tiles
// are drawn in endImage, so other draw calls, which change the same uniforms, must not come in
// between. Tiles left from an unfinished image are dropped.
bool GLDevice::beginImage(int mode, const ImageModeParams& params)
{
    if (!d->ok)
        return false;
    auto* gl = d->gl;
    d->tiles.clear();
    d->tileVerts.clear();
    gl->glUniform1i(d->u.kind, 3);
    gl->glUniform1i(d->u.mode, mode);
    gl->glUniform1f(d->u.opacity, std::clamp(params.opacity, 0.0f, 1.0f));
    gl->glUniform1i(d->u.alphaFormat, TextureFormatHasAlpha(params.textureFormat) ? 1 : 0);
    cTexture* pattern = nullptr;
    QColor oc = params.overlayColor;
    // These modes need a visible overlay, so its alpha is at least 128: 40 is raised to 128 and
    // 200 stays.
    if (mode == 6 || mode == 8)
        oc.setAlpha(std::max(oc.alpha(), 128));
    if (mode == 0)
        pattern = params.checker;
    else if (mode == 1)
        pattern = params.overlayPattern;
    else if ((mode == 5 || mode == 6 || mode == 8) && oc.alpha() == 0)
        pattern = params.checker;
    // The shader tests this alpha too: in modes 5, 6 and 8 zero means that it takes the colour
    // from the pattern, which is why the checker is bound for that case above.
    d->setColor(oc);
    if (pattern) {
        if (auto* pt = dynamic_cast<GLTexture*>(pattern->Handle().get()))
            pt->Bind(0, 0, 0, 0);
    }
    // Modes 0, 3 and 4 yield opaque pixels and need no blending. Mode 9 outputs the tile's alpha
    // as grey, so inversion is complete where that alpha is 1.
    switch (mode) {
    case 1:
    case 2:
    case 5:
    case 6:
    case 7:
    case 8: d->setBlendNormal(); break;
    case 9: d->setBlendInvert(); break;
    default: d->setBlendOff(); break;
    }
    return true;
}

// The quad's corners run top left, top right, bottom right, bottom left as seen in the texture.
// Only the used part is mapped: 100 of 128 texels end at 100 / 128 = 0.78125. The array layer
// travels in the second texture pair.
void GLDevice::drawTile(const float quad[8], const float origin[2], const QSize& used, cTexture* texture)
{
    auto* tex = dynamic_cast<GLTexture*>(texture->Handle().get());
    if (!tex || !d->ok)
        return;
    const float tw = float(tex->Width());
    const float th = float(tex->Height());
    const float l = 0.0f, t = 0.0f;
    const float r = float(used.width()) / tw, b = float(used.height()) / th;
    const float layer = float(std::max(0, tex->layer));
    // Two triangles: p0 p1 p3, p1 p2 p3.
    const float v[36] = {quad[0], quad[1], l, t, layer, 0, quad[2], quad[3], r, t, layer, 0,
                         quad[6], quad[7], l, b, layer, 0, quad[2], quad[3], r, t, layer, 0,
                         quad[4], quad[5], r, b, layer, 0, quad[6], quad[7], l, b, layer, 0};
    // Set at once even when the tile is only queued, so with batching the last tile's origin
    // serves the whole image, and all its tiles should pass the same one.
    d->gl->glUniform2f(d->u.origin, origin[0], origin[1]);
    if (!d->batching) {
        d->gl->glUniform1i(d->u.useArray, 0);
        tex->Bind(1, texture->AddressMode(), texture->MinFilter(), texture->MagFilter());
        d->draw(GL_TRIANGLES, v, 6);
        return;
    }
    d->tiles.push_back({tex, texture->AddressMode(), texture->MinFilter(), texture->MagFilter()});
    d->tileVerts.insert(d->tileVerts.end(), v, v + 36);
}

// Draws what drawTile gathered, in the order it was given, and turns blending off. Without
// batching, or when called twice, the queue is empty and only the blending changes.
void GLDevice::endImage()
{
    if (!d->ok)
        return;
    auto* gl = d->gl;
    if (!d->tiles.empty()) {
        // One vertex upload for the whole image; one draw per run of tiles
        // in the same texture array with the same sampling.
        gl->glBindVertexArray(d->vao);
        gl->glBindBuffer(GL_ARRAY_BUFFER, d->vbo);
        gl->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(d->tileVerts.size() * sizeof(float)), d->tileVerts.data(),
                         GL_STREAM_DRAW);
        size_t i = 0;
        // A run ends where the array or the sampling changes; a texture of its own is always a run
        // of one. If the first three of five tiles match, they are drawn as 18 vertices from 0,
        // and the next run starts at vertex 18.
        while (i < d->tiles.size()) {
            const auto& t = d->tiles[i];
            size_t j = i + 1;
            if (t.tex->arrayId) {
                while (j < d->tiles.size() && d->tiles[j].tex->arrayId == t.tex->arrayId &&
                       d->tiles[j].address == t.address && d->tiles[j].minF == t.minF && d->tiles[j].magF == t.magF)
                    ++j;
                gl->glUniform1i(d->u.useArray, 1);
                gl->glActiveTexture(GL_TEXTURE2);
                gl->glBindTexture(GL_TEXTURE_2D_ARRAY, t.tex->arrayId);
                // A bound sampler overrides the texture's own parameters on its unit, so it is
                // unbound after the loop.
                gl->glBindSampler(2, d->sampler(t.address, t.minF, t.magF));
            } else {
                gl->glUniform1i(d->u.useArray, 0);
                t.tex->Bind(1, t.address, t.minF, t.magF);
            }
            gl->glDrawArrays(GL_TRIANGLES, GLint(6 * i), GLsizei(6 * (j - i)));
            i = j;
        }
        gl->glBindSampler(2, 0);
        gl->glUniform1i(d->u.useArray, 0);
        d->tiles.clear();
        d->tileVerts.clear();
    }
    d->setBlendOff();
}

// Tries a throwaway context to learn whether the device could work, and fills caps from it. The
// description strings are written even if the version then proves too low; the limits and flags
// only on success.
bool OpenGLProbe(GPUCaps& caps)
{
    if (!qGuiApp)
        return false;
    QOpenGLContext ctx;
    ctx.setFormat(coreFormat());
    if (!ctx.create())
        return false;
    QOffscreenSurface surface;
    surface.setFormat(ctx.format());
    surface.create();
    if (!ctx.makeCurrent(&surface))
        return false;
    auto* f = ctx.functions();
    const auto str = [f](GLenum e) {
        const auto* s = reinterpret_cast<const char*>(f->glGetString(e));
        return s ? QString::fromLatin1(s) : QString();
    };
    caps.adapterDescription = str(GL_RENDERER);
    caps.driverFileName = str(GL_VENDOR);
    caps.driverVersion = str(GL_VERSION);
    caps.deviceName = QGuiApplication::platformName();
    const bool core33 = isCore33(&ctx);
    GLint maxSize = 0;
    f->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    GLint units = 0;
    f->glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
    // Released before the return, since surface and context are destroyed when the function ends.
    ctx.doneCurrent();
    if (!core33)
        return false;
    caps.maxTextureSize = maxSize;
    caps.blendStages = units;
    caps.maxAnisotropy = 1;
    // Every format has a core equivalent in formatInfo, so none has to be tested.
    for (bool& fmt : caps.formats)
        fmt = true;
    caps.hwRasterization = !IsSoftwareRenderer(caps.adapterDescription);
    caps.lineTexture = true;
    caps.destColorBlend = false;
    caps.scissorTest = true;
    return true;
}

} // namespace Zorpa::GPU
