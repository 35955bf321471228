// The guest's first start and a profile edit, run as a script through the
// real driver against the test web service.
#include <fstream>

#include "app/tools/driver.h"
#include "platform/services/store.h"
#include "game/social/web_api.h"
#include "scenes/menu/menu_profile.h"
#include "support/web_fixture.h"

namespace {

using namespace testsupport;

// Adds nothing to WebTest but a suite name of its own.
class ProfileScript : public WebTest {};

TEST_F(ProfileScript, AFreshInstallEntersAsAGuestAndEditsItsProfile) {
    // Each key begins with the running number of the obj line, so a name asked for twice keeps
    // both answers: "0 owner name" before the edit and "5 owner name" after it.
    std::map<std::string, json> shown;  // the last answer of `obj NAME`
    int errors = 0;
    {
        // The driver lives in this inner block only. Its store and engine are checked before the
        // block ends; the answers and the server's recorded requests outlast it.
        app::Driver driver;
        std::ifstream in(std::string(LUDO_SOURCE_DIR) + "/tests/app/tools/guest_profile.txt");
        ASSERT_TRUE(in.good());
        int step = 0;
        for (std::string line; std::getline(in, line);) {
            const std::string answer = driver.execute(line);
            if (answer.empty()) continue;
            json j = json::parse(answer);
            if (j.contains("error")) {
                ++errors;
                ADD_FAILURE() << line << " -> " << answer;
            }
            // A match at position 0 makes this a prefix test. Obj lines without an answer were
            // skipped above and take no number.
            if (line.rfind("obj ", 0) == 0) shown[std::to_string(step++) + " " + line.substr(4)] = j;
        }
        // Uploads may still be under way when the script ends, so they are finished while the
        // engine still exists.
        finish_requests(driver.engine());
        auto& st = driver.engine().store();
        EXPECT_EQ(st.get_string("ownername"), "Zoë & Ravi+1");
        EXPECT_EQ(st.get_int("avatarselectedis"), 8);
        EXPECT_EQ(st.get_int("flagselected"), 59);
        EXPECT_EQ(st.get_int("earned_coins"), 2500);
        EXPECT_EQ(st.get_int("installed"), 1);
        EXPECT_EQ(st.get_int("selected_theme"), 1);
        EXPECT_FALSE(driver.engine().find_any(scenes::kProfileDetails)->active_self());
    }
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(shown["0 owner name"]["text"], "Guest1234");
    EXPECT_EQ(shown["1 coins"]["text"], "2500");
    EXPECT_EQ(shown["2 owner flag"]["sprite"], "flag_default");
    EXPECT_EQ(shown["3 top level number"]["text"], "1");
    EXPECT_EQ(shown["4 top exp text"]["text"], "0/20XP");
    EXPECT_EQ(shown["5 owner name"]["text"], "Zoë & Ravi+1");
    EXPECT_EQ(shown["6 owner avatar"]["sprite"], "avatar_8");
    EXPECT_EQ(shown["7 owner flag"]["sprite"], "flag_ca");
    EXPECT_EQ(shown["8 popupdetailsname"]["text"], "Zoë & Ravi+1");

    const std::string id = profile::web::unique_id();
    json uploads = requests_to("/leaderboard/updateusername");
    // One upload belongs to the guest entry and one to the edit, in that order.
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0]["fields"], json::array({{"unique_id", id}, {"username", "Guest1234"}, {"image", "4"}}));
    EXPECT_EQ(uploads[1]["fields"], json::array({{"unique_id", id}, {"username", "Zoë & Ravi+1"}, {"image", "8"}}));
    // Checks the raw body, since decoded fields would hide a wrong encoding: the space becomes +,
    // & becomes %26, + becomes %2B and ë becomes %C3%AB. The closing & shows that the name ends
    // there and another field follows.
    EXPECT_NE(uploads[1]["body"].get<std::string>().find("username=Zo%C3%AB+%26+Ravi%2B1&"), std::string::npos);
}

}  // namespace
