// The library as a Windows host loads it, under wine: its one export, its
// images, and its editor as a real child window of a host window, painted,
// driven by real mouse input, moved, hidden, shown and destroyed.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gui/CBitmap.h"
#include "gui/CDrawContext.h"
#include "gui/platform/Automation.h"
#include "host/PluginLibrary.h"
#include "sdk/PluginSdk.h"
#include "tests/support/InstrumentReference.h"
#include "tests/support/Bits.h"
#include "tests/support/Files.h"

// After the project headers: it declares a function named Rectangle.
#include <windows.h>

namespace {

constexpr int32_t kWidth = 210, kHeight = 206;
constexpr POINT kKnobCentre = {35, 175};  // the knob view is 26 x 26 at (22, 162)

// Delivers the messages waiting for this thread's windows for `ms`.
void Pump(DWORD ms = 50) {
    const DWORD end = GetTickCount() + ms;
    do {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        Sleep(5);
    } while (static_cast<int32_t>(end - GetTickCount()) > 0);
}

// What the window shows on the screen: its client area read back from the
// display, 0xFFRRGGBB.
Image ScreenPixels(HWND window) {
    Image image;
    RECT client;
    GetClientRect(window, &client);
    image.width = client.right;
    image.height = client.bottom;
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = image.width;
    info.bmiHeader.biHeight = -image.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, image.width, image.height, screen, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* src = static_cast<const uint32_t*>(bits);
    image.pixels.assign(src, src + static_cast<size_t>(image.width) * image.height);
    for (uint32_t& p : image.pixels) p |= 0xff000000u;
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return image;
}

// The frame of the knob's film strip that the editor shows over its face, or
// -1 when the picture is not the face with one frame of the strip.
int32_t ShownKnobFrame(const Image& shot) {
    static const Image face = DecodePngFile(LUMENFOLD_RESOURCE_DIR "/background.png");
    static const Image strip = DecodePngFile(LUMENFOLD_RESOURCE_DIR "/knob.png");
    if (shot.width != kWidth || shot.height != kHeight) return -1;
    for (int32_t index = 0; index < 31; ++index) {
        bool same = true;
        for (int32_t y = 0; y < kHeight && same; ++y)
            for (int32_t x = 0; x < kWidth && same; ++x) {
                const bool inKnob = x >= 22 && x < 48 && y >= 162 && y < 188;
                const uint32_t expected = inKnob ? gui::CDrawContext::blend(face.at(x, y), strip.at(x - 22, index * 26 + y - 162))
                                                 : face.at(x, y);
                same = expected == shot.at(x, y);
            }
        if (same) return index;
    }
    return -1;
}

// A top-level host window at a fixed place on the screen.
class TopWindow {
public:
    TopWindow(int32_t x, int32_t y) {
        static const char* cls = [] {
            WNDCLASSA wc = {};
            wc.lpfnWndProc = DefWindowProcA;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
            wc.lpszClassName = "LumenfoldTestHost";
            RegisterClassA(&wc);
            return wc.lpszClassName;
        }();
        handle = CreateWindowExA(WS_EX_TOPMOST, cls, "host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, x, y, kWidth,
                                 kHeight, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        SetForegroundWindow(handle);
        Pump();
    }
    ~TopWindow() { DestroyWindow(handle); }
    intptr_t value() const { return reinterpret_cast<intptr_t>(handle); }
    HWND handle;
};

int ChildCount(HWND parent) {
    int n = 0;
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ++n;
    return n;
}

// Real input through the system's input queue.
void SendMouse(DWORD flags, LONG dx = 0, LONG dy = 0, DWORD data = 0) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = dx;
    input.mi.dy = dy;
    input.mi.mouseData = data;
    input.mi.dwFlags = flags;
    ASSERT_EQ(1u, SendInput(1, &input, sizeof input));
    Pump(30);
}

void MoveMouseTo(POINT screen) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    // The normalised coordinate whose pixel is exactly `screen`.
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, (screen.x * 65536 + w - 1) / w, (screen.y * 65536 + h - 1) / h);
    POINT at;
    GetCursorPos(&at);
    ASSERT_EQ(screen.x, at.x);
    ASSERT_EQ(screen.y, at.y);
}

struct VoiceRecord {
    alignas(8) unsigned char bytes[48] = {};
    VoiceRecord() {
        const float volume = 1.0f;
        std::memcpy(bytes + 24, &volume, 4);
    }
};

