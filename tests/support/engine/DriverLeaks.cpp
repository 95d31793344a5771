/// Mesa's software renderer, with its compiler, keeps some of what was last drawn with even after its context has been
/// destroyed. The leak checker asks this for the libraries to pass over.
extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
    return "leak:swrast_dri.so\nleak:libLLVM\n";
}
