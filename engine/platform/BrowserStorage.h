#pragma once
// In a browser page the app's files live in memory, and the page copies them into the browser's
// own storage (IndexedDB) when asked. The settings store asks after every commit, so a tab closed
// right after a purchase or a level's end keeps it. Elsewhere files are on a disk already: nothing.
namespace eng::BrowserStorage {

#ifdef __EMSCRIPTEN__
// Asks the page to save the files; the save finishes after this returns.
void saveFiles();
#else
inline void saveFiles() {}
#endif

}  // namespace eng::BrowserStorage
