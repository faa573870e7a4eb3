#pragma once

// The core profile's functions, linked directly from the system's GL library (GLVND exports
// every entry point), so no loader is needed.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
