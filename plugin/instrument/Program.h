#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct LogicLayer;

namespace quorvel {

class Plugin;

// The logic layer's program; its Main runs once per process.
class Program {
public:
    Program() = default;

private:
    static int32_t Main(const std::vector<std::string>& args);

    friend struct ::LogicLayer;
};

class Quorvel {
public:
    Quorvel() = default;

    static void System_BullshitSpiderfunction();
    // A native operation of the shell; does nothing.
    static void System_Start(Plugin* pPlugin);
    static void Initialize(Plugin* pPlugin);
};

class QuorvelMain {
public:
    QuorvelMain() = default;

    static std::unique_ptr<Plugin> CreatePlugin();
    static void InitializePlugin(Plugin* pPlugin);
};

}  // namespace quorvel
