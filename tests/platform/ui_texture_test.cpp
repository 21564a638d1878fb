/*
 * Checks how textures treat pixels outside their bounds, lists of the wrong length and sizes too
 * large. The fixture's log shows whether a refusal was reported. The live texture count shows
 * whether a replaced texture was really freed.
 */
#include "platform/ui/raw_image.h"
#include "ui_fixture.h"

#include <gmock/gmock.h>

namespace {

using namespace Engine::UI;

class UiTexture : public Testing::UiFixture {};

TEST_F(UiTexture, PixelsAreWrittenInsideReadClampedToTheEdgeAndReplacedOnlyWhole) {
  Texture t(3, 2, "gradient");
  t.SetPixel(2, 1, {10, 20, 30, 255});
  t.SetPixel(3, 0, {1, 1, 1, 1});   // outside: ignored
  t.SetPixel(-1, 0, {1, 1, 1, 1});  // outside: ignored
  EXPECT_EQ(t.GetPixel(2, 1), (Color32{10, 20, 30, 255}));
  EXPECT_EQ(t.GetPixel(9, 9), (Color32{10, 20, 30, 255}));  // clamped to the top right
  EXPECT_EQ(t.GetPixel(0, 0), (Color32{0, 0, 0, 255}));

  const std::vector<Color32> five(5, Color32{255, 0, 0, 255});
  EXPECT_FALSE(t.SetPixels(five));
  EXPECT_TRUE(log.Contains("SetPixels: 5 pixels given for a texture of 6"));
  EXPECT_EQ(t.GetPixel(2, 1), (Color32{10, 20, 30, 255}));
  const std::vector<Color32> six(6, Color32{255, 0, 0, 255});
  EXPECT_TRUE(t.SetPixels(six));
  EXPECT_EQ(t.GetPixel(0, 0), (Color32{255, 0, 0, 255}));
}

TEST_F(UiTexture, ColoursConvertToBytesClampedAndAnOversizedTextureIsRefused) {
  // 0.5 x 255 = 127.5 rounds up to 128, while 1.2 and -1 are clamped to 255 and 0. The NaN on the
  // next line has to become 0.
  EXPECT_EQ(Color32::FromColor({0.5f, 1.2f, -1.0f, 1.0f}), (Color32{128, 255, 0, 255}));
  EXPECT_EQ(Color32::FromColor({std::nanf(""), 0, 0, 0}), (Color32{0, 0, 0, 0}));
  Texture huge(100000, 2);
  EXPECT_EQ(huge.Width(), 0);
  EXPECT_EQ(huge.Pixels().size(), 0u);
  EXPECT_EQ(huge.GetPixel(0, 0), (Color32{0, 0, 0, 0}));
  EXPECT_TRUE(log.Contains("[Texture] A texture of 100000 x 2 pixels"));
}

TEST_F(UiTexture, ARawImageThatTakesANewTextureFreesTheOldOne) {
  auto* raw = Make("Swatch")->AddComponent<RawImage>();
  // The count covers every live texture, so the test compares against a starting value and not
  // against 0.
  const int before = Texture::LiveCount();
  raw->SetTexture(std::make_shared<Texture>(255, 1));
  raw->GetTexture()->SetDontSave(true);
  raw->SetTexture(std::make_shared<Texture>(1, 255));
  EXPECT_EQ(Texture::LiveCount(), before + 1);
  // The flag belonged to the old texture, not to the raw image, so the replacement starts without
  // it.
  EXPECT_FALSE(raw->GetTexture()->DontSave());
  raw->SetUvRect({0, 0, 2, 1});
  EXPECT_EQ(raw->GetUvRect(), (UvRect{0, 0, 2, 1}));
  W().DestroyImmediate(raw->GetSceneObject());
  EXPECT_EQ(Texture::LiveCount(), before);
}

}  // namespace
