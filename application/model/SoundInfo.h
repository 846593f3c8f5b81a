#pragma once

#include "app/model/SoundInfo.h"

namespace application {

// The lobby's sound request: the fields and defaults of the module's, one definition.
using SoundInfo = app::SoundInfo;

}  // namespace application
