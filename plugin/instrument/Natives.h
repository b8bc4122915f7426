#pragma once
// Operations of the native shell that the logic layer calls.

#include <cstdint>

namespace quorvel {

class Control;
class Knob;
class Note;
class Plugin;

// Makes the knob's view in the open editor.
void System_AddKnob(Knob* pKnob, int32_t pX, int32_t pY, int32_t pFrameSize, int32_t pResourceId);
// Sets the value of the control's native view, if it has one.
void System_SetValue(Control* pControl, float pValue);
// Sets the editor background of the plugin's native object.
void System_SetBackground(Plugin* pPlugin, int32_t pResourceId);
// Refreshes the note's pan, volume and pitch from the host's voice record.
void System_UpdateNote(Plugin* pPlugin, Note* pNote);

}  // namespace quorvel
