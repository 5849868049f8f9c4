/*
 * Forwards to a single process-wide callback list, built on first use so that holders can register
 * even during static initialisation.
 */
#include "engine/render/DeviceReset.h"

#include <utility>

#include "engine/base/CallbackList.h"

namespace eng {
namespace {

CallbackList& holders() {
    static CallbackList list;
    return list;
}

}  // namespace

int DeviceReset::add(Listener dropDeviceObjects) { return holders().add(std::move(dropDeviceObjects)); }

void DeviceReset::remove(int id) { holders().remove(id); }

void DeviceReset::dropAll() { holders().callAll(); }

}  // namespace eng
