#pragma once
// What the menu tells the player about the store: "could not be saved" when
// the writes of a payment were refused (nothing was paid, and the claim is
// still offered), and "progress will not be saved" when the store's file
// cannot be written this run (a read-only file system, a file that could not
// be used), shown as the menu starts. Neither takes a tap: each stands over
// the screen for a moment and goes.
//
// Payers call `payment_not_saved`, which logs the refusal and shows the
// notice of the menu in the loaded scene, when there is one. Main thread only.
#include <string>

#include "platform/core/engine.h"

class StoreNotice : public platform::ComponentOf<StoreNotice> {
public:
    LUDO_COMPONENT(StoreNotice);

    static constexpr const char* kNotSaved = "notsavednotice";
    static constexpr const char* kNotKept = "progressnotsavednotice";
    static constexpr double kNotSavedSeconds = 2.5;
    static constexpr double kNotKeptSeconds = 6;

    platform::Ref<platform::GameObject> notsaved;  // "could not be saved"
    platform::Ref<platform::GameObject> notkept;   // "progress will not be saved"

    // A payment whose writes the store refused: one error line naming it,
    // and the notice, when a menu is loaded.
    static void payment_not_saved(const std::string& what);
    void show_not_saved();

    void describe(platform::Fields& f) const override;

protected:
    void awake() override;
    void start() override;

private:
    void show_for(const platform::Ref<platform::GameObject>& notice, double seconds);
    static inline platform::Ref<StoreNotice> shown_by_;
};
