#pragma once
// Keeping Mesa's driver loaded for the whole test process, without the X11 headers (whose
// Screen type clashes with the control layer's global of that name).
#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace varno_test {

// Keeps Mesa's driver loaded to the end of the process, so that the allocations it keeps for
// the process's life carry its name and the leak check's list of toolkit libraries covers them.
inline void FijaDriverGL() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const char* n = info->dlpi_name;
        if (n && (std::strstr(n, "_dri.so") || std::strstr(n, "libGLX_mesa") || std::strstr(n, "libgallium")))
          dlopen(n, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

}  // namespace varno_test
