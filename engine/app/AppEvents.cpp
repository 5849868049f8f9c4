/*
 * Sorts out the SDL events that concern the app's moves and lost render resources, and returns
 * false for the rest.
 */
#include "engine/app/AppEvents.h"

#include <SDL2/SDL.h>

#include "engine/app/Application.h"
#include "engine/render/TextureCache.h"

namespace eng {

bool AppEvents::handle(const SDL_Event& event) {
    Application* app = Application::instance();
    switch (event.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    // Both events of a pair are passed on; Application's own flag drops the repeat.
    case SDL_APP_DIDENTERBACKGROUND:
        if (app) app->enterBackground();
        return true;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
        if (app) app->enterForeground();
        return true;
    case SDL_RENDER_DEVICE_RESET:
    case SDL_RENDER_TARGETS_RESET:
        TextureCache::instance().remakeAll();
        return true;
    default:
        return false;
    }
}

}  // namespace eng
