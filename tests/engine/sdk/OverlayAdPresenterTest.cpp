// The windowed ad overlay: above every canvas, a countdown, and a close button
// that ends the ad (watched to its end only once the countdown is over); the banner strip.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/sdk/OverlayAdPresenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "tests/support/SceneFixture.h"

namespace engine::sdk {
namespace {

class OverlayAdPresenterTest : public test::SceneFixture {
 protected:
  // Looks the overlay up afresh by name and then the child by path, so no pointer is kept from an
  // earlier scene. Gives null when the overlay is not there or has no such child.
  static GameObject* Part(const char* path) {
    GameObject* overlay = GameObject::Find(OverlayAdPresenter::OVERLAY_NAME);
    if (!overlay) return nullptr;
    Transform* t = overlay->GetTransform()->Find(path);
    return t ? t->GetGameObject() : nullptr;
  }
  static std::string Countdown() { return Part("Countdown")->GetComponent<ui::Text>()->GetText(); }
  OverlayAdPresenter presenter;
  // Empty until the ad ends, which tells an ad that is still open from one that ended unwatched
  // (false).
  std::optional<bool> watched;
};

TEST_F(OverlayAdPresenterTest, TheOverlayCountsDownAboveEveryOtherCanvasAndClosesWatched) {
  ASSERT_TRUE(presenter.Present(AdFormat::Rewarded, 2, [this](bool w) { watched = w; }));
  GameObject* overlay = GameObject::Find(OverlayAdPresenter::OVERLAY_NAME);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->GetComponent<ui::Canvas>()->sortingOrder, OverlayAdPresenter::OVERLAY_SORTING_ORDER);
  EXPECT_EQ(Part("Title")->GetComponent<ui::Text>()->GetText(), "Rewarded ad");
  EXPECT_EQ(Countdown(), "2");
  EXPECT_FALSE(presenter.Present(AdFormat::Interstitial, 1, [](bool) {}));  // one at a time
  // With 1.25 s of 2 s left after three frames, a frame here lasts 0.25 s. The label rounds up, so
  // 1.25 still reads 2.
  Frames(3);
  EXPECT_EQ(Countdown(), "2");  // 1.25 s left
  // Five more frames use up the remaining 1.25 s. Reaching 0 does not end the ad by itself.
  Frames(5);
  EXPECT_EQ(Countdown(), "0");
  EXPECT_FALSE(watched.has_value());  // the player closes it
  Part("btnClose")->GetComponent<ui::Button>()->Click();
  EXPECT_EQ(watched, true);
  EXPECT_FALSE(presenter.IsPresenting());
  EXPECT_FALSE(overlay->ActiveSelf());
}

TEST_F(OverlayAdPresenterTest, ClosingBeforeTheCountdownEndsIsNotWatchingToTheEnd) {
  presenter.Present(AdFormat::Interstitial, 5, [this](bool w) { watched = w; });
  EXPECT_EQ(Part("Title")->GetComponent<ui::Text>()->GetText(), "Advertisement");
  // Four frames are 1 s of the 5 s, so the click comes with 4 s still to run.
  Frames(4);
  Part("btnClose")->GetComponent<ui::Button>()->Click();
  EXPECT_EQ(watched, false);
  // The overlay is reused by the next ad.
  watched.reset();
  // A length of 0 has its countdown over from the start, so the click below counts as watched
  // without a frame in between.
  EXPECT_TRUE(presenter.Present(AdFormat::Rewarded, 0, [this](bool w) { watched = w; }));
  EXPECT_TRUE(GameObject::Find(OverlayAdPresenter::OVERLAY_NAME)->ActiveSelf());
  Part("btnClose")->GetComponent<ui::Button>()->Click();
  EXPECT_EQ(watched, true);
}

TEST_F(OverlayAdPresenterTest, AnOverlayClearedWithTheSceneEndsItsAdUnwatched) {
  presenter.Present(AdFormat::Rewarded, 1, [this](bool w) { watched = w; });
  // The overlay goes away without a click. The presenter has to notice by the next frame and still
  // report, or the caller would wait for an answer that never comes.
  World::Get().Clear();
  Frames(1);
  EXPECT_EQ(watched, false);
  EXPECT_FALSE(presenter.IsPresenting());
}

TEST_F(OverlayAdPresenterTest, TheBannerStripShowsHidesAndReportsTaps) {
  int taps = 0;
  presenter.ShowBanner([&] { ++taps; });
  EXPECT_TRUE(presenter.IsBannerVisible());
  GameObject* banner = GameObject::Find(OverlayAdPresenter::BANNER_NAME);
  ASSERT_NE(banner, nullptr);
  banner->GetTransform()->Find("Strip")->GetGameObject()->GetComponent<ui::Button>()->Click();
  EXPECT_EQ(taps, 1);
  presenter.HideBanner();
  EXPECT_FALSE(presenter.IsBannerVisible());
}

}  // namespace
}  // namespace engine::sdk
