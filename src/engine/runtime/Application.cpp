/*
 * Keeps one pointer to the current application object and one set of GL attributes, both at file
 * scope.
 */
#include "engine/runtime/Application.h"

#include "engine/core/Log.h"
#include "engine/platform/OpenURL.h"

namespace eng {
namespace {
Application* g_instance = nullptr;
GLContextAttrs g_attrs;
}  // namespace

Application::Application() {
    if (g_instance) logError("a second application object replaces the first");
    g_instance = this;
}

Application::~Application() {
    // A replaced object leaves its successor's pointer alone.
    if (g_instance == this) g_instance = nullptr;
}

Application* Application::getInstance() { return g_instance; }

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { g_attrs = attrs; }
GLContextAttrs Application::getGLContextAttrs() { return g_attrs; }

// Without `eng::` the member would call itself.
bool Application::openURL(const std::string& url) { return eng::openURL(url); }

}  // namespace eng
