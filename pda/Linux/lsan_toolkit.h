// Include once in each program that starts the toolkit. The toolkit's own libraries and
// fontconfig keep a few allocations to the end of the process; they are no leaks of ours.
// (Read by LeakSanitizer in sanitizer builds, unused otherwise.)
#pragma once

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libglib-2.0.so\nleak:libgobject-2.0.so\nleak:libgio-2.0.so\n"
         "leak:libgtk-3.so\nleak:libgdk-3.so\nleak:libfontconfig.so\nleak:libpango\nleak:libcairo.so\n"
         "leak:libharfbuzz.so\nleak:_dri.so\nleak:libGLX_mesa.so\nleak:libgallium\nleak:libLLVM\n";
}
