/*
 * Implements the renderer on OpenGL ES 2 by collecting geometry into one batch and issuing it when
 * something has to change. Draw calls cull against the visible world, then append to the batch as
 * long as texture and blend mode match. Whatever alters GL state that pending geometry depends on,
 * such as the view, a stencil mask, a scissor or an offscreen group, calls flush() first, so that
 * geometry is drawn under the state it was submitted with. Masks, scissors and groups are stacks
 * that must be closed in reverse order of opening, and beginFrame() empties them all.
 */
#include "engine/render/GLRenderer.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {

// Divisible by both 3 and 4, so a full batch holds 16383 whole quads, and the highest index is
// 65531.
constexpr int kMaxVertices = 65532;  // 16-bit indices
constexpr int kStencilBits = 8;

// Positions arrive already in world space; the projection is the one transform left for the GPU,
// which lets geometry from different nodes share a batch.
const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_colour;
attribute vec2 a_uv;
uniform mat4 u_projection;
varying vec4 v_colour;
varying vec2 v_uv;
void main() {
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_colour = a_colour;
    v_uv = a_uv;
}
)";

const char* kFragmentShader = R"(
precision mediump float;
varying vec4 v_colour;
varying vec2 v_uv;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv) * v_colour;
}
)";

// For stencil masks with an alpha threshold: nearly transparent pixels leave no mark.
const char* kDiscardFragmentShader = R"(
precision mediump float;
varying vec4 v_colour;
varying vec2 v_uv;
uniform sampler2D u_texture;
uniform float u_threshold;
void main() {
    vec4 c = texture2D(u_texture, v_uv) * v_colour;
    if (c.a <= u_threshold) discard;
    gl_FragColor = c;
}
)";

// Returns 0 on failure after logging the driver's message, and link() treats 0 as the failure
// signal.
GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[512] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        log(LogLevel::error, "render", std::string("shader does not compile: ") + info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

struct Program {
    GLuint id = 0;
    // -1 is GL's own value for a uniform that does not exist. The plain shader has no u_threshold,
    // so its threshold stays -1 and flush() skips setting it.
    GLint projection = -1, texture = -1, threshold = -1;
};

bool link(Program& program, const char* fragmentSource) {
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!vs || !fs) return false;
    program.id = glCreateProgram();
    glAttachShader(program.id, vs);
    glAttachShader(program.id, fs);
    // Attribute locations take effect at link time, so they must be bound before glLinkProgram.
    // Both programs use the same numbers, which lets flush() set up the vertex layout once for
    // either of them.
    glBindAttribLocation(program.id, 0, "a_position");
    glBindAttribLocation(program.id, 1, "a_colour");
    glBindAttribLocation(program.id, 2, "a_uv");
    glLinkProgram(program.id);
    // A shader attached to a program is only marked for deletion here; GL frees it when the
    // program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        log(LogLevel::error, "render", "shader program does not link");
        return false;
    }
    program.projection = glGetUniformLocation(program.id, "u_projection");
    program.texture = glGetUniformLocation(program.id, "u_texture");
    program.threshold = glGetUniformLocation(program.id, "u_threshold");
    return true;
}

// Every colour is premultiplied, so "source alpha" as the source factor means "one".
BlendFunc effectiveBlend(BlendFunc blend) {
    if (blend.src == blend::kSrcAlpha) blend.src = blend::kOne;
    return blend;
}

// A render target for one nesting depth of groups. It holds either a packed depthStencil buffer or
// a plain stencil buffer, never both, and width and height record the size it was built for.
struct Offscreen {
    GLuint framebuffer = 0, colour = 0, depthStencil = 0, stencil = 0;
    int width = 0, height = 0;
    bool ok = false;
};

}  // namespace

