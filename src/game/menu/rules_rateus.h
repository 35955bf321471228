#pragma once
// The rules panel (shown from its top each time) and the star rating popup,
// which sends five stars to the store page and fewer to the contact page.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

class rules_rateus : public platform::ComponentOf<rules_rateus> {
public:
    LUDO_COMPONENT(rules_rateus);

    static constexpr const char* kRulesObject = "rules";
    static constexpr const char* kRateUsObject = "rateusPopup";

    platform::Ref<platform::GameObject> content;
    std::vector<platform::Ref<platform::Image>> stars;
    std::string on_starImg = "star", off_starImg = "star";
    int starCount = 0;
    platform::Ref<platform::Text> starCount_Text;

    void starClick(int starcnt);
    void RateusBtnClk();
    void describe(platform::Fields& f) const override;

protected:
    void on_enable() override;
};

// Keeps its object across scene loads; a later copy removes its own object.
class DontDestroy : public platform::ComponentOf<DontDestroy> {
public:
    LUDO_COMPONENT(DontDestroy);
    static inline platform::Ref<DontDestroy> instance;
    void describe(platform::Fields& f) const override;

protected:
    void awake() override;
};

// Handlers that do nothing, kept so scenes can bind them.
class SettingButtonScript : public platform::ComponentOf<SettingButtonScript> {
public:
    LUDO_COMPONENT(SettingButtonScript);
    void sound() {}
    void music() {}
    void vibration() {}
};
