// "RATE US" opens the store page a platform can open: the browser only web addresses.
#include <gtest/gtest.h>

#include <string>

#include "content/popups/RateRequest.h"
#include "services/InstallSettings.h"

TEST(StorePage, TheBrowserOpensTheHttpsFormAndTheOthersTheStoresOwnLink) {
  const InstallSettings builtIn = InstallSettings::Defaults();
  ASSERT_TRUE(builtIn.storePageWebUrl.starts_with("https://"));
  InstallSettings webOnly = builtIn;
  webOnly.storePageUrl.clear();
  struct Case {
    const char* platform;
    const InstallSettings* settings;
    std::string page;
  };
  const Case cases[] = {
      {"web", &builtIn, builtIn.storePageWebUrl},
      {"desktop", &builtIn, builtIn.storePageUrl},
      {"headless", &builtIn, builtIn.storePageUrl},
      {"desktop", &webOnly, builtIn.storePageWebUrl},  // no app link: the web page
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.platform);
    EXPECT_EQ(content::StorePageFor(c.platform, *c.settings), c.page);
  }
  EXPECT_EQ(builtIn.storePageUrl, "market://details?id=com.tarnwick.trailmaze");
}
