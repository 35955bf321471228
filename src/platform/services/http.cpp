#include "platform/services/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/main_queue.h"

namespace platform {

namespace {

// A reply this large is no answer the game could use; stopping keeps a broken
// or hostile server from filling memory.
constexpr std::size_t kMaxReplyBytes = 16 * 1024 * 1024;
// How long a worker sleeps in one wait when nothing arrives; a cancel wakes it
// at once, so this only bounds how often it looks at its time-out.
constexpr int kPollMilliseconds = 1000;

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
// CURLM and CURL are the same type to the compiler, so the multi handle has its own.
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

struct Reply {
    std::string text;
    bool too_large = false;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* reply = static_cast<Reply*>(user);
    std::size_t bytes = size * count;
    if (reply->text.size() + bytes > kMaxReplyBytes) {
        reply->too_large = true;
        return 0;  // aborts the transfer
    }
    reply->text.append(data, bytes);
    return bytes;
}

}  // namespace

// One request's transfer as the main thread can reach it: to cancel it, and
// to wake the worker from its wait so the cancel takes effect at once.
struct HttpClient::Flight {
    std::atomic<bool> cancelled{false};
    std::atomic<bool> ended{false};  // the transfer is over, whatever the worker does next
    std::mutex mutex;
    CURLM* multi = nullptr;  // while the transfer runs

    void cancel() {
        cancelled.store(true);
        std::lock_guard lock(mutex);
        if (multi) curl_multi_wakeup(multi);
    }
};

namespace {

// Runs curl's transfer until it ends, its time-out passes or it is cancelled.
CURLcode transfer(CURL* curl, HttpClient::Flight& flight, bool& cancelled) {
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!multi) return CURLE_OUT_OF_MEMORY;
    curl_multi_add_handle(multi.get(), curl);
    {
        std::lock_guard lock(flight.mutex);
        flight.multi = multi.get();
    }
    CURLcode code = CURLE_OK;
    for (int running = 1; running > 0;) {
        if (flight.cancelled.load()) {
            cancelled = true;
            break;
        }
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        if (running > 0 && curl_multi_poll(multi.get(), nullptr, 0, kPollMilliseconds, nullptr) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
    }
    if (!cancelled && code == CURLE_OK) {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi.get(), &left))
            if (message->msg == CURLMSG_DONE && message->easy_handle == curl) code = message->data.result;
    }
    {
        std::lock_guard lock(flight.mutex);
        flight.multi = nullptr;
    }
    curl_multi_remove_handle(multi.get(), curl);
    return code;
}

// Runs on a worker thread: touches nothing but its own arguments.
HttpResult perform(const std::string& method, const std::string& url, const std::string& body,
                   double timeout_seconds, HttpClient::Flight& flight) {
    HttpResult result;
    std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
    if (!handle) {
        result.network_error = true;
        result.error = "cannot create a connection handle";
        return result;
    }
    CURL* curl = handle.get();
    char error_text[CURL_ERROR_SIZE] = {};
    Reply reply;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error_text);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    // A redirect is never followed: it would take the player's id, name and
    // coins to a host the game never chose (307 and 308 post them again).
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    if (timeout_seconds > 0) {
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, std::max(1L, std::lround(timeout_seconds * 1000.0)));
    }
    // Without this curl holds larger bodies back waiting for "100 Continue",
    // which some servers never send.
    std::unique_ptr<curl_slist, CurlDeleter> headers(curl_slist_append(nullptr, "Expect:"));
    if (method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }

    bool cancelled = false;
    const CURLcode code = transfer(curl, flight, cancelled);
    if (cancelled) {
        result.network_error = true;
        result.cancelled = true;
        result.error = "cancelled";
        return result;
    }
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    if (code != CURLE_OK) {
        result.network_error = true;
        if (reply.too_large) {
            result.error = "reply larger than " + std::to_string(kMaxReplyBytes) + " bytes";
        } else {
            result.error = error_text[0] ? error_text : curl_easy_strerror(code);
        }
        return result;
    }
    if (result.status >= 300 && result.status < 400) {
        const char* location = nullptr;
        curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
        result.http_error = true;
        result.redirect_to = location ? location : "";
        result.error = "redirect " + std::to_string(result.status) + " to " +
                       (location ? bounded_prefix(location, 512) : std::string("nowhere")) + ", not followed";
        return result;
    }
    result.text = std::move(reply.text);
    if (result.status >= 400) {
        result.http_error = true;
        result.error = "HTTP " + std::to_string(result.status);
    }
    return result;
}

}  // namespace

