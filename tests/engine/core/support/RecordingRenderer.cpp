/*
 * Stores each renderer call as a record in one list, in the order of arrival, and answers
 * questions about that list afterwards. A probe node draws a single quad and puts its own address
 * in the texture slot; a set of live probes, kept up to date by constructor and destructor, later
 * turns that address back into a node. Names are looked up when asked for and not when recorded,
 * so probes must still be alive at that point.
 */
#include "engine/core/support/RecordingRenderer.h"

#include <glm/vec4.hpp>
#include <unordered_set>

namespace eng::test {
namespace {
// Live probes, so that a recorded texture pointer is only taken for a probe when it is one.
std::unordered_set<const Node*>& probes() {
    // Created on first use, so the set exists before the first probe registers, wherever that
    // probe is constructed.
    static std::unordered_set<const Node*> set;
    return set;
}
}  // namespace

ProbeNode::ProbeNode() { probes().insert(this); }
ProbeNode::~ProbeNode() { probes().erase(this); }

void RecordingRenderer::drawTriangles(const Texture* texture, BlendFunc blend, const Vertex* vertices, int vertexCount,
                                      const uint16_t* indices, int indexCount) {
    RecordedCall call;
    call.kind = RecordedCall::Kind::triangles;
    call.texture = texture;
    call.blend = blend;
    // The arrays are copied because the caller's may be gone after the call, as with the local
    // quad in ProbeNode::draw.
    call.vertices.assign(vertices, vertices + vertexCount);
    call.indices.assign(indices, indices + indexCount);
    calls.push_back(std::move(call));
}

void RecordingRenderer::drawQuads(const Texture* texture, BlendFunc blend, const Vertex* vertices, int quadCount) {
    RecordedCall call;
    call.kind = RecordedCall::Kind::quads;
    call.texture = texture;
    call.blend = blend;
    // Quads come with four vertices each and no indices, so two quads copy eight vertices.
    call.vertices.assign(vertices, vertices + quadCount * 4);
    calls.push_back(std::move(call));
}

void RecordingRenderer::beginStencilMask(float alphaThreshold) {
    RecordedCall call;
    call.kind = RecordedCall::Kind::beginStencilMask;
    call.value = alphaThreshold;
    calls.push_back(std::move(call));
}

void RecordingRenderer::endStencilMask(bool inverted) {
    RecordedCall call;
    call.kind = RecordedCall::Kind::endStencilMask;
    call.inverted = inverted;
    calls.push_back(std::move(call));
}

namespace {
RecordedCall plain(RecordedCall::Kind kind) {
    RecordedCall call;
    call.kind = kind;
    return call;
}
}  // namespace

void RecordingRenderer::popStencil() { calls.push_back(plain(RecordedCall::Kind::popStencil)); }

void RecordingRenderer::pushScissor(const Rect& world) {
    RecordedCall call;
    call.kind = RecordedCall::Kind::pushScissor;
    call.rect = world;
    calls.push_back(std::move(call));
}

void RecordingRenderer::popScissor() { calls.push_back(plain(RecordedCall::Kind::popScissor)); }
void RecordingRenderer::beginGroup() { calls.push_back(plain(RecordedCall::Kind::beginGroup)); }

void RecordingRenderer::endGroup(float opacity) {
    RecordedCall call;
    call.kind = RecordedCall::Kind::endGroup;
    call.value = opacity;
    calls.push_back(std::move(call));
}

void RecordingRenderer::flush() { calls.push_back(plain(RecordedCall::Kind::flush)); }

// The pointers lead into calls, so recording another call or clearing the list can leave them
// dangling.
std::vector<const RecordedCall*> RecordingRenderer::draws() const {
    std::vector<const RecordedCall*> out;
    for (auto& c : calls)
        if (c.kind == RecordedCall::Kind::triangles || c.kind == RecordedCall::Kind::quads) out.push_back(&c);
    return out;
}

size_t RecordingRenderer::count(RecordedCall::Kind kind) const {
    size_t n = 0;
    for (auto& c : calls)
        if (c.kind == kind) ++n;
    return n;
}

// Gives one name per draw call, not per node: a probe drawn in three recorded frames is listed
// three times unless clear() is called in between.
std::vector<std::string> RecordingRenderer::drawnNames() const {
    std::vector<std::string> names;
    for (const RecordedCall* c : draws()) {
        const ProbeNode* probe = ProbeNode::from(*c);
        names.push_back(probe ? probe->getName() : "?");
    }
    return names;
}

Ptr<ProbeNode> ProbeNode::create(const std::string& name, Size size) {
    auto node = eng::create<ProbeNode>();
    node->setName(name);
    node->setContentSize(size);
    return node;
}

void ProbeNode::draw(Renderer& renderer, const Mat4& transform) {
    const Color3B c = getDisplayedColor();
    const uint8_t a = getDisplayedOpacity();
    // The product is computed as int, so 255 * 255 does not overflow, and the division cuts off
    // the fraction: 128 * 64 / 255 gives 32.
    const auto pm = [a](uint8_t v) { return static_cast<uint8_t>(v * a / 255); };
    const Color4B colour(pm(c.r), pm(c.g), pm(c.b), a);
    const Size s = getContentSize();
    const Vec2 corners[4] = {{0, 0}, {s.width, 0}, {0, s.height}, {s.width, s.height}};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        // The fourth component of 1 lets the translation apply, so the recorded vertices are
        // already transformed.
        glm::vec4 p = transform * glm::vec4(corners[i].x, corners[i].y, 0, 1);
        quad[i] = {p.x, p.y, colour, 0, 0};
    }
    // The texture slot carries the probe's identity; the recorder never reads through it.
    renderer.drawQuads(reinterpret_cast<const Texture*>(static_cast<const Node*>(this)), blend::premultiplied, quad, 1);
}

const ProbeNode* ProbeNode::from(const RecordedCall& call) {
    const Node* node = reinterpret_cast<const Node*>(call.texture);
    // The lookup compares addresses only and never follows the pointer, so a real texture or null
    // simply gives null. The downcast holds because only ProbeNode constructors add to the set.
    return probes().count(node) ? static_cast<const ProbeNode*>(node) : nullptr;
}

}  // namespace eng::test
