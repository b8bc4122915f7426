// The plugin's images as the library embeds them.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "gui/CBitmap.h"
#include "gui/Resources.h"

namespace {

struct Image {
    int32_t id, width, height;
};

}  // namespace

TEST(Resources, TheFourImagesDecodeAtTheirSizes) {
    // Id, width and height; the strip of id 104 is 31 images of 26 by 26 stacked, so 31 * 26 = 806
    // rows.
    const Image images[] = {{101, 210, 206}, {102, 2048, 304}, {103, 256, 256}, {104, 26, 806}};
    for (const Image& image : images) {
        auto* bitmap = new gui::CBitmap(gui::CResourceDescription(image.id));
        EXPECT_EQ(bitmap->getWidth(), image.width) << image.id;
        EXPECT_EQ(bitmap->getHeight(), image.height) << image.id;
        bitmap->forget();
    }
    // An id with no embedded image still gives a bitmap object, which reports itself not loaded.
    auto* missing = new gui::CBitmap(gui::CResourceDescription(105));
    EXPECT_FALSE(missing->isLoaded());
    missing->forget();
    const unsigned char* data = nullptr;
    size_t size = 0;
    // Looking up id 101 with the type "BMP" reports no resource.
    EXPECT_FALSE(gui::findResource(101, "BMP", data, size));
}

TEST(Resources, FaceIsOpaqueAndTheStripHas31TurningRoundKnobs) {
    auto* face = new gui::CBitmap(gui::CResourceDescription(101));
    for (int32_t y = 0; y < face->getHeight(); ++y)
        for (int32_t x = 0; x < face->getWidth(); ++x) ASSERT_EQ(face->getPixel(x, y) >> 24, 255u) << x << "," << y;
    face->forget();

    auto* strip = new gui::CBitmap(gui::CResourceDescription(104));
    std::set<std::vector<uint32_t>> distinct;
    // Image f is the 26 by 26 block starting at row f * 26.
    for (int32_t f = 0; f < 31; ++f) {
        std::vector<uint32_t> frame;
        for (int32_t y = 0; y < 26; ++y)
            for (int32_t x = 0; x < 26; ++x) frame.push_back(strip->getPixel(x, f * 26 + y));
        // Round: transparent corners around a mostly opaque red body.
        EXPECT_EQ(frame[0] >> 24, 0u) << f;
        // Index 25 * 26 + 25 is the image's bottom-right pixel; with frame[0], two opposite
        // corners must be fully transparent.
        EXPECT_EQ(frame[25 * 26 + 25] >> 24, 0u) << f;
        int32_t red = 0;
        for (uint32_t p : frame)
            if ((p >> 24) == 255 && ((p >> 16) & 0xff) > 2 * ((p >> 8) & 0xff)) ++red;
        EXPECT_GT(red, 300) << f;
        distinct.insert(frame);
    }
    // The set keeps only differing images, so 31 entries means no two strip images are alike.
    EXPECT_EQ(distinct.size(), 31u);  // turned a little further in each
    strip->forget();
}
