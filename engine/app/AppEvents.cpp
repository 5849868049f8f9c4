/*
 * Translates SDL's app lifecycle, low-memory and lost-graphics events into calls on the
 * application, the director and the caches. The return value says only that the event belonged
 * here, not that the work succeeded: failures are logged or end the game. The application and the
 * view may both be absent.
 */
#include "engine/app/AppEvents.h"

#include <SDL2/SDL.h>

#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/store/SettingsStore.h"

namespace eng {

bool AppEvents::handle(const SDL_Event& event) {
    Application* app = Application::instance();
    switch (event.type) {
        // Both events of the pair make the same call; Application::enterBackground acts on the
        // first and ignores the repeat, so neither order nor a missing partner matters.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            if (app) app->enterBackground();
            return true;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            if (app) app->enterForeground();
            return true;
        case SDL_RENDER_DEVICE_RESET:
            // The renderer keeps the context it was made with: only a new one draws again.
            if (GLView* view = Director::instance().view()) {
                // end() only records the request; the scenes are torn down at the start of the
                // director's next tick.
                if (!view->remakeRenderer()) Director::instance().end();
            } else {
                TextureCache::instance().remakeAll();
            }
            return true;
        case SDL_APP_LOWMEMORY: {
            const int pictures = TextureCache::instance().removeUnused();
            const int effects = AudioPlayer::instance().unloadIdleEffects();
            ENG_LOG(
                "low memory: let go of %d pictures and %d sound effects not in use; they are read again when needed",
                pictures, effects);
            return true;
        }
        case SDL_APP_TERMINATING:
            // The system ends the app now, maybe without another frame: what the player has is kept.
            if (!SettingsStore::instance().close()) ENG_LOG("the app is ending: the profile could not be written");
            return true;
        case SDL_RENDER_TARGETS_RESET: TextureCache::instance().remakeAll(); return true;
        default: return false;
    }
}

}  // namespace eng
