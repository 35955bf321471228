#pragma once
// The menu's rewarded-video button: usable only while a video is loaded,
// and the one place where a reported view ("videoRewarded") becomes the
// reward popup, also when the view was reported before a restart. The key
// stays until the popup's collect pays the view.
#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class admob;

class VideoAddButtonEnableDisable : public platform::ComponentOf<VideoAddButtonEnableDisable> {
public:
    LUDO_COMPONENT(VideoAddButtonEnableDisable);

    platform::Ref<admob> callAdmob;
    platform::Ref<platform::GameObject> rewardvideopopup;
    platform::Ref<platform::Text> chk_text;

    void ad_showbtn();
    void show_rewardPopup();

    void describe(platform::Fields& f) const override;

protected:
    void start() override;
    void update() override;

private:
    bool offered_ = false;  // the waiting view's popup has been shown this visit
};
