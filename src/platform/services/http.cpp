#include "platform/services/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "platform/core/log.h"
#include "platform/core/main_queue.h"

namespace platform {

namespace {

// A reply this large is no answer the game could use; stopping keeps a broken
// or hostile server from filling memory.
constexpr std::size_t kMaxReplyBytes = 16 * 1024 * 1024;
// How long the worker sleeps in one wait while transfers run and nothing
// arrives; a cancel wakes it at once.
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

// One request from its start to its reply. The main thread reaches it only to
// cancel it; the worker alone runs its transfer.
struct HttpClient::Flight {
    std::shared_ptr<HttpCall> call;
    std::string body;
    double timeout_seconds = 0;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> ended{false};  // the transfer is over, whatever the worker does next
};

namespace {

// How many finished transfers' handles the worker keeps for the next ones.
constexpr std::size_t kSpareHandles = 8;
// How long the worker sleeps in one wait with nothing to do; a new request or
// a cancel wakes it at once.
constexpr int kIdleMilliseconds = 60 * 60 * 1000;

// A transfer the worker has handed to curl.
struct Transfer {
    std::shared_ptr<HttpClient::Flight> flight;
    std::unique_ptr<CURL, CurlDeleter> handle;
    std::unique_ptr<curl_slist, CurlDeleter> headers;
    Reply reply;
    char error_text[CURL_ERROR_SIZE] = {};
};

HttpResult cancelled_result() {
    HttpResult result;
    result.network_error = true;
    result.cancelled = true;
    result.error = "cancelled";
    return result;
}

// Sets a handle up for one request; the handle may have served others before.
void prepare(Transfer& transfer) {
    CURL* curl = transfer.handle.get();
    const HttpCall& call = *transfer.flight->call;
    curl_easy_setopt(curl, CURLOPT_URL, call.url().c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, transfer.error_text);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer.reply);
    // A redirect is never followed: it would take the player's id, name and
    // coins to a host the game never chose (307 and 308 post them again).
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    const double timeout_seconds = transfer.flight->timeout_seconds;
    if (timeout_seconds > 0) {
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, std::max(1L, std::lround(timeout_seconds * 1000.0)));
    }
    if (call.method() == "POST") {
        // Without this curl holds larger bodies back waiting for "100 Continue",
        // which some servers never send.
        transfer.headers.reset(curl_slist_append(nullptr, "Expect:"));
        const std::string& body = transfer.flight->body;
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, transfer.headers.get());
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }
}