void HttpCall::on_done(std::function<void(const HttpCall&)> callback) {
    if (!callback) return;
    if (done_) {
        callback(*this);
    } else {
        callbacks_.push_back(std::move(callback));
    }
}

void HttpCall::complete(HttpResult result) {
    result_ = std::move(result);
    done_ = true;
    if (result_.http_error && result_.status >= 300 && result_.status < 400) {
        log_info("HTTP " + method_ + " " + url_ + " redirected: " + result_.error);
    } else if (result_.network_error || result_.http_error) {
        log_info("HTTP " + method_ + " " + url_ + " failed: " + result_.error);
    }
    // A callback may add another; those run at once since the call is done now.
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& callback : callbacks) callback(*this);
}

HttpClient& HttpClient::instance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() {
    // Made first so they outlive this client when statics are torn down at exit,
    // since the destructor still waits for workers that post and log.
    MainQueue::instance();
    EventLog::instance();
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

HttpClient::~HttpClient() {
    cancel_all();
    shutdown();
    curl_global_cleanup();
}

std::string HttpClient::encode_form(const FormFields& fields) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    auto append = [](std::string& out, const std::string& text) {
        for (unsigned char c : text) {
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' ||
                c == '-' || c == '.' || c == '_') {
                out += static_cast<char>(c);
            } else if (c == ' ') {
                out += '+';
            } else {
                out += '%';
                out += kHex[c >> 4];
                out += kHex[c & 0x0f];
            }
        }
    };
    std::string out;
    bool first = true;
    for (const auto& [name, value] : fields) {
        if (!first) out += '&';
        first = false;
        append(out, name);
        out += '=';
        append(out, value);
    }
    return out;
}

std::shared_ptr<HttpCall> HttpClient::post_form(const std::string& url, const FormFields& fields,
                                                double timeout_seconds) {
    std::string body = encode_form(fields);
    log_event(LogKind::http, "POST " + url + " " + body);
    return start("POST", url, std::move(body), timeout_seconds);
}

std::shared_ptr<HttpCall> HttpClient::get(const std::string& url, double timeout_seconds) {
    log_event(LogKind::http, "GET " + url);
    return start("GET", url, {}, timeout_seconds);
}

std::shared_ptr<HttpCall> HttpClient::start(const std::string& method, const std::string& url, std::string body,
                                            double timeout_seconds) {
    auto call = std::make_shared<HttpCall>(HttpCall::Passkey{}, method, url);
    auto finished = std::make_shared<std::atomic<bool>>(false);
    auto flight = std::make_shared<Flight>();
    MainQueue::instance().begin_outstanding();
    pending_.fetch_add(1);
    auto work = [this, call, finished, flight, body = std::move(body), timeout_seconds]() {
        HttpResult result = perform(call->method(), call->url(), body, timeout_seconds, *flight);
        flight->ended.store(true);
        pending_.fetch_sub(1);
        // Posting before ending the outstanding count means an idle loop never
        // sees "nothing in flight and nothing queued" in between.
        MainQueue::instance().post([call, result = std::move(result)]() mutable { call->complete(std::move(result)); });
        MainQueue::instance().end_outstanding();
        finished->store(true);
    };
    std::lock_guard lock(mutex_);
    reap_finished();
    try {
        workers_.push_back({std::thread(std::move(work)), finished, flight});
    } catch (const std::system_error& error) {
        HttpResult result;
        result.network_error = true;
        result.error = std::string("cannot start a worker: ") + error.what();
        pending_.fetch_sub(1);
        MainQueue::instance().post([call, result = std::move(result)]() mutable { call->complete(std::move(result)); });
        MainQueue::instance().end_outstanding();
    }
    return call;
}

void HttpClient::reap_finished() {
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (it->finished->load()) {
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

int HttpClient::cancel_all() {
    int cancelled = 0;
    {
        std::lock_guard lock(mutex_);
        for (auto& worker : workers_) {
            if (worker.flight->ended.load()) continue;
            worker.flight->cancel();
            ++cancelled;
        }
    }
    if (cancelled > 0) log_info("HTTP: " + std::to_string(cancelled) + " request(s) in flight cancelled");
    return cancelled;
}

void HttpClient::shutdown() {
    std::list<Worker> workers;
    {
        std::lock_guard lock(mutex_);
        workers.swap(workers_);
    }
    for (auto& worker : workers) worker.thread.join();
}

int HttpClient::in_flight() {
    // Requests whose reply has not been handed to the main thread yet (a worker
    // may still be winding down after that; shutdown() joins it).
    return pending_.load();
}

}  // namespace platform
