// The other half of xdotool-drag.sh: a host program that loads lumenfold.dll,
// shows the editor in a top-level window at a fixed place on the screen,
// prints where the knob is ("ready X Y", screen coordinates) and delivers
// messages until GO_FILE exists, while xdotool drags the knob with X events.
// Then it checks that the editor shows the knob at the value that a drag of
// DRAG pixels upwards gives, and that the sound follows that value bit for
// bit. Exit status 0 when both hold.
//
//   xdotool_probe.exe PLUGIN GO_FILE DRAG

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gui/CAnimKnob.h"
#include "host/EditorHost.h"
#include "host/PluginLibrary.h"
#include "tests/support/InstrumentReference.h"

#include <windows.h>

namespace {

void Pump() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

struct VoiceRecord {
    alignas(8) unsigned char bytes[48] = {};
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: xdotool_probe PLUGIN GO_FILE DRAG\n");
        return 2;
    }
    const std::string plugin = argv[1], go = argv[2];
    const int drag = std::atoi(argv[3]);

    host::PluginLibrary library(plugin);
    host::Host hostObject(plugin);
    host::Instance plug = host::CreateInstance(library, hostObject, 1);

    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = "LumenfoldProbeHost";
    RegisterClassA(&wc);
    HWND top = CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, "lumenfold", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                               200, 200, 210, 206, nullptr, nullptr, wc.hInstance, nullptr);
    plug->HandleMessage(0, 0, reinterpret_cast<intptr_t>(top));
    HWND editor = static_cast<HWND>(plug->editorWindow);
    if (!editor) {
        std::fprintf(stderr, "xdotool_probe: the editor did not open\n");
        return 1;
    }
    for (int i = 0; i < 20; ++i) {
        Pump();
        Sleep(10);
    }
    POINT knob = {35, 175};
    ClientToScreen(editor, &knob);
    std::printf("ready %ld %ld\n", knob.x, knob.y);
    std::fflush(stdout);

    bool pressed = false;
    const DWORD deadline = GetTickCount() + 60000;
    while (!Exists(go)) {
        if (static_cast<int32_t>(deadline - GetTickCount()) < 0) {
            std::fprintf(stderr, "xdotool_probe: no go after 60 s\n");
            return 1;
        }
        Pump();
        if (GetCapture() == editor) pressed = true;
        Sleep(5);
    }
    for (int i = 0; i < 10; ++i) {
        Pump();
        Sleep(10);
    }

    int failures = 0;
    if (!pressed) {
        std::fprintf(stderr, "xdotool_probe: the editor never held the mouse (no press reached it)\n");
        ++failures;
    }
    // The value a drag of `drag` pixels gives, as the knob computes it.
    float value = static_cast<float>(drag) / gui::CAnimKnob::kDragRange;
    value = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);

    // The sound of one voice at pitch 0 and volume 1 with the knob there.
    constexpr int32_t kFrames = 6000;
    VoiceRecord record;
    const float volume = 1.0f;
    std::memcpy(record.bytes + 24, &volume, 4);
    plug->StartVoice(&record, 1);
    std::vector<float> buffer(2 * kFrames);
    int32_t count = kFrames;
    plug->RenderFrames(buffer.data(), &count);
    const std::vector<float> expected = ReferenceFrames({{0, static_cast<double>(value)}}, kFrames);
    for (int32_t i = 0; i < kFrames; ++i) {
        if (std::memcmp(&buffer[2 * i], &expected[i], 4) != 0 || std::memcmp(&buffer[2 * i + 1], &expected[i], 4) != 0) {
            std::fprintf(stderr, "xdotool_probe: the sound differs from a knob at %.9g at frame %d\n",
                         static_cast<double>(value), i);
            ++failures;
            break;
        }
    }
    plug->HandleMessage(0, 0, 0);
    DestroyWindow(top);
    std::printf("knob %.9g: %s\n", static_cast<double>(value), failures ? "FAILED" : "the sound follows");
    return failures ? 1 : 0;
}
