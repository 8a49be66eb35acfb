// The GL driver keeps allocations until the process ends; they are not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa\nleak:libgallium\nleak:_dri.so\nleak:libLLVM\nleak:libicuuc\nleak:libglapi\n";
}
