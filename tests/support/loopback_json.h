#pragma once
// A JSON request to a control port on this machine (the game server's and
// the test proxy's): GET without a body, POST with one. An answer that does
// not come is {"error": ...}; one that is not JSON reads as discarded.
#include <curl/curl.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace testsupport {

inline nlohmann::json loopback_json(int port, const std::string& path, const nlohmann::json* body = nullptr) {
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + path;
    const std::string text = body ? body->dump() : "";
    std::string reply;
    auto collect = +[](char* data, std::size_t size, std::size_t count, void* user) -> std::size_t {
        static_cast<std::string*>(user)->append(data, size * count);
        return size * count;
    };
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 10L);
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers);
    if (body) curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, text.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &reply);
    const CURLcode rc = curl_easy_perform(curl.get());
    curl_slist_free_all(headers);
    if (rc != CURLE_OK) return nlohmann::json{{"error", "no answer from " + url}};
    return nlohmann::json::parse(reply, nullptr, false);
}

}  // namespace testsupport
