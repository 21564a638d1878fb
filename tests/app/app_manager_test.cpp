// Device classification at start-up and the low-memory path.
#include "app/app_manager.h"

#include "common/world_fixture.h"

#include <gtest/gtest.h>

namespace {

using Tier = AppManager::DeviceTier;

// Checks how AppManager sorts a device into a high or low tier and what it changes on a low one,
// then how it handles a low-memory signal. Tests write the hardware figures into the world's
// device, let AppManager classify it, and read the same device back for the changed settings.
// Classification runs when the component is added and again on each call to CheckDeviceTier, which
// lets one instance go through a whole table of devices.
class AppManagerTest : public Testing::WorldFixture {
 protected:
  void SetDevice(int memory, int graphicsMemory, int shaderLevel, int width = 1280, int height = 720) {
    W().device.systemMemorySize = memory;
    W().device.graphicsMemorySize = graphicsMemory;
    W().device.graphicsShaderLevel = shaderLevel;
    W().device.SetResolution(width, height, false);
  }
  void Start() { Make("App")->AddComponent<AppManager>(); }
};

TEST_F(AppManagerTest, TheTierIsHighOnlyAboveAllThreeBoundaries) {
  // All three figures must pass. Memory and shader level must exceed their limits, so 3072 and 30
  // are low while 3073 and 31 are high; graphics memory of exactly 2048 is enough and 2047 is not.
  struct Case {
    const char* name;
    int memory, graphicsMemory, shaderLevel;
    Tier tier;
  } cases[] = {
      {"typical mid-range phone", 4096, 2048, 35, Tier::High},
      {"shader level 30 is not above 30", 4096, 2048, 30, Tier::Low},
      {"shader level 31", 4096, 2048, 31, Tier::High},
      {"3072 MB is not above 3072", 3072, 4096, 50, Tier::Low},
      {"3073 MB", 3073, 2048, 50, Tier::High},
      {"2047 MB graphics memory", 8192, 2047, 50, Tier::Low},
      {"the runtime's low device", 2048, 1024, 30, Tier::Low},
      {"the runtime's high device", 8192, 4096, 50, Tier::High},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetDevice(c.memory, c.graphicsMemory, c.shaderLevel);
    AppManager::Instance()->CheckDeviceTier();
    EXPECT_EQ(AppManager::ActiveDeviceTier(), c.tier);
  }
}

TEST_F(AppManagerTest, ALowDeviceGetsReducedDetailAndTheTextureLimitOnlyAt2048MBOrLess) {
  // Each side is scaled by 0.85 and cut to a whole number: 1280 x 720 becomes 1088 x 612, and 1921
  // x 1081 gives 1632.85 x 918.85, stored as 1632 x 918.
  struct Case {
    const char* name;
    int memory, width, height;
    int expectWidth, expectHeight, textureLimit;
  } cases[] = {
      {"2048 MB: texture limit", 2048, 1280, 720, 1088, 612, 1},
      {"2049 MB: none", 2049, 1280, 720, 1088, 612, 0},
      {"odd sizes truncate", 3000, 1921, 1081, 1632, 918, 0},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetDevice(c.memory, 1024, 30, c.width, c.height);
    // The check changes these settings on the shared device, so they are reset for each case;
    // otherwise the texture limit of 1 from the 2048 MB case would still be there for the 2049 MB
    // one.
    W().device.lodBias = 1.0f;
    W().device.masterTextureLimit = 0;
    AppManager::Instance()->CheckDeviceTier();
    EXPECT_EQ(AppManager::ActiveDeviceTier(), Tier::Low);
    EXPECT_FLOAT_EQ(W().device.lodBias, 0.3f);
    EXPECT_EQ(W().device.screenWidth, c.expectWidth);
    EXPECT_EQ(W().device.screenHeight, c.expectHeight);
    EXPECT_TRUE(W().device.fullScreen);
    EXPECT_EQ(W().device.masterTextureLimit, c.textureLimit);
  }
}

TEST_F(AppManagerTest, AHighDeviceKeepsItsSettings) {
  // The figures must be set before Start, because this test relies on the classification done as
  // the component is added.
  SetDevice(8192, 4096, 50, 2400, 1080);
  Start();
  EXPECT_FLOAT_EQ(W().device.lodBias, 1.0f);
  EXPECT_EQ(W().device.screenWidth, 2400);
  EXPECT_FALSE(W().device.fullScreen);
  EXPECT_EQ(W().device.masterTextureLimit, 0);
}

TEST_F(AppManagerTest, LowMemoryUnloadsAssetsThenRaisesTheEventOnceEvenWithADuplicate) {
  int raised = 0;
  *AppManager::OnLowMemory += [&] {
    EXPECT_EQ(W().device.unloadUnusedAssetsCalls, 1);  // assets go first
    ++raised;
  };
  Start();
  Start();  // a second AppManager, say in a reloaded scene: removed, not subscribed
  // Gives the duplicate's removal a frame to finish before the signal is raised.
  Step();
  W().device.RaiseLowMemory();
  // A second subscribed manager would have unloaded the assets and raised the event again, making
  // both counts 2.
  EXPECT_EQ(W().device.unloadUnusedAssetsCalls, 1);
  EXPECT_EQ(raised, 1);
}

}  // namespace
