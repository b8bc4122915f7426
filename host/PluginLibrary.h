#pragma once
// Loading a plugin library the way a host does, and the host's side of the
// plugin interface.

#include <memory>
#include <string>

#include "sdk/PluginSdk.h"

namespace host {

// A loaded plugin library; unloads it when destroyed.
class PluginLibrary {
public:
    // Loads the library and resolves CreatePlugInstance by name; throws
    // std::runtime_error with the loader's message on failure.
    explicit PluginLibrary(const std::string& path);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    CreatePlugInstanceFn get_create() const { return create_; }
    const std::string& get_path() const { return path_; }

private:
    void Unload();

    std::string path_;
    void* handle_ = nullptr;
    CreatePlugInstanceFn create_ = nullptr;
};

// The file name of the plugin library built beside the host program.
std::string DefaultPluginPath();

// The host interface object handed to every instance.
class Host final : public PluginHost {
public:
    explicit Host(std::string path) : path_(std::move(path)) {}
    intptr_t SDK_CALL Request(int32_t tag, int32_t id, intptr_t index, intptr_t value) override;

private:
    std::string path_;
};

// An instance made through the library's export; destroyed through the
// interface's Destroy slot.
struct InstanceDeleter {
    void operator()(TSynthPlug* plug) const {
        if (plug != nullptr) plug->Destroy();
    }
};
using Instance = std::unique_ptr<TSynthPlug, InstanceDeleter>;

Instance CreateInstance(const PluginLibrary& library, Host& host, int32_t tag);

}  // namespace host
