#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include "plugin/instrument/Control.h"
#include "plugin/instrument/Note.h"

class QVPluginSharp;

namespace quorvel {

// An instrument: its sounding notes, its controls and the native object that
// carries it. The plugin owns every note it has made, for its whole life, so
// that a voice handle the host still holds never dangles.
class Plugin {
public:
    Plugin();
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;
    virtual ~Plugin();

    // One stereo frame of the whole plugin.
    void HK_GenerateSound(float& pLeft, float& pRight);

    virtual Note* CreateNote();
    virtual void GenerateSound(Note* pNote, float& pLeft, float& pRight);
    virtual void Initialize();

    void SetBackground(const std::string& pBackground);
    void System_Initialize(void* pPlatformObject);
    void System_InterfaceOpened();

    template <std::derived_from<Control> T>
    T* Add(std::unique_ptr<T> pControl) {
        T* control = pControl.get();
        _controls.push_back(std::move(pControl));
        return control;
    }

protected:
    // Takes ownership of a note made by CreateNote and returns it.
    Note* Keep(std::unique_ptr<Note> note);

private:
    std::vector<Note*> _notes;  // the sounding notes, in the order started
    void* _platformObject = nullptr;
    std::vector<std::unique_ptr<Control>> _controls;
    std::vector<std::unique_ptr<Note>> _madeNotes;  // every note ever made

    friend void System_SetBackground(Plugin*, int32_t);
    friend class ::QVPluginSharp;
};

}  // namespace quorvel
