#include "engine/render/PackSwitch.h"

#include <utility>

#include "engine/base/CallbackList.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/render/DeviceReset.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {

CallbackList& rereaders() {
    static CallbackList list;
    return list;
}

}  // namespace

int PackSwitch::add(Listener reread) { return rereaders().add(std::move(reread)); }

void PackSwitch::remove(int id) { rereaders().remove(id); }

bool PackSwitch::useFinePack(bool on) {
    if (Files::usingFinePack() == on) return false;
    TextureCache& textures = TextureCache::instance();
    // Pictures nothing shows are not worth reading again: they load from the new pack when asked.
    textures.removeUnused();
    DeviceReset::dropAll();
    Files::useFinePack(on);
    const int failed = textures.reloadAll();
    // A listener may add or remove entries (a font freed as its labels go): callAll works on a copy.
    rereaders().callAll();
    if (Renderer* renderer = Renderer::current()) renderer->forgetKeptQuads();
    // Before anything is loaded (the view just made) there is nothing to say.
    if (textures.size() > 0) {
        ENG_LOG("the %s pictures are in use now: %zu textures loaded again, %d of them could not be",
                on ? "fine" : "standard", textures.size(), failed);
    }
    return true;
}

}  // namespace eng
