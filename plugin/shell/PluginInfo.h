#pragma once

#include "sdk/PluginSdk.h"

// The process-wide record that every instance's pluginInfo points to.
PluginInfo& LumenfoldPluginInfo();
