// What the leak checker may ignore in the game's programs and tests: the GL
// driver and the display libraries keep allocations until the process ends.
// Linked into every program of the debug build, tests and benchmarks included.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
  return "leak:_dri.so\nleak:libLLVM\nleak:libGLX_mesa\nleak:libEGL_mesa\nleak:libglapi\nleak:libgallium\nleak:libdbus\nleak:libX11\nleak:libxcb\n";
}
#endif
