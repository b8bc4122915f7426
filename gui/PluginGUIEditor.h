#pragma once
// The binding of an editor to its plugin: it knows the plugin object, the
// parent window while open, and the frame.

namespace gui {

class CFrame;

class PluginGUIEditor {
public:
    explicit PluginGUIEditor(void* effect) : effect_(effect) {}
    PluginGUIEditor(const PluginGUIEditor&) = delete;
    PluginGUIEditor& operator=(const PluginGUIEditor&) = delete;
    virtual ~PluginGUIEditor() = default;

    // Stores the parent window.
    virtual bool open(void* parentWindow) {
        systemWindow_ = parentWindow;
        return true;
    }
    // Clears the parent window.
    virtual void close() { systemWindow_ = nullptr; }
    virtual void idle() {}

    CFrame* getFrame() const { return frame; }
    void* getEffect() const { return effect_; }
    void* getSystemWindow() const { return systemWindow_; }

protected:
    CFrame* frame = nullptr;

private:
    void* effect_;
    void* systemWindow_ = nullptr;
};

}  // namespace gui
