#include "engine/render/DeviceReset.h"

#include <utility>
#include <vector>

namespace eng {
namespace {

struct Entry {
    int id;
    DeviceReset::Listener listener;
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

int DeviceReset::add(Listener dropDeviceObjects) {
    const int id = ++nextId();
    entries().push_back({id, std::move(dropDeviceObjects)});
    return id;
}

void DeviceReset::remove(int id) {
    auto& list = entries();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->id != id) continue;
        list.erase(it);
        return;
    }
}

void DeviceReset::dropAll() {
    // A listener may add or remove entries (a cache freed as its textures go): work on a copy.
    const std::vector<Entry> list = entries();
    for (const Entry& entry : list) entry.listener();
}

}  // namespace eng
