/*
 * Decides between the fine and the standard pictures from the view's current frame height and the
 * GPU's texture limit, then passes the answer to PackSwitch. The only state kept between calls is
 * whether the size message was already logged.
 */
#include "game/app/PicturePack.h"

#include <string>

#include "engine/app/GLView.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/render/PackSwitch.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace {

// The atlas sheets, the largest pictures of either pack (the fine texture.png is 1024 x 2800).
const char* const kSheets[] = {"resources/texture/texture.png", "resources/texture/effects.png",
                               "resources/texture/npcs.png"};

}  // namespace

bool PicturePack::fitsTheGpu(const eng::GLView& view) {
    for (const char* sheet : kSheets) {
        // Named inside the fine pack, whichever pack is in use now.
        const std::string fine = std::string(eng::Files::kFinePack) + "/" + sheet;
        int width = 0, height = 0;
        // A sheet whose size cannot be read is passed over and does not rule out the fine pack.
        // With a limit of 2048 a side, a 1024 x 2800 sheet fails on its height.
        if (!eng::Texture::pictureSize(fine, width, height) || view.renderer().fitsTexture(width, height)) continue;
        if (!saidTooLarge_) {
            ENG_LOG(
                "the fine %s is %d x %d pixels, more than the %d a side this GPU takes: using the standard "
                "pictures",
                sheet, width, height, view.renderer().maxTextureSide());
        }
        saidTooLarge_ = true;
        return false;
    }
    return true;
}

bool PicturePack::choose(const eng::GLView& view) {
    // The height is tested first, so on a shorter screen no sheet is measured and nothing is
    // logged.
    const bool fine = view.frameSize().height >= static_cast<float>(eng::Files::kFineScreenHeight) && fitsTheGpu(view);
    return eng::PackSwitch::useFinePack(fine);
}
