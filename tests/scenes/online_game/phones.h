#pragma once
// Phones at one table of the real game server: each a ludo-driver program
// of its own, taken through the menu to the online table as a player would,
// and the server's fault control. Shared by the online scene's tests that
// need several phones.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/driver_process.h"
#include "support/game_server.h"
#include "support/loopback_json.h"

namespace phones {

using nlohmann::json;
using testsupport::DriverProcess;

inline const std::string kNetSeconds = "30";

// POST /fault on the server's control port.
inline json fault(const testsupport::GameServer& server, const json& body) {
    return testsupport::loopback_json(server.control_port(), "/fault", &body);
}

using testsupport::ask;
inline json obj(DriverProcess& d, const std::string& name) { return ask(d, "obj " + name); }

struct Phone {
    std::string colour;
    std::unique_ptr<DriverProcess> d;
};

// One phone per colour at a table of `seats` (2 or 4) served on `table_port`;
// `before` runs on each program before it enters the menu (forced draws).
inline std::vector<Phone> seat(testsupport::GameServer& server, const std::vector<std::string>& colours, int seats,
                               int table_port, const std::vector<std::vector<std::string>>& before = {}) {
    std::vector<Phone> out;
    std::uint64_t seed = 7;
    for (const std::string& colour : colours) {
        testsupport::DriverProcessOptions o;
        o.name = colour;
        o.seed = seed++;
        o.settings = {{"game_port_offset", std::to_string(server.offset())},
                      {"probe_url", "http://127.0.0.1:" + std::to_string(server.port_of(table_port)) + "/probe"}};
        out.push_back({colour, std::make_unique<DriverProcess>(o)});
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        Phone& p = out[i];
        if (i < before.size())
            for (const std::string& line : before[i]) ask(*p.d, line);
        for (const std::string& line :
             {std::string("set-string LANGUAGE_DEFINED english"), std::string("today 2026-12-27"),
              std::string("set-string CurrentDate 2026-12-27"), std::string("set-int earned_coins 1000"),
              std::string("load 0"), std::string("run 1.5"), std::string("tap guest"), std::string("idle 2"),
              std::string("run 0.2"), std::string("idle 2"), "set-string ownername " + p.colour,
              std::string("tap online"), seats == 4 ? std::string("tap number of players plus") : std::string("run 0.1"),
              std::string("run 0.5"), "tap onlinenumberofplayerselection_" + std::to_string(seats),
              "tap onlineselection" + p.colour, std::string("tap onlineplay"), std::string("run 0.1")})
            ask(*p.d, line);
    }
    for (Phone& p : out) ask(*p.d, "net wait start_new_game " + kNetSeconds);
    for (Phone& p : out) ask(*p.d, "run 0.2");
    return out;
}

inline DriverProcess& of(std::vector<Phone>& all, const std::string& colour) {
    for (Phone& p : all)
        if (p.colour == colour) return *p.d;
    throw std::runtime_error("no " + colour);
}

}  // namespace phones
