#pragma once
// The host's side of the plugin's editor: a window of the host's own that
// holds the editor, opening and closing the editor through the plugin
// interface (message id 0), turning a control of the open editor as a user
// would (the automation message), and reading what the window shows.

#include <cstdint>
#include <vector>

#include "sdk/PluginSdk.h"

namespace host {

// A top-level window of the host, for the editor to open inside.
class HostWindow {
public:
    HostWindow(int32_t width, int32_t height);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    void* get_handle() const { return handle_; }

    // What the window shows, editor included: width * height pixels
    // 0xAARRGGBB, row by row. False when the pixels cannot be read.
    bool Capture(std::vector<uint32_t>& pixels, int32_t& width, int32_t& height) const;

private:
    void* handle_ = nullptr;
};

// The instance's editor, opened in a host window on first use and hidden again
// before the session ends (hosts hide the editor before destroying the
// instance).
class EditorSession {
public:
    EditorSession(TSynthPlug& plug, int32_t width = 210, int32_t height = 206);
    ~EditorSession();
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    // Shows the editor (HandleMessage(0, 0, host window)) unless it is open,
    // and returns the editor's window, read from the instance's editorWindow.
    void* Open();
    // Hides the editor (HandleMessage(0, 0, 0)).
    void Close();

    // Sets the editor's control `tag` to `value` and lets its listener know,
    // as when a user turns it. False if the editor has no such control.
    bool SetControl(int32_t tag, float value);

    const HostWindow& get_window() const { return window_; }

private:
    TSynthPlug& plug_;
    HostWindow window_;
    bool open_ = false;
};

}  // namespace host
