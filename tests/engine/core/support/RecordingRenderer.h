// A Renderer that draws nothing and records every call in order, so that
// tests can check what a tree draws, in which order, with which colours.
// ProbeNode draws one plain quad over its content and marks the call with
// itself, so that a test can ask who drew what.
#pragma once

#include <cstdint>
#include <string>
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

}  // namespace eng::test
