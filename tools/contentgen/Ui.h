#pragma once
// Every button of the menus, dialogs and play screen, in its normal and pressed images (and
// the greyed arrow), each carrying its word or a picture of what it does.
#include "Frame.h"

namespace cgen {

class Ui {
public:
    static FrameList frames();
};

}  // namespace cgen
