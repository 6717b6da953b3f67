#pragma once

namespace korvel {

/// Lets physics take its shapes from what is drawn: a mesh collider without triangles uses its
/// object's MeshFilter mesh, and every built-in primitive gets the collider of its shape (a box for
/// the cube, a sphere, a capsule for the capsule and the cylinder, a mesh for the plane and quad).
/// Per engine; the physics system connects it when it is added.
void ConnectRendererShapes();

} // namespace korvel
