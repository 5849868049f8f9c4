// The app's main function as SDL's Android glue starts it: SDLActivity loads the libraries its
// getLibraries() names and calls SDL_main from the last one on a thread of its own (the game's main
// thread from then on). The content pack is the APK's assets folder "content", which SDL's file
// streams read through the asset manager.
#include "game/app/GameShell.h"

extern "C" __attribute__((visibility("default"))) int SDL_main(int /*argc*/, char* /*argv*/[]) {
    return GameShell::runApp("content");
}