class WindowsEditor : public ::testing::Test {
protected:
    void SetUp() override {
        library = std::make_unique<host::PluginLibrary>(LUMENFOLD_PLUGIN_PATH);
        plug.reset(library->get_create()(&hostObject, 1));
        ASSERT_TRUE(plug);
    }
    void TearDown() override {
        if (plug) plug->HandleMessage(0, 0, 0);
        plug.reset();
        library.reset();
    }
    HWND editor() const { return static_cast<HWND>(plug->editorWindow); }
    void Show(const TopWindow& w) {
        EXPECT_EQ(0, plug->HandleMessage(0, 0, w.value()));
        Pump();
    }
    // One voice at pitch 0 and volume 1, `frames` frames long (left = right).
    std::vector<float> RenderNote(int32_t frames) {
        VoiceRecord record;
        const intptr_t voice = plug->StartVoice(&record, 1);
        std::vector<float> buffer(static_cast<size_t>(frames) * 2);
        for (int32_t at = 0; at < frames; at += 512) {
            int32_t count = std::min(512, frames - at);
            plug->RenderFrames(buffer.data() + static_cast<size_t>(at) * 2, &count);
        }
        plug->KillVoice(voice);
        std::vector<float> left;
        for (int32_t i = 0; i < frames; ++i) {
            EXPECT_EQ(Bits(buffer[2 * i]), Bits(buffer[2 * i + 1])) << i;
            left.push_back(buffer[2 * i]);
        }
        return left;
    }
    void ExpectSound(double knob) {
        constexpr int32_t kFrames = 6000;
        const std::vector<float> got = RenderNote(kFrames);
        const std::vector<float> expected = ReferenceFrames({{0, knob}}, kFrames);
        for (int32_t i = 0; i < kFrames; ++i) ASSERT_EQ(Bits(expected[i]), Bits(got[i])) << "knob " << knob << ", frame " << i;
    }

    host::Host hostObject{LUMENFOLD_PLUGIN_PATH};
    std::unique_ptr<host::PluginLibrary> library;
    host::Instance plug;
};

TEST(WindowsLibrary, ExportsOnlyCreatePlugInstanceAndNeedsOnlySystemLibraries) {
    host::PluginLibrary library(LUMENFOLD_PLUGIN_PATH);
    const auto* base = reinterpret_cast<const unsigned char*>(GetModuleHandleA("lumenfold.dll"));
    ASSERT_NE(nullptr, base);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    EXPECT_EQ(IMAGE_FILE_MACHINE_I386, nt->FileHeader.Machine);

    const IMAGE_DATA_DIRECTORY& exportDir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + exportDir.VirtualAddress);
    ASSERT_EQ(1u, exports->NumberOfFunctions);
    ASSERT_EQ(1u, exports->NumberOfNames);
    const auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    EXPECT_STREQ("CreatePlugInstance", reinterpret_cast<const char*>(base + names[0]));

    // The C++ runtime is linked in: only Windows' own libraries are imported.
    const std::set<std::string> system = {"KERNEL32.dll", "USER32.dll", "GDI32.dll", "msvcrt.dll"};
    const IMAGE_DATA_DIRECTORY& importDir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    int imports = 0;
    for (const auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + importDir.VirtualAddress); d->Name;
         ++d, ++imports)
        EXPECT_TRUE(system.count(reinterpret_cast<const char*>(base + d->Name))) << reinterpret_cast<const char*>(base + d->Name);
    EXPECT_GT(imports, 0);
}

TEST(WindowsLibrary, HoldsTheFourImagesAsUsEnglishPngResources) {
    host::PluginLibrary library(LUMENFOLD_PLUGIN_PATH);
    HMODULE module = GetModuleHandleA("lumenfold.dll");
    const struct {
        int id;
        const char* file;
    } images[] = {{101, "background.png"}, {102, "logo.png"}, {103, "crate.png"}, {104, "knob.png"}};
    for (const auto& image : images) {
        HRSRC found = FindResourceExA(module, "PNG", MAKEINTRESOURCEA(image.id), MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
        ASSERT_NE(nullptr, found) << image.id;
        const auto* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
        const std::string file = ReadFile(std::string(LUMENFOLD_RESOURCE_DIR "/") + image.file);
        ASSERT_FALSE(file.empty());
        EXPECT_EQ(file, std::string(data, SizeofResource(module, found))) << image.id;
    }
    EXPECT_EQ(nullptr, FindResourceA(module, MAKEINTRESOURCEA(105), "PNG"));
}

TEST_F(WindowsEditor, OpensAsAChildOfTheHostWindowShowingTheFaceAndKnobFrameZero) {
    TopWindow top(40, 40);
    Show(top);
    HWND window = editor();
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(top.handle, GetParent(window));
    EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & WS_CHILD);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(window, GetFocus());
    RECT r;
    GetWindowRect(window, &r);
    EXPECT_EQ(40, r.left);
    EXPECT_EQ(40, r.top);
    EXPECT_EQ(kWidth, r.right - r.left);
    EXPECT_EQ(kHeight, r.bottom - r.top);
    EXPECT_EQ(0, ShownKnobFrame(ScreenPixels(window)));
    // The host window shows the editor over all of its client area.
    EXPECT_EQ(0, ShownKnobFrame(ScreenPixels(top.handle)));
}