Color4B PixelImage::at(int x, int yUp) const {
    if (x < 0 || yUp < 0 || x >= width || yUp >= height) return {0, 0, 0, 0};
    // yUp counts from the bottom while the rows are stored top first. In an image 10 high, yUp 0
    // reads row 9.
    const uint8_t* p = rgba.data() + (static_cast<size_t>(height - 1 - yUp) * width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

struct GLRenderer::Impl {
    Program plain, discard;
    GLuint vbo = 0, ibo = 0, white = 0;
    // The CPU side of the batch. Indices refer to positions in this vertex list, so the two are
    // emptied together.
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;

    // The batch being collected.
    GLuint batchTexture = 0;
    BlendFunc batchBlend;
    bool batchBlending = true;

    PixelRect viewportPx;
    int framebufferWidth = 0, framebufferHeight = 0;
    glm::mat4 projection{1.0f};
    GLint defaultFramebuffer = 0;

    struct StencilLevel {
        bool inverted = false;
    };
    // One entry for each finished mask that is still in force; entry i owns stencil bit i.
    std::vector<StencilLevel> stencil;
    bool drawingMask = false;
    float maskThreshold = 1;
    int overflowMasks = 0;  // masks nested beyond the stencil bits: ignored
    bool overflowLogged = false;

    // Each entry is already intersected with the one below it, so applying the top one is enough.
    std::vector<PixelRect> scissors;

    struct Group {
        // The clip levels that were in force outside the group. The offscreen target has its own
        // stencil buffer, where those marks do not exist, so they are set aside until endGroup().
        std::vector<StencilLevel> savedStencil;
        GLint previousFramebuffer = 0;
        bool direct = false;  // no offscreen target: drawn straight through
    };
    // Indexed by group nesting depth and kept between frames, so targets are reused while the
    // framebuffer size stays the same.
    std::vector<Offscreen> offscreens;
    std::vector<Group> groups;
    // Once set it stays set: later groups draw directly instead of trying to build a target again.
    bool offscreenFailed = false;

    // Builds one comparison that covers all active masks. With a normal mask at level 0 and an
    // inverted one at level 1, mask is 3 and ref is 1, so a pixel passes where bit 0 is set and
    // bit 1 is clear.
    void applyStencil() {
        if (stencil.empty()) {
            glDisable(GL_STENCIL_TEST);
            return;
        }
        glEnable(GL_STENCIL_TEST);
        GLuint ref = 0, mask = 0;
        for (size_t i = 0; i < stencil.size(); ++i) {
            mask |= 1u << i;
            if (!stencil[i].inverted) ref |= 1u << i;
        }
        // Content drawn under a mask tests the stencil but must not write to it, or the marks
        // would change while in use.
        glStencilMask(0);
        glStencilFunc(GL_EQUAL, static_cast<GLint>(ref), mask);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }

    void applyScissor() {
        if (scissors.empty()) {
            glDisable(GL_SCISSOR_TEST);
            return;
        }
        const PixelRect& r = scissors.back();
        glEnable(GL_SCISSOR_TEST);
        // GL rejects a negative width or height with an error and would keep the previous scissor,
        // hence the clamp.
        glScissor(r.x, r.y, std::max(0, r.width), std::max(0, r.height));
    }

    // Reuses the target when it is complete and still has the framebuffer's size, otherwise frees
    // it and builds a new one. Building leaves the new framebuffer bound, so the caller has to
    // bind the one it wants afterwards.
    bool prepareOffscreen(Offscreen& target) {
        if (target.ok && target.width == framebufferWidth && target.height == framebufferHeight) return true;
        if (target.framebuffer) glDeleteFramebuffers(1, &target.framebuffer);
        if (target.colour) glDeleteTextures(1, &target.colour);
        if (target.depthStencil) glDeleteRenderbuffers(1, &target.depthStencil);
        if (target.stencil) glDeleteRenderbuffers(1, &target.stencil);
        target = {};
        target.width = framebufferWidth;
        target.height = framebufferHeight;
        glGenTextures(1, &target.colour);
        glBindTexture(GL_TEXTURE_2D, target.colour);
        // Without a mipmap-free filter and edge clamping, ES 2 treats a texture whose sides are
        // not powers of two as incomplete, and screen-sized targets rarely have such sides.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, target.width, target.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &target.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colour, 0);
        const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        // With the extension one buffer serves as both depth and stencil attachment. Without it a
        // stencil buffer alone is attached, which is enough for the masks.
        if (extensions && std::strstr(extensions, "GL_OES_packed_depth_stencil")) {
            glGenRenderbuffers(1, &target.depthStencil);
            glBindRenderbuffer(GL_RENDERBUFFER, target.depthStencil);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, target.width, target.height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depthStencil);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target.depthStencil);
        } else {
            glGenRenderbuffers(1, &target.stencil);
            glBindRenderbuffer(GL_RENDERBUFFER, target.stencil);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, target.width, target.height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target.stencil);
        }
        target.ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        return target.ok;
    }
};

