#pragma once

#include <cstdint>

#include "sdk/PluginSdk.h"

// What CreatePlugInstance hands to the constructors of the plugin object.
struct CreateInfo {
    int32_t tag;
    PluginHost* host;
};
