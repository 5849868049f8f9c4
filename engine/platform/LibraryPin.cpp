#include "engine/platform/LibraryPin.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENG_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ENG_LEAK_CHECKED 1
#endif

#ifdef ENG_LEAK_CHECKED
#include <dlfcn.h>
#include <link.h>
#endif

namespace eng {

#ifdef ENG_LEAK_CHECKED
namespace {

int pin(dl_phdr_info* info, size_t, void*) {
    // NOLOAD only upgrades a library already in memory; NODELETE makes later closes leave it there.
    if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

}  // namespace

void LibraryPin::keepLoaded() { dl_iterate_phdr(pin, nullptr); }
#else
void LibraryPin::keepLoaded() {}
#endif

}  // namespace eng
