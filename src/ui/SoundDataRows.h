// The rows of the "Music", "Sound" and "UISound" tables live with the other packaged tables.
#pragma once

#include "shell/ConfigDataRows.h"