GLRenderer::GLRenderer() : impl_(new Impl) {}

GLRenderer::~GLRenderer() {
    // GL names can be deleted only while a context is current. If it has already gone, just the
    // CPU-side state is freed.
    if (SDL_GL_GetCurrentContext() != nullptr) {
        for (Offscreen& o : impl_->offscreens) {
            glDeleteFramebuffers(1, &o.framebuffer);
            glDeleteTextures(1, &o.colour);
            if (o.depthStencil) glDeleteRenderbuffers(1, &o.depthStencil);
            if (o.stencil) glDeleteRenderbuffers(1, &o.stencil);
        }
        if (impl_->vbo) glDeleteBuffers(1, &impl_->vbo);
        if (impl_->ibo) glDeleteBuffers(1, &impl_->ibo);
        if (impl_->white) glDeleteTextures(1, &impl_->white);
        if (impl_->plain.id) glDeleteProgram(impl_->plain.id);
        if (impl_->discard.id) glDeleteProgram(impl_->discard.id);
    }
    delete impl_;
}

bool GLRenderer::init() {
    if (!link(impl_->plain, kFragmentShader) || !link(impl_->discard, kDiscardFragmentShader)) return false;
    glGenBuffers(1, &impl_->vbo);
    glGenBuffers(1, &impl_->ibo);
    // A single white texel stands in for "no texture": white times the vertex colour is the vertex
    // colour, so untextured shapes need no shader of their own.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &impl_->white);
    glBindTexture(GL_TEXTURE_2D, impl_->white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // Room for 1024 quads, at 4 vertices and 6 indices each, before the lists have to grow.
    impl_->vertices.reserve(4096);
    impl_->indices.reserve(6144);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &impl_->defaultFramebuffer);
    GLint largestTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestTexture);
    Texture::limitSideTo(largestTexture);
    // Also reports an error left over from GL calls made before init(), since GL keeps the flag
    // until it is read.
    return glGetError() == GL_NO_ERROR;
}

void GLRenderer::setView(const Rect& visibleWorld, const PixelRect& viewport, int framebufferWidth,
                         int framebufferHeight) {
    // The pending batch belongs to the old projection and viewport, so it has to go out before
    // either changes.
    flush();
    // Kept for more than the projection: culling compares against this rectangle, and
    // pushScissor() and endGroup() map from it to pixels.
    world_ = visibleWorld;
    impl_->viewportPx = viewport;
    impl_->framebufferWidth = framebufferWidth;
    impl_->framebufferHeight = framebufferHeight;
    impl_->projection =
        glm::ortho(visibleWorld.minX(), visibleWorld.maxX(), visibleWorld.minY(), visibleWorld.maxY(), -1.0f, 1.0f);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
}

void GLRenderer::setView(const Rect& visibleWorld, const Rect& viewportPixels, int framebufferWidth,
                         int framebufferHeight) {
    // Rounds position and size to whole pixels separately, then uses the PixelRect overload, which
    // does the work.
    const PixelRect pixels{static_cast<int>(std::lround(viewportPixels.minX())),
                           static_cast<int>(std::lround(viewportPixels.minY())),
                           static_cast<int>(std::lround(viewportPixels.size.width)),
                           static_cast<int>(std::lround(viewportPixels.size.height))};
    setView(visibleWorld, pixels, framebufferWidth, framebufferHeight);
}

void GLRenderer::setView(int width, int height) {
    // One world unit per pixel, with the origin at the lower left corner.
    setView(Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), PixelRect{0, 0, width, height}, width,
            height);
}

void GLRenderer::beginFrame(Color4B clear) {
    Impl& m = *impl_;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m.defaultFramebuffer);
    // Geometry left over from before the frame is dropped, not drawn, and any mask, scissor or
    // group left open is forgotten.
    m.vertices.clear();
    m.indices.clear();
    m.stencil.clear();
    m.scissors.clear();
    m.groups.clear();
    m.drawingMask = false;
    m.overflowMasks = 0;
    glViewport(m.viewportPx.x, m.viewportPx.y, m.viewportPx.width, m.viewportPx.height);
    // glClear obeys the scissor, so it must be off for the whole framebuffer to be cleared.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // glClear also obeys the colour and stencil write masks. applyStencil() leaves the stencil
    // mask at 0, and with that the marks of the last frame would survive the clear.
    glStencilMask(0xff);
    glClearStencil(0);
    glClearColor(clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, clear.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawCalls_ = 0;
    culled_ = 0;
}

