#pragma once

#include "sdk/PluginSdk.h"

#if defined(_WIN32)
#define LUMENFOLD_EXPORT  // exported by name through the module definition file
#else
#define LUMENFOLD_EXPORT __attribute__((visibility("default")))
#endif

// The logic layer's one-time start, run by the first CreatePlugInstance of
// the process.
struct LogicLayer {
    static void Start();
    static bool started;
};

extern "C" LUMENFOLD_EXPORT TSynthPlug* SDK_CALL CreatePlugInstance(PluginHost* host, int32_t tag);
