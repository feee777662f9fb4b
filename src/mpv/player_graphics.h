#pragma once

// Chooses the scene graph once in main(), before the first window: OpenGL where a GPU
// draws, Qt Quick's software renderer where OpenGL would be Mesa's software rasteriser
// (no GPU render node to open: a virtual machine, a remote session). The software
// renderer starts faster and leaves out the rasteriser's compiler, some 90 MB resident.
// NORVEL_GRAPHICS=opengl or =software forces one. Video items follow either.
void setUpPlayerGraphics();
