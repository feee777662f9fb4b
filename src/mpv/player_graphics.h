#pragma once

// Video items draw with OpenGL: call once in main(), before the first window is created.
void setUpPlayerGraphics();
