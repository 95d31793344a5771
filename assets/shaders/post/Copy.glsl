#include "FullScreen.glsl"

#ifdef FRAGMENT
void main() {
    oColor = SourcePixel();
}
#endif