TEST_F(WindowsEditor, AMouseDragTurnsTheKnobAndTheSoundFollows) {
    TopWindow top(300, 300);
    Show(top);
    POINT knob = kKnobCentre;
    ClientToScreen(editor(), &knob);

    // Press on the knob and drag 240 pixels up, far outside both windows: the
    // editor holds the mouse until the button is released.
    MoveMouseTo(knob);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    EXPECT_EQ(editor(), GetCapture());
    for (int dy = 20; dy <= 240; dy += 20) MoveMouseTo({knob.x, knob.y - dy});
    SendMouse(MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(nullptr, GetCapture());
    EXPECT_EQ(24, ShownKnobFrame(ScreenPixels(editor())));  // 0.8 of 30 frames
    ExpectSound(static_cast<double>(240.0f / 300.0f));     // a full turn is 300 pixels
}

TEST_F(WindowsEditor, TheWheelTurnsTheKnobAndTheSoundFollows) {
    TopWindow top(300, 300);
    Show(top);
    POINT knob = kKnobCentre;
    ClientToScreen(editor(), &knob);
    MoveMouseTo(knob);
    // Two notches away from the user, one back: one frame of the strip up.
    SendMouse(MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(2 * WHEEL_DELTA));
    EXPECT_EQ(2, ShownKnobFrame(ScreenPixels(editor())));
    SendMouse(MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(-WHEEL_DELTA));
    EXPECT_EQ(1, ShownKnobFrame(ScreenPixels(editor())));
    const float step = 1.0f / 30.0f;
    ExpectSound(static_cast<double>((0.0f + 2.0f * step) + -1.0f * step));
}

// The window procedure's side of a drag: the key state of each mouse message
// says whether shift is held (X input cannot hold shift for wine, which takes
// the modifiers from the X events).
TEST_F(WindowsEditor, ShiftMakesTheDragFourTimesFinerWithoutAJump) {
    TopWindow top(300, 300);
    Show(top);
    auto mouse = [&](UINT message, int32_t dy, WPARAM keys) {
        SendMessageA(editor(), message, keys, MAKELPARAM(kKnobCentre.x, kKnobCentre.y - dy));
    };
    mouse(WM_LBUTTONDOWN, 0, MK_LBUTTON | MK_SHIFT);
    for (int dy = 20; dy <= 240; dy += 20) mouse(WM_MOUSEMOVE, dy, MK_LBUTTON | MK_SHIFT);
    Pump();
    EXPECT_EQ(6, ShownKnobFrame(ScreenPixels(editor())));  // 240 of 1200 pixels: 0.2
    // Letting go of shift: the drag goes on from 0.2 at this height.
    mouse(WM_MOUSEMOVE, 240, MK_LBUTTON);
    Pump();
    EXPECT_EQ(6, ShownKnobFrame(ScreenPixels(editor())));
    mouse(WM_MOUSEMOVE, 300, MK_LBUTTON);
    mouse(WM_LBUTTONUP, 300, 0);
    Pump();
    EXPECT_EQ(12, ShownKnobFrame(ScreenPixels(editor())));  // + 60 of 300 pixels
    ExpectSound(static_cast<double>(240.0f / 1200.0f + 60.0f / 300.0f));
}

TEST_F(WindowsEditor, AKnobChangeMarksOnlyTheKnobsRectangleForRepainting) {
    TopWindow top(40, 40);
    Show(top);
    RECT dirty;
    ASSERT_FALSE(GetUpdateRect(editor(), &dirty, FALSE));  // all painted
    EXPECT_EQ(1, SendMessageA(editor(), gui::kAutomationMessage, 0, gui::automationLParam(0.5f)));
    ASSERT_TRUE(GetUpdateRect(editor(), &dirty, FALSE));
    EXPECT_EQ(22, dirty.left);
    EXPECT_EQ(162, dirty.top);
    EXPECT_EQ(48, dirty.right);
    EXPECT_EQ(188, dirty.bottom);
    Pump();
    EXPECT_EQ(15, ShownKnobFrame(ScreenPixels(editor())));
}

TEST_F(WindowsEditor, MovesToASecondHostWindowHidesShowsAgainAndLeavesNothingBehind) {
    TopWindow first(40, 300), second(300, 40);
    HMODULE module = GetModuleHandleA("lumenfold.dll");
    WNDCLASSEXA info = {};
    info.cbSize = sizeof info;

    Show(first);
    HWND window = editor();
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(GetClassInfoExA(module, "LumenfoldFrame", &info));

    // Re-parent: the same window, now inside the second host window.
    EXPECT_EQ(0, plug->HandleMessage(0, 0, second.value()));
    Pump();
    EXPECT_EQ(window, editor());
    EXPECT_EQ(second.handle, GetParent(window));
    EXPECT_EQ(0, ChildCount(first.handle));
    EXPECT_EQ(1, ChildCount(second.handle));
    InvalidateRect(window, nullptr, FALSE);
    Pump();
    EXPECT_EQ(0, ShownKnobFrame(ScreenPixels(second.handle)));

    // Hide: the window is gone, and with the last frame its window class.
    EXPECT_EQ(0, plug->HandleMessage(0, 0, 0));
    EXPECT_EQ(nullptr, editor());
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(0, ChildCount(second.handle));
    EXPECT_FALSE(GetClassInfoExA(module, "LumenfoldFrame", &info));
    EXPECT_EQ(0, plug->HandleMessage(0, 0, 0));  // hiding twice is harmless

    // Show again in the first window, many times over: one window each time.
    for (int i = 0; i < 50; ++i) {
        Show(first);
        ASSERT_NE(nullptr, editor());
        ASSERT_EQ(first.handle, GetParent(editor()));
        ASSERT_EQ(1, ChildCount(first.handle));
        ASSERT_EQ(0, plug->HandleMessage(0, 0, 0));
        ASSERT_EQ(0, ChildCount(first.handle));
    }
    Show(first);
    EXPECT_EQ(0, ShownKnobFrame(ScreenPixels(first.handle)));
    plug->HandleMessage(0, 0, 0);

    // Destroy the instance and unload the library; a fresh load opens again.
    plug.reset();
    library.reset();
    EXPECT_EQ(nullptr, GetModuleHandleA("lumenfold.dll"));
    library = std::make_unique<host::PluginLibrary>(LUMENFOLD_PLUGIN_PATH);
    plug.reset(library->get_create()(&hostObject, 2));
    Show(second);
    EXPECT_EQ(0, ShownKnobFrame(ScreenPixels(second.handle)));
}

TEST_F(WindowsEditor, ShowingInAHandleThatIsNoWindowOpensNothingAndLeavesTheNextShowWorking) {
    HMODULE module = GetModuleHandleA("lumenfold.dll");
    WNDCLASSEXA info = {};
    info.cbSize = sizeof info;
    EXPECT_EQ(0, plug->HandleMessage(0, 0, 0x1234));
    EXPECT_EQ(nullptr, editor());
    EXPECT_FALSE(GetClassInfoExA(module, "LumenfoldFrame", &info));
    TopWindow top(40, 40);
    Show(top);
    ASSERT_NE(nullptr, editor());
    EXPECT_EQ(top.handle, GetParent(editor()));
    EXPECT_EQ(0, ShownKnobFrame(ScreenPixels(editor())));
    EXPECT_EQ(0, plug->HandleMessage(0, 0, 0));
    EXPECT_FALSE(GetClassInfoExA(module, "LumenfoldFrame", &info));
}

TEST_F(WindowsEditor, TwoInstancesShareTheWindowClassAndAHostWindowMayGoFirst) {
    HMODULE module = GetModuleHandleA("lumenfold.dll");
    WNDCLASSEXA info = {};
    info.cbSize = sizeof info;
    host::Instance other(library->get_create()(&hostObject, 2));
    TopWindow mine(40, 40);
    auto theirs = std::make_unique<TopWindow>(300, 40);
    Show(mine);
    EXPECT_EQ(0, other->HandleMessage(0, 0, theirs->value()));
    Pump();
    HWND otherEditor = static_cast<HWND>(other->editorWindow);
    ASSERT_NE(nullptr, otherEditor);
    EXPECT_NE(editor(), otherEditor);
    EXPECT_EQ(0, ShownKnobFrame(ScreenPixels(otherEditor)));

    // The other host destroys its window while the editor is still in it:
    // the editor's window goes with it; hiding afterwards is harmless.
    theirs.reset();
    EXPECT_FALSE(IsWindow(otherEditor));
    EXPECT_EQ(0, other->HandleMessage(0, 0, 0));
    EXPECT_EQ(nullptr, other->editorWindow);
    other.reset();

    // This instance's editor is untouched and keeps the class alive.
    EXPECT_TRUE(GetClassInfoExA(module, "LumenfoldFrame", &info));
    EXPECT_EQ(0, ShownKnobFrame(ScreenPixels(editor())));
    EXPECT_EQ(0, plug->HandleMessage(0, 0, 0));
    EXPECT_FALSE(GetClassInfoExA(module, "LumenfoldFrame", &info));
}

}  // namespace
