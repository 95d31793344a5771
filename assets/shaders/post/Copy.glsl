#include "FullScreen.glsl"

#ifdef FRAGMENT
void main() {
    oColor = SourcePixel();
#ifndef KEEP_ALPHA
    oColor.a = 1.0;
#endif
}
#endif
