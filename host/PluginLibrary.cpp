#include "host/PluginLibrary.h"

#include <stdexcept>

#include "host/Text.h"

#if defined(_WIN32)
#include <windows.h>

#include "host/SystemText.h"
#else
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#endif

namespace host {

namespace {

std::string ProgramDirectory() {
#if defined(_WIN32)
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string text(path, length);
    const size_t slash = text.find_last_of("\\/");
#else
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    std::string text(path, length > 0 ? static_cast<size_t>(length) : 0);
    const size_t slash = text.find_last_of('/');
#endif
    return slash == std::string::npos ? std::string(".") : text.substr(0, slash);
}

// The path handed to the loader: the file the path names from the current
// folder, as any other path on the command line is, a name alone included.
// Given a name alone, dlopen would look in the system's library folders;
// LoadLibrary looks in the program's folder, the system's and others for any
// path that is not absolute (".\\x.dll" and "sub\\x.dll" as well).
std::string LoaderPath(const std::string& path) {
#if defined(_WIN32)
    std::string full(MAX_PATH, '\0');
    for (;;) {
        const DWORD length = GetFullPathNameA(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) return path;  // the loader refuses it as it stands
        if (length < full.size()) {
            full.resize(length);
            // LoadLibrary adds ".dll" to a file name without a dot, unless
            // it ends with one.
            if (full.find('.', full.find_last_of("\\/") + 1) == std::string::npos) full += '.';
            return full;
        }
        full.resize(length);  // the size needed, terminator included
    }
#else
    if (path.find('/') != std::string::npos) return path;
    return "./" + path;
#endif
}

}  // namespace

std::string DefaultPluginPath() {
#if defined(_WIN32)
    return ProgramDirectory() + "\\lumenfold.dll";
#else
    return ProgramDirectory() + "/lumenfold.so";
#endif
}

PluginLibrary::PluginLibrary(const std::string& path) : path_(path) {
#if defined(_WIN32)
    HMODULE module = LoadLibraryA(LoaderPath(path).c_str());
    if (module == nullptr) {
        // The loader's words where the system has them, and its number.
        const DWORD error = GetLastError();
        const std::string text = SystemText(error, "'" + path + "'");
        throw std::runtime_error("cannot load plugin '" + Escaped(path) + "'" + (text.empty() ? "" : ": " + Escaped(text)) +
                                 " (error " + std::to_string(error) + ")");
    }
    handle_ = module;
    create_ = reinterpret_cast<CreatePlugInstanceFn>(
        reinterpret_cast<void*>(GetProcAddress(module, CreatePlugInstanceName)));
#else
    const std::string loaderPath = LoaderPath(path);
    handle_ = dlopen(loaderPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        // The loader's message starts with the path it was handed when the
        // file itself is at fault; the message names the path as given.
        const char* message = dlerror();
        std::string reason = message != nullptr ? message : "the loader gives no reason";
        if (reason.starts_with(loaderPath + ": ")) reason.erase(0, loaderPath.size() + 2);
        throw std::runtime_error("cannot load plugin '" + Escaped(path) + "': " + Escaped(reason));
    }
    create_ = reinterpret_cast<CreatePlugInstanceFn>(dlsym(handle_, CreatePlugInstanceName));
#endif
    if (create_ == nullptr) {
        // The destructor does not run for an object whose constructor throws:
        // unload here.
        Unload();
        throw std::runtime_error("plugin '" + Escaped(path) + "' does not export " + CreatePlugInstanceName);
    }
}

PluginLibrary::~PluginLibrary() { Unload(); }

void PluginLibrary::Unload() {
    if (handle_ == nullptr) return;
#if defined(_WIN32)
    FreeLibrary(static_cast<HMODULE>(handle_));
#else
    dlclose(handle_);
#endif
    handle_ = nullptr;
}

intptr_t SDK_CALL Host::Request(int32_t, int32_t id, intptr_t, intptr_t) {
    if (id == HostRequestPath) return reinterpret_cast<intptr_t>(path_.c_str());
    return 0;
}

Instance CreateInstance(const PluginLibrary& library, Host& host, int32_t tag) {
    Instance instance(library.get_create()(&host, tag));
    if (!instance) throw std::runtime_error("plugin '" + Escaped(library.get_path()) + "' made no instance");
    return instance;
}

}  // namespace host
