#include "engine/render/PackSwitch.h"

#include <utility>
#include <vector>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/render/DeviceReset.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {

struct Entry {
    int id;
    PackSwitch::Listener listener;
};

std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}

int& nextId() {
    static int id = 0;
    return id;
}

}  // namespace

int PackSwitch::add(Listener reread) {
    const int id = ++nextId();
    entries().push_back({id, std::move(reread)});
    return id;
}

void PackSwitch::remove(int id) {
    auto& list = entries();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->id != id) continue;
        list.erase(it);
        return;
    }
}

bool PackSwitch::useFinePack(bool on) {
    if (Files::usingFinePack() == on) return false;
    TextureCache& textures = TextureCache::instance();
    // Pictures nothing shows are not worth reading again: they load from the new pack when asked.
    textures.removeUnused();
    DeviceReset::dropAll();
    Files::useFinePack(on);
    const int failed = textures.reloadAll();
    // A listener may add or remove entries (a font freed as its labels go): work on a copy.
    const std::vector<Entry> list = entries();
    for (const Entry& entry : list) entry.listener();
    if (Renderer* renderer = Renderer::current()) renderer->forgetKeptQuads();
    // Before anything is loaded (the view just made) there is nothing to say.
    if (textures.size() > 0) {
        ENG_LOG("the %s pictures are in use now: %zu textures loaded again, %d of them could not be",
                on ? "fine" : "standard", textures.size(), failed);
    }
    return true;
}

}  // namespace eng
