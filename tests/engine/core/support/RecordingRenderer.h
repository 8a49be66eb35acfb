// A Renderer that draws nothing and records every call in order, so that
// tests can check what a tree draws, in which order, with which colours.
// ProbeNode draws one plain quad over its content and marks the call with
// itself, so that a test can ask who drew what. Header only, so that any
// test folder can use it.
#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Renderer.h"
#include "engine/scene/Node.h"

namespace eng::test {

struct RecordedCall {
    enum class Kind {
        triangles,
        quads,
        beginStencilMask,
        endStencilMask,
        popStencil,
        pushScissor,
        popScissor,
        beginGroup,
        endGroup,
        flush
    };
    Kind kind = Kind::flush;
    const Texture* texture = nullptr;
    BlendFunc blend;
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    float value = 0;        // stencil alpha threshold, group opacity
    bool inverted = false;  // endStencilMask
    Rect rect;              // pushScissor
};

class RecordingRenderer : public Renderer {
public:
    void drawTriangles(const Texture* texture, BlendFunc blend, const Vertex* vertices, int vertexCount,
                       const uint16_t* indices, int indexCount) override;
    void drawQuads(const Texture* texture, BlendFunc blend, const Vertex* vertices, int quadCount) override;
    void beginStencilMask(float alphaThreshold) override;
    void endStencilMask(bool inverted) override;
    void popStencil() override;
    void pushScissor(const Rect& world) override;
    void popScissor() override;
    void beginGroup() override;
    void endGroup(float opacity) override;
    Rect viewport() const override { return viewportRect; }
    void flush() override;

    // Only the draws (triangles and quads), in order.
    std::vector<const RecordedCall*> draws() const;
    size_t count(RecordedCall::Kind kind) const;
    // Names of the probe nodes that drew, in order (other draws give "?").
    std::vector<std::string> drawnNames() const;
    void clear() { calls.clear(); }

    std::vector<RecordedCall> calls;
    Rect viewportRect{0, 0, 640, 1136};
};

class ProbeNode : public Node {
public:
    ProbeNode();
    ~ProbeNode() override;
    static Ptr<ProbeNode> create(const std::string& name, Size size = {10, 10});
    void draw(Renderer& renderer, const Mat4& transform) override;
    // The probe that made a recorded call, or null.
    static const ProbeNode* from(const RecordedCall& call);
};

// ---- implementation ------------------------------------------------------

namespace detail {
// Live probes, so that a recorded texture pointer is only taken for a probe when it is one.
inline std::unordered_set<const Node*>& probes() {
    static std::unordered_set<const Node*> set;
    return set;
}
}  // namespace detail

inline ProbeNode::ProbeNode() { detail::probes().insert(this); }
inline ProbeNode::~ProbeNode() { detail::probes().erase(this); }

inline void RecordingRenderer::drawTriangles(const Texture* texture, BlendFunc blend, const Vertex* vertices,
                                             int vertexCount, const uint16_t* indices, int indexCount) {
    RecordedCall call;
    call.kind = RecordedCall::Kind::triangles;
    call.texture = texture;
    call.blend = blend;
    call.vertices.assign(vertices, vertices + vertexCount);
    call.indices.assign(indices, indices + indexCount);
    calls.push_back(std::move(call));
}

inline void RecordingRenderer::drawQuads(const Texture* texture, BlendFunc blend, const Vertex* vertices,
                                         int quadCount) {
    RecordedCall call;
    call.kind = RecordedCall::Kind::quads;
    call.texture = texture;
    call.blend = blend;
    call.vertices.assign(vertices, vertices + quadCount * 4);
    calls.push_back(std::move(call));
}

inline void RecordingRenderer::beginStencilMask(float alphaThreshold) {
    RecordedCall call;
    call.kind = RecordedCall::Kind::beginStencilMask;
    call.value = alphaThreshold;
    calls.push_back(std::move(call));
}

inline void RecordingRenderer::endStencilMask(bool inverted) {
    RecordedCall call;
    call.kind = RecordedCall::Kind::endStencilMask;
    call.inverted = inverted;
    calls.push_back(std::move(call));
}

namespace detail {
inline RecordedCall plain(RecordedCall::Kind kind) {
    RecordedCall call;
    call.kind = kind;
    return call;
}
}  // namespace detail

inline void RecordingRenderer::popStencil() { calls.push_back(detail::plain(RecordedCall::Kind::popStencil)); }

inline void RecordingRenderer::pushScissor(const Rect& world) {
    RecordedCall call;
    call.kind = RecordedCall::Kind::pushScissor;
    call.rect = world;
    calls.push_back(std::move(call));
}

inline void RecordingRenderer::popScissor() { calls.push_back(detail::plain(RecordedCall::Kind::popScissor)); }
inline void RecordingRenderer::beginGroup() { calls.push_back(detail::plain(RecordedCall::Kind::beginGroup)); }

inline void RecordingRenderer::endGroup(float opacity) {
    RecordedCall call;
    call.kind = RecordedCall::Kind::endGroup;
    call.value = opacity;
    calls.push_back(std::move(call));
}

inline void RecordingRenderer::flush() { calls.push_back(detail::plain(RecordedCall::Kind::flush)); }

inline std::vector<const RecordedCall*> RecordingRenderer::draws() const {
    std::vector<const RecordedCall*> out;
    for (auto& c : calls)
        if (c.kind == RecordedCall::Kind::triangles || c.kind == RecordedCall::Kind::quads) out.push_back(&c);
    return out;
}

inline size_t RecordingRenderer::count(RecordedCall::Kind kind) const {
    size_t n = 0;
    for (auto& c : calls)
        if (c.kind == kind) ++n;
    return n;
}

inline std::vector<std::string> RecordingRenderer::drawnNames() const {
    std::vector<std::string> names;
    for (const RecordedCall* c : draws()) {
        const ProbeNode* probe = ProbeNode::from(*c);
        names.push_back(probe ? probe->getName() : "?");
    }
    return names;
}

inline Ptr<ProbeNode> ProbeNode::create(const std::string& name, Size size) {
    auto node = eng::create<ProbeNode>();
    node->setName(name);
    node->setContentSize(size);
    return node;
}

inline void ProbeNode::draw(Renderer& renderer, const Mat4& transform) {
    const Color3B c = getDisplayedColor();
    const uint8_t a = getDisplayedOpacity();
    const auto pm = [a](uint8_t v) { return static_cast<uint8_t>(v * a / 255); };
    const Color4B colour(pm(c.r), pm(c.g), pm(c.b), a);
    const Size s = getContentSize();
    const Vec2 corners[4] = {{0, 0}, {s.width, 0}, {0, s.height}, {s.width, s.height}};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        glm::vec4 p = transform * glm::vec4(corners[i].x, corners[i].y, 0, 1);
        quad[i] = {p.x, p.y, colour, 0, 0};
    }
    // The texture slot carries the probe's identity; the recorder never reads through it.
    renderer.drawQuads(reinterpret_cast<const Texture*>(static_cast<const Node*>(this)), blend::premultiplied, quad, 1);
}

inline const ProbeNode* ProbeNode::from(const RecordedCall& call) {
    const Node* node = reinterpret_cast<const Node*>(call.texture);
    return detail::probes().count(node) ? static_cast<const ProbeNode*>(node) : nullptr;
}

}  // namespace eng::test