// What an ended transfer gives its caller.
HttpResult outcome(Transfer& transfer, CURLcode code) {
    HttpResult result;
    CURL* curl = transfer.handle.get();
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    if (code != CURLE_OK) {
        result.network_error = true;
        if (transfer.reply.too_large) {
            result.error = "reply larger than " + std::to_string(kMaxReplyBytes) + " bytes";
        } else {
            result.error = transfer.error_text[0] ? transfer.error_text : curl_easy_strerror(code);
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
    result.text = std::move(transfer.reply.text);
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
    auto flight = std::make_shared<Flight>();
    flight->call = call;
    flight->body = std::move(body);
    flight->timeout_seconds = timeout_seconds;
    MainQueue::instance().begin_outstanding();
    pending_.fetch_add(1);
    std::string failure;
    {
        std::lock_guard lock(mutex_);
        if (!worker_.joinable()) {
            CURLM* multi = curl_multi_init();
            if (!multi) {
                failure = "cannot create a transfer handle";
            } else {
                try {
                    worker_ = std::thread([this, multi] { run(multi); });
                    multi_ = multi;
                } catch (const std::system_error& error) {
                    curl_multi_cleanup(multi);
                    failure = std::string("cannot start a worker: ") + error.what();
                }
            }
        }
        if (failure.empty()) {
            queued_.push_back(flight);
            flights_.push_back(flight);
            curl_multi_wakeup(static_cast<CURLM*>(multi_));
        }
    }
    if (!failure.empty()) {
        HttpResult result;
        result.network_error = true;
        result.error = failure;
        flight->ended.store(true);
        pending_.fetch_sub(1);
        MainQueue::instance().post([call, result = std::move(result)]() mutable { call->complete(std::move(result)); });
        MainQueue::instance().end_outstanding();
    }
    return call;
}

void HttpClient::finish(const std::shared_ptr<Flight>& flight, HttpResult result) {
    flight->ended.store(true);
    {
        std::lock_guard lock(mutex_);
        std::erase(flights_, flight);
    }
    pending_.fetch_sub(1);
    // Posting before ending the outstanding count means an idle loop never
    // sees "nothing in flight and nothing queued" in between.
    MainQueue::instance().post(
        [call = flight->call, result = std::move(result)]() mutable { call->complete(std::move(result)); });
    MainQueue::instance().end_outstanding();
}

// The worker: touches nothing of the game, only its transfers and the queues
// under the client's lock.
void HttpClient::run(void* multi_handle) {
    std::unique_ptr<CURLM, MultiDeleter> multi(static_cast<CURLM*>(multi_handle));
    std::vector<std::unique_ptr<Transfer>> transfers;
    // Finished transfers' handles: curl keeps what it learnt (the address,
    // the open connection) with the multi handle, and a kept handle spares
    // setting one up again.
    std::vector<std::unique_ptr<CURL, CurlDeleter>> spare;
    auto retire = [&](std::vector<std::unique_ptr<Transfer>>::iterator it) {
        curl_multi_remove_handle(multi.get(), (*it)->handle.get());
        if (spare.size() < kSpareHandles) {
            curl_easy_reset((*it)->handle.get());
            spare.push_back(std::move((*it)->handle));
        }
        return transfers.erase(it);
    };
    for (;;) {
        std::vector<std::shared_ptr<Flight>> arrived;
        {
            std::lock_guard lock(mutex_);
            arrived.swap(queued_);
            if (arrived.empty() && transfers.empty() && stopping_) {
                // Nobody wakes a handle about to go.
                multi_ = nullptr;
                break;
            }
        }
        for (auto& flight : arrived) {
            if (flight->cancelled.load()) {
                finish(flight, cancelled_result());
                continue;
            }
            auto transfer = std::make_unique<Transfer>();
            transfer->flight = flight;
            if (!spare.empty()) {
                transfer->handle = std::move(spare.back());
                spare.pop_back();
            } else {
                transfer->handle.reset(curl_easy_init());
            }
            if (!transfer->handle) {
                HttpResult result;
                result.network_error = true;
                result.error = "cannot create a connection handle";
                finish(flight, std::move(result));
                continue;
            }
            prepare(*transfer);
            if (curl_multi_add_handle(multi.get(), transfer->handle.get()) != CURLM_OK) {
                HttpResult result;
                result.network_error = true;
                result.error = "cannot start the transfer";
                finish(flight, std::move(result));
                continue;
            }
            transfers.push_back(std::move(transfer));
        }
        for (auto it = transfers.begin(); it != transfers.end();) {
            if ((*it)->flight->cancelled.load()) {
                auto flight = (*it)->flight;
                it = retire(it);
                finish(flight, cancelled_result());
            } else {
                ++it;
            }
        }
        int running = 0;
        curl_multi_perform(multi.get(), &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto it = std::find_if(transfers.begin(), transfers.end(),
                                   [&](const auto& t) { return t->handle.get() == message->easy_handle; });
            if (it == transfers.end()) continue;
            const CURLcode code = message->data.result;
            auto flight = (*it)->flight;
            HttpResult result = (*it)->flight->cancelled.load() ? cancelled_result() : outcome(**it, code);
            it = retire(it);
            finish(flight, std::move(result));
        }
        if (transfers.empty()) {
            // A wake-up an earlier wait took may have asked for this stop.
            std::lock_guard lock(mutex_);
            if (stopping_ || !queued_.empty()) continue;
        }
        // curl shortens the wait to its own next deadline (a time-out, a
        // connect attempt) when that comes sooner.
        curl_multi_poll(multi.get(), nullptr, 0, transfers.empty() ? kIdleMilliseconds : kPollMilliseconds, nullptr);
    }
    spare.clear();
}

int HttpClient::cancel_all() {
    int cancelled = 0;
    {
        std::lock_guard lock(mutex_);
        for (auto& flight : flights_) {
            if (flight->ended.load() || flight->cancelled.exchange(true)) continue;
            ++cancelled;
        }
        if (cancelled > 0 && multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
    }
    if (cancelled > 0) log_info("HTTP: " + std::to_string(cancelled) + " request(s) in flight cancelled");
    return cancelled;
}

void HttpClient::shutdown() {
    std::thread worker;
    {
        std::lock_guard lock(mutex_);
        if (!worker_.joinable()) return;
        stopping_ = true;
        if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
        worker.swap(worker_);
    }
    worker.join();
    std::lock_guard lock(mutex_);
    stopping_ = false;
}

int HttpClient::in_flight() {
    // Requests whose reply has not been handed to the main thread yet.
    return pending_.load();
}

}  // namespace platform
