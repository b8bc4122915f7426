/*
 * Holds one static description record that every instance shares; each instance rewrites its
 * parameterCount.
 */
#include "plugin/shell/PluginInfo.h"

namespace {

constexpr const char* PluginName = "lumenfold";

PluginInfo info = {
    .interfaceVersion = 1,
    .longName = PluginName,
    .shortName = PluginName,
    .flags = 0x200031,
    .parameterCount = 0,
    .defaultPolyphony = 0,
    .outputControllerCount = 0,
    .outputVoiceCount = 0,
    .reserved = {},
};

}  // namespace

PluginInfo& LumenfoldPluginInfo() { return info; }
