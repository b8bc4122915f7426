/*
 * Holds the logic layer's start-up entry points: a process-wide Main and the factory that makes
 * the instrument and runs its Initialize.
 */
#include "plugin/instrument/Program.h"

#include <iostream>

#include "plugin/instrument/TestPlugin.h"

namespace quorvel {

// The arguments are ignored; always returns 0.
int32_t Program::Main(const std::vector<std::string>&) {
    Quorvel::System_BullshitSpiderfunction();
    return 0;
}

void Quorvel::System_BullshitSpiderfunction() {}

void Quorvel::Initialize(Plugin* pPlugin) {
    QuorvelMain::CreatePlugin();
    System_Start(pPlugin);
    std::cout << "Quorvel Initialized!" << std::endl;
}

// Each call makes a new TestPlugin, owned by the caller.
std::unique_ptr<Plugin> QuorvelMain::CreatePlugin() { return std::make_unique<TestPlugin>(); }

void QuorvelMain::InitializePlugin(Plugin* pPlugin) { pPlugin->Initialize(); }

}  // namespace quorvel
