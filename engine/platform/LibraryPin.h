#pragma once
// Keeps the shared libraries loaded so far in memory until the process ends. Only leak-checking
// builds do anything: the GL driver unloads its modules at shutdown, and memory those modules
// still point to would then be reported as leaked although nobody lost it.
namespace eng {

class LibraryPin {
public:
    LibraryPin() = delete;

    // Call once the libraries worth keeping are loaded (after the first GL context exists).
    static void keepLoaded();
};

}  // namespace eng