void GLRenderer::endFrame() {
    flush();
    // Taken after the final flush so that the last batch is counted.
    lastFrameDrawCalls_ = drawCalls_;
    if (keepLastFrame_) lastFrame_ = readPixels();
    // Captures are served once the whole frame has been drawn. The callback is optional and is
    // told of failure as well as success.
    for (CaptureRequest& request : takeCaptureRequests()) {
        bool ok = savePNG(request.fullPath);
        if (!ok) log(LogLevel::error, "render", "cannot write the screen capture " + request.fullPath);
        if (request.done) request.done(ok, request.fullPath);
    }
}

// ---- batching ------------------------------------------------------------------

namespace {
// Compares the bounding box of the vertices with the visible world. Touching an edge still counts
// as inside. It reads v[0] before the loop, so count must be at least 1.
bool outside(const Rect& world, const Vertex* v, int count) {
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, v[i].x);
        x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y);
        y1 = std::max(y1, v[i].y);
    }
    return x1 < world.minX() || x0 > world.maxX() || y1 < world.minY() || y0 > world.maxY();
}

bool allOpaqueColours(const Vertex* v, int count) {
    for (int i = 0; i < count; ++i)
        if (v[i].colour.a != 255) return false;
    return true;
}
}  // namespace

// Culls and batches quad by quad, so one call can add to the current batch, flush it and start
// another. A texture without a GL name draws nothing.
void GLRenderer::drawQuads(const Texture* texture, BlendFunc blend, const Vertex* vertices, int quadCount) {
    Impl& m = *impl_;
    GLuint name = texture ? texture->glName() : m.white;
    if (name == 0) return;
    bool opaqueTexture = !texture || texture->isOpaque();
    BlendFunc effective = effectiveBlend(blend);
    for (int q = 0; q < quadCount; ++q) {
        const Vertex* v = vertices + q * 4;
        if (outside(world_, v, 4)) {
            ++culled_;
            continue;
        }
        // With premultiplied blending, a source alpha of 1 leaves nothing of the destination, so
        // an opaque texture with opaque vertex colours looks the same with blending off. Such
        // quads skip the cost of blending.
        bool blending = !(effective == blend::premultiplied && opaqueTexture && allOpaqueColours(v, 4)) &&
                        !(effective == blend::opaque);
        // Quads found to be opaque get the same key as those submitted with the opaque mode, so
        // both kinds can share a batch.
        BlendFunc key = blending ? effective : blend::opaque;
        if (!m.vertices.empty() &&
            (m.batchTexture != name || m.batchBlend != key || m.vertices.size() + 4 > kMaxVertices))
            flush();
        m.batchTexture = name;
        m.batchBlend = key;
        m.batchBlending = blending;
        // Must be read after the possible flush, which empties the list and brings the base back
        // to 0.
        auto base = static_cast<uint16_t>(m.vertices.size());
        m.vertices.insert(m.vertices.end(), v, v + 4);
        // Two triangles sharing the diagonal between corners 1 and 2. With base 8 the indices are
        // 8, 9, 10 and 10, 9, 11.
        const uint16_t quad[6] = {base,
                                  static_cast<uint16_t>(base + 1),
                                  static_cast<uint16_t>(base + 2),
                                  static_cast<uint16_t>(base + 2),
                                  static_cast<uint16_t>(base + 1),
                                  static_cast<uint16_t>(base + 3)};
        m.indices.insert(m.indices.end(), quad, quad + 6);
    }
}

