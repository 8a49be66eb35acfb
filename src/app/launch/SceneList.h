// Every scene the game can open, by class name, and the route handler that
// opens them. This is the one place that includes the scenes: a new scene is
// connected by one line in SceneList.cpp (and its library in this folder's
// CMakeLists.txt).
#pragma once

// Adds a maker for every scene class that exists to the engine's scene
// registry (the driver opens scenes by these names too).
void registerScenes();

// Installs the route handler: a route makes its scene through the registry
// and runs it, as the first scene when none runs yet, else as a replacement
// with the route's transition. A route whose scene does not exist yet logs one
// line and does nothing.
void installRoutes();
