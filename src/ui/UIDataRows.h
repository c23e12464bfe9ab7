// The rows of the packaged "UIForm" and "UIItem" tables live with the other configuration rows.
#pragma once

#include "shell/ConfigDataRows.h"