// Handles the mesh as a unit: it is culled, or added to the batch, in one piece, because its
// triangles may share vertices.
void GLRenderer::drawTriangles(const Texture* texture, BlendFunc blend, const Vertex* vertices, int vertexCount,
                               const uint16_t* indices, int indexCount) {
    Impl& m = *impl_;
    if (vertexCount <= 0 || indexCount <= 0) return;
    // A mesh this large could not be addressed with 16-bit indices even in an empty batch.
    if (vertexCount > kMaxVertices) {
        log(LogLevel::warning, "render", "too many vertices in one draw: " + std::to_string(vertexCount));
        return;
    }
    if (outside(world_, vertices, vertexCount)) {
        ++culled_;
        return;
    }
    GLuint name = texture ? texture->glName() : m.white;
    if (name == 0) return;
    BlendFunc effective = effectiveBlend(blend);
    bool opaqueTexture = !texture || texture->isOpaque();
    bool blending = !(effective == blend::premultiplied && opaqueTexture && allOpaqueColours(vertices, vertexCount)) &&
                    !(effective == blend::opaque);
    BlendFunc key = blending ? effective : blend::opaque;
    if (!m.vertices.empty() && (m.batchTexture != name || m.batchBlend != key ||
                                m.vertices.size() + static_cast<size_t>(vertexCount) > kMaxVertices))
        flush();
    m.batchTexture = name;
    m.batchBlend = key;
    m.batchBlending = blending;
    auto base = static_cast<uint16_t>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), vertices, vertices + vertexCount);
    for (int i = 0; i < indexCount; ++i) {
        if (indices[i] >= vertexCount) continue;
        // The caller's indices count from its own first vertex. With 100 vertices already in the
        // batch, index 2 becomes 102.
        m.indices.push_back(static_cast<uint16_t>(base + indices[i]));
    }
}

// Issues the batch as one draw call under the GL state of the moment and empties it. An empty
// batch costs no draw call, so callers may flush freely before changing state.
void GLRenderer::flush() {
    Impl& m = *impl_;
    if (m.vertices.empty() || m.indices.empty()) {
        m.vertices.clear();
        m.indices.clear();
        return;
    }
    // The discard shader is needed only for masks with a threshold below 1; at 1 or more every
    // touched pixel is to leave a mark.
    const Program& program = (m.drawingMask && m.maskThreshold < 1) ? m.discard : m.plain;
    glUseProgram(program.id);
    glUniformMatrix4fv(program.projection, 1, GL_FALSE, glm::value_ptr(m.projection));
    glUniform1i(program.texture, 0);
    if (program.threshold >= 0) glUniform1f(program.threshold, m.maskThreshold);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m.batchTexture);
    // Mask drawing has colour writes switched off, so blending would have no effect there.
    if (m.batchBlending && !m.drawingMask) {
        glEnable(GL_BLEND);
        glBlendFunc(m.batchBlend.src, m.batchBlend.dst);
    } else {
        glDisable(GL_BLEND);
    }
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(Vertex)), m.vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint16_t)),
                 m.indices.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    // GL_TRUE scales the colour bytes from 0..255 to 0..1 for the shader.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, colour)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    // With an index buffer bound, the last argument is an offset into it, so nullptr means its
    // start.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m.indices.size()), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    m.vertices.clear();
    m.indices.clear();
}

// ---- clipping ------------------------------------------------------------------

bool GLRenderer::marksClearTexels() const { return impl_->drawingMask && impl_->maskThreshold >= 1; }

// Starts recording a mask: what is drawn until endStencilMask() marks the stencil and leaves the
// colours alone. Each call needs both an endStencilMask() and a later popStencil().
void GLRenderer::beginStencilMask(float alphaThreshold) {
    Impl& m = *impl_;
    flush();
    // The number of masks in force picks the bit. With two active, level is 2 and the new mask
    // writes bit value 4.
    auto level = static_cast<int>(m.stencil.size());
    if (level >= kStencilBits || m.overflowMasks > 0) {
        // Counted so that the matching popStencil() undoes this mask and not a real one further
        // out.
        ++m.overflowMasks;
        if (!m.overflowLogged)
            log(LogLevel::warning, "render", "stencil masks nested too deep; the inner ones are ignored");
        m.overflowLogged = true;
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0);
        // Every fragment fails the test and the write mask is 0, so drawing the ignored mask
        // leaves no trace in either buffer.
        glStencilFunc(GL_NEVER, 0, 0);
        m.drawingMask = true;
        m.maskThreshold = alphaThreshold;
        return;
    }
    GLuint bit = 1u << level;
    glEnable(GL_STENCIL_TEST);
    // Restricts both the clear below and the marks to this level's bit. The outer masks keep
    // theirs, and an earlier mask at the same depth is wiped.
    glStencilMask(bit);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // GL_NEVER makes each fragment fail, and the fail operation, GL_REPLACE, writes the reference
    // value. Fragments the shader discards do not get this far and leave no mark.
    glStencilFunc(GL_NEVER, static_cast<GLint>(bit), bit);
    glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
    m.drawingMask = true;
    m.maskThreshold = alphaThreshold;
}

