#pragma once

// Whether this process may open a GPU render node (/dev/dri/renderD*) for reading and
// writing: the way to a graphics card for OpenGL and for VA-API decoding alike.
bool renderNodeOpens();
