#pragma once
// The plugin's editor: one frame with a background image and the knob views
// of the logic plugin's knobs.

#include <cstdint>
#include <map>
#include <memory>

#include "gui/CControl.h"
#include "gui/PluginGUIEditor.h"

class QVPlugin;

namespace quorvel {
class KnobListener;
}

class QVInterface : public gui::PluginGUIEditor, public gui::CControlListener {
public:
    explicit QVInterface(QVPlugin* plugin);
    // Closes the editor if it is still open, then releases the knob views and
    // deletes their listeners.
    ~QVInterface() override;

    // Opens the frame inside `parentWindow`; true.
    bool open(void* parentWindow) override;
    // Detaches the knob views (they are kept) and closes the frame.
    void close() override;
    // The editor does not idle its frame.
    void idle() override;
    // Reports the control's rounded value to the plugin object as parameter
    // tag + 100000 (no control reports to the editor).
    void valueChanged(gui::CControl* control) override;

    // The background image's resource id; shown at once if the editor is open.
    void SetBackground(int32_t id);
    int32_t get_backgroundId() const { return backgroundId; }

    // The plugin object the editor was made for.
    QVPlugin* GetPlugin() const;

    int32_t backgroundId = 0;
    // Knob views by tag; the editor holds each one's reference while it is
    // not attached to a frame.
    std::map<int32_t, gui::CControl*> controls;
    int32_t nextTag = 0;
    // The listener of each knob view, by tag.
    std::map<int32_t, std::unique_ptr<quorvel::KnobListener>> listeners;
};