void GLRenderer::endStencilMask(bool inverted) {
    Impl& m = *impl_;
    // The mask's geometry must go out while drawingMask is still set and the marking state is
    // still in place; otherwise it would be drawn as visible content.
    flush();
    m.drawingMask = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // An ignored mask gets no level, so its content is clipped by the outer masks alone.
    if (m.overflowMasks == 0) m.stencil.push_back({inverted});
    m.applyStencil();
}

void GLRenderer::popStencil() {
    Impl& m = *impl_;
    flush();
    // Ignored masks are the innermost ones, so they are popped before any real level.
    if (m.overflowMasks > 0)
        --m.overflowMasks;
    else if (!m.stencil.empty())
        m.stencil.pop_back();
    m.applyStencil();
}

void GLRenderer::pushScissor(const Rect& world) {
    Impl& m = *impl_;
    // Geometry already collected belongs to the previous scissor.
    flush();
    const PixelRect& vp = m.viewportPx;
    float sx = world_.size.width > 0 ? vp.width / world_.size.width : 1;
    float sy = world_.size.height > 0 ? vp.height / world_.size.height : 1;
    // Low edges round down and high edges round up, so partly covered pixels stay inside. At 2
    // pixels per unit and no offset, x from 10.3 to 20.2 covers pixels 20 up to 41.
    int x0 = vp.x + static_cast<int>(std::floor((world.minX() - world_.minX()) * sx));
    int y0 = vp.y + static_cast<int>(std::floor((world.minY() - world_.minY()) * sy));
    int x1 = vp.x + static_cast<int>(std::ceil((world.maxX() - world_.minX()) * sx));
    int y1 = vp.y + static_cast<int>(std::ceil((world.maxY() - world_.minY()) * sy));
    if (!m.scissors.empty()) {
        const PixelRect& top = m.scissors.back();
        x0 = std::max(x0, top.x);
        y0 = std::max(y0, top.y);
        x1 = std::min(x1, top.x + top.width);
        y1 = std::min(y1, top.y + top.height);
    }
    // Rectangles that do not overlap would give a negative size; clamped to 0 they clip everything
    // away.
    m.scissors.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    m.applyScissor();
}

void GLRenderer::popScissor() {
    Impl& m = *impl_;
    flush();
    if (!m.scissors.empty()) m.scissors.pop_back();
    m.applyScissor();
}

// ---- offscreen groups ------------------------------------------------------------

