// The native stand-in of Win32: the window table, re-parenting, messages,
// pixels and module resources.

#include <gtest/gtest.h>

#include <vector>

#include "win32/Win32.h"

namespace {

// Messages that Record receives, in order; cleared before the sends so the test can compare the
// whole sequence.
std::vector<UINT> received;
// Returns wParam doubled, so a send's result shows that this procedure ran: 21 comes back as 42.
LRESULT Record(HWND, UINT message, WPARAM wParam, LPARAM) {
    received.push_back(message);
    return static_cast<LRESULT>(wParam) * 2;
}

}  // namespace

TEST(Win32, WindowsLiveInATreeAndMoveBetweenParents) {
    // Taken first, so the end can check that every window made here is gone, whatever earlier
    // tests left in the table.
    const size_t before = lfw_WindowCount();
    HWND a = lfw_CreateWindow(nullptr, 0, 0, 10, 10, nullptr, nullptr);
    HWND b = lfw_CreateWindow(nullptr, 0, 0, 10, 10, nullptr, nullptr);
    int tag = 0;
    HWND child = lfw_CreateWindow(a, 2, 3, 4, 5, &Record, &tag);
    ASSERT_TRUE(a && b && child);
    EXPECT_EQ(GetParent(child), a);
    EXPECT_EQ(lfw_GetWindowUserData(child), &tag);

    // SetParent returns the previous parent.
    EXPECT_EQ(SetParent(child, b), a);
    EXPECT_EQ(GetParent(child), b);
    int32_t x, y, w, h;
    ASSERT_TRUE(lfw_GetWindowRect(child, x, y, w, h));
    // Re-parenting keeps the child's rectangle as given: 2, 3, 4, 5.
    EXPECT_EQ((std::vector<int32_t>{x, y, w, h}), (std::vector<int32_t>{2, 3, 4, 5}));
    // b would become a child of its own child, so the call is refused.
    EXPECT_EQ(SetParent(b, child), nullptr);  // no cycles
    // A handle that no window here was made with is refused, and the parent stays b.
    EXPECT_EQ(SetParent(child, reinterpret_cast<HWND>(0x4321)), nullptr);
    EXPECT_EQ(GetParent(child), b);

    received.clear();
    EXPECT_EQ(SendMessageA(child, WM_APP, 21, 0), 42);
    // A send to an unknown handle returns 0 and records nothing.
    EXPECT_EQ(SendMessageA(reinterpret_cast<HWND>(0x4321), WM_APP, 21, 0), 0);

    // Destroying a parent destroys its children first, each told WM_DESTROY.
    EXPECT_TRUE(DestroyWindow(b));
    EXPECT_FALSE(IsWindow(child));
    // Only the child uses Record, so b's own WM_DESTROY is not seen here.
    EXPECT_EQ(received, (std::vector<UINT>{WM_APP, WM_DESTROY}));
    EXPECT_FALSE(DestroyWindow(b));
    DestroyWindow(a);
    EXPECT_EQ(lfw_WindowCount(), before);
}

TEST(Win32, CaptureDrawsChildrenOverTheirParent) {
    HWND parent = lfw_CreateWindow(nullptr, 0, 0, 4, 3, nullptr, nullptr);
    HWND child = lfw_CreateWindow(parent, 1, 1, 5, 5, nullptr, nullptr);
    std::fill_n(lfw_GetWindowPixels(parent), 12, 0xff000001u);
    std::fill_n(lfw_GetWindowPixels(child), 25, 0xff000002u);
    int32_t w = 0, h = 0;
    std::vector<uint32_t> shot = lfw_CaptureWindow(parent, w, h);
    ASSERT_EQ(w, 4);
    ASSERT_EQ(h, 3);
    // The 5x5 child at (1,1) is clipped to the 4x3 parent and covers columns 1 to 3 of rows 1 and
    // 2; row 0 and column 0 stay the parent's.
    const std::vector<uint32_t> expected = {1, 1, 1, 1, 1, 2, 2, 2, 1, 2, 2, 2};
    for (size_t i = 0; i < shot.size(); ++i) EXPECT_EQ(shot[i] & 0xff, expected[i]) << i;
    DestroyWindow(parent);
}

TEST(Win32, ResourcesAreFoundByModuleIdAndType) {
    static const unsigned char png[] = {1, 2, 3};
    static const LfwResource table[] = {{7, "PNG", 1033, png, 3}};
    HMODULE module = reinterpret_cast<HMODULE>(0x7000);
    lfw_RegisterModuleResources(module, table, 1);
    // The lowercase type still finds the "PNG" entry.
    HRSRC r = FindResourceA(module, MAKEINTRESOURCEA(7), "png");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(SizeofResource(module, r), 3u);
    // The locked pointer is the table's own bytes.
    EXPECT_EQ(LockResource(LoadResource(module, r)), static_cast<const void*>(png));
    EXPECT_EQ(FindResourceA(module, MAKEINTRESOURCEA(8), "PNG"), nullptr);
    EXPECT_EQ(FindResourceA(module, MAKEINTRESOURCEA(7), "BMP"), nullptr);
    // The lookup is by module, so another handle finds nothing.
    EXPECT_EQ(FindResourceA(reinterpret_cast<HMODULE>(0x7004), MAKEINTRESOURCEA(7), "PNG"), nullptr);
    lfw_UnregisterModuleResources(module);
    EXPECT_EQ(FindResourceA(module, MAKEINTRESOURCEA(7), "PNG"), nullptr);
}