void GLRenderer::beginGroup() {
    Impl& m = *impl_;
    // Earlier geometry belongs to the framebuffer bound now, so it is drawn before the switch.
    flush();
    Impl::Group group;
    // For a nested group this is the outer group's target, not the screen.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &group.previousFramebuffer);
    size_t depth = m.groups.size();
    if (m.offscreens.size() <= depth) m.offscreens.resize(depth + 1);
    if (m.offscreenFailed || !m.prepareOffscreen(m.offscreens[depth])) {
        if (!m.offscreenFailed) log(LogLevel::warning, "render", "no offscreen target; groups draw straight through");
        m.offscreenFailed = true;
        group.direct = true;
        // A failed attempt may have left its incomplete framebuffer bound.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(group.previousFramebuffer));
        // A direct group is pushed too, so that each endGroup() finds its own entry.
        m.groups.push_back(std::move(group));
        return;
    }
    group.savedStencil = std::move(m.stencil);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly: the group starts
    // with no masks.
    m.stencil.clear();
    glBindFramebuffer(GL_FRAMEBUFFER, m.offscreens[depth].framebuffer);
    // Scissor and stencil write mask both limit glClear, so they are lifted to wipe the whole
    // target to transparent. The scissor is then put back; it still fits because the target has
    // the framebuffer's size.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glStencilMask(0xff);
    glClearColor(0, 0, 0, 0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    m.applyScissor();
    m.groups.push_back(std::move(group));
}

void GLRenderer::endGroup(float opacity) {
    Impl& m = *impl_;
    if (m.groups.empty()) return;
    // Sends the group's last geometry to its own target before the framebuffer changes back.
    flush();
    Impl::Group group = std::move(m.groups.back());
    m.groups.pop_back();
    if (group.direct) return;
    // After the pop, the stack size equals the depth this group was opened at, which is its index
    // in offscreens.
    const Offscreen& target = m.offscreens[m.groups.size()];
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(group.previousFramebuffer));
    // The masks and scissor from outside the group clip the composited result, so they must be
    // back before the quad is drawn.
    m.stencil = std::move(group.savedStencil);
    m.applyStencil();
    m.applyScissor();
    opacity = std::clamp(opacity, 0.0f, 1.0f);
    if (opacity <= 0) return;
    // Colours in the target are premultiplied, so opacity scales all four channels alike. An
    // opacity of 0.5 gives 128.
    auto a = static_cast<uint8_t>(std::lround(opacity * 255));
    const PixelRect& vp = m.viewportPx;
    // The target is as large as the framebuffer but the scene fills just the viewport. A viewport
    // at x 100, 600 wide, in a target 800 wide samples u from 0.125 to 0.875.
    float u0 = static_cast<float>(vp.x) / target.width, u1 = static_cast<float>(vp.x + vp.width) / target.width;
    float v0 = static_cast<float>(vp.y) / target.height, v1 = static_cast<float>(vp.y + vp.height) / target.height;
    Color4B c{a, a, a, a};
    Vertex quad[4] = {{world_.minX(), world_.minY(), c, u0, v0},
                      {world_.maxX(), world_.minY(), c, u1, v0},
                      {world_.minX(), world_.maxY(), c, u0, v1},
                      {world_.maxX(), world_.maxY(), c, u1, v1}};
    m.batchTexture = target.colour;
    m.batchBlend = blend::premultiplied;
    m.batchBlending = true;
    // The batch is filled directly, which is possible because the flush above left it empty.
    m.vertices.assign(quad, quad + 4);
    m.indices = {0, 1, 2, 2, 1, 3};
    // Drawn at once, because the next group at this depth will clear and reuse the texture.
    flush();
}

// ---- read-back ---------------------------------------------------------------------

PixelImage GLRenderer::readPixels() {
    // Pending geometry has to reach the framebuffer before it is read.
    flush();
    PixelImage image;
    image.width = impl_->framebufferWidth;
    image.height = impl_->framebufferHeight;
    if (image.width <= 0 || image.height <= 0) return image;
    std::vector<uint8_t> raw(static_cast<size_t>(image.width) * image.height * 4);
    // Rows are packed without padding, which the copy below relies on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    image.rgba.resize(raw.size());
    size_t row = static_cast<size_t>(image.width) * 4;
    // GL delivers the bottom row first, while PixelImage keeps the top row first. With height 3,
    // row 0 is taken from raw row 2.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(image.rgba.data() + static_cast<size_t>(y) * row,
                    raw.data() + static_cast<size_t>(image.height - 1 - y) * row, row);
    return image;
}

bool GLRenderer::savePNG(const std::string& path) {
    PixelImage image = readPixels();
    if (image.rgba.empty()) return false;
    // Makes the picture fully opaque, whatever alpha blending left in the framebuffer.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    // The surface uses the pixels of image in place, so image must outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), image.width, image.height, 32,
                                                              image.width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return false;
    // Encoded in memory and written through the file functions, so that the
    // file is replaced whole and a link in its place is never followed.
    std::string png(image.rgba.size() + 64 * 1024, '\0');
    // The stream writes straight into the string's memory, so png must not be resized until the
    // encoder has finished.
    SDL_RWops* out = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
    // The 0 keeps the stream open after saving, so its position can still be read as the encoded
    // length.
    bool ok = out && IMG_SavePNG_RW(surface, out, 0) == 0;
    if (ok) png.resize(static_cast<size_t>(SDL_RWtell(out)));
    if (out) SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return ok && FileUtils::instance().writeStringToFile(png, path);
}

}  // namespace eng
